/*
 * Builds the menu's object tree in code and turns button presses into calls on other systems.
 * Create lays out two tables of buttons as columns and collects each button with its handler; the
 * handlers are bound only once the DebugMenu component exists. Apart from the thrown error, the
 * cheats act in this process through singletons and do nothing when the singleton is absent, while
 * the admin column sends its commands through AdminCommands. Show and Hide switch the built object
 * on and off without rebuilding anything.
 */
#include "platform/DebugMenu.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "combat/upgrades/UpgradeManager.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "platform/AdminCommands.h"
#include "platform/DebugFPSMeasurementResultUIMenu.h"
#include "platform/DebugManager.h"
#include "platform/GameplayVariablesDebugMenu.h"
#include "platform/MobileServicesDebugMenu.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Handler = void (DebugMenu::*)();
// One row of a column table. Create reads the rows once, so a new button needs a row here and a
// public member function of DebugMenu with no arguments.
struct MenuButton {
  const char* name;
  // Used as the key for the translation lookup, not shown as it stands.
  const char* text;
  Handler onClick;
};

// The buttons of each column, top to bottom.
constexpr MenuButton kCheats[] = {
    {"KillAllEnemiesButton", "Kill all enemies", &DebugMenu::OnKillAllEnemiesClicked},
    {"KillPlayerButton", "Kill player", &DebugMenu::OnKillPlayerClicked},
    {"DisableAllEnemiesButton", "Disable all enemies", &DebugMenu::OnDisableAllEnemiesClicked},
    {"IncreaseSkillPointsButton", "+1 skill point", &DebugMenu::OnIncreaseSkillPointsClicked},
    {"MakePlayerInvulnerableButton", "Toggle invulnerability", &DebugMenu::OnMakePlayInvulnerable},
    {"MakeOneEnemyBeOnPlayerTeamButton", "One enemy joins you", &DebugMenu::OnMakeOneEnemyBeOnPlayerTeam},
    {"ResetDataButton", "Reset data", &DebugMenu::OnResetDataClicked},
    {"ThrowErrorButton", "Throw error", &DebugMenu::OnThrowErrorClicked},
};
// Handlers of this column dispatch a command instead of changing the local scene; the spectate one
// also starts a local routine.
constexpr MenuButton kAdminCommands[] = {
    {"StartBRMatchButton", "Start Match!", &DebugMenu::OnStartBRMatchClicked},
    {"AdminSpectateButton", "Spectate", &DebugMenu::OnAdminSpectateClicked},
    {"TurnOnSwordCutVisualizationButton", "Show sword cuts", &DebugMenu::OnTurnOnSwordCutVisualizationClicked},
    {"TurnOffSwordCutVisualizationButton", "Hide sword cuts", &DebugMenu::OnTurnOffSwordCutVisualizationClicked},
    {"TurnOnServerDebugLoggingButton", "Server debug logging", &DebugMenu::OnTurnOnServerDebugLoggingClicked},
    {"MakeOneEnemyBeOnPlayerTeamServerButton", "Server: one enemy joins you",
     &DebugMenu::OnMakeOneEnemyBeOnPlayerTeamClicked},
};

// A titled column of buttons stacked by a vertical layout.
template <std::size_t N>
void buildColumn(engine::RectTransform* panel, const char* name, const char* title, const MenuButton (&buttons)[N],
                 std::vector<std::pair<engine::Button*, Handler>>& wiring) {
  engine::RectTransform* column = UIFactory::Rect(name, panel);
  auto* stack = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // With child control and forced expansion off, the layout only positions the children and each
  // button keeps its own size.
  stack->SetChildControlWidth(false);
  stack->SetChildControlHeight(false);
  stack->SetChildForceExpandWidth(false);
  stack->SetChildForceExpandHeight(false);
  UIFactory::Label("Title", column, LocalizationManager::GetTranslatedString(title));
  // Button and handler are only paired here: no DebugMenu exists yet on which the member function
  // could be called.
  for (const MenuButton& button : buttons)
    wiring.emplace_back(
        UIFactory::MakeButton(button.name, column, LocalizationManager::GetTranslatedString(button.text)),
        button.onClick);
}

}  // namespace

DebugMenu* DebugMenu::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("DebugMenu", parent);
  UIFactory::Panel("Dim", root);
  engine::RectTransform* panel = UIFactory::Panel("Panel", root)->rectTransform();
  UIFactory::Label("TitleLabel", panel, LocalizationManager::GetTranslatedString("Debug"));
  std::vector<std::pair<engine::Button*, Handler>> wiring;
  buildColumn(panel, "Cheats", "Cheats", kCheats, wiring);
  buildColumn(panel, "AdminCommands", "Admin commands", kAdminCommands, wiring);
  // The developer panels, each opened over the menu by a button of its column.
  engine::RectTransform* panels = UIFactory::Rect("DeveloperPanels", panel);
  auto* stack = panels->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  stack->SetChildForceExpandWidth(false);
  stack->SetChildForceExpandHeight(false);
  UIFactory::Label("Title", panels, LocalizationManager::GetTranslatedString("Developer panels"));
  engine::Button* openServices = UIFactory::MakeButton("GamesServiceButton", panels, "Games service");
  engine::Button* openPerformance = UIFactory::MakeButton("PerformanceTestButton", panels, "Performance test");
  engine::Button* openVariables = UIFactory::MakeButton("GameplayVariablesButton", panels, "Gameplay variables");
  engine::Toggle* forceTouch = UIFactory::MakeToggle("ForceTouchToggle", panel);
  UIFactory::Label("ForceTouchLabel", panel, LocalizationManager::GetTranslatedString("Force touch controls"));
  engine::Button* close =
      UIFactory::MakeButton("CloseButton", panel, LocalizationManager::GetTranslatedString("Close"));
  // Applied once the menu's own elements all exist and before the developer panels are added under
  // the same root, so this layout pass meets only the menu's elements.
  UIFactory::ApplyLayout(*root, "debug_menu");
  // Created after the menu's panel, as later children of the root, which places them over the
  // menu.
  MobileServicesDebugMenu* services = MobileServicesDebugMenu::Create(root);
  DebugFPSMeasurementResultUIMenu* performance = DebugFPSMeasurementResultUIMenu::Create(root);
  MobileDebug::GameplayVariablesDebugMenu* variables = MobileDebug::GameplayVariablesDebugMenu::Create(root);
  DebugMenu* menu = UIFactory::Make<DebugMenu>(root, [&](DebugMenu& m) {
    m.m_forceTouchToggle = forceTouch;
    m.ServicesDebugMenu = services;
    m.PerformanceTestMenu = performance;
    m.GameplayVariablesMenu = variables;
  });
  using Click = engine::Delegate<void()>;
  // Takes the screen as a plain Component so that one helper serves three unrelated panel classes.
  // The object pointer is captured by value because the click comes after this function's locals
  // are gone.
  const auto opens = [](engine::Button* button, engine::Component* screen) {
    engine::GameObject* object = screen->gameObject();
    button->onClick.AddListener(Click::Bind(object, [object] { object->SetActive(true); }));
  };
  opens(openServices, services);
  opens(openPerformance, performance);
  opens(openVariables, variables);
  // The pairs gathered by buildColumn get their target here. The vector ends with this function,
  // so a button added to it later would stay without a listener.
  for (const auto& [button, handler] : wiring) button->onClick.AddListener(Click::Bind(menu, handler));
  close->onClick.AddListener(Click::Bind(menu, &DebugMenu::Hide));
  forceTouch->onValueChanged.AddListener(
      engine::Delegate<void(bool)>::Bind(menu, &DebugMenu::OnForcedShowTouchControlsChanged));
  return menu;
}

void DebugMenu::Show() {
  engine::Debug::Log("Show");
  gameObject()->SetActive(true);
}

// The object goes inactive first, so the cursor refresh runs with the menu already closed.
// Handlers that close the menu call this rather than SetActive, or the cursor state would not be
// refreshed.
void DebugMenu::Hide() {
  gameObject()->SetActive(false);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

// Shows the stored setting in the toggle. Setting it without notification keeps
// OnForcedShowTouchControlsChanged from writing the same value back. It is read once, so a later
// change made elsewhere does not show here.
void DebugMenu::Start() {
  if (m_forceTouchToggle) m_forceTouchToggle->SetIsOnWithoutNotify(InputManager::EditorDebug_ForceShowTouchControls());
}

void DebugMenu::OnKillAllEnemiesClicked() {
  if (DebugManager* debug = DebugManager::Instance()) debug->KillAllEnemies();
  Hide();
}

void DebugMenu::OnKillPlayerClicked() {
  if (DebugManager* debug = DebugManager::Instance()) debug->KillPlayer();
  Hide();
}

// Switches off the AI of living robots that are neither on the player's team nor steered by
// someone other than the AI. Robots that appear later are not affected, as the list is walked once
// per press.
void DebugMenu::OnDisableAllEnemiesClicked() {
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
      if (robot && !robot->IsPlayerTeam && robot->IsAIControlled()) robot->DisableAI();
  Hide();
}

// Each press asks for one more point, and since the menu stays open several can be added in a row.
void DebugMenu::OnIncreaseSkillPointsClicked() {
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->IncreaseSkillPoints();
}

void DebugMenu::OnResetDataClicked() {
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetMetagameProgress();
  Hide();
}

void DebugMenu::OnThrowErrorClicked() {
  // Has to come before the throw, since nothing after it runs and the menu would stay on screen.
  gameObject()->SetActive(false);
  // An uncaught fault the error capture reports like any other.
  throw std::runtime_error("Object reference not set to an instance of an object (debug menu)");
}

void DebugMenu::OnTurnOnSwordCutVisualizationClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::TurnOnSwordVisualization);
}

void DebugMenu::OnTurnOffSwordCutVisualizationClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::TurnOffSwordVisualization);
}

void DebugMenu::OnTurnOnServerDebugLoggingClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::TurnOnServerLogging);
}

// The server-side twin of OnMakeOneEnemyBeOnPlayerTeam: this one dispatches an admin command, the
// other changes the local scene through DebugManager. The names differ only in the ending, so take
// care which one a table row points to.
void DebugMenu::OnMakeOneEnemyBeOnPlayerTeamClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::MakeOneEnemyPlayerTeam);
}

void DebugMenu::OnStartBRMatchClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::StartMatch);
  Hide();
}

// Sends the command first, then schedules the local switch to spectating, and hides the menu last.
void DebugMenu::OnAdminSpectateClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::ForcePlayerToSpectate);
  // The routine runs on the UI root: the panel's own object is hidden now.
  if (GameUIRoot* root = GameUIRoot::Instance()) {
    root->StartRoutine(waitThenEnterSpectateMode());
  } else {
    StartRoutine(waitThenEnterSpectateMode());
  }
  Hide();
}

// Static, so it uses no menu state and can run on another object. The one-second wait leaves time
// between the dispatched command and the local switch.
engine::Routine DebugMenu::waitThenEnterSpectateMode() {
  co_await engine::Wait::Seconds(1.0f);
  // Looked up after the wait, not before, so a manager that came or went during that second is
  // handled.
  if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->EnterSpectatorMode();
}

// A toggle: the player's current immunity decides the direction, so two presses restore the first
// state. Without a tracker or a player the press only closes the menu.
void DebugMenu::OnMakePlayInvulnerable() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr) {
    if (player->IsImmuneToDamage()) {
      player->MakeNotImmuneToDamage();
    } else {
      player->MakeImmuneToDamage();
    }
  }
  Hide();
}

void DebugMenu::OnMakeOneEnemyBeOnPlayerTeam() {
  if (DebugManager* debug = DebugManager::Instance()) debug->MakeOneEnemyBeOnPlayerTeam();
  Hide();
}

void DebugMenu::OnForcedShowTouchControlsChanged(bool force) {
  InputManager::SetEditorDebug_ForceShowTouchControls(force);
}
