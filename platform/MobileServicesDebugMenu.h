#pragma once
// A developer panel for trying the mobile games service: unlock, reveal or
// increment a service achievement by its identifier, list the service's
// achievements, open its screens, write the current save container to the
// cloud slot and load it back, and tune the touch jetpack control. Results
// and messages go to a status label.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class IMobileServicesManager;
class GameplayAchievementManager;
class GameplayAchievement;
class TouchJetpackManager;

class IMobileServicesDebugMenu {
 public:
  virtual ~IMobileServicesDebugMenu() = default;
  virtual void Init(IMobileServicesManager* mobileServicesManager,
                    GameplayAchievementManager* gameplayAchievementManager,
                    std::function<void(const std::string&)> printCallback) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void UnlockAchievement(const std::string& achievementId) = 0;
  virtual void RevealAchievement(const std::string& achievementId) = 0;
  virtual void IncrementAchievement(const std::string& achievementId, int value) = 0;
  virtual void LoadAchievements() = 0;
  virtual void ShowSaveSelectionUI() = 0;
  virtual void SaveTestFileToCloud() = 0;
  virtual void LoadTestFileFromCloud() = 0;
};

class NullDebugMenu final : public IMobileServicesDebugMenu {
 public:
  void Init(IMobileServicesManager*, GameplayAchievementManager*, std::function<void(const std::string&)>) override {}
  void ShowAchievementsUI() override {}
  void UnlockAchievement(const std::string&) override {}
  void RevealAchievement(const std::string&) override {}
  void IncrementAchievement(const std::string&, int) override {}
  void LoadAchievements() override {}
  void ShowSaveSelectionUI() override {}
  void SaveTestFileToCloud() override {}
  void LoadTestFileFromCloud() override {}
};

class GooglePlayDebugMenu final : public IMobileServicesDebugMenu {
 public:
  void Init(IMobileServicesManager* mobileServicesManager, GameplayAchievementManager* gameplayAchievementManager,
            std::function<void(const std::string&)> printCallback) override;
  void ShowAchievementsUI() override;
  void UnlockAchievement(const std::string& achievementId) override;
  void RevealAchievement(const std::string& achievementId) override;
  void IncrementAchievement(const std::string& achievementId, int value) override;
  void LoadAchievements() override;
  void ShowSaveSelectionUI() override;
  void SaveTestFileToCloud() override;
  void LoadTestFileFromCloud() override;

 private:
  void print(const std::string& text) const;
  // The achievement with that service id, or none ("Achievement <id> not found" printed).
  GameplayAchievement* find(const std::string& achievementId) const;
  bool signedIn() const;

  IMobileServicesManager* _mobileServicesManager = nullptr;
  GameplayAchievementManager* _gameplayAchievementManager = nullptr;
  std::function<void(const std::string&)> _printCallback;
};

class MobileServicesDebugMenu : public engine::Behaviour, public IMobileServicesDebugMenu {
 public:
  engine::Ref<engine::InputField> _inputField;
  engine::Ref<engine::Text> _debugActionStatusLabel;
  IMobileServicesManager* _mobileServicesManager = nullptr;
  GameplayAchievementManager* _gameplayAchievementManager = nullptr;
  engine::Ref<TouchJetpackManager> _touchJetpackManager;
  engine::Ref<engine::Text> touchJetpackStyleText;
  engine::Ref<engine::InputField> thumbstickTiltThresholdInput;

  MobileServicesDebugMenu();

  // The panel (hidden) under the debug menu: the achievement id field and
  // its actions, the service's screens, the cloud test file, the jetpack
  // style and tilt threshold, the status label (data/ui/debug_panel.json).
  static MobileServicesDebugMenu* Create(engine::RectTransform* parent);

  void UnlockAchievement();
  void RevealAchievement();
  void IncrementAchievement(int value);
  void SwitchDashSetup();
  void ChangeThumbstickTiltThreshold();
  void PrintToTextLabel(const std::string& text);

  void Init(IMobileServicesManager* mobileServicesManager, GameplayAchievementManager* gameplayAchievementManager,
            std::function<void(const std::string&)> printCallback) override;
  void ShowAchievementsUI() override { _debugMenu->ShowAchievementsUI(); }
  void UnlockAchievement(const std::string& id) override { _debugMenu->UnlockAchievement(id); }
  void RevealAchievement(const std::string& id) override { _debugMenu->RevealAchievement(id); }
  void IncrementAchievement(const std::string& id, int value) override { _debugMenu->IncrementAchievement(id, value); }
  void LoadAchievements() override { _debugMenu->LoadAchievements(); }
  void ShowSaveSelectionUI() override { _debugMenu->ShowSaveSelectionUI(); }
  void SaveTestFileToCloud() override { _debugMenu->SaveTestFileToCloud(); }
  void LoadTestFileFromCloud() override { _debugMenu->LoadTestFileFromCloud(); }

 protected:
  void Start() override;

 private:
  void showJetpackStyle();
  std::shared_ptr<IMobileServicesDebugMenu> _debugMenu;
};
