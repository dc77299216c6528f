/*
 * Runs the title menu. A root button such as single player hides the logo and button column, then
 * opens a sub-screen from which a mode is started through the game flow or the matchmaker. Show
 * puts the screens back to their starting state and registers the global event listeners that
 * OnDestroy removes. setLogoAndRootButtonsVisible is the shared switch between root menu and
 * sub-screen, and switching it on also moves controller focus. Settings, credits, achievements and
 * the workshop browser are watched by a routine, which brings the root menu back once their object
 * goes inactive.
 */
#include "ui/title/TitleScreenUI.h"

#include <cmath>
#include <string>

#include "arena/cameras/ArenaCameraManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/VersionNumberManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Texture2D.h"
#include "flow/ChallengeSelectionUI.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "input/InputManager.h"
#include "online/GameRequest.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "platform/AchievementProgressUI.h"
#include "platform/AnalyticsManager.h"
#include "platform/GameplayAchievementManager.h"
#include "platform/SimpleAchievementEvent.h"
#include "streaming/TwitchSetupScreen.h"
#include "ui/root/FeedbackOverlay.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/MessageMenu.h"
#include "ui/root/SaveDataResetDialog.h"
#include "ui/settings/SettingsMenu.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedStrings.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/title/CreditsCrawlAnimation.h"
#include "ui/title/CreditsUI.h"
#include "ui/title/DuelInviteMenu.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/SocialButtonPanel.h"
#include "ui/title/StoryModeChapterSelect.h"
#include "ui/title/WorkshopBrowserUI.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

// Works for any screen type that has a Hide method. An unassigned reference is skipped, so a scene
// may leave out a sub-screen.
template <class T>
void hide(const engine::Ref<T>& screen) {
  if (screen) screen->Hide();
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Takes a pointer to a member of AudioLibrary rather than a clip, so callers can name a clip
// without first checking that the library exists. Nothing plays when either singleton is missing.
void playGlobal(const AudioClipDefinition AudioLibrary::*clip) {
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library != nullptr && audio != nullptr) audio->PlayClipGlobal(library->*clip, 0.0f, false, 1.0f, 0.0f);
}

// Can be null, so callers test the result before using it.
GameFlowManager* flow() { return GameFlowManager::Instance(); }

// The flag picture of a language; none when the file is missing.
std::shared_ptr<engine::Sprite> loadFlag(const std::string& path) {
  return path.empty() ? nullptr : engine::Sprite::LoadFromResource(path);
}

}  // namespace

// Can run again each time the game returns to the title, so it closes sub-screens that may still
// be open from the last visit before it shows the root menu.
void TitleScreenUI::Show() {
  gameObject()->SetActive(true);
  hide(CreditsUI);
  hide(TwitchSetupUI);
  if (VersionLabel) {
    if (VersionNumberManager* version = VersionNumberManager::Instance())
      VersionLabel->SetText(version->GetUserFacingVersionDescription());
  }
  // Hidden first on every build. Only the Itch build then lets the panel decide whether a newer
  // version gives it a reason to appear.
  hide(NewVersionPanel);
  if (GameVersionManager::IsItchBuild() && NewVersionPanel) NewVersionPanel->ShowIfNewerVersion();
  hide(ChapterSelectUI);
  hide(ChallengeSeclectionUI);
  hide(WorkshopBrowserUI);
  hide(MultiplayerModeSelectScreen);
  hide(SingleplayerModeSelectScreen);
  hide(DuelInviteMenu);
  hide(BattleRoyaleMenu);
  hide(EndlessCoopInviteMenu);
  hide(CoopChallengesInviteMenu);
  const GameFlowManager* game = flow();
  setActive(FirstTimeHint, game != nullptr && game->IsFirstTimeSeeingTitleScreen());
  // Must come before setLogoAndRootButtonsVisible, whose achievement refresh may switch the hint
  // on again. On a first visit the hint stays off until the button intro has finished.
  setActive(NewAchievementHint, false);
  if (GameVersionManager::IsPS4Build() && AchievementButton) AchievementButton->ChangeIDAndTryLocalize("Trophies");
  playGlobal(&AudioLibrary::VornakRiser);
  setLogoAndRootButtonsVisible(true);
  refreshLanguageButton();
  // Runs after setLogoAndRootButtonsVisible, which has just activated the social panel's object.
  // From here the panel waits for onTitleDataDownloaded to show it.
  if (!GameVersionManager::IsConsoleBuild() && SocialButtonPanel) SocialButtonPanel->HideOnStartup();
  // The flag keeps repeated calls of Show from registering the same callbacks twice, which would
  // run each handler more than once per event.
  if (!_hasAddedEventListeners) {
    _hasAddedEventListeners = true;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::PlayfabTitleDataDownloaded,
                               GlobalEventManager::Callback::Bind(this, &TitleScreenUI::onTitleDataDownloaded));
      events->AddEventListener(GlobalEvents::AchievementCompleted,
                               GlobalEventManager::Callback::Bind(this, &TitleScreenUI::refreshAchievementButton));
      events->AddEventListener(GlobalEvents::UILanguageChanged,
                               GlobalEventManager::Callback::Bind(this, &TitleScreenUI::refreshLanguageButton));
    }
  }
}

// Removes the same three event and method pairs that Show added, so the event manager keeps no
// callback into a destroyed screen. A screen that was never shown has nothing to remove.
void TitleScreenUI::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::PlayfabTitleDataDownloaded,
                                GlobalEventManager::Callback::Bind(this, &TitleScreenUI::onTitleDataDownloaded));
    events->RemoveEventListener(GlobalEvents::AchievementCompleted,
                                GlobalEventManager::Callback::Bind(this, &TitleScreenUI::refreshAchievementButton));
    events->RemoveEventListener(GlobalEvents::UILanguageChanged,
                                GlobalEventManager::Callback::Bind(this, &TitleScreenUI::refreshLanguageButton));
  }
}

// Shows the social panel once the backend data is there. Consoles never get it, and a player
// seeing the title for the first time is left with the plain menu and its first-time hint.
void TitleScreenUI::onTitleDataDownloaded() {
  const GameFlowManager* game = flow();
  if (GameVersionManager::IsConsoleBuild() || (game != nullptr && game->IsFirstTimeSeeingTitleScreen())) return;
  if (SocialButtonPanel) SocialButtonPanel->ShowAndSelectFirstButton();
}

// Every change between root menu and sub-screen goes through here, so a new root element that must
// vanish behind sub-screens belongs in this method. Passing true does not simply show everything,
// because several parts also depend on the build.
void TitleScreenUI::setLogoAndRootButtonsVisible(bool visible) {
  setActive(RootButtonsContainerBG, visible);
  if (SocialButtonPanel) SocialButtonPanel->gameObject()->SetActive(visible && !GameVersionManager::IsConsoleBuild());
  // The message panel and the experimental branch display exclude each other. With visible true on
  // an experimental desktop build, the message stays off and the branch display further down comes
  // on; on a normal desktop build it is the other way round.
  setActive(TitleScreenMessagePanel, visible && !GameVersionManager::IsConsoleBuild() &&
                                         !ExperimentalBranchManager::IsExperimentalBranchBuild());
  if (XboxGamerInfo) {
    XboxGamerInfo->gameObject()->SetActive(visible && GameVersionManager::IsXboxOneBuild() &&
                                           !GameVersionManager::IsEngineEditor());
  }
  // The logo is not a child of this menu but is switched through the arena cameras, so
  // deactivating the UI objects alone would leave it on screen.
  if (ArenaCameraManager* cameras = ArenaCameraManager::Instance()) cameras->SetTitleScreenLogoVisible(visible);
  setActive(ExperimentalBranchDisplay, visible && ExperimentalBranchManager::IsExperimentalBranchBuild());
  refreshAchievementButton();
  // Focus moves only when the menu appears. When it hides, the sub-screen being opened is left to
  // choose its own target.
  if (visible) SelectFirstButton();
}

// Also the handler of the AchievementCompleted event, so the fill, the percentage and the hint
// follow progress while the title is open. Without an achievement manager it shows 0%.
void TitleScreenUI::refreshAchievementButton() {
  const GameplayAchievementManager* achievements = GameplayAchievementManager::Instance();
  const float fraction = achievements != nullptr ? achievements->GetFractionOfAchievementsCompleted() : 0.0f;
  if (AchievementProgressFill) AchievementProgressFill->SetFillAmount(fraction);
  // The small addition before flooring absorbs float rounding. A fraction of 0.29 is stored as
  // about 0.28999999, which gives 28.999999 and would floor to 28; with 0.0001 added it reads 29%.
  if (AchievementProgressLabel) {
    // Whole percent, floored: 39 of 40 reads 97%.
    const int percent = static_cast<int>(std::floor(static_cast<double>(fraction) * 100.0 + 1e-4));
    AchievementProgressLabel->SetText(std::to_string(percent) + "%");
  }
  // Until the intro animation has ended the hint is left as Show set it, which is off, so it
  // cannot appear beside buttons that are still moving in.
  if (_hasButtonIntroAnimationFinished) {
    setActive(NewAchievementHint, achievements != nullptr && achievements->HasNewAchievements());
  }
}

// Called by Show and on each UILanguageChanged event. The path is remembered before loading, so a
// flag file that fails to load is not tried again on every call, and the button keeps its previous
// picture.
void TitleScreenUI::refreshLanguageButton() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  if (!LanguageButton || localization == nullptr) return;
  // Read again only when the language's picture changes.
  const std::string path = localization->GetCurrentFlagImage();
  if (path == _shownFlagPath) return;
  _shownFlagPath = path;
  if (std::shared_ptr<engine::Sprite> flag = loadFlag(path)) {
    LanguageButton->SetSprite(std::move(flag));
  }
}

// While the start-up failure dialog is open it returns before both steps, so focus stays put and
// the initialize-finished event is not raised. Otherwise that event fires each time the root menu
// becomes visible, not just once, and its listeners must cope with repeats.
void TitleScreenUI::SelectFirstButton() {
  const GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->SteamInitFailedDialog && root->SteamInitFailedDialog->gameObject()->activeSelf()) return;
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(FirstSelectedButton.get());
  GameFlowManager::OnTitleScreenInitializeFinished().Invoke();
}

void TitleScreenUI::SelectFirstButtonAfterDelay() { StartRoutine(selectFirstButtonAfterFrames()); }

engine::Routine TitleScreenUI::selectFirstButtonAfterFrames() {
  for (int i = 0; i < 9; ++i) co_await engine::Wait::EndOfFrame();
  SelectFirstButton();
}

void TitleScreenUI::HideEverythingUntilObjectIsDisabled(engine::GameObject* target) {
  setLogoAndRootButtonsVisible(false);
  blockUntilDisabled(target);
}

// Unlike HideEverythingUntilObjectIsDisabled, this does not hide the root menu itself; button
// handlers have already done so before opening their screen. A null target starts no routine.
void TitleScreenUI::blockUntilDisabled(engine::GameObject* target) {
  if (target == nullptr) return;
  StartRoutine(waitUntilDisabled(engine::Ref<engine::GameObject>(target)));
}

// Holds the target as a Ref rather than a raw pointer, because the object may go away during the
// wait; an empty Ref ends the loop just as an inactive object does.
engine::Routine TitleScreenUI::waitUntilDisabled(engine::Ref<engine::GameObject> target) {
  if (canvasGroup) canvasGroup->SetInteractable(false);
  while (true) {
    // Waits a frame before the first test, so a target that is activated later in the same frame
    // is not taken for one that has already closed.
    co_await engine::Wait::EndOfFrame();
    if (!target || !target->activeInHierarchy()) break;
  }
  // Input is given back before the root buttons return, so the button that receives controller
  // focus is already interactable.
  if (canvasGroup) canvasGroup->SetInteractable(true);
  setLogoAndRootButtonsVisible(true);
  refreshAchievementButton();
}

void TitleScreenUI::SetSinglePlayerModeSelectButtonsVisibile(bool visible) {
  if (SingleplayerModeSelectScreen) SingleplayerModeSelectScreen->SetMainScreenVisible(visible);
}

void TitleScreenUI::SetMultiplayerPlayerModeSelectButtonsVisibile(bool visible) {
  if (MultiplayerModeSelectScreen) MultiplayerModeSelectScreen->SetMainScreenVisible(visible);
}

// The single player, multiplayer and level editor buttons ignore clicks while this is true, so no
// mode is entered on top of a level still being built. No level manager counts as not spawning.
bool TitleScreenUI::isSpawningLevel() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr && levels->IsSpawningCurrentLevel();
}

void TitleScreenUI::OnPlaySingleplayerButtonClicked() {
  if (isSpawningLevel()) return;
  setLogoAndRootButtonsVisible(false);
  if (SingleplayerModeSelectScreen) SingleplayerModeSelectScreen->Show();
}

void TitleScreenUI::OnMultiplayerButtonClicked() {
  if (isSpawningLevel()) return;
  setLogoAndRootButtonsVisible(false);
  if (MultiplayerModeSelectScreen) MultiplayerModeSelectScreen->Show();
  // The screen is opened even for a banned player; its buttons are then hidden and the overlay put
  // in their place. The overlay is set on both outcomes, so one left from an earlier click
  // disappears once the ban flag is cleared.
  const bool banned = MultiplayerLoginManager::_isBanned;
  if (banned) SetMultiplayerPlayerModeSelectButtonsVisibile(false);
  setActive(BannedOverlay, banned);
}

// Shared by both mode screens, so it hides the two of them without asking which was open. It also
// cancels a quick join still in progress, which could otherwise pull the player into a match after
// leaving the screen.
void TitleScreenUI::OnCloseModeSelectButtonClicked() {
  setLogoAndRootButtonsVisible(true);
  hide(SingleplayerModeSelectScreen);
  hide(MultiplayerModeSelectScreen);
  MultiplayerMatchmakingManager::CancelQuickJoinMatch();
}

// The root menu is already hidden at this point. Only the main part of the mode screen is hidden,
// not the screen itself; the challenge, Twitch and match menu handlers follow the same pattern.
void TitleScreenUI::OnPlayStoryButtonClicked() {
  if (ChapterSelectUI) ChapterSelectUI->Show();
  SetSinglePlayerModeSelectButtonsVisibile(false);
}

void TitleScreenUI::OnPlayEndlessButtonClicked() {
  if (GameFlowManager* game = flow()) game->StartEndlessModeGame();
}

void TitleScreenUI::OnChallengeButtonClicked() {
  if (ChallengeSeclectionUI) ChallengeSeclectionUI->Show(false, false);
  SetSinglePlayerModeSelectButtonsVisibile(false);
}

void TitleScreenUI::OnTwitchButtonClicked() {
  if (TwitchSetupUI) TwitchSetupUI->Show();
  SetSinglePlayerModeSelectButtonsVisibile(false);
}

void TitleScreenUI::OnLevelEditorButtonClicked() {
  if (isSpawningLevel()) return;
  if (GameFlowManager* game = flow()) game->StartLevelEditorMode();
}

// Opens no menu: a request with only its game type set goes straight to the matchmaker.
void TitleScreenUI::OnPlayRandomDuelButtonClicked() {
  GameRequest request;
  request.GameType = GameRequestType::RandomDuel;
  MultiplayerMatchmakingManager::FindAndJoinMatch(request);
}

void TitleScreenUI::OnDuelInviteMenuClicked() {
  if (DuelInviteMenu) DuelInviteMenu->Show();
  SetMultiplayerPlayerModeSelectButtonsVisibile(false);
}

void TitleScreenUI::OnPlayBattleRoyaleButtonClicked() {
  if (BattleRoyaleMenu) BattleRoyaleMenu->Show();
  SetMultiplayerPlayerModeSelectButtonsVisibile(false);
}

void TitleScreenUI::OnPlayCoopButtonClicked() {
  if (EndlessCoopInviteMenu) EndlessCoopInviteMenu->Show();
  SetMultiplayerPlayerModeSelectButtonsVisibile(false);
}

void TitleScreenUI::OnPlayCoopChallengesButtonClicked() {
  if (CoopChallengesInviteMenu) CoopChallengesInviteMenu->Show();
  SetMultiplayerPlayerModeSelectButtonsVisibile(false);
}

void TitleScreenUI::OnWorkshopBrowserButtonClicked() {
  setLogoAndRootButtonsVisible(false);
  if (!WorkshopBrowserUI) return;
  WorkshopBrowserUI->Show();
  blockUntilDisabled(WorkshopBrowserUI->gameObject());
}

void TitleScreenUI::OnCreditsButtonClicked() {
  setLogoAndRootButtonsVisible(false);
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->CreditsCrawl) return;
  root->CreditsCrawl->Show();
  blockUntilDisabled(root->CreditsCrawl->gameObject());
}

void TitleScreenUI::OnOptionsButtonClicked() {
  setLogoAndRootButtonsVisible(false);
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->SettingsMenu) return;
  root->SettingsMenu->Show();
  root->RefreshCursorEnabled();
  blockUntilDisabled(root->SettingsMenu->gameObject());
}

// Reuses the options handler, so hiding the root menu and waiting for the settings to close work
// the same way. The tab is chosen afterwards, when the menu is already open.
void TitleScreenUI::OnLanguageButtonClicked() {
  OnOptionsButtonClicked();
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->SettingsMenu) root->SettingsMenu->ShowContentsForLanguageTab();
}

void TitleScreenUI::OnAchievementsButtonClicked() {
  setLogoAndRootButtonsVisible(false);
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->AchievementProgressUI) return;
  root->AchievementProgressUI->Show();
  blockUntilDisabled(root->AchievementProgressUI->gameObject());
}

void TitleScreenUI::OnExitButtonClicked() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->MessageMenu) return;
  MessageMenu::Args args;
  args.HideOnBackButtonPress = true;
  args.Title = LocalizedStrings::QUIT() + "?";
  args.Description = LocalizedStrings::QUIT_DESCRIPTION();
  args.ButtonLayout = MessageMenu::ButtonLayout::EnableDisableButtons;
  args.LeftButtonText = LocalizedStrings::EXIT();
  args.RightButtonText = LocalizedStrings::BACK();
  // Only the Enable answer quits; any other leaves the game running. The exit event and the
  // analytics call come before Quit so that they still run. The callback captures nothing, so it
  // does not depend on this screen staying alive.
  args.OnButtonPressed = [](MessageMenu::PressedButton pressed) {
    if (pressed != MessageMenu::PressedButton::Enable) return;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::ExitGame);
    AnalyticsManager::OnExitGame();
    engine::Application::Quit();
  };
  root->MessageMenu->Show(std::move(args));
  root->RefreshCursorEnabled();
}

void TitleScreenUI::OnVornakLogoClicked() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch(GlobalEvents::SimpleAchivementEvent, SimpleAchievementEvent::ClickedVornakLogo);
  }
  if (GameFlowManager* game = flow()) game->SwapOutTitleScreenLevel();
}

// MortarExplosion is a list of clips, so playGlobal does not fit. The first clip is used, and the
// empty test is needed because front() on an empty list is undefined.
void TitleScreenUI::PlayExplosionAudio() {
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library == nullptr || audio == nullptr || library->MortarExplosion.empty()) return;
  audio->PlayClipGlobal(library->MortarExplosion.front(), 0.0f, false, 1.0f, 0.0f);
}

void TitleScreenUI::PlayVornakAudio() { playGlobal(&AudioLibrary::VornakIntro); }

// The flag must be set before the refresh, which would otherwise skip the new-achievement hint. It
// stays set, so later calls of Show can light the hint at once.
void TitleScreenUI::OnButtonIntroAnimationFinished() {
  _hasButtonIntroAnimationFinished = true;
  refreshAchievementButton();
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}
