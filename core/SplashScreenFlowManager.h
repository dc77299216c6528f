#pragma once
// The splash scene's flow: holds the start-up until the data repository is
// ready, offers the hidden save-data panel (S key) for resetting saved data,
// and then loads the gameplay scene, shutting a running network session down
// first.

#include <string>

#include "core/NetGlobalEventListenerSingleton.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class SplashScreenFlowManager : public NetGlobalEventListenerSingleton<SplashScreenFlowManager> {
 public:
  std::string GameplaySceneName = "Gameplay";

  // The save-data panel and its parts.
  engine::Ref<engine::GameObject> SaveDataManagementGroup;
  engine::Ref<engine::GameObject> SaveDataLabel;
  engine::Ref<engine::GameObject> GoToNextSceneButton;
  engine::Ref<engine::GameObject> ResetDataButton;
  engine::Ref<engine::GameObject> ResetDataButtonConfirm;
  engine::Ref<engine::GameObject> ResetLevelEditorDataButton;
  engine::Ref<engine::GameObject> ResetLevelEditorDataButtonConfirm;
  engine::Ref<engine::GameObject> ReallySureText;
  engine::Ref<engine::GameObject> EditorReallySureText;
  // What the folder label reads while the panel is shown.
  std::string SaveDataLabelText;

  bool IsPausedForSaveDataManagement() const { return _isPausedForSaveDataManagement; }
  static std::string GetSaveDataFolder();
  void ShowSaveDataManagementUI();
  void HideSaveDataManagementUI();
  void ChangeToResetConfirmationUI();
  void ChangeToLevelEditorResetConfirmationUI();
  void GoToNextScene();
  void ResetAllSaveData();
  void ResetAllSaveDataAndGoToNextScene();
  void ResetAllLevelEditorSaveData();
  void ResetAllLevelEditorSaveDataAndGoToNextScene();
  void onShutDownComplete();
  void OnNetworkShutdownEnd() override { onShutDownComplete(); }
  bool IsDisconnectingFromNetwork() const { return isDisconnectingFromNetwork; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void loadGameplaySceneAsync();

  bool _isPausedForSaveDataManagement = false;
  bool isDisconnectingFromNetwork = false;
};
