/*
 * Shows how far connecting to a match has come by polling MultiplayerMatchmakingManager every
 * frame, instead of being told of changes. refresh() compares the manager's state, error message
 * and region pings with the copies last shown and rewrites only the labels whose source changed.
 * Show() clears those copies and forces one full pass, while SetRegionBeingTried() clears some of
 * them so that the next frame redraws. The buttons lead out through MainMenuClicked(), a retry
 * first recording which mode to start again.
 */
#include "online/MultiplayerConnectingScreen.h"

#include <algorithm>
#include <cmath>

#include "core/ErrorManager.h"
#include "core/GameVersionManager.h"
#include "core/SceneTransitionManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "flow/GameModeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

std::string T(const char* key) { return LocalizationManager::GetTranslatedString(key); }

// The context the network's global server event dispatch leaves for crash reports.
constexpr const char* kServerDispatchContext = "GlobalEventListener";

}  // namespace

MultiplayerConnectingScreen* MultiplayerConnectingScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("MultiplayerConnectingScreen", parent);
  UIFactory::Panel("Cover", root);
  engine::Text* connecting = UIFactory::Label("ConnectingLabel", root);
  engine::Image* sawblade = UIFactory::Panel("ConnectingSawblade", root);
  engine::Text* regions = UIFactory::Label("RegionPingsLabel", root);
  // Needed for the size and colour tags that RegionListText puts into the list.
  regions->SetSupportRichText(true);
  engine::Text* error = UIFactory::Label("ErrorMessageLabel", root);
  engine::Button* mainMenu = UIFactory::MakeButton("ErrorMainMenuButton", root);
  engine::Button* retry = UIFactory::MakeButton("ErrorRetryButton", root);
  engine::Button* troubleshooting = UIFactory::MakeButton("TroubleshootingButton", root);
  engine::Text* warningOn = UIFactory::Label("CrossNetworkPlayWarning_Enabled", root);
  engine::Text* warningOff = UIFactory::Label("CrossNetworkPlayWarning_Disabled", root);
  UIFactory::ApplyLayout(*root, "connecting_screen");
  MultiplayerConnectingScreen* screen = UIFactory::Make<MultiplayerConnectingScreen>(root, [&](auto& s) {
    s.ConnectingLabel = connecting;
    s.ConnectingSawblade = sawblade->gameObject();
    s.RegionPingsLabel = regions;
    s.ErrorMessageLabel = error;
    s.ErrorMainMenuButton = mainMenu->gameObject();
    s.ErrorRetryButton = retry->gameObject();
    s.TroubleshootingButton = troubleshooting->gameObject();
    s.CrossNetworkPlayWarning_Enabled = warningOn->gameObject();
    s.CrossNetworkPlayWarning_Disabled = warningOff->gameObject();
  });
  mainMenu->onClick.AddListener(engine::Delegate<void()>::Bind(screen, &MultiplayerConnectingScreen::MainMenuClicked));
  retry->onClick.AddListener(engine::Delegate<void()>::Bind(screen, &MultiplayerConnectingScreen::OnRetryClicked));
  // The screen starts hidden; Show() activates it.
  root->gameObject()->SetActive(false);
  return screen;
}

void MultiplayerConnectingScreen::Show() {
  if (ErrorManager* errors = ErrorManager::Instance()) errors->ClearContextInfoForFutureCrash(kServerDispatchContext);
  setErrorWidgets(false);
  _wereErrorButtonsVisibile = false;
  checkCrossNetworkWarning();
  if (RegionPingsLabel) RegionPingsLabel->SetText({});
  // Forgets what the last attempt was doing and showed, so that no region marker or stale copy
  // carries over into this one.
  _regionBeingTried.reset();
  _isCreatingGame = false;
  _shownState.reset();
  _shownPings.clear();
  _shownError.clear();
  _shownUpload = -1;
  gameObject()->SetActive(true);
  if (engine::Animation* intro = gameObject()->GetComponent<engine::Animation>()) intro->Play("Intro");
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->RefreshCursorEnabled();
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayMusicClip(library->MultiplayerIntroMusic, true, true);
  // Forced, because an empty ping list or message would equal the copies just cleared and count as
  // unchanged.
  refresh(true);
}

void MultiplayerConnectingScreen::SetRegionBeingTried(std::optional<CustomRegion> region, bool creatingGame) {
  _regionBeingTried = region;
  _isCreatingGame = creatingGame;
  // The region markers are part of the list's text but not of the pings, so a new region alone
  // would not look like a change. Emptying the copy makes the next refresh rewrite any list that
  // has entries.
  _shownPings.clear();
  _shownState.reset();
}

void MultiplayerConnectingScreen::setErrorWidgets(bool error) {
  // Retry and troubleshooting are offered only on desktop builds; elsewhere an error leaves the
  // main menu button alone.
  const bool desktop = !GameVersionManager::IsConsoleOrMobileBuild();
  if (ConnectingSawblade) ConnectingSawblade->SetActive(!error);
  if (ConnectingLabel) ConnectingLabel->gameObject()->SetActive(!error);
  if (ErrorMainMenuButton) ErrorMainMenuButton->SetActive(error);
  if (ErrorMessageLabel) ErrorMessageLabel->gameObject()->SetActive(error);
  if (ErrorRetryButton) ErrorRetryButton->SetActive(error && desktop);
  if (TroubleshootingButton) TroubleshootingButton->SetActive(error && desktop);
  // Selects the button only on the step from no error to error. Later calls while the error stands
  // leave the player's own selection where it is.
  if (error && !_wereErrorButtonsVisibile && ErrorMainMenuButton)
    if (engine::EventSystem* events = engine::EventSystem::current())
      events->SetSelectedGameObject(ErrorMainMenuButton.get());
  _wereErrorButtonsVisibile = error;
}

void MultiplayerConnectingScreen::checkCrossNetworkWarning() {
  // Both warnings stay hidden until the setting has been read, and for good on builds that return
  // early below.
  if (CrossNetworkPlayWarning_Enabled) CrossNetworkPlayWarning_Enabled->SetActive(false);
  if (CrossNetworkPlayWarning_Disabled) CrossNetworkPlayWarning_Disabled->SetActive(false);
  // Only console builds that show chapter 5 warn; ours never does.
  if (GameVersionManager::IsMobileBuild() || GameVersionManager::IsSwitchBuild() ||
      GameVersionManager::IsSteamBuild() || !GameVersionManager::IsConsoleBuild())
    return;
  const SettingsManager* settings = SettingsManager::Instance();
  if (settings == nullptr) return;
  const engine::Ref<MultiplayerConnectingScreen> self(this);
  // The answer may come after the screen is gone, hence the reference check. Any state other than
  // Enabled shows the disabled warning.
  settings->GetMultiplayerCrossNetworkPlayEnabled([self](CrossNetworkEnabledState state) {
    if (!self) return;
    const bool enabled = state == CrossNetworkEnabledState::Enabled;
    if (self->CrossNetworkPlayWarning_Enabled) self->CrossNetworkPlayWarning_Enabled->SetActive(enabled);
    if (self->CrossNetworkPlayWarning_Disabled) self->CrossNetworkPlayWarning_Disabled->SetActive(!enabled);
  });
}

std::string MultiplayerConnectingScreen::ProgressText(MultiplayerConnectionState state) {
  switch (state) {
    case MultiplayerConnectionState::DownloadingRequiredLevels: return T("Downloading levels...");
    case MultiplayerConnectionState::WaitingAfterLastGame: return T("Cleaning up last game...");
    case MultiplayerConnectionState::PingingRegions: return T("Checking best region...");
    case MultiplayerConnectionState::SendingMatchMakingRequest: return T("Matchmaking!");
    case MultiplayerConnectionState::Connecting: return T("Connecting...");
    case MultiplayerConnectionState::Connected:
      // While levels are being uploaded, the connected state shows the progress instead, for
      // example "Uploading Level 2 / 5".
      if (_uploadingLevels > 0)
        return T("Uploading Level") + " " + std::to_string(_uploadingLevel) + " / " + std::to_string(_uploadingLevels);
      return T("Connected!");
    // States without a text of their own give an empty label; an error never gets here from
    // refresh(), which shows its message in a separate label.
    default: return {};
  }
}

std::string MultiplayerConnectingScreen::HexColor(const engine::Color& color) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const float channel : {color.r, color.g, color.b}) {
    // Clamping keeps the value within 0 to 255 and so both digit lookups inside the table. A
    // channel of 0.5 becomes 127.5, rounds to 128 and is written as "80". Alpha is left out.
    const int value = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    out += digits[value >> 4];
    out += digits[value & 15];
  }
  return out;
}

std::string MultiplayerConnectingScreen::RegionListText(const std::vector<RegionPing>& pings) const {
  if (pings.empty()) return {};
  // The first entry decides the heading for the whole list.
  std::string text = pings.front().IsOverride ? T("Region (from settings):") : T("Regions:");
  for (const RegionPing& ping : pings) {
    std::string line = ping.RegionToString();
    // An overridden region is listed by name only, without ping or markers, though its ping still
    // picks the colour below.
    if (!ping.IsOverride) {
      // The outer size tag stays open past the ping so that the arrow and the creating note share
      // its size; it is closed after them.
      line += "<size=12> " + std::to_string(ping.PingTime) + "<size=8>ms</size>";
      const bool tried = _regionBeingTried && *_regionBeingTried == ping.Region;
      if (tried) line += " <-";
      if (tried && _isCreatingGame) line += " " + T("creating...");
      line += "</size>";
    }
    const float ms = static_cast<float>(ping.PingTime);
    // The limits belong to the worse colour: a ping equal to YellowPing is already yellow, and one
    // equal to RedPing is red.
    const engine::Color& color = ms < MultiplayerMatchmakingManager::YellowPing ? GreenRegion
                                 : ms < MultiplayerMatchmakingManager::RedPing  ? YellowRegion
                                                                                : RedRegion;
    text += "\n<color=#" + HexColor(color) + ">" + line + "</color>";
  }
  return text;
}

void MultiplayerConnectingScreen::Update() { refresh(false); }

void MultiplayerConnectingScreen::refresh(bool force) {
  const MultiplayerConnectionState state = MultiplayerMatchmakingManager::GetConnectionState();
  const bool error = state == MultiplayerConnectionState::ConnectionError;
  // Packs both upload counters into one number so that a single comparison notices either
  // changing: level 2 of 5 gives 2005. This stays unambiguous for totals below 1000. Outside the
  // connected state it is -1, so old counters cause no redraw.
  const int upload = state == MultiplayerConnectionState::Connected ? _uploadingLevel * 1000 + _uploadingLevels : -1;
  if (force || !_shownState || *_shownState != state || upload != _shownUpload) {
    _shownState = state;
    _shownUpload = upload;
    // Runs before the text is set, and only on a change, so the widgets are not switched every
    // frame.
    setErrorWidgets(error);
    if (ConnectingLabel && !error) ConnectingLabel->SetText(ProgressText(state));
  }
  // Compared apart from the state, because the message can change while the state remains an
  // error.
  if (error && ErrorMessageLabel &&
      (force || _shownError != MultiplayerMatchmakingManager::GetConnectionErrorMessage())) {
    _shownError = MultiplayerMatchmakingManager::GetConnectionErrorMessage();
    ErrorMessageLabel->SetText(_shownError);
  }
  const MultiplayerMatchmakingManager* manager = MultiplayerMatchmakingManager::Instance();
  // Static so that the reference below has a list to refer to when there is no manager; the region
  // list is then shown empty.
  static const std::vector<RegionPing> none;
  const std::vector<RegionPing>& pings = manager != nullptr ? manager->GetRegionPings() : none;
  if (RegionPingsLabel && (force || pings != _shownPings)) {
    _shownPings = pings;
    RegionPingsLabel->SetText(RegionListText(pings));
  }
}

void MultiplayerConnectingScreen::MainMenuClicked() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void MultiplayerConnectingScreen::OnRetryClicked() {
  const GameMode mode = GameModeManager::CurrentMode();
  // All three flags are assigned, so one left from an earlier retry is cleared and at most one is
  // set. They are static and outlast this screen, and they must be set before the exit begins. In
  // any other mode all three end up false and the retry is a plain return to the main menu.
  MultiplayerMatchmakingManager::ShouldStartBattleRoyaleGameOnLoad = mode == GameMode::BattleRoyale;
  MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad = mode == GameMode::MultiplayerDuel;
  MultiplayerMatchmakingManager::ShouldStartEndlessCoopGameOnLoad = mode == GameMode::EndlessCoop;
  MainMenuClicked();
}

void MultiplayerConnectingScreen::DisconnectAndExit() {
  // The playtest data is dropped only on this way out; the main menu and retry buttons leave it
  // alone.
  WorkshopLevelManager::ClearPlaytestData();
  MainMenuClicked();
}
