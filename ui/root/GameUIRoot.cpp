/*
 * Puts the game's screens in their start state, routes back and pause presses to the screen that
 * should react, and works out whether the mouse cursor is on. Update turns presses into
 * CloseCurrentMenu, which hands them to the settings, in-game or title chain. Each chain tests
 * screens in order of priority and stops at the first that takes the press, so the order of the
 * tests is the behaviour. The cursor is derived from which screens are open, and a change takes
 * effect only when RefreshCursorEnabled runs. An unset screen reference is logged once and then
 * counts as closed.
 */
#include "ui/root/GameUIRoot.h"

#include "combat/abilities/EnergyUI.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/ErrorManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "editor/dialogs/ChallengePlaytestSuccessScreen.h"
#include "editor/dialogs/PlaytestSuccessScreen.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "flow/ChallengeSelectionUI.h"
#include "flow/CloneUI.h"
#include "flow/EndlessCoopResultScreen.h"
#include "flow/EndlessResultScreen.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/WorkshopChallengeCompleteScreen.h"
#include "flow/progression/ChallengeCompleteScreen.h"
#include "flow/progression/TimeAttackUI.h"
#include "input/ControlMapper.h"
#include "input/ControllerInputHandler.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "input/TouchControlsEditor.h"
#include "input/TouchControlsUI.h"
#include "input/aim/AutoAimController.h"
#include "modes/BattleRoyaleResultScreen.h"
#include "modes/BattleRoyaleUI.h"
#include "modes/CoopUpgradeTimerUI.h"
#include "modes/EmoteSelectionUI.h"
#include "modes/EmoteSettingsUI.h"
#include "modes/Multiplayer1v1UI.h"
#include "online/BlockListSettingsUI.h"
#include "online/CurrentlySpectatingUI.h"
#include "online/KillFeedUI.h"
#include "online/MultiplayerConnectingScreen.h"
#include "online/MultiplayerPlayerList.h"
#include "online/MultiplayerSpectateManager.h"
#include "online/ServerDisconnectedScreen.h"
#include "platform/AchievementProgressUI.h"
#include "platform/DebugMenu.h"
#include "story/chapters/Chapter4BluescreenMessageUI.h"
#include "story/chapters/EndChapter2Panel.h"
#include "story/chapters/EndChapter3Panel.h"
#include "story/chapters/EndChapterPanel.h"
#include "story/chapters/GhostWinUI.h"
#include "streaming/CheerProgressPanel.h"
#include "streaming/TwitchBetPoolDisplay.h"
#include "streaming/TwitchBetWinUI.h"
#include "streaming/TwitchCloneCreatedUI.h"
#include "streaming/TwitchEnemySettingsMenu.h"
#include "streaming/TwitchModeSidebar.h"
#include "streaming/TwitchRoundSpawnInfo.h"
#include "streaming/TwitchSetupScreen.h"
#include "streaming/TwitchSkipCurrentLevelHint.h"
#include "streaming/TwitchWorkshopSuggestionUI.h"
#include "ui/photo/PhotoManager.h"
#include "ui/photo/PhotoModeControlsDisplay.h"
#include "ui/root/CrosshairsUI.h"
#include "ui/root/DifficultyShiftUI.h"
#include "ui/root/ErrorWindow.h"
#include "ui/root/EscMenu.h"
#include "ui/root/LoadingScreen.h"
#include "ui/root/MessageMenu.h"
#include "ui/root/RateLastLevelUI.h"
#include "ui/root/SaveDataResetDialog.h"
#include "ui/root/SaveIndicator.h"
#include "ui/root/TutorialOverlay.h"
#include "ui/root/WinLoseDialog.h"
#include "ui/settings/SettingsManager.h"
#include "ui/settings/SettingsMenu.h"
#include "ui/title/CreditsCrawlAnimation.h"
#include "ui/title/CreditsUI.h"
#include "ui/title/DevStreamTimeline.h"
#include "ui/title/DuelInviteMenu.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/MultiplayerInviteCodeUI.h"
#include "ui/title/StoryModeChapterSelect.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/SelectableUI.h"

namespace {

using Actions = PlayerInputController::InputMapCustomActions;

// One index per screen reference, used both as the bit in _warnedUnset and as the position in
// kFieldNames. References of the same type, such as the TutorialOverlay ones, have an index each,
// so a warning names the exact one that is unset.
enum Field : int {
  F_SettingsMenu,
  F_EscMenu,
  F_MessageMenu,
  F_EulaMenu,
  F_WinLoseDialog,
  F_SaveDataResetDialog,
  F_SteamInitFailedDialog,
  F_EnergyUI,
  F_CloneUI,
  F_TouchControlsUI,
  F_CrosshairsUI,
  F_AchievementProgressUI,
  F_TimeAttackUI,
  F_TutorialOverlay,
  F_TutorialOverlayBow,
  F_TutorialOverlayJetpack,
  F_TutorialOverlayKick,
  F_TutorialOverlayHammer,
  F_TutorialOverlayFlameBreath,
  F_TutorialOverlayAimTime,
  F_EndlessResultScreen,
  F_EndlessCoopResultScreen,
  F_DifficultyShiftUI,
  F_TwitchModeSidebar,
  F_TwitchKillerBetWinUI,
  F_TwitchGameOverBetWinUI,
  F_TwitchKillerBetPoolDisplay,
  F_TwitchGameOverBetPoolDisplay,
  F_TwitchRoundSpawnInfo,
  F_TwitchCloneCreatedUI,
  F_TwitchEnemySettingsMenu,
  F_TwitchWorkshopSuggestionUI,
  F_TwitchSkipCurrentLevelHint,
  F_TwitchCheerProgressPanel,
  F_EndChapter2Panel,
  F_EndChapter3Panel,
  F_EndChapter4Panel,
  F_GhostWinUI,
  F_TitleScreenUI,
  F_ChallengeCompleteScreen,
  F_WorkshopChallengeCompleteScreen,
  F_PlaytestSuccessScreen,
  F_ChallengePlaytestSuccessScreen,
  F_UpgradeUI,
  F_Chapter4BluescreenMessageUI,
  F_Multiplayer1v1UI,
  F_ServerDisconnectedScreen,
  F_MultiplayerConnectingScreen,
  F_MultiplayerInviteCodeUI,
  F_BattleRoyaleUI,
  F_MultiplayerPlayerList,
  F_KillFeedUI,
  F_CurrentlySpectatingUI,
  F_BlockListSettingsUI,
  F_CoopUpgradeTimerUI,
  F_SaveIndicator,
  F_LoadingScreen,
  F_ChapterLoadingScreen,
  F_LevelEditorUI,
  F_ControlMapper,
  F_TouchControlsEditor,
  F_PhotoModeControlsDisplay,
  F_RateLastLevelUI,
  F_EmoteSelectionUI,
  F_EmoteSettingsUI,
  F_ErrorWindow,
  F_DebugMenu,
  F_CreditsCrawl,
  F_DevStreamTimeline,
};

// Must keep the order of Field: F_EscMenu is 1, so entry 1 has to be "EscMenu". An entry put into
// one list only would make the warnings for later screens carry the wrong name, and a name missing
// here would let the last index read past the array.
constexpr const char* kFieldNames[] = {
    "SettingsMenu",
    "EscMenu",
    "MessageMenu",
    "EulaMenu",
    "WinLoseDialog",
    "SaveDataResetDialog",
    "SteamInitFailedDialog",
    "EnergyUI",
    "CloneUI",
    "TouchControlsUI",
    "CrosshairsUI",
    "AchievementProgressUI",
    "TimeAttackUI",
    "TutorialOverlay",
    "TutorialOverlayBow",
    "TutorialOverlayJetpack",
    "TutorialOverlayKick",
    "TutorialOverlayHammer",
    "TutorialOverlayFlameBreath",
    "TutorialOverlayAimTime",
    "EndlessResultScreen",
    "EndlessCoopResultScreen",
    "DifficultyShiftUI",
    "TwitchModeSidebar",
    "TwitchKillerBetWinUI",
    "TwitchGameOverBetWinUI",
    "TwitchKillerBetPoolDisplay",
    "TwitchGameOverBetPoolDisplay",
    "TwitchRoundSpawnInfo",
    "TwitchCloneCreatedUI",
    "TwitchEnemySettingsMenu",
    "TwitchWorkshopSuggestionUI",
    "TwitchSkipCurrentLevelHint",
    "TwitchCheerProgressPanel",
    "EndChapter2Panel",
    "EndChapter3Panel",
    "EndChapter4Panel",
    "GhostWinUI",
    "TitleScreenUI",
    "ChallengeCompleteScreen",
    "WorkshopChallengeCompleteScreen",
    "PlaytestSuccessScreen",
    "ChallengePlaytestSuccessScreen",
    "UpgradeUI",
    "Chapter4BluescreenMessageUI",
    "Multiplayer1v1UI",
    "ServerDisconnectedScreen",
    "MultiplayerConnectingScreen",
    "MultiplayerInviteCodeUI",
    "BattleRoyaleUI",
    "MultiplayerPlayerList",
    "KillFeedUI",
    "CurrentlySpectatingUI",
    "BlockListSettingsUI",
    "CoopUpgradeTimerUI",
    "SaveIndicator",
    "LoadingScreen",
    "ChapterLoadingScreen",
    "LevelEditorUI",
    "ControlMapper",
    "TouchControlsEditor",
    "PhotoModeControlsDisplay",
    "RateLastLevelUI",
    "EmoteSelectionUI",
    "EmoteSettingsUI",
    "ErrorWindow",
    "DebugMenu",
    "CreditsCrawl",
    "DevStreamTimeline",
};

// Takes the result of screen() directly, which is null for an unset reference. It fits any type
// whose Hide() can be called without arguments; screens that need something else are handled one
// by one in InitializeUI.
template <class T>
void hide(T* screen) {
  if (screen != nullptr) screen->Hide();
}

}  // namespace

// Central lookup for a screen reference. The first null result for a field logs a warning and sets
// its bit; later ones stay silent, which matters because the cursor test and the cancel chains ask
// for the same screens again and again. _warnedUnset needs a bit for each value of Field.
template <class T>
T* GameUIRoot::screen(const engine::Ref<T>& ref, int field) const {
  T* s = ref.get();
  if (s == nullptr && !_warnedUnset.test(static_cast<std::size_t>(field))) {
    _warnedUnset.set(static_cast<std::size_t>(field));
    engine::Debug::LogWarning("[GameUIRoot] {} is not set; it counts as an inactive screen", kFieldNames[field]);
  }
  return s;
}

// Looks at the screen's own active flag, not at its parents, so a screen that is switched on under
// a hidden parent still counts as active. A true result also proves the reference is set, which is
// why callers go on to use it without another null check.
template <class T>
bool GameUIRoot::active(const engine::Ref<T>& ref, int field) const {
  const T* s = screen(ref, field);
  return s != nullptr && s->gameObject()->activeSelf();
}

void GameUIRoot::Awake() {
  // The base class goes first because the next call is static and finds this object again through
  // Instance().
  Singleton<GameUIRoot>::Awake();
  ShouldShowSaveUIIconOnStart();
}

// ---------------------------------------------------------------- start-up

void GameUIRoot::InitializeUI() {
  // Everything is closed by force here, whatever state the screens were built in, so calling this
  // again brings the interface back to the same start state.
  hide(screen(WinLoseDialog, F_WinLoseDialog));
  hide(screen(UpgradeUI, F_UpgradeUI));
  // These are switched off at the object instead of through their own Hide(), so start-up does not
  // run the closing steps of a menu that nobody opened.
  if (::DebugMenu* debug = screen(DebugMenu, F_DebugMenu)) debug->gameObject()->SetActive(false);
  if (::SettingsMenu* settings = screen(SettingsMenu, F_SettingsMenu)) settings->gameObject()->SetActive(false);
  if (::EscMenu* esc = screen(EscMenu, F_EscMenu)) esc->gameObject()->SetActive(false);
  hide(screen(GhostWinUI, F_GhostWinUI));
  // The list holds pointers to the references, paired with their indices, so each unset overlay is
  // reported under its own name.
  for (const auto& [overlay, field] :
       {std::pair{&TutorialOverlay, F_TutorialOverlay}, std::pair{&TutorialOverlayBow, F_TutorialOverlayBow},
        std::pair{&TutorialOverlayJetpack, F_TutorialOverlayJetpack},
        std::pair{&TutorialOverlayKick, F_TutorialOverlayKick},
        std::pair{&TutorialOverlayHammer, F_TutorialOverlayHammer},
        std::pair{&TutorialOverlayFlameBreath, F_TutorialOverlayFlameBreath},
        std::pair{&TutorialOverlayAimTime, F_TutorialOverlayAimTime}}) {
    hide(screen(*overlay, field));
  }
  hide(screen(EndlessResultScreen, F_EndlessResultScreen));
  hide(screen(EndlessCoopResultScreen, F_EndlessCoopResultScreen));
  hide(screen(ErrorWindow, F_ErrorWindow));
  hide(screen(DifficultyShiftUI, F_DifficultyShiftUI));
  hide(screen(TwitchKillerBetWinUI, F_TwitchKillerBetWinUI));
  hide(screen(TwitchGameOverBetWinUI, F_TwitchGameOverBetWinUI));
  hide(screen(TwitchKillerBetPoolDisplay, F_TwitchKillerBetPoolDisplay));
  hide(screen(TwitchCheerProgressPanel, F_TwitchCheerProgressPanel));
  hide(screen(TwitchGameOverBetPoolDisplay, F_TwitchGameOverBetPoolDisplay));
  hide(screen(TwitchCloneCreatedUI, F_TwitchCloneCreatedUI));
  hide(screen(EndChapter2Panel, F_EndChapter2Panel));
  hide(screen(EndChapter3Panel, F_EndChapter3Panel));
  hide(screen(EndChapter4Panel, F_EndChapter4Panel));
  hide(screen(TwitchEnemySettingsMenu, F_TwitchEnemySettingsMenu));
  hide(screen(ChallengeCompleteScreen, F_ChallengeCompleteScreen));
  hide(screen(WorkshopChallengeCompleteScreen, F_WorkshopChallengeCompleteScreen));
  hide(screen(PlaytestSuccessScreen, F_PlaytestSuccessScreen));
  hide(screen(ChallengePlaytestSuccessScreen, F_ChallengePlaytestSuccessScreen));

  // Goes through SetVisibility, so this call leaves the object's own active flag alone.
  if (::PhotoModeControlsDisplay* keys = screen(PhotoModeControlsDisplay, F_PhotoModeControlsDisplay)) {
    keys->SetVisibility(false);
  }
  hide(screen(LevelEditorUI, F_LevelEditorUI));
  if (::RateLastLevelUI* rating = screen(RateLastLevelUI, F_RateLastLevelUI)) rating->Initialize();

  hide(screen(Multiplayer1v1UI, F_Multiplayer1v1UI));
  hide(screen(MultiplayerInviteCodeUI, F_MultiplayerInviteCodeUI));
  hide(screen(ServerDisconnectedScreen, F_ServerDisconnectedScreen));
  hide(screen(MultiplayerConnectingScreen, F_MultiplayerConnectingScreen));
  hide(screen(BattleRoyaleUI, F_BattleRoyaleUI));
  hide(screen(MultiplayerPlayerList, F_MultiplayerPlayerList));
  hide(screen(KillFeedUI, F_KillFeedUI));
  hide(screen(CurrentlySpectatingUI, F_CurrentlySpectatingUI));
  hide(screen(Chapter4BluescreenMessageUI, F_Chapter4BluescreenMessageUI));
  hide(screen(LoadingScreen, F_LoadingScreen));
  hide(screen(ChapterLoadingScreen, F_ChapterLoadingScreen));
  if (::TwitchSkipCurrentLevelHint* hint = screen(TwitchSkipCurrentLevelHint, F_TwitchSkipCurrentLevelHint)) {
    hint->Initialize();
  }
  hide(screen(TwitchRoundSpawnInfo, F_TwitchRoundSpawnInfo));
  hide(screen(EmoteSelectionUI, F_EmoteSelectionUI));
  if (::EmoteSettingsUI* emotes = screen(EmoteSettingsUI, F_EmoteSettingsUI)) emotes->gameObject()->SetActive(false);
  if (::BlockListSettingsUI* blocks = screen(BlockListSettingsUI, F_BlockListSettingsUI)) blocks->Hide();
  hide(screen(CoopUpgradeTimerUI, F_CoopUpgradeTimerUI));
  hide(screen(AchievementProgressUI, F_AchievementProgressUI));
  hide(screen(TimeAttackUI, F_TimeAttackUI));
  // The end-user agreement needs to be told which button closed it. None keeps this start-up hide
  // from counting as an answer by the player.
  if (::MessageMenu* eula = screen(EulaMenu, F_EulaMenu)) eula->Hide(::MessageMenu::PressedButton::None);
  hide(screen(CreditsCrawl, F_CreditsCrawl));
  hide(screen(DevStreamTimeline, F_DevStreamTimeline));

  // The control mapper leaves out its keyboard and mouse parts on console and mobile builds.
  if (GameVersionManager::IsConsoleOrMobileBuild()) {
    if (::ControlMapper* mapper = screen(ControlMapper, F_ControlMapper)) {
      mapper->showKeyboard = false;
      mapper->showMouse = false;
    }
  }
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag keeps a second call from registering the listener twice. It is set only once the
  // event manager exists, so a call made too early leaves the registration to a later one.
  if (!_isInitialized && events != nullptr) {
    events->AddEventListener(GlobalEvents::GameRestarted,
                             GlobalEventManager::Callback::Bind(this, &GameUIRoot::RefreshCursorEnabled));
    _isInitialized = true;
  }
  // Runs after the hiding above, so the cursor is worked out from the screens that are still open.
  RefreshCursorEnabled();
  if (::TouchControlsUI* touch = screen(TouchControlsUI, F_TouchControlsUI)) {
    touch->Initialize();
    // Wired once per root, since a second AddListener would make one tap run the handler twice.
    // The flag is set even if one of the two buttons is unset, so a button assigned later is not
    // picked up by another call.
    if (!_buttonsWired) {
      if (touch->_menuButton) {
        touch->_menuButton->onClick.AddListener(
            engine::Delegate<void()>::Bind(this, &GameUIRoot::touchControlsUIMenuButton_OnClick));
      }
      if (touch->_debugButton) {
        touch->_debugButton->onClick.AddListener(
            engine::Delegate<void()>::Bind(this, &GameUIRoot::touchControlsUIDebugButton_OnClick));
      }
      _buttonsWired = true;
    }
  }
  // Has a flag of its own, separate from _isInitialized, so OnDestroy removes exactly the
  // listeners that were added.
  if (events != nullptr && !_listeningForTransfer) {
    events->AddEventListener(
        GlobalEvents::ConsciousnessTransferComplete,
        GlobalEventManager::Callback::Bind(this, &GameUIRoot::onChapter5ConsciousnessTransferComplete));
    _listeningForTransfer = true;
  }
}

// Undoes the registrations made in InitializeUI. The delegates are bound to this object, so one
// left behind would call into a destroyed root. Each removal binds the same object and method
// again, so the pairs here must stay in step with those in InitializeUI.
void GameUIRoot::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events != nullptr && _isInitialized) {
    events->RemoveEventListener(GlobalEvents::GameRestarted,
                                GlobalEventManager::Callback::Bind(this, &GameUIRoot::RefreshCursorEnabled));
  }
  if (events != nullptr && _listeningForTransfer) {
    events->RemoveEventListener(
        GlobalEvents::ConsciousnessTransferComplete,
        GlobalEventManager::Callback::Bind(this, &GameUIRoot::onChapter5ConsciousnessTransferComplete));
  }
  // Reads the reference directly instead of through screen(), so a touch interface that is already
  // gone during shutdown logs no warning.
  if (::TouchControlsUI* touch = TouchControlsUI.get(); touch != nullptr && _buttonsWired) {
    if (touch->_menuButton) {
      touch->_menuButton->onClick.RemoveListener(
          engine::Delegate<void()>::Bind(this, &GameUIRoot::touchControlsUIMenuButton_OnClick));
    }
    if (touch->_debugButton) {
      touch->_debugButton->onClick.RemoveListener(
          engine::Delegate<void()>::Bind(this, &GameUIRoot::touchControlsUIDebugButton_OnClick));
    }
  }
}

void GameUIRoot::touchControlsUIMenuButton_OnClick() {
  // The tap is passed on as a pause press, so whatever is open in front gets its turn before the
  // pause menu is shown.
  CloseCurrentMenu(false, true, false);
  // The button obeys the pause-menu lock like every other way in.
  if (_isEscMenuDisabled) return;
  if (::EscMenu* esc = screen(EscMenu, F_EscMenu)) esc->Show();
  RefreshCursorEnabled();
}

void GameUIRoot::touchControlsUIDebugButton_OnClick() {
  if (::DebugMenu* debug = screen(DebugMenu, F_DebugMenu)) debug->Show();
}

void GameUIRoot::onChapter5ConsciousnessTransferComplete() {
  // The event may be raised in other chapters too; only in chapter 5 does it bring the touch
  // controls up.
  if (!GameModeManager::IsStoryChapter5()) return;
  if (::TouchControlsUI* touch = screen(TouchControlsUI, F_TouchControlsUI)) touch->Show();
}

// ---------------------------------------------------------------- every frame

void GameUIRoot::Update() {
  // After a crash no input is handled here, so nothing can close or open a menu around the error
  // display.
  if (const ErrorManager* errors = ErrorManager::Instance(); errors != nullptr && errors->HasCrashed()) return;
  // Debug menu chord for experimental console and mobile builds: jetpack and secondary attack are
  // held while swing weapon goes down. Only the swing is tested for the press itself, so holding
  // all three toggles the menu once and not on each frame.
  if (GameVersionManager::IsConsoleOrMobileBuild() && ExperimentalBranchManager::IsExperimentalBranchBuild() &&
      ControllerInputHandler::GetButtonDown(0, Actions::ActionID_SwingWeapon, Actions::ActionID_KB_SwingWeapon) &&
      ControllerInputHandler::GetButton(0, Actions::ActionID_Jetpack, Actions::ActionID_KB_Jetpack) &&
      ControllerInputHandler::GetButton(0, Actions::ActionID_SecondaryAttack, Actions::ActionID_KB_SecondaryAttack)) {
    if (::DebugMenu* debug = screen(DebugMenu, F_DebugMenu)) {
      debug->gameObject()->SetActive(!debug->gameObject()->activeSelf());
      RefreshCursorEnabled();
    }
  }
  // The three inputs are read separately because the chains treat them differently. An Escape
  // press that is bound to neither action arrives in CloseCurrentMenu with both flags false, and
  // the title chain relies on that to tell it apart.
  const bool uiCancelDown = ControllerInputHandler::GetButtonDown(0, Actions::ActionID_UICancel);
  const bool pauseDown = ControllerInputHandler::GetButtonDown(0, Actions::ActionID_Pause);
  const bool escapeDown = engine::Input::GetKeyDown(engine::KeyCode::Escape);
  // One call per frame however many of the three went down, so a key bound to two actions does not
  // close two screens at once.
  if (uiCancelDown || pauseDown || escapeDown) CloseCurrentMenu(uiCancelDown, pauseDown, false);
  if (ControllerInputHandler::GetButtonDown(0, Actions::ActionID_EnableLockingOnTarget)) {
    if (AutoAimController* aim = AutoAimController::Instance()) aim->SetAutoLockingEnabled(!aim->AutoLockingEnabled());
  }
}

// ---------------------------------------------------------------- the cancel chain

bool GameUIRoot::controlMapperOpen() const {
  // Asks the mapper itself whether it is open, not whether its object is active. The direct read
  // also means an unset mapper is not reported from here.
  const ::ControlMapper* mapper = ControlMapper.get();
  return mapper != nullptr && mapper->isOpen();
}

void GameUIRoot::closeControlMapper() {
  ::ControlMapper* mapper = ControlMapper.get();
  if (mapper == nullptr) return;
  mapper->Close(true);
  // Reset is held back until the mapper really reports itself closed, so one that stays open after
  // Close keeps its state.
  if (!mapper->isOpen()) mapper->Reset();
}

void GameUIRoot::CloseCurrentMenu(bool uiCancelDown, bool pauseDown, bool force) {
  (void)force;
  // Dropdowns come before all screens, because a cancel meant for an open list must not also close
  // the menu that contains it.
  if (const InputManager* input = InputManager::Instance()) {
    if (engine::GameObject* selected = input->GetNativeControllerSelectTarget()) {
      if (selected->GetComponent<engine::Dropdown>() != nullptr) {
        // An open list exists as a child called "Dropdown List", so finding that child is the test
        // for open. Cancel then stops here and leaves the list to the dropdown; a pause press
        // carries on to the screens below.
        const bool open = selected->transform()->Find("Dropdown List") != nullptr;
        if (open && uiCancelDown) return;
      } else if (ControllerDropdownItem* item = selected->GetComponent<ControllerDropdownItem>()) {
        // Here the selection is an entry inside the open list. The list is closed for any of the
        // inputs, but only cancel ends there: pause closes the list and then goes on to act on the
        // menu as well.
        item->CloseParentDropdown();
        if (uiCancelDown) return;
      }
    }
  }
  // Comes before the game mode test because settings can be open both in a match and on the title.
  // The chain returns false only when the control mapper is open over the settings, and then the
  // mapper alone is closed, leaving the settings for the next press.
  if (active(SettingsMenu, F_SettingsMenu)) {
    if (closeSettingsChain(uiCancelDown)) return;
    closeControlMapper();
    return;
  }
  const GameFlowManager* flow = GameFlowManager::Instance();
  // Without a flow manager the mode counts as None, so the press is treated as one on the title.
  const GameMode mode = flow != nullptr ? flow->GetCurrentGameMode() : GameMode::None;
  if (mode != GameMode::None) {
    closeInGameChain(uiCancelDown, pauseDown);
    // The in-game chain can open or close screens that want the cursor, so it is worked out again
    // whichever branch ran.
    RefreshCursorEnabled();
    return;
  }
  // False means that the control mapper is open with nothing of higher priority in front of it, so
  // the mapper is what this press closes.
  if (closeTitleChain(uiCancelDown, pauseDown)) return;
  closeControlMapper();
}

bool GameUIRoot::closeSettingsChain(bool uiCancelDown) {
  (void)uiCancelDown;
  // Works from the front to the back: the screens that can lie over the settings are tested first,
  // and the settings menu itself closes only when none of them took the press. With the block list
  // open, for example, the first press closes the list and the second closes the settings.
  if (active(TwitchEnemySettingsMenu, F_TwitchEnemySettingsMenu)) {
    TwitchEnemySettingsMenu->Hide();
    return true;
  }
  ::MessageMenu* message = screen(MessageMenu, F_MessageMenu);
  // A message that does not allow the back button is passed over, and the press goes on to the
  // tests below.
  if (message != nullptr && message->IsShown() && message->HideOnBackButtonPress()) {
    message->OnEscapePressed();
    return true;
  }
  if (controlMapperOpen()) return false;
  ::EmoteSettingsUI* emotes = screen(EmoteSettingsUI, F_EmoteSettingsUI);
  // The emote screen closes in two steps: first the library if it is open, then the screen itself
  // on the next press.
  if (emotes != nullptr && emotes->gameObject()->activeSelf() && emotes->IsLibraryOpen()) {
    emotes->HideEmoteLibraryUI();
  } else if (emotes != nullptr && emotes->gameObject()->activeSelf()) {
    emotes->Hide();
  } else if (active(BlockListSettingsUI, F_BlockListSettingsUI)) {
    BlockListSettingsUI->Hide();
    RefreshCursorEnabled();
  } else if (active(AchievementProgressUI, F_AchievementProgressUI)) {
    AchievementProgressUI->Hide();
  } else {
    // Used without a null check because CloseCurrentMenu enters this chain only when SettingsMenu
    // is active.
    SettingsMenu->Hide();
  }
  return true;
}

bool GameUIRoot::closeInGameChain(bool uiCancelDown, bool pauseDown) {
  ::EscMenu* esc = screen(EscMenu, F_EscMenu);
  if (PhotoManager* photo = PhotoManager::Instance(); photo != nullptr && PhotoManager::IsInPhotoMode()) {
    // Leaves photo mode even where it could not be switched on now, so the
    // pause menu never opens over it.
    photo->TriggerPhotoModeOnOff(false, true);
    // Cancel only leaves photo mode, while a pause press leaves it and opens the pause menu in the
    // same step.
    if (pauseDown && esc != nullptr) esc->Show();
    return true;
  }
  ::MessageMenu* message = screen(MessageMenu, F_MessageMenu);
  // Answered through OnEscapePressed, so the message can react to being dismissed and is not just
  // hidden.
  if (message != nullptr && message->IsShown() && message->HideOnBackButtonPress()) {
    message->OnEscapePressed();
    RefreshCursorEnabled();
    return true;
  }
  const ::EndlessResultScreen* endless = screen(EndlessResultScreen, F_EndlessResultScreen);
  const ::EndlessCoopResultScreen* coop = screen(EndlessCoopResultScreen, F_EndlessCoopResultScreen);
  // These screens swallow the press. Without this return it would fall through to the end of the
  // chain and could open the pause menu over a result or a lost connection.
  if ((endless != nullptr && endless->IsShowing()) || (coop != nullptr && coop->IsShowing()) ||
      active(ServerDisconnectedScreen, F_ServerDisconnectedScreen)) {
    return true;
  }
  // When the game mode does not let the upgrade screen be left this way, the test fails as a whole
  // and the branches below decide, so the pause menu can still open while upgrades are showing.
  // When it may be left, a pause press also opens the pause menu, except on mobile builds; cancel
  // only asks the upgrade screen to hide.
  if (active(UpgradeUI, F_UpgradeUI) && GameModeManager::ShouldExitUpgradeUIOnEscPressed()) {
    UpgradeUI->HideIfExitButtonActive();
    if (!GameVersionManager::IsMobileBuild() && pauseDown && esc != nullptr) esc->Show();
  } else if (active(AchievementProgressUI, F_AchievementProgressUI)) {
    AchievementProgressUI->Hide();
  } else if (esc != nullptr && esc->gameObject()->activeSelf()) {
    // The pause menu decides for itself what the press means, since it may be on a sub-page. It
    // has to be tested before the last branch, which would otherwise call Show() on a menu that is
    // already open.
    esc->HandleEscPauseOrCancel(uiCancelDown);
  } else if (active(MultiplayerConnectingScreen, F_MultiplayerConnectingScreen)) {
    // There is no menu to fall back to while connecting, so backing out ends the connection
    // attempt. The chapter loading branch below likewise leaves for the main menu.
    MultiplayerConnectingScreen->DisconnectAndExit();
  } else if (active(ChapterLoadingScreen, F_ChapterLoadingScreen)) {
    if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
      transitions->DisconnectAndExitToMainMenu();
    }
  } else if (GameModeManager::IsBattleRoyale() && MultiplayerSpectateManager::IsLocalPlayerSpectating() &&
             screen(BattleRoyaleUI, F_BattleRoyaleUI) != nullptr && BattleRoyaleUI->ResultScreen &&
             !BattleRoyaleUI->ResultScreen->IsVisible()) {
    // A spectator who has closed the battle royale results gets them back with this press. Once
    // they are visible the condition fails, and the next press can reach the pause menu.
    BattleRoyaleUI->ResultScreen->Show();
  } else if (active(CreditsCrawl, F_CreditsCrawl)) {
    CreditsCrawl->OnEscOrCancelButtonClicked();
  } else if (!_isEscMenuDisabled && !uiCancelDown && esc != nullptr) {
    // Only reached when nothing above claimed the press. Cancel is left out, so with no screen
    // open a cancel press does nothing, while pause or Escape opens the menu unless it is locked.
    esc->Show();
  }
  return true;
}

bool GameUIRoot::closeTitleChain(bool uiCancelDown, bool pauseDown) {
  ::MessageMenu* message = screen(MessageMenu, F_MessageMenu);
  // Messages come first because they can be raised over the other title screens; closing what lies
  // below would leave the message standing without its context.
  if (message != nullptr && message->IsShown() && message->HideOnBackButtonPress()) {
    message->OnEscapePressed();
    return true;
  }
  if (active(DevStreamTimeline, F_DevStreamTimeline)) {
    DevStreamTimeline->Hide();
    return true;
  }
  if (active(CreditsCrawl, F_CreditsCrawl)) {
    CreditsCrawl->OnEscOrCancelButtonClicked();
    return true;
  }
  // Opened over the streamer setup screen, the enemy settings close first: they have no button of their own, and
  // leaving the setup screen under them would log the streamer out and leave them on the title.
  if (active(TwitchEnemySettingsMenu, F_TwitchEnemySettingsMenu)) {
    TwitchEnemySettingsMenu->Hide();
    return true;
  }
  ::TitleScreenUI* title = screen(TitleScreenUI, F_TitleScreenUI);
  // The screens below belong to the title and are reached through it, so without a title screen
  // this whole group is skipped. Each is left through its own exit handler, which lets it do its
  // own leaving steps.
  if (title != nullptr) {
    // The four invite menus share one type and one rule. The first active one takes the press, and
    // with it decides whether to step back or close.
    for (::DuelInviteMenu* menu : {title->BattleRoyaleMenu.get(), title->DuelInviteMenu.get(),
                                   title->CoopChallengesInviteMenu.get(), title->EndlessCoopInviteMenu.get()}) {
      if (menu != nullptr && menu->gameObject()->activeSelf()) {
        menu->HandleEscPauseOrCancel(uiCancelDown);
        return true;
      }
    }
    if (title->ChallengeSeclectionUI && title->ChallengeSeclectionUI->gameObject()->activeSelf()) {
      title->ChallengeSeclectionUI->OnExitButtonClicked();
      return true;
    }
    if (title->TwitchSetupUI && title->TwitchSetupUI->gameObject()->activeSelf()) {
      title->TwitchSetupUI->OnExitButtonClicked();
      return true;
    }
    if (title->ChapterSelectUI && title->ChapterSelectUI->gameObject()->activeSelf()) {
      title->ChapterSelectUI->OnExitClicked();
      return true;
    }
    // Both mode select screens share one close handler, so it does not matter which of the two is
    // open.
    if ((title->SingleplayerModeSelectScreen && title->SingleplayerModeSelectScreen->gameObject()->activeSelf()) ||
        (title->MultiplayerModeSelectScreen && title->MultiplayerModeSelectScreen->gameObject()->activeSelf())) {
      title->OnCloseModeSelectButtonClicked();
      return true;
    }
    if (title->CreditsUI && title->CreditsUI->gameObject()->activeSelf()) {
      title->CreditsUI->OnExitButtonClicked();
      return true;
    }
  }
  if (active(AchievementProgressUI, F_AchievementProgressUI)) {
    AchievementProgressUI->Hide();
    return true;
  }
  // Returning false hands the press to CloseCurrentMenu, which then closes the mapper. It must
  // come before the final step, or the same press would open options or exit under the mapper.
  if (controlMapperOpen()) return false;
  // While the agreement is showing the press is swallowed, so neither the exit nor the options
  // handler can be reached until it has been answered.
  if (const ::MessageMenu* eula = screen(EulaMenu, F_EulaMenu); eula != nullptr && eula->IsShown()) return true;
  if (title != nullptr) {
    // Nothing is open over the title. Cancel or pause acts as the exit button, while a bare
    // Escape, which arrives with both flags false, opens the options. If Escape is also bound to
    // one of those actions, the exit branch wins.
    if (uiCancelDown || pauseDown) {
      title->OnExitButtonClicked();
    } else {
      title->OnOptionsButtonClicked();
    }
  }
  return true;
}

// ---------------------------------------------------------------- cursor and HUD

bool GameUIRoot::IsCursorWanted() {
  // The lock answers before any screen is looked at, so the cursor stays wanted with everything
  // closed.
  if (_isCursorEnabledLockedOn) return true;
  // From here on one open screen is enough. A new screen that needs the mouse has to be added to
  // these tests, or the cursor stays off while it is the only one open.
  if (active(EscMenu, F_EscMenu) || active(SettingsMenu, F_SettingsMenu) || active(DebugMenu, F_DebugMenu) ||
      active(WinLoseDialog, F_WinLoseDialog) || active(UpgradeUI, F_UpgradeUI)) {
    return true;
  }
  // The ghost win display alone does not need the mouse, only its continue panel does. The test
  // looks at the whole hierarchy, so a panel that is switched on inside a hidden display does not
  // count.
  if (const ::GhostWinUI* ghost = screen(GhostWinUI, F_GhostWinUI);
      ghost != nullptr && ghost->ContinuePanel && ghost->ContinuePanel->activeInHierarchy()) {
    return true;
  }
  if (active(TitleScreenUI, F_TitleScreenUI) || active(TutorialOverlay, F_TutorialOverlay) ||
      active(TutorialOverlayKick, F_TutorialOverlayKick) || active(TutorialOverlayJetpack, F_TutorialOverlayJetpack) ||
      active(TutorialOverlayHammer, F_TutorialOverlayHammer) || active(TutorialOverlayBow, F_TutorialOverlayBow) ||
      active(TutorialOverlayFlameBreath, F_TutorialOverlayFlameBreath) ||
      active(TutorialOverlayAimTime, F_TutorialOverlayAimTime)) {
    return true;
  }
  // The result screens are asked through IsShowing(), as in the in-game chain, so both places
  // agree on when such a screen is up.
  if (const ::EndlessResultScreen* s = screen(EndlessResultScreen, F_EndlessResultScreen); s && s->IsShowing())
    return true;
  if (const ::EndlessCoopResultScreen* s = screen(EndlessCoopResultScreen, F_EndlessCoopResultScreen);
      s && s->IsShowing()) {
    return true;
  }
  if (active(ErrorWindow, F_ErrorWindow) || active(EndChapter2Panel, F_EndChapter2Panel) ||
      active(EndChapter3Panel, F_EndChapter3Panel) || active(EndChapter4Panel, F_EndChapter4Panel) ||
      active(TwitchEnemySettingsMenu, F_TwitchEnemySettingsMenu) ||
      active(ChallengeCompleteScreen, F_ChallengeCompleteScreen) ||
      active(WorkshopChallengeCompleteScreen, F_WorkshopChallengeCompleteScreen) ||
      active(PlaytestSuccessScreen, F_PlaytestSuccessScreen) ||
      active(ChallengePlaytestSuccessScreen, F_ChallengePlaytestSuccessScreen)) {
    return true;
  }
  // Editor mode wants the cursor all the time, whichever editor screens are open.
  if (const GameFlowManager* flow = GameFlowManager::Instance(); flow != nullptr && flow->IsInEditorMode()) return true;
  if (const ::MessageMenu* m = screen(MessageMenu, F_MessageMenu); m && m->IsShown()) return true;
  if (const ::MessageMenu* m = screen(EulaMenu, F_EulaMenu); m && m->IsShown()) return true;
  // The duel, invite code and battle royale displays can be up during play, so being active is not
  // enough: each one says for itself whether it needs the mouse now.
  if (const ::Multiplayer1v1UI* duel = screen(Multiplayer1v1UI, F_Multiplayer1v1UI);
      duel && duel->ShouldEnableMouseCursor()) {
    return true;
  }
  if (active(MultiplayerConnectingScreen, F_MultiplayerConnectingScreen)) return true;
  if (const ::MultiplayerInviteCodeUI* invite = screen(MultiplayerInviteCodeUI, F_MultiplayerInviteCodeUI);
      invite && invite->ShouldEnableMouseCursor()) {
    return true;
  }
  if (active(ServerDisconnectedScreen, F_ServerDisconnectedScreen) ||
      active(Chapter4BluescreenMessageUI, F_Chapter4BluescreenMessageUI) ||
      active(EmoteSettingsUI, F_EmoteSettingsUI) || active(BlockListSettingsUI, F_BlockListSettingsUI) ||
      active(AchievementProgressUI, F_AchievementProgressUI) || active(CreditsCrawl, F_CreditsCrawl) ||
      active(DevStreamTimeline, F_DevStreamTimeline)) {
    return true;
  }
  const ::BattleRoyaleUI* battle = screen(BattleRoyaleUI, F_BattleRoyaleUI);
  return battle != nullptr && battle->ShouldEnableMouseCursor();
}

void GameUIRoot::RefreshCursorEnabled() {
  InputManager* input = InputManager::Instance();
  if (input == nullptr) return;
  // Photo mode has the last word: it turns the cursor off even when a screen wants it or
  // SetCursorEnabledLockedOn(true) is in force. Leaving photo mode therefore needs another refresh
  // to bring the cursor back.
  input->SetCursorEnabled(IsCursorWanted() && !PhotoManager::IsInPhotoMode());
}

void GameUIRoot::TryToShowEscapeMenu() {
  const SettingsManager* settings = SettingsManager::Instance();
  // The pause menu stays shut until the agreement has been read. Without a settings manager this
  // condition does not block.
  if (settings != nullptr && !settings->GetReadEULA()) return;
  if (const ::TitleScreenUI* title = TitleScreenUI.get(); title != nullptr && title->isActiveAndEnabled()) return;
  if (_isEscMenuDisabled) return;
  // Photo mode is left before the menu is shown, so the two are not up together. The refresh at
  // the end also depends on this, since the cursor stays off for as long as photo mode is on.
  if (PhotoManager* photo = PhotoManager::Instance(); photo != nullptr && PhotoManager::IsInPhotoMode()) {
    photo->TriggerPhotoModeOnOff(false, false);
  }
  if (::EscMenu* esc = screen(EscMenu, F_EscMenu)) esc->Show();
  RefreshCursorEnabled();
}

void GameUIRoot::SteamOverlayOpened() {
  // The overlay can open at any time, so the title screen and the pause-menu lock are checked here
  // too. Unlike TryToShowEscapeMenu this path does not ask whether the agreement was read.
  if (active(TitleScreenUI, F_TitleScreenUI) || _isEscMenuDisabled) return;
  if (PhotoManager* photo = PhotoManager::Instance(); photo != nullptr && PhotoManager::IsInPhotoMode()) {
    photo->TriggerPhotoModeOnOff(false, false);
  }
  if (::EscMenu* esc = screen(EscMenu, F_EscMenu)) esc->Show();
  RefreshCursorEnabled();
}

// Refreshes at once in both directions. Unlocking does not force the cursor off; it goes back to
// what the open screens ask for.
void GameUIRoot::SetCursorEnabledLockedOn(bool locked) {
  _isCursorEnabledLockedOn = locked;
  RefreshCursorEnabled();
}

void GameUIRoot::SetPlayerHUDVisible(bool visible) {
  ::TouchControlsUI* touch = TouchControlsUI.get();
  // Touch controls that were hidden as a whole are brought back before their HUD is switched on.
  // Hiding the HUD goes the other way only in part: the object stays active and just its HUD part
  // is told to disappear.
  if (visible && touch != nullptr && !touch->gameObject()->activeSelf()) touch->Show();
  if (touch != nullptr) touch->SetHUDVisible(visible);
  const SettingsManager* settings = SettingsManager::Instance();
  // The setting that hides the game UI affects the energy bar, the clones and the crosshairs, but
  // not the touch controls, which the player needs to play at all. With visible true and the
  // setting on, the touch HUD is shown while shown is false and the other three go away.
  const bool shown = visible && !(settings != nullptr && settings->ShouldHideGameUI());
  ::EnergyUI* energy = screen(EnergyUI, F_EnergyUI);
  ::CloneUI* clones = screen(CloneUI, F_CloneUI);
  if (shown) {
    if (energy != nullptr) energy->Show();
    if (clones != nullptr) clones->Show();
  } else {
    if (energy != nullptr) energy->Hide();
    if (clones != nullptr) clones->Hide();
  }
  // Only gives or withdraws permission; whether the crosshairs are drawn at a given moment is
  // still up to CrosshairsUI.
  if (::CrosshairsUI* crosshairs = screen(CrosshairsUI, F_CrosshairsUI)) crosshairs->SetCanBeVisible(shown);
}

void GameUIRoot::SetPlayerTouchControlsVisible(bool visible) {
  ::TouchControlsUI* touch = TouchControlsUI.get();
  // Shows or hides the touch controls as a whole, where SetPlayerHUDVisible(false) only hides
  // their HUD part. Builds without touch controls pass through here silently.
  if (touch == nullptr) return;
  if (visible) {
    touch->Show();
  } else {
    touch->Hide();
  }
}

// ---------------------------------------------------------------- static forwards

void GameUIRoot::ShowSaveIndicator(float duration) {
  // Static so that saving code can call it without holding the root. Before the root exists, or
  // with no indicator set, the call does nothing; the two functions below follow the same rule.
  GameUIRoot* root = Instance();
  if (root != nullptr && root->SaveIndicator) root->SaveIndicator->Show(duration);
}

void GameUIRoot::HideSaveIndicator(float duration) {
  GameUIRoot* root = Instance();
  if (root != nullptr && root->SaveIndicator) root->SaveIndicator->Hide(duration);
}

void GameUIRoot::ShouldShowSaveUIIconOnStart() {
  GameUIRoot* root = Instance();
  if (root != nullptr && root->SaveIndicator) root->SaveIndicator->ShouldShowSaveUIIconOnStart();
}

bool GameUIRoot::IsUpgradeOrEscapeMenuEnabled() {
  const GameUIRoot* root = Instance();
  if (root == nullptr) return false;
  const ::EscMenu* esc = root->EscMenu.get();
  const ::UpgradeUI* upgrades = root->UpgradeUI.get();
  // Stricter than active(): isActiveAndEnabled() also needs the component enabled and its parents
  // active, so a menu under a hidden parent does not count here. Without a root the answer is
  // false.
  return (esc != nullptr && esc->isActiveAndEnabled()) || (upgrades != nullptr && upgrades->isActiveAndEnabled());
}
