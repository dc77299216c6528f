/*
 * Shows a match's invite code together with the settings panel that fits the current mode.
 * ShowWithCode fills and opens the panel and registers for the global match and cursor events
 * once. Each match event then leads to refreshUIVisibility, which asks the current mode's manager
 * whether the match is still waiting and shows or hides the panel to suit. Those registrations
 * last until OnDestroy, while the listeners for the pause menu and the pause button come and go
 * with OnEnable and OnDisable.
 */
#include "ui/title/MultiplayerInviteCodeUI.h"

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Application.h"
#include "flow/GameModeManager.h"
#include "input/InputManager.h"
#include "input/TouchControlsUI.h"
#include "modes/ArenaCoopManager.h"
#include "modes/BattleRoyaleCustomGameSettingsPanel.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/CoopChallengesCustomGameSettingsPanel.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/Multiplayer1v1CustomGameSettingsPanel.h"
#include "modes/MultiplayerCoopCustomGameSettingsPanel.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedStrings.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// OnEnable and OnDisable both take their delegate from here, so that adding and removing name the
// same object and method.
engine::Delegate<void(bool)> escMenuListener(MultiplayerInviteCodeUI* panel) {
  return engine::Delegate<void(bool)>::Bind(panel, &MultiplayerInviteCodeUI::OnEscMenuStateChange);
}

engine::Text* plainLabel(const char* name, engine::RectTransform* parent) {
  engine::Text* label = UIFactory::Label(name, parent);
  label->SetSupportRichText(false);  // a code from the server shows as it is
  return label;
}

}  // namespace

MultiplayerInviteCodeUI* MultiplayerInviteCodeUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("MultiplayerInviteCodeUI", parent);
  auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::RectTransform* duel = UIFactory::Panel("DuelPanel", root)->rectTransform();
  UIFactory::Label("Title", duel, "Invite code")->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID =
      "Invite code";
  engine::Button* reveal = UIFactory::MakeButton("ShowInviteCodeButton", duel, "Show code");
  UIFactory::FindLabel(reveal->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID =
      "Show code";
  engine::Text* code = plainLabel("InviteCodeText", duel);
  engine::Button* duelCopy = UIFactory::MakeButton("CopyButton", duel, "Copy");
  engine::RectTransform* battle = UIFactory::Panel("BattleRoyalePanel", root)->rectTransform();
  engine::Text* codeBR = plainLabel("InviteCodeTextBR", battle);
  engine::Button* battleCopy = UIFactory::MakeButton("CopyButton", battle, "Copy");
  engine::Button* pause = UIFactory::MakeButton("EscMenuButton", root, "II");
  auto* duelSettings = Multiplayer1v1CustomGameSettingsPanel::Create(root);
  auto* battleSettings = BattleRoyaleCustomGameSettingsPanel::Create(root);
  auto* coopSettings = MultiplayerCoopCustomGameSettingsPanel::Create(root);
  auto* challengeSettings = CoopChallengesCustomGameSettingsPanel::Create(root);
  UIFactory::ApplyLayout(*root, "invite_code_panel");
  MultiplayerInviteCodeUI* panel = UIFactory::Make<MultiplayerInviteCodeUI>(root, [&](MultiplayerInviteCodeUI& p) {
    p.ShowInviteCodeButton = reveal;
    p.DuelCopyCodeButton = duelCopy;
    p.CopyButtonText = UIFactory::FindLabel(duelCopy->gameObject());
    p.BattleRoyalCopyCodeButton = battleCopy;
    p.BattleRoyalCopyButtonText = UIFactory::FindLabel(battleCopy->gameObject());
    p.InviteCodeText = code;
    p.InviteCodeTextBR = codeBR;
    p.EscMenuButton = pause;
    p.SettingsPanel = duelSettings;
    p.BattleRoyaleSettingsPanel = battleSettings;
    p.CoopSettingsPanel = coopSettings;
    p.CoopChallengeSettingsPanel = challengeSettings;
    p.BattleRoyalePanel = battle->gameObject();
    p.BattleRoyaleCopyCodeButton = battleCopy->gameObject();
    p.DuelPanel = duel->gameObject();
    p.InteractionCanvasGroup = group;
  });
  // The pause button gets no listener here, because OnEnable adds one and OnDisable takes it away
  // again.
  reveal->onClick.AddListener(Click::Bind(panel, &MultiplayerInviteCodeUI::OnShowInviteCodeClicked));
  duelCopy->onClick.AddListener(Click::Bind(panel, &MultiplayerInviteCodeUI::CopyInviteCodeClicked));
  battleCopy->onClick.AddListener(Click::Bind(panel, &MultiplayerInviteCodeUI::CopyInviteCodeClicked));
  return panel;
}

// Can be called again for a panel that is already set up: the part down to ResetSelectedButton
// runs on each call, the rest only until the event listeners are registered.
void MultiplayerInviteCodeUI::ShowWithCode(const std::string& inviteCode, bool showSettings) {
  if (InviteCodeText) InviteCodeText->SetText(inviteCode);
  if (InviteCodeTextBR) InviteCodeTextBR->SetText(inviteCode);
  // Also clears a "copied" confirmation left over from an earlier showing.
  resetCopyButtonLabels();
  // Has to precede ResetSelectedButton, which tests activeInHierarchy: with the root off, the duel
  // copy button would never be chosen.
  gameObject()->SetActive(true);
  // Lifts the block that OnEscMenuStateChange(true) sets. If the panel was disabled while the menu
  // was open, its listener was gone and the closing of the menu could not lift it.
  if (InteractionCanvasGroup) InteractionCanvasGroup->SetInteractable(true);
  if (GameVersionManager::IsPS4Build() || GameVersionManager::IsXboxOneBuild())
    StartRoutine(enableCopyButtonsAtEndOfFrame());

  const bool battleRoyale = GameModeManager::IsBattleRoyale();
  if (BattleRoyalePanel) BattleRoyalePanel->SetActive(battleRoyale);
  // Co-op has no layout of its own and uses the duel one.
  if (DuelPanel) DuelPanel->SetActive(GameModeManager::IsMultiplayerDuel() || GameModeManager::IsCoop());
  // Closes whatever an earlier call opened for another mode; the branches below then open at most
  // one of these three.
  if (BattleRoyaleSettingsPanel) BattleRoyaleSettingsPanel->Hide();
  if (CoopSettingsPanel) CoopSettingsPanel->Hide();
  if (CoopChallengeSettingsPanel) CoopChallengeSettingsPanel->Hide();
  if (battleRoyale) {
    if (SettingsPanel) SettingsPanel->gameObject()->SetActive(false);
    if (BattleRoyaleSettingsPanel) {
      if (showSettings)
        BattleRoyaleSettingsPanel->Show();
      else
        BattleRoyaleSettingsPanel->Hide();
    }
  } else if (GameModeManager::IsMultiplayerDuel()) {
    if (SettingsPanel) {
      SettingsPanel->gameObject()->SetActive(showSettings);
      // Initialize is called only for a panel that is being shown, and after it has been
      // activated.
      if (showSettings) SettingsPanel->Initialize();
    }
  } else if (GameModeManager::IsCoop() && showSettings) {
    // A co-op challenge is a special case within co-op and has its own settings panel, so it is
    // tested first.
    if (GameModeManager::IsCoopChallenge()) {
      if (CoopChallengeSettingsPanel) CoopChallengeSettingsPanel->Show();
    } else if (CoopSettingsPanel) {
      CoopSettingsPanel->Show();
    }
  }
  // Comes after the layouts have been switched, since the choice depends on which copy button is
  // now visible.
  ResetSelectedButton();

  // Covering the code again belongs to the first showing only. A player who has revealed it and
  // gets a second ShowWithCode call sees the new code straight away.
  if (_hasAddedEventListeners) return;
  if (ShowInviteCodeButton) ShowInviteCodeButton->gameObject()->SetActive(true);
  if (InviteCodeText) InviteCodeText->gameObject()->SetActive(false);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto visibility = GlobalEventManager::Callback::Bind(this, &MultiplayerInviteCodeUI::refreshUIVisibility);
    const auto copyButton =
        GlobalEventManager::Callback::Bind(this, &MultiplayerInviteCodeUI::refreshCopyButtonVisibility);
    events->AddEventListener(GlobalEvents::Multiplayer1v1GameProgressUpdated, visibility);
    events->AddEventListener(GlobalEvents::BattleRoyaleMatchProgressChanged, visibility);
    events->AddEventListener(GlobalEvents::CoopInviteConfigurationReceived, visibility);
    events->AddEventListener(GlobalEvents::CursorEnabled, copyButton);
    events->AddEventListener(GlobalEvents::CursorDisabled, copyButton);
    // Set only once the listeners are really registered; without an event manager the next
    // ShowWithCode tries again.
    _hasAddedEventListeners = true;
  }
}

void MultiplayerInviteCodeUI::Hide() {
  gameObject()->SetActive(false);
  // Follows the deactivation because ShouldEnableMouseCursor looks at activeInHierarchy: with the
  // root off, the settings panels made under it no longer count as open.
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

// The duel copy button wins when it is visible. Otherwise the battle royale button becomes the
// target without a visibility test, so callers switch the layouts first.
void MultiplayerInviteCodeUI::ResetSelectedButton() {
  InputManager* input = InputManager::Instance();
  if (input == nullptr) return;
  if (DuelCopyCodeButton && DuelCopyCodeButton->gameObject()->activeInHierarchy())
    input->SetControllerSelectTarget(DuelCopyCodeButton->gameObject());
  else if (BattleRoyalCopyCodeButton)
    input->SetControllerSelectTarget(BattleRoyalCopyCodeButton->gameObject());
}

bool MultiplayerInviteCodeUI::ShouldEnableMouseCursor() const {
  if (!GameModeManager::IsMultiplayer()) return false;
  // A missing panel counts as closed. activeInHierarchy is used so that a panel whose own flag is
  // on still counts as closed while a parent is off.
  const auto open = [](const engine::Behaviour* panel) {
    return panel != nullptr && panel->gameObject()->activeInHierarchy();
  };
  return open(SettingsPanel.get()) || open(BattleRoyaleSettingsPanel.get()) || open(CoopSettingsPanel.get()) ||
         open(CoopChallengeSettingsPanel.get());
}

void MultiplayerInviteCodeUI::OnShowInviteCodeClicked() {
  if (ShowInviteCodeButton) ShowInviteCodeButton->gameObject()->SetActive(false);
  if (InviteCodeText) InviteCodeText->gameObject()->SetActive(true);
  // The reveal button has just been switched off and can no longer hold the controller focus, so
  // the focus moves to a copy button.
  ResetSelectedButton();
}

void MultiplayerInviteCodeUI::CopyInviteCodeClicked() {
  // This serves both copy buttons. Reading the duel label works in battle royale too, because
  // ShowWithCode writes the same code to both labels, visible or not.
  if (InviteCodeText) engine::Application::SetClipboardText(InviteCodeText->text());
  StartRoutine(sayCopied());
}

engine::Routine MultiplayerInviteCodeUI::sayCopied() {
  setCopyButtonLabels(LocalizedStrings::COPIED());
  co_await engine::Wait::Seconds(TimeToSayCopiedFor);
  resetCopyButtonLabels();
}

engine::Routine MultiplayerInviteCodeUI::enableCopyButtonsAtEndOfFrame() {
  // Waiting for the end of the frame lets this setting land after the frame's regular updates.
  co_await engine::Wait::EndOfFrame();
  if (DuelCopyCodeButton) DuelCopyCodeButton->SetInteractable(true);
  if (BattleRoyalCopyCodeButton) BattleRoyalCopyCodeButton->SetInteractable(true);
}

// The resting label depends on the build: INVITE on consoles, COPY elsewhere. ShowWithCode and the
// end of sayCopied both return to it.
void MultiplayerInviteCodeUI::resetCopyButtonLabels() {
  setCopyButtonLabels(GameVersionManager::IsConsoleBuild() ? LocalizedStrings::INVITE() : LocalizedStrings::COPY());
}

void MultiplayerInviteCodeUI::setCopyButtonLabels(const std::string& text) {
  if (CopyButtonText) CopyButtonText->SetText(text);
  if (BattleRoyalCopyButtonText) BattleRoyalCopyButtonText->SetText(text);
}

// Each mode asks its own manager. Battle royale keeps the panel for progress up to InWaitingArea,
// a duel only at WaitingForOpponent, co-op while an invite match waits to start. A missing manager
// or any other mode leaves stays false and hides the panel.
void MultiplayerInviteCodeUI::refreshUIVisibility() {
  bool stays = false;
  if (GameModeManager::IsBattleRoyale()) {
    const BattleRoyaleManager* manager = BattleRoyaleManager::Instance();
    stays = manager != nullptr && manager->IsProgressUpTo(BattleRoyaleMatchProgress::InWaitingArea);
  } else if (GameModeManager::IsMultiplayerDuel()) {
    const GameFlow1v1Manager* manager = GameFlow1v1Manager::Instance();
    stays = manager != nullptr && manager->IsProgress(MatchProgress1v1::WaitingForOpponent);
  } else if (GameModeManager::IsCoop()) {
    const ArenaCoopManager* manager = ArenaCoopManager::Instance();
    stays = manager != nullptr && manager->IsWaitingToStartInviteMatch();
  }
  // Hiding is not final: an event that arrives while the match still waits brings the panel back.
  // This works because the global listeners are kept while the panel is inactive.
  if (stays)
    gameObject()->SetActive(true);
  else
    Hide();
}

void MultiplayerInviteCodeUI::refreshCopyButtonVisibility() {
  const InputManager* input = InputManager::Instance();
  // Affects the battle royale copy button alone; without an input manager it is hidden.
  if (BattleRoyaleCopyCodeButton) BattleRoyaleCopyCodeButton->SetActive(input != nullptr && input->IsCursorEnabled());
}

void MultiplayerInviteCodeUI::EscMenuButton_OnClick() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->EscMenu) root->EscMenu->Show();
}

void MultiplayerInviteCodeUI::OnEscMenuStateChange(bool open) {
  // Blocks the panel's controls while the pause menu is open and frees them when it closes.
  if (InteractionCanvasGroup) InteractionCanvasGroup->SetInteractable(!open);
}

void MultiplayerInviteCodeUI::OnEnable() {
  EscMenu::OnEscMenuOpen().AddListener(escMenuListener(this));
  if (EscMenuButton)
    EscMenuButton->onClick.AddListener(Click::Bind(this, &MultiplayerInviteCodeUI::EscMenuButton_OnClick));
}

void MultiplayerInviteCodeUI::OnDisable() {
  EscMenu::OnEscMenuOpen().RemoveListener(escMenuListener(this));
  if (EscMenuButton)
    EscMenuButton->onClick.RemoveListener(Click::Bind(this, &MultiplayerInviteCodeUI::EscMenuButton_OnClick));
}

void MultiplayerInviteCodeUI::Update() {
  if (!EscMenuButton) return;
  GameUIRoot* root = GameUIRoot::Instance();
  const TouchControlsUI* touch = root != nullptr ? root->TouchControlsUI.get() : nullptr;
  // Stays false when the UI root, the touch controls or their menu button is missing, so the
  // panel's own pause button shows in those cases.
  const bool touchMenu =
      touch != nullptr && touch->_menuButton && touch->_menuButton->gameObject()->activeInHierarchy();
  // The two pause buttons should be opposites, so equal flags mean a change is due. With the touch
  // button visible and this one active, both are true and this one goes off; with both false it
  // comes on. Otherwise SetActive is not called.
  if (EscMenuButton->gameObject()->activeSelf() == touchMenu) EscMenuButton->gameObject()->SetActive(!touchMenu);
}

void MultiplayerInviteCodeUI::OnDestroy() {
  // Without a registration by ShowWithCode there is nothing to remove.
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // The delegates are built anew, bound to the same object and methods as in ShowWithCode. An
    // event added there needs its matching removal here, or the manager would keep a callback to a
    // destroyed panel.
    const auto visibility = GlobalEventManager::Callback::Bind(this, &MultiplayerInviteCodeUI::refreshUIVisibility);
    const auto copyButton =
        GlobalEventManager::Callback::Bind(this, &MultiplayerInviteCodeUI::refreshCopyButtonVisibility);
    events->RemoveEventListener(GlobalEvents::Multiplayer1v1GameProgressUpdated, visibility);
    events->RemoveEventListener(GlobalEvents::BattleRoyaleMatchProgressChanged, visibility);
    events->RemoveEventListener(GlobalEvents::CoopInviteConfigurationReceived, visibility);
    events->RemoveEventListener(GlobalEvents::CursorEnabled, copyButton);
    events->RemoveEventListener(GlobalEvents::CursorDisabled, copyButton);
  }
  _hasAddedEventListeners = false;
}
