/*
 * Runs the save-data panel and the move on to the gameplay scene. The reset-and-continue methods
 * end in GoToNextScene: with no live session it loads straight away, otherwise it requests a
 * shutdown and onShutDownComplete loads later. The disconnecting flag links these two steps,
 * blocks repeated requests and keeps the S key from reopening the panel meanwhile.
 */
#include "core/SplashScreenFlowManager.h"

#include <exception>

#include "core/ErrorManager.h"
#include "core/persistence/DataRepository.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/net/NetSession.h"

namespace {

// Skips a reference that holds no object, so panel parts may be left unset.
void show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (engine::GameObject* target = object.get()) target->SetActive(visible);
}

bool networkRunning() {
  const engine::net::NetSession* session = engine::net::NetSession::Active();
  return session != nullptr && (session->IsRunning() || session->IsConnected());
}

}  // namespace

// The base step runs first because it stores the instance. A session still running here is only
// logged; GoToNextScene shuts it down.
void SplashScreenFlowManager::Awake() {
  NetGlobalEventListenerSingleton<SplashScreenFlowManager>::Awake();
  HideSaveDataManagementUI();
  if (networkRunning()) engine::Debug::LogError(ErrorManager::SplashScreenNetworkRunningError);
}

void SplashScreenFlowManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::S) && !isDisconnectingFromNetwork) {
    _isPausedForSaveDataManagement = true;
    ShowSaveDataManagementUI();
  }
}

std::string SplashScreenFlowManager::GetSaveDataFolder() { return DataRepository::GetRootDataPath(); }

void SplashScreenFlowManager::ShowSaveDataManagementUI() {
  show(SaveDataManagementGroup, true);
  show(GoToNextSceneButton, true);
  show(SaveDataLabel, true);
  SaveDataLabelText = "Save data folder: " + GetSaveDataFolder();
  show(ResetDataButton, true);
  show(ResetLevelEditorDataButton, true);
  // Reopening the panel returns both resets to their first step, dropping a confirmation left
  // pending.
  show(ResetDataButtonConfirm, false);
  show(ResetLevelEditorDataButtonConfirm, false);
  show(ReallySureText, false);
  show(EditorReallySureText, false);
}

void SplashScreenFlowManager::HideSaveDataManagementUI() { show(SaveDataManagementGroup, false); }

void SplashScreenFlowManager::ChangeToResetConfirmationUI() {
  show(ResetDataButton, false);
  show(ResetDataButtonConfirm, true);
  show(ReallySureText, true);
}

void SplashScreenFlowManager::ChangeToLevelEditorResetConfirmationUI() {
  show(ResetLevelEditorDataButton, false);
  show(ResetLevelEditorDataButtonConfirm, true);
  show(EditorReallySureText, true);
}

void SplashScreenFlowManager::loadGameplaySceneAsync() { engine::SceneManager::LoadSceneAsync(GameplaySceneName); }

void SplashScreenFlowManager::GoToNextScene() {
  HideSaveDataManagementUI();
  if (isDisconnectingFromNetwork) return;
  engine::net::NetSession* session = engine::net::NetSession::Active();
  // A null session counts as not running, so session can be dereferenced after this branch.
  if (!networkRunning()) {
    loadGameplaySceneAsync();
    return;
  }
  // Set before Shutdown so that an end notification arriving during the call is not ignored by
  // onShutDownComplete.
  isDisconnectingFromNetwork = true;
  try {
    session->Shutdown();
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Network shutdown failed: {}", e.what());
    isDisconnectingFromNetwork = false;
    engine::SceneManager::LoadScene(GameplaySceneName);
  }
}

// Ignores shutdowns that GoToNextScene did not start; clearing the flag before loading makes a
// repeated notification load nothing.
void SplashScreenFlowManager::onShutDownComplete() {
  if (!isDisconnectingFromNetwork) return;
  isDisconnectingFromNetwork = false;
  loadGameplaySceneAsync();
}

void SplashScreenFlowManager::ResetAllSaveData() {
  if (DataRepository* repo = DataRepository::Instance()) repo->ResetAllSaveData();
}

void SplashScreenFlowManager::ResetAllSaveDataAndGoToNextScene() {
  ResetAllSaveData();
  GoToNextScene();
}

void SplashScreenFlowManager::ResetAllLevelEditorSaveData() {
  const std::string folder = GetSaveDataFolder();
  engine::Files::DeleteMatching(folder + "/LevelEditorData/", "*.json");
  // The first pattern does not match names ending in .bak: a.json goes above, a.json.bak here.
  engine::Files::DeleteMatching(folder + "/LevelEditorData/", "*.json.bak");
  engine::Files::DeleteDirectory(folder + "/LevelEditorLevels/");
}

void SplashScreenFlowManager::ResetAllLevelEditorSaveDataAndGoToNextScene() {
  ResetAllLevelEditorSaveData();
  GoToNextScene();
}
