/*
 * Builds the pause menu, opens and closes it, and carries out its buttons. Show sets each optional
 * part from the current game state, pauses time and announces the opening; Hide undoes the pause,
 * drops the listener and announces the closing. Confirmations swap a button for its confirm twin,
 * and one reset method restores the pairs. Settings and achievements open over the menu while a
 * routine blocks its input until they close. Canvas groups decide which part takes input, and
 * handlers that leave the scene announce the closing themselves instead of calling Hide.
 */
#include "ui/root/EscMenu.h"

#include <cmath>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/DataRepository.h"
#include "editor/workspace/LevelEditorManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/net/NetSession.h"
#include "engine/ui/LayoutGroup.h"
#include "flow/GameModeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "input/InputManager.h"
#include "modes/ArenaCoopManager.h"
#include "modes/BattleRoyaleManager.h"
#include "net/schema/events/ClientRequestsFinalZoneActivation.h"
#include "net/schema/events/ClientRequestsStartingLevelNowEvent.h"
#include "online/BlockListMultiplayerUI.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/ReportUserMenu.h"
#include "platform/AchievementProgressUI.h"
#include "platform/AnalyticsManager.h"
#include "platform/DebugMenu.h"
#include "platform/GameplayAchievementManager.h"
#include "streaming/TwitchManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/RateLastLevelUI.h"
#include "ui/settings/SettingsMenu.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedStrings.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Takes a pointer to a member of AudioLibrary, so callers can name a clip set without checking
// that the library exists. Without a library or an audio manager nothing plays.
void playGlobal(const AudioLibrary::Clips AudioLibrary::*clips) {
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library != nullptr && audio != nullptr) audio->PlayClipGlobal(&(library->*clips), 0.0f, 1.0f);
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

bool isActive(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

LocalizedTextField* fieldUnder(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponentInChildren<LocalizedTextField>(true) : nullptr;
}

}  // namespace

// The event is created on the first call, so code in other files can subscribe without depending
// on the order in which static objects are initialized. It carries true on opening and false on
// closing.
engine::Event<bool>& EscMenu::OnEscMenuOpen() {
  static engine::Event<bool> event;
  return event;
}

// Creates every widget first, applies the layout to the whole tree, then builds the component and
// connects the clicks. The buttons join the column in the order they are created here, so moving a
// line moves the button on screen. Both confirm buttons are created right after the button they
// replace for that reason.
EscMenu* EscMenu::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("EscMenu", parent);
  auto* menuGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
  UIFactory::Panel("Dim", root);
  engine::RectTransform* buttons = UIFactory::Panel("Buttons", root)->rectTransform();
  auto* buttonsGroup = buttons->gameObject()->AddComponent<engine::CanvasGroup>();
  // One column: a hidden button leaves no gap, and a confirmation takes the
  // place of the button it replaces.
  auto* column = buttons->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetChildControlWidth(false);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandWidth(false);
  column->SetChildForceExpandHeight(false);
  buttons->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  UIFactory::Label("Title", buttons)->gameObject()->AddComponent<LocalizedTextField>();
  // The key serves twice: as the button's initial text and as the id of the LocalizedTextField
  // added to its label, which later text changes go through.
  const auto button = [&](const char* name, const char* key) {
    engine::Button* b = UIFactory::MakeButton(name, buttons, key);
    UIFactory::FindLabel(b->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
    return b;
  };
  engine::Button* returnButton = button("ReturnToGameButton", "Return to game");
  engine::Button* settings = button("SettingsButton", "Settings");
  engine::Button* achievements = button("AchievementsButton", LocalizedStrings::ID_ACHIEVEMENTS);
  engine::Image* fill = UIFactory::Panel("AchievementProgressFill", achievements->rectTransform());
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  engine::Text* percent = UIFactory::Label("AchievementProgressLabel", achievements->rectTransform());
  engine::Button* skip = button("SkipLevelButton", "Skip level");
  engine::Button* start = button("StartBattleRoyalePlaytestButton", "Start Match!");
  engine::Button* editor = button("BackToLevelEditorButton", "Back to level editor");
  engine::Button* mainMenu = button("MainMenuButton", "Main menu");
  engine::Button* mainConfirm = button("MainMenuConfirmUI", "Really leave?");
  engine::Button* exit = button("ExitButton", "Quit");
  engine::Button* exitConfirm = button("ExitConfirmUI", "Really quit?");
  engine::RectTransform* invite = UIFactory::Panel("MultiplayerInvite", root)->rectTransform();
  auto* inviteGroup = invite->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::Text* code = UIFactory::Label("InviteCodeLabel", invite);
  engine::Button* showCode = button("ShowCodeButton", "Show code");
  // The helper creates its buttons in the column, so this one is moved out to sit with the invite
  // code.
  showCode->rectTransform()->SetParent(invite, false);
  engine::Button* copy = UIFactory::MakeButton("CopyButton", invite, LocalizedStrings::ID_COPY);
  engine::Text* copyText = UIFactory::FindLabel(copy->gameObject());
  copyText->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = LocalizedStrings::ID_COPY;
  // The list is its panel: hiding it outside multiplayer hides the backdrop too.
  auto* blockUi = ::BlockListMultiplayerUI::Create(root);
  auto* playerGroup = blockUi->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* reportUi = ::ReportUserMenu::Create(root);
  auto* reportGroup = reportUi->gameObject()->AddComponent<engine::CanvasGroup>();
  UIFactory::ApplyLayout(*root, "pause_menu");

  EscMenu* menu = UIFactory::Make<EscMenu>(root, [&](EscMenu& m) {
    m.ExitButton = exit->gameObject();
    m.ExitConfirmUI = exitConfirm->gameObject();
    m.ReturnToGameButton = returnButton->gameObject();
    m.SettingsButton = settings->gameObject();
    m.AchievementsButton = achievements->gameObject();
    m.SkipLevelButton = skip->gameObject();
    m.StartBattleRoyalePlaytestButton = start->gameObject();
    m.StartBattleRoyalePlaytestLabel = UIFactory::FindLabel(start->gameObject());
    m.MainMenuButton = mainMenu->gameObject();
    m.MainMenuConfirmUI = mainConfirm->gameObject();
    m.BackToLevelEditorButton = editor->gameObject();
    m.ShowCodeButton = showCode->gameObject();
    m.MultiplayerInviteMenuRoot = invite->gameObject();
    m.InviteCodeLabel = code;
    m.CopyButtonText = copyText;
    m.CopyButton = copy;
    m.BlockListMultiplayerUI = blockUi;
    m.ReportUserMenu = reportUi;
    m.AchievementProgressFill = fill;
    m.AchievementProgressLabel = percent;
    m.EscMenuCanvasGroup = menuGroup;
    m.ButtonsCanvasGroup = buttonsGroup;
    m.PlayerListCanvaGroup = playerGroup;
    m.ReportMenuCanvasGroup = reportGroup;
    m.MultiplayerInviteCanvasGroup = inviteGroup;
  });
  using Click = engine::Delegate<void()>;
  // The delegates bind to the finished menu, so they are connected only after Make has returned
  // it.
  returnButton->onClick.AddListener(Click::Bind(menu, &EscMenu::OnReturnToGameClicked));
  settings->onClick.AddListener(Click::Bind(menu, &EscMenu::OnSettingsClicked));
  achievements->onClick.AddListener(Click::Bind(menu, &EscMenu::OnAchievementsClicked));
  skip->onClick.AddListener(Click::Bind(menu, &EscMenu::OnSkipWorkshopLevelClicked));
  start->onClick.AddListener(Click::Bind(menu, &EscMenu::OnStartBattleRoyaleLevelClicked));
  editor->onClick.AddListener(Click::Bind(menu, &EscMenu::OnBackToLevelEditorButtonClicked));
  mainMenu->onClick.AddListener(Click::Bind(menu, &EscMenu::OnMainMenuClicked));
  mainConfirm->onClick.AddListener(Click::Bind(menu, &EscMenu::OnMainMenuConfirmClicked));
  exit->onClick.AddListener(Click::Bind(menu, &EscMenu::OnExitGameClicked));
  exitConfirm->onClick.AddListener(Click::Bind(menu, &EscMenu::OnExitGameConfirmClicked));
  showCode->onClick.AddListener(Click::Bind(menu, &EscMenu::OnShowInviteCodeClicked));
  copy->onClick.AddListener(Click::Bind(menu, &EscMenu::OnCopyInviteCodeClicked));
  return menu;
}

// Restores both pairs to the button visible and its confirmation hidden. The click handlers call
// it before opening their own confirmation, which keeps the two confirmations from being open
// together. Consoles and phones have no exit button, so there it stays hidden.
void EscMenu::ResetToDefaultLeavingConfirmationStates() {
  setActive(ExitButton, !GameVersionManager::IsConsoleOrMobileBuild());
  setActive(ExitConfirmUI, false);
  setActive(MainMenuButton, true);
  setActive(MainMenuConfirmUI, false);
}

// Only PS4 uses the trophies wording; other builds keep the id given in Create. The text field is
// looked up once and then cached.
void EscMenu::ResetAchievementsButton() {
  if (!GameVersionManager::IsPS4Build()) return;
  if (!_achievementsButtonLocalizedTextField) _achievementsButtonLocalizedTextField = fieldUnder(AchievementsButton);
  if (_achievementsButtonLocalizedTextField) {
    _achievementsButtonLocalizedTextField->ChangeIDAndTryLocalize(LocalizedStrings::ID_TROPHIES);
  }
}

// Also undoes sayCopied, which writes straight to the label and leaves the field's id as it was.
// Without clearing that id, setting the same one again would not count as a change and the copied
// notice would stay. If there is no localized field, the translation is written directly to the
// label.
void EscMenu::ResetCopyButtonText() {
  if (!_copyButtonLocalizedTextField && CopyButton)
    _copyButtonLocalizedTextField = fieldUnder(CopyButton->gameObject());
  const char* id =
      GameVersionManager::IsConsoleOrMobileBuild() ? LocalizedStrings::ID_INVITE : LocalizedStrings::ID_COPY;
  if (_copyButtonLocalizedTextField) {
    _copyButtonLocalizedTextField->LocalizationID.clear();  // makes the id below a change
    _copyButtonLocalizedTextField->ChangeIDAndTryLocalize(id);
  } else if (CopyButtonText) {
    CopyButtonText->SetText(LocalizationManager::GetTranslatedString(id));
  }
}

// Called by Show and, while the menu is open, by the AchievementCompleted event.
void EscMenu::refreshAchievementProgress() {
  const GameplayAchievementManager* achievements = GameplayAchievementManager::Instance();
  const float fraction = achievements != nullptr ? achievements->GetFractionOfAchievementsCompleted() : 0.0f;
  if (AchievementProgressFill) AchievementProgressFill->SetFillAmount(fraction);
  if (AchievementProgressLabel) {
    // Rounds down, so 0.678 reads 67% and 0.999 reads 99%; 100% appears only once everything is
    // completed.
    AchievementProgressLabel->SetText(std::to_string(static_cast<int>(std::floor(fraction * 100.0f))) + "%");
  }
}

// Can be called again while the menu is already open: widgets are simply set anew and the listener
// is guarded by a flag.
void EscMenu::Show() {
  gameObject()->SetActive(true);
  ResetToDefaultLeavingConfirmationStates();
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(ReturnToGameButton.get());
  playGlobal(&AudioLibrary::UISelectionPress);
  ResetAchievementsButton();
  ResetCopyButtonText();
  // Hidden by default; it comes back below only for the host of a custom match in a phase that has
  // something to start.
  setActive(StartBattleRoyalePlaytestButton, false);
  if (MultiplayerMatchmakingManager::IsLocalPlayerHostOfCustomMatch()) {
    // The label doubles as the decision: null means no button. A battle royale offers the start in
    // the waiting area and the final zone once fighting has begun; in any other phase it offers
    // nothing.
    const char* label = nullptr;
    if (const BattleRoyaleManager* battle = BattleRoyaleManager::Instance()) {
      if (battle->IsProgress(BattleRoyaleMatchProgress::InWaitingArea))
        label = "Start Match!";
      else if (battle->IsProgress(BattleRoyaleMatchProgress::FightingStarted))
        label = "Final Zone!";
    }
    // Checked last, so a co-op match that has not started overrides whatever the battle royale
    // check chose.
    if (const ArenaCoopManager* coop = ArenaCoopManager::Instance(); coop != nullptr && !coop->IsMatchStarted()) {
      label = "Start Match!";
    }
    if (label != nullptr) {
      setActive(StartBattleRoyalePlaytestButton, true);
      if (StartBattleRoyalePlaytestLabel)
        StartBattleRoyalePlaytestLabel->SetText(LocalizationManager::GetTranslatedString(label));
    }
  }
  setActive(BackToLevelEditorButton, WorkshopLevelManager::IsPlaytestActive());
  if (GameUIRoot* root = GameUIRoot::Instance()) {
    if (::RateLastLevelUI* rating = root->RateLastLevelUI.get()) rating->Hide();
  }
  if (TimeManager* time = TimeManager::Instance()) time->OnGamePaused();
  // Undoes a block that blockInputUntilInactive may have left in place when the menu was last
  // closed.
  if (EscMenuCanvasGroup) EscMenuCanvasGroup->SetInteractable(true);
  if (MultiplayerMatchmakingManager::IsLocalPlayerHostOfCustomMatch()) {
    setActive(MultiplayerInviteMenuRoot, true);
    if (InviteCodeLabel) InviteCodeLabel->SetText(MultiplayerMatchmakingManager::_lastInviteCode);
    // OnShowInviteCodeClicked hides this button, so each opening has to bring it back.
    setActive(ShowCodeButton, true);
  } else {
    setActive(MultiplayerInviteMenuRoot, false);
  }
  setActive(SkipLevelButton, GameModeManager::CanSkipCurrentLevel());
  refreshAchievementProgress();
  // The flag prevents a second registration when Show runs twice without Hide. It is set only if
  // the manager existed, so a later opening tries again.
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::AchievementCompleted,
                               GlobalEventManager::Callback::Bind(this, &EscMenu::refreshAchievementProgress));
      _hasAddedEventListeners = true;
    }
  }
  if (engine::net::Network::IsClient() && engine::net::Network::IsConnected()) {
    engine::Debug::Log("Menu opened during match");
  }
  if (BlockListMultiplayerUI) {
    if (GameModeManager::IsMultiplayer())
      BlockListMultiplayerUI->Show();
    else
      BlockListMultiplayerUI->Hide();
  }
  // Clears a Report or player options state left over from the previous opening, which could have
  // the main groups switched off.
  SetMenuNavigationCanvasState(NavigationState::Default);
  // Sent last, so subscribers find the menu fully set up.
  OnEscMenuOpen().Invoke(true);
}

// The counterpart of Show. It also closes the report and player list panels, so neither is still
// open at the next opening.
void EscMenu::Hide() {
  gameObject()->SetActive(false);
  if (_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->RemoveEventListener(GlobalEvents::AchievementCompleted,
                                  GlobalEventManager::Callback::Bind(this, &EscMenu::refreshAchievementProgress));
    }
    _hasAddedEventListeners = false;
  }
  if (TimeManager* time = TimeManager::Instance()) time->OnGameUnPaused();
  // Comes after the menu has been deactivated and time resumed, so the cursor is decided on the
  // closed state.
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
  if (ReportUserMenu) ReportUserMenu->Hide();
  if (BlockListMultiplayerUI) BlockListMultiplayerUI->Hide();
  OnEscMenuOpen().Invoke(false);
}

// Covers a menu destroyed while still open. After a normal Hide the flag is already false and
// nothing is left to remove.
void EscMenu::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::AchievementCompleted,
                                GlobalEventManager::Callback::Bind(this, &EscMenu::refreshAchievementProgress));
  }
  _hasAddedEventListeners = false;
}

// A cancel press steps back one layer at a time: the report menu, then a player's options, then an
// open confirmation, and finally the menu itself. The other inputs skip the layers and close
// everything at once. For example, with "Really quit?" open the first cancel only restores the
// exit button and the second closes the menu.
void EscMenu::HandleEscPauseOrCancel(bool uiCancelDown) {
  if (uiCancelDown) {
    if (ReportUserMenu && ReportUserMenu->gameObject()->activeSelf()) {
      ReportUserMenu->Hide();
      return;
    }
    if (BlockListMultiplayerUI && BlockListMultiplayerUI->HasEntryOptionsVisible()) {
      BlockListMultiplayerUI->HideAllOptions();
      return;
    }
  }
  // Must be read before the reset on the next line, which hides both confirmations and would make
  // this false every time.
  const bool confirmationOpen = isActive(ExitConfirmUI) || isActive(MainMenuConfirmUI);
  ResetToDefaultLeavingConfirmationStates();
  if (!uiCancelDown) {
    playGlobal(&AudioLibrary::UISelectionBack);
    Hide();
  } else if (!confirmationOpen) {
    Hide();
  }
}

// Report gives input to the report menu alone. MultiplayerPlayerOptions turns the main groups off
// on consoles and phones, but leaves them on elsewhere and in the engine editor. Any other state
// keeps the main groups on and the report group off.
void EscMenu::SetMenuNavigationCanvasState(NavigationState state) {
  _navigationState = state;
  bool main = true;
  bool report = false;
  if (state == NavigationState::Report) {
    main = false;
    report = true;
  } else if (state == NavigationState::MultiplayerPlayerOptions) {
    main = !GameVersionManager::IsConsoleOrMobileBuild() || GameVersionManager::IsEngineEditor();
  }
  // Iterates over pointers to the three members, so the references are not copied and an unset one
  // is skipped.
  for (const auto* group : {&ButtonsCanvasGroup, &PlayerListCanvaGroup, &MultiplayerInviteCanvasGroup}) {
    if (*group) (*group)->SetInteractable(main);
  }
  if (ReportMenuCanvasGroup) ReportMenuCanvasGroup->SetInteractable(report);
}

// Takes its reference by value because the routine outlives the call that started it; the copy
// lives in the routine's own frame. The wait also ends if a parent of the watched object is
// deactivated or the reference becomes empty.
engine::Routine EscMenu::blockInputUntilInactive(engine::Ref<engine::GameObject> watched) {
  if (EscMenuCanvasGroup) EscMenuCanvasGroup->SetInteractable(false);
  while (watched && watched->activeInHierarchy()) co_await engine::Wait::EndOfFrame();
  if (EscMenuCanvasGroup) EscMenuCanvasGroup->SetInteractable(true);
  // Controller focus goes to the return button, not back to the one that opened the screen.
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(ReturnToGameButton.get());
}

void EscMenu::OnSettingsClicked() {
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(SettingsButton.get());
  GameUIRoot* root = GameUIRoot::Instance();
  ::SettingsMenu* settings = root != nullptr ? root->SettingsMenu.get() : nullptr;
  if (settings == nullptr) return;
  // The screen has to be shown before the routine starts: an inactive object would end the wait
  // immediately and leave the menu accepting input behind it.
  settings->Show();
  StartRoutine(blockInputUntilInactive(settings->gameObject()));
}

// Follows the same steps as OnSettingsClicked, with a cursor refresh once the screen is visible.
void EscMenu::OnAchievementsClicked() {
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(AchievementsButton.get());
  GameUIRoot* root = GameUIRoot::Instance();
  ::AchievementProgressUI* achievements = root != nullptr ? root->AchievementProgressUI.get() : nullptr;
  if (achievements == nullptr) return;
  achievements->Show();
  if (root != nullptr) root->RefreshCursorEnabled();
  StartRoutine(blockInputUntilInactive(achievements->gameObject()));
}

void EscMenu::OnSkipWorkshopLevelClicked() {
  // Closing first resumes time and drops the listener before the level is skipped.
  Hide();
  WorkshopLevelManager::SkipCurrentWorkshopLevel();
}

// Reads the match phase at the moment of the click instead of relying on the label set by Show.
// Any co-op manager, or a battle royale still in its waiting area, leads to the start request; a
// battle royale already fighting leads to the final zone request. In other phases the click just
// closes the menu. Both requests go to the server only, reliably and in order.
void EscMenu::OnStartBattleRoyaleLevelClicked() {
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  if (ArenaCoopManager::Instance() != nullptr ||
      (battle != nullptr && battle->IsProgress(BattleRoyaleMatchProgress::InWaitingArea))) {
    ClientRequestsStartingLevelNowEvent::Post(engine::net::GlobalTargets::OnlyServer,
                                              engine::net::Delivery::ReliableOrdered);
  } else if (battle != nullptr && battle->IsProgress(BattleRoyaleMatchProgress::FightingStarted)) {
    ClientRequestsFinalZoneActivation::Post(engine::net::GlobalTargets::OnlyServer,
                                            engine::net::Delivery::ReliableOrdered);
  }
  Hide();
}

void EscMenu::OnShowInviteCodeClicked() {
  // Focus moves away before the button hides, so a controller is not left on an inactive object.
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(ReturnToGameButton.get());
  setActive(ShowCodeButton, false);
}

void EscMenu::CopyInvitationCode() {
  engine::Application::SetClipboardText(InviteCodeLabel ? InviteCodeLabel->text() : std::string());
  // Ends the timer of an earlier click, which would otherwise restore the text too soon. If the
  // notice lasted 2 seconds, clicks at 0 and 1.5 would keep it up until 3.5 instead of 2.
  StopRoutine(_copiedRoutine);
  _copiedRoutine = StartRoutine(sayCopied());
}

// Writes past the localized field on purpose of a short notice, then lets ResetCopyButtonText
// restore the platform's wording.
engine::Routine EscMenu::sayCopied() {
  if (CopyButtonText) CopyButtonText->SetText(LocalizedStrings::COPIED());
  co_await engine::Wait::Seconds(TimeToSayCopiedFor);
  ResetCopyButtonText();
}

// The reset comes first so that an open quit confirmation closes before this one appears.
void EscMenu::OnMainMenuClicked() {
  ResetToDefaultLeavingConfirmationStates();
  setActive(MainMenuButton, false);
  setActive(MainMenuConfirmUI, true);
}

// Finishes the work that depends on the session, logging out of Twitch and saving on phones and
// consoles, before the transition begins. The engine editor does not count as a phone or console
// here, even when it emulates one.
void EscMenu::OnMainMenuConfirmClicked() {
  const bool phoneOrConsole = GameVersionManager::IsConsoleOrMobileBuild() && !GameVersionManager::IsEngineEditor();
  if (GameVersionManager::IsStreamerModeAvailable()) {
    if (TwitchManager* twitch = TwitchManager::Instance()) twitch->LogOut();
  }
  if (phoneOrConsole) {
    if (DataRepository* repo = DataRepository::Instance()) repo->SaveDataContainer();
  }
  // Show uses this flag to offer the way back to the level editor, so it must not survive into the
  // main menu.
  WorkshopLevelManager::SetPlaytestActive(false);
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->DisconnectAndExitToMainMenu();
  }
  // Hide is not called on this path, so subscribers are told about the closing here.
  OnEscMenuOpen().Invoke(false);
}

void EscMenu::OnBackToLevelEditorButtonClicked() {
  // The playtest ends before the editor is loaded, so the flag is already false when the editor
  // takes over.
  WorkshopLevelManager::SetPlaytestActive(false);
  LevelEditorManager::GoBackToLevelEditorFromPlaytest();
  OnEscMenuOpen().Invoke(false);
}

// Mirrors OnMainMenuClicked for the other pair of buttons.
void EscMenu::OnExitGameClicked() {
  ResetToDefaultLeavingConfirmationStates();
  setActive(ExitButton, false);
  setActive(ExitConfirmUI, true);
}

void EscMenu::OnExitGameConfirmClicked() {
  // Listeners and analytics are told before Quit, while the managers they may need still exist.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::ExitGame);
  AnalyticsManager::OnExitGame();
  engine::Application::Quit();
}

// Does nothing when the UI root or its debug menu is absent.
void EscMenu::OnTouchOpenDebugMenuButtonPressed() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->DebugMenu) root->DebugMenu->Show();
}
