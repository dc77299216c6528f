/*
 * Two layers carry out the developer panel: MobileServicesDebugMenu holds the widgets and turns
 * clicks into calls, and GooglePlayDebugMenu does the work against the games service. Create
 * builds the widgets and wires the buttons, then Start hands the inner menu its managers and a
 * print callback that writes to the status label. An achievement action checks sign-in, resolves
 * the typed id to a GameplayAchievement, calls the service and prints the answer when the service
 * calls back. The jetpack controls bypass the inner menu and talk to TouchJetpackManager directly.
 */
#include "platform/MobileServicesDebugMenu.h"

#include <charconv>

#include "core/persistence/DataRepository.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "input/touch/TouchJetpackManager.h"
#include "platform/DebugPanelBuilder.h"
#include "platform/GameplayAchievementManager.h"
#include "platform/GooglePlayManager.h"
#include "platform/GooglePlaySaveManager.h"
#include "platform/MobileServicesManager.h"
#include "ui/widgets/UIFactory.h"

// --- the Google Play panel's work ----------------------------------------------

void GooglePlayDebugMenu::Init(IMobileServicesManager* mobileServicesManager,
                               GameplayAchievementManager* gameplayAchievementManager,
                               std::function<void(const std::string&)> printCallback) {
  _mobileServicesManager = mobileServicesManager;
  _gameplayAchievementManager = gameplayAchievementManager;
  _printCallback = std::move(printCallback);
}

// Before Init, or with an empty callback, messages are dropped, so the methods below may print
// without checking.
void GooglePlayDebugMenu::print(const std::string& text) const {
  if (_printCallback) _printCallback(text);
}

// Guards the three achievement reports. A missing manager counts as signed out, so once this
// answers true the callers may use _mobileServicesManager without a null check of their own.
bool GooglePlayDebugMenu::signedIn() const {
  if (_mobileServicesManager != nullptr && _mobileServicesManager->IsAuthenticated()) return true;
  GooglePlayLogger::Log("User is not authenticated");
  print("User is not authenticated");
  return false;
}

// Compares with the service's identifier and not with the achievement's Name; the match is exact
// and the first one wins. A missing achievement manager ends in the same message as an unknown id.
GameplayAchievement* GooglePlayDebugMenu::find(const std::string& achievementId) const {
  if (_gameplayAchievementManager != nullptr)
    for (GameplayAchievement* achievement : _gameplayAchievementManager->GetAllAchievements())
      if (achievement->GPGSAchievementID == achievementId) return achievement;
  print("Achievement " + achievementId + " not found");
  return nullptr;
}

// The status label shows one message at a time: the request text stands there until the lookup
// failure or the service's answer replaces it.
void GooglePlayDebugMenu::UnlockAchievement(const std::string& achievementId) {
  if (!signedIn()) return;
  print("Unlock achievement " + achievementId);
  GameplayAchievement* achievement = find(achievementId);
  if (achievement == nullptr) return;
  // The answer can arrive later, so the callback carries its own copy of the name and does not
  // touch the achievement again.
  const std::string name = achievement->Name;
  _mobileServicesManager->Achievements().UnlockAchievement(*achievement, [this, name](bool ok) {
    print(engine::Format("Achievement {} unlocked = {}", name, ok ? "True" : "False"));
  });
}

void GooglePlayDebugMenu::RevealAchievement(const std::string& achievementId) {
  if (!signedIn()) return;
  print("Reveal achievement " + achievementId);
  GameplayAchievement* achievement = find(achievementId);
  if (achievement == nullptr) return;
  const std::string name = achievement->Name;
  _mobileServicesManager->Achievements().RevealAchievement(*achievement, [this, name](bool ok) {
    print(engine::Format("Achievement {} revealed = {}", name, ok ? "True" : "False"));
  });
}

// The value goes to the service as given and no progress is kept here; the panel's own button
// passes 1.
void GooglePlayDebugMenu::IncrementAchievement(const std::string& achievementId, int value) {
  if (!signedIn()) return;
  print("Increment achievement " + achievementId);
  GameplayAchievement* achievement = find(achievementId);
  if (achievement == nullptr) return;
  const std::string name = achievement->Name;
  _mobileServicesManager->Achievements().IncrementAchievement(*achievement, value, [this, name](bool ok) {
    print(engine::Format("Achievement {} incrementted = {}", name, ok ? "True" : "False"));
  });
}

// Sign-in is not checked here, and while signed out the service makes no callback, so the label
// keeps its previous text. A null list prints the heading alone, the same as an empty one.
void GooglePlayDebugMenu::LoadAchievements() {
  if (_mobileServicesManager == nullptr) return;
  _mobileServicesManager->Achievements().LoadAchievements([this](const std::vector<MobileAchievementRecord>* list) {
    std::string text = "Loaded achievements:\n";
    if (list != nullptr)
      for (const MobileAchievementRecord& record : *list) text += record.id + "\n";
    print(text);
  });
}

void GooglePlayDebugMenu::ShowAchievementsUI() {
  if (_mobileServicesManager != nullptr) _mobileServicesManager->Achievements().ShowAchievementsUI();
}

void GooglePlayDebugMenu::ShowSaveSelectionUI() {
  if (_mobileServicesManager != nullptr) _mobileServicesManager->Saving().ShowSaveSelectionUI();
}

// The test file is the repository's current save container, written to the default slot, so it
// takes the place of what that slot held. Nothing happens while the repository or its container is
// missing.
void GooglePlayDebugMenu::SaveTestFileToCloud() {
  DataRepository* repository = DataRepository::Instance();
  if (_mobileServicesManager == nullptr || repository == nullptr || repository->saveDataContainer == nullptr) return;
  _mobileServicesManager->Saving().SaveGame(*repository->saveDataContainer,
                                            GooglePlaySaveManager::DefaultCloudSaveName);
}

// The container handed back at once is a placeholder and is thrown away; the real result comes
// through OnLoadingCloudSaveEnded, to whoever listens there.
void GooglePlayDebugMenu::LoadTestFileFromCloud() {
  if (_mobileServicesManager == nullptr) return;
  std::shared_ptr<SaveDataContainer> dropped;
  _mobileServicesManager->Saving().TryLoadGame(dropped, GooglePlaySaveManager::DefaultCloudSaveName);
}

// --- the panel -------------------------------------------------------------------

MobileServicesDebugMenu::MobileServicesDebugMenu() : _debugMenu(std::make_shared<GooglePlayDebugMenu>()) {}

MobileServicesDebugMenu* MobileServicesDebugMenu::Create(engine::RectTransform* parent) {
  DebugPanelBuilder panel("MobileServicesDebugMenu", parent, "Games service");
  engine::InputField* id = panel.Field("AchievementIdInput");
  engine::Button* unlock = panel.Button("UnlockAchievementButton", "Unlock achievement");
  engine::Button* reveal = panel.Button("RevealAchievementButton", "Reveal achievement");
  engine::Button* increment = panel.Button("IncrementAchievementButton", "Increment achievement by 1");
  engine::Button* list = panel.Button("LoadAchievementsButton", "List achievements");
  engine::Button* screen = panel.Button("ShowAchievementsButton", "Show achievements");
  engine::Button* saves = panel.Button("ShowSaveSelectionButton", "Show saved games");
  engine::Button* save = panel.Button("SaveTestFileButton", "Save test file to cloud");
  engine::Button* load = panel.Button("LoadTestFileButton", "Load test file from cloud");
  engine::Text* style = panel.Label("TouchJetpackStyleLabel");
  engine::Button* switchStyle = panel.Button("SwitchJetpackStyleButton", "Switch jetpack style");
  engine::InputField* tilt = panel.Field("TiltThresholdInput");
  engine::Button* setTilt = panel.Button("SetTiltThresholdButton", "Set tilt threshold");
  engine::Text* status = panel.Label("StatusLabel", {}, DebugPanelBuilder::RowHeight * 3.0f);
  panel.Finish();
  // Links the new component to its widgets and managers. _touchJetpackManager is not among them,
  // so Start looks it up and logs its warning unless it has been set by then.
  MobileServicesDebugMenu* menu =
      UIFactory::Make<MobileServicesDebugMenu>(panel.Screen(), [&](MobileServicesDebugMenu& m) {
        m._inputField = id;
        m._debugActionStatusLabel = status;
        m.touchJetpackStyleText = style;
        m.thumbstickTiltThresholdInput = tilt;
        m._mobileServicesManager = MobileServicesManager::Instance();
        m._gameplayAchievementManager = GameplayAchievementManager::Instance();
      });
  using Click = engine::Delegate<void()>;
  const auto on = [menu](engine::Button* button, auto action) {
    button->onClick.AddListener(Click::Bind(menu, [menu, action] { action(*menu); }));
  };
  // The call without arguments picks the overload that reads the id field; the one that takes an
  // id belongs to the interface.
  on(unlock, [](MobileServicesDebugMenu& m) { m.UnlockAchievement(); });
  on(reveal, [](MobileServicesDebugMenu& m) { m.RevealAchievement(); });
  on(increment, [](MobileServicesDebugMenu& m) { m.IncrementAchievement(1); });
  on(list, [](MobileServicesDebugMenu& m) { m.LoadAchievements(); });
  on(screen, [](MobileServicesDebugMenu& m) { m.ShowAchievementsUI(); });
  on(saves, [](MobileServicesDebugMenu& m) { m.ShowSaveSelectionUI(); });
  on(save, [](MobileServicesDebugMenu& m) { m.SaveTestFileToCloud(); });
  on(load, [](MobileServicesDebugMenu& m) { m.LoadTestFileFromCloud(); });
  on(switchStyle, [](MobileServicesDebugMenu& m) { m.SwitchDashSetup(); });
  on(setTilt, [](MobileServicesDebugMenu& m) { m.ChangeThumbstickTiltThreshold(); });
  return menu;
}

// Reaches the inner menu alone and leaves this panel's own manager fields as they are. Start calls
// the inner Init again from those fields, so it replaces whatever was passed here earlier.
void MobileServicesDebugMenu::Init(IMobileServicesManager* mobileServicesManager,
                                   GameplayAchievementManager* gameplayAchievementManager,
                                   std::function<void(const std::string&)> printCallback) {
  _debugMenu->Init(mobileServicesManager, gameplayAchievementManager, std::move(printCallback));
}

// Missing managers are looked up before the inner menu is set up, because it keeps the pointers it
// is given and would not see a later lookup.
void MobileServicesDebugMenu::Start() {
  if (_mobileServicesManager == nullptr) {
    engine::Debug::LogWarning("_mobileServicesManager is not set up in the debug menu MobileServicesDebugMenu");
    _mobileServicesManager = MobileServicesManager::Instance();
  }
  if (_gameplayAchievementManager == nullptr) {
    engine::Debug::LogWarning("_gameplayAchievementManager is not set up in the debug menu MobileServicesDebugMenu");
    _gameplayAchievementManager = GameplayAchievementManager::Instance();
  }
  // Answers from the service may come late, so the print callback goes through a Ref to the panel
  // and checks it, instead of holding a bare this pointer.
  const engine::Ref<MobileServicesDebugMenu> self(this);
  _debugMenu->Init(_mobileServicesManager, _gameplayAchievementManager, [self](const std::string& text) {
    if (MobileServicesDebugMenu* menu = self.get()) menu->PrintToTextLabel(text);
  });
  if (!_touchJetpackManager) {
    engine::Debug::LogWarning("_touchJetpackManager is not set up in the debug menu MobileServicesDebugMenu");
    _touchJetpackManager = engine::FindObjectOfType<TouchJetpackManager>(true);
  }
  showJetpackStyle();
  if (TouchJetpackManager* jetpack = _touchJetpackManager.get(); jetpack != nullptr && thumbstickTiltThresholdInput)
    thumbstickTiltThresholdInput->SetTextWithoutNotify(engine::Format("{}", jetpack->GetMinTiltToTrigger()));
}

void MobileServicesDebugMenu::showJetpackStyle() {
  TouchJetpackManager* jetpack = _touchJetpackManager.get();
  if (jetpack == nullptr || !touchJetpackStyleText) return;
  touchJetpackStyleText->SetText(
      jetpack->CurrentStyle == TouchJetpackManager::TouchJetpackStyle::THUMBSTICK ? "THUMBSTICK" : "BUTTON");
}

void MobileServicesDebugMenu::UnlockAchievement() {
  if (_inputField) _debugMenu->UnlockAchievement(_inputField->text());
}

void MobileServicesDebugMenu::RevealAchievement() {
  if (_inputField) _debugMenu->RevealAchievement(_inputField->text());
}

void MobileServicesDebugMenu::IncrementAchievement(int value) {
  if (_inputField) _debugMenu->IncrementAchievement(_inputField->text(), value);
}

void MobileServicesDebugMenu::SwitchDashSetup() {
  if (TouchJetpackManager* jetpack = _touchJetpackManager.get()) jetpack->SwitchStyle();
  showJetpackStyle();
}

void MobileServicesDebugMenu::ChangeThumbstickTiltThreshold() {
  TouchJetpackManager* jetpack = _touchJetpackManager.get();
  if (jetpack == nullptr || !thumbstickTiltThresholdInput) return;
  const std::string& text = thumbstickTiltThresholdInput->text();
  if (text.empty()) return;
  float value = 0.0f;
  // from_chars ignores the locale and stops at the first character it cannot use, so the whole
  // text has to be consumed: 0.25 is applied, while 0,25 parses as 0, stops at the comma and is
  // ignored. Leading spaces are refused, and a number outside the range of float returns an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return;
  jetpack->SetMinTiltToTrigger(value);
}

void MobileServicesDebugMenu::PrintToTextLabel(const std::string& text) {
  if (_debugActionStatusLabel) _debugActionStatusLabel->SetText(text);
}
