/*
 * Runs the steps that online roads share and keeps the list of roads to pick from. Roads add
 * themselves while the program's globals are built; the scenario's value parser then picks one by
 * name, and the scenario starts it and asks it whether it succeeded. The steps are coroutines that
 * work the menus through RoadHands, tell what happened with SayRoad and hand their outcome back
 * through a bool reference, which a caller tests before going on. Kills arrive as game events and
 * are either told at once or kept until the road asks for them.
 */
#include "OnlineRoadSteps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "RoadFighter.h"
#include "app/common/GameRun.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Prelude.h"
#include "engine/net/NetSession.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "net/schema/events/MultiplayerKillEvent.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/DuelInviteMenu.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

bool g_holdKills = false;
// Kill lines in order of arrival, waiting for TellHeldRoadKills; it fills only while g_holdKills
// is set.
std::vector<std::string> g_heldKills;

// Logs the kill as it arrives even when its road line is held back, so the trace keeps the true
// moment while the road line may come later. A line reads like "kill Ada Bob", killer first.
void onKill(MultiplayerKillEvent* kill) {
  if (kill == nullptr) return;
  const std::string line = "kill " + kill->KillerName() + " " + kill->VictimName();
  Debug::Log("[OnlineRoadKill] {:.1f} {} by damage {}", Time::time(), line, kill->DamageType());
  if (g_holdKills)
    g_heldKills.push_back(line);
  else
    SayRoad(line);
}

// The cast is unchecked, so pass UI objects only, whose transform is a RectTransform. A null
// object gives a null rect.
const engine::RectTransform* rectOf(const engine::GameObject* object) {
  return object != nullptr ? static_cast<const engine::RectTransform*>(object->transform()) : nullptr;
}

// The list lives inside the function because registrations in other source files, such as the
// duel's kRoad, run during static initialisation, whose order between files is not fixed. The
// first call builds the vector, so a registration can't reach it before it exists.
std::vector<OnlineRoad>& roads() {
  static std::vector<OnlineRoad> all;
  return all;
}
// Points into the vector of roads(): adding a road after the choice could move the elements and
// leave this dangling.
const OnlineRoad* g_chosen = nullptr;
std::string g_inviteCode;

const HeadlessScenarioRegistration kScenario({
    "online-road",
    "an online match from the title screen with other players, each in a process of his own, played through the "
    "player's keys and mouse: asked for, matchmade and joined through the backend, played to its result screen and "
    "left; duel: a quick duel against a second player; lbs: last bot standing of four in a private match, made by "
    "a player without --invite-code and joined by those with it; coop: endless co-op of two in a private match, made "
    "and joined the same way; coop-random: endless co-op of two by the co-op menu's quick match; coop-challenge: a "
    "co-op challenge of two in a private match, made and joined the same way (needs --backend and --games-account; "
    "at most 600 seconds; it ends with the road)",
    600.0,
    nullptr,
    [] {
      // The game is started before the road, since a road's start may create game objects, as the
      // duel's does for its director.
      vornak::app::StartGame();
      if (g_chosen != nullptr) g_chosen->start();
    },
    [] { return g_chosen != nullptr && g_chosen->succeeded(); },
    nullptr,
    "the online road did not play from the title screen through the match to its result screen and out",
    "<duel|lbs|coop|coop-random|coop-challenge>",
    [](const std::string& value) {
      // The name must match exactly. With no match g_chosen stays null and the value is refused;
      // if two roads shared a name, the one registered later would be taken.
      for (const OnlineRoad& road : roads())
        if (value == road.name) g_chosen = &road;
      return g_chosen != nullptr;
    },
});

}  // namespace

OnlineRoadRegistration::OnlineRoadRegistration(const OnlineRoad& road) { roads().push_back(road); }

std::vector<app::ProgramOptions::Option> OnlineRoadOptions() {
  return {{"invite-code", "<code>",
           "--online-road: join the private match of this invite code, typed on the join "
           "screen"}};
}

// Has to run before a private match is asked for, because AskForPrivateMatch chooses between
// creating and joining by this code.
void ReadOnlineRoadOptions(const app::ProgramOptions& options) { g_inviteCode = options.Value("invite-code"); }

const std::string& OnlineRoadInviteCode() { return g_inviteCode; }

// Made to be called again and again, as the duel's Update does each frame: it returns false until
// the event manager exists, then subscribes once. Without the static flag each call would add
// another listener and a kill would be told several times.
bool ListenForRoadKills() {
  static bool listening = false;
  if (listening) return true;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return false;
  events->AddEventListener<MultiplayerKillEvent*>(GlobalEvents::MultiplayerKillEventReceived,
                                                  GlobalEventManager::TypedCallback<MultiplayerKillEvent*>(&onKill));
  listening = true;
  return true;
}

// Clears the held lines whichever way it is switched, so a road starts with none left over.
// Switching holding off therefore drops untold kills; call TellHeldRoadKills first to keep them.
void HoldRoadKills(bool hold) {
  g_holdKills = hold;
  g_heldKills.clear();
}

// Leaves holding switched on, so kills that come later wait for the next call.
void TellHeldRoadKills() {
  for (const std::string& line : g_heldKills) SayRoad(line);
  g_heldKills.clear();
}

// The card name is taken by value so that the coroutine keeps its own copy across frames; hands
// and clicked are references and must outlive it. Each early exit leaves clicked false.
engine::Routine OpenMultiplayerCard(RoadHands& hands, std::string card, bool& clicked) {
  clicked = false;
  GameUIRoot* root = GameUIRoot::Instance();
  TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
  if (title == nullptr || !title->RootButtonsContainer) co_return;
  // The Multiplayer entry answers once the backend login is through: the
  // login is told, the player's block list and name come back, and only then
  // does the button light up (on a slow backend that is a while after).
  auto* entry = static_cast<const engine::RectTransform*>(title->RootButtonsContainer->Find("MultiplayerButton"));
  const engine::Selectable* button = entry != nullptr ? entry->GetComponent<engine::Selectable>() : nullptr;
  const auto ready = [button] {
    return MultiplayerLoginManager::IsLoggedIntoPlayfab() && (button == nullptr || button->IsInteractable());
  };
  const float until = Time::unscaledTime() + 30.0f;
  while (!ready() && Time::unscaledTime() < until) co_await Wait::NextFrame();
  // Asked again because the loop also ends at the deadline; this tells a login that came through
  // from a wait that ran out.
  if (!ready()) {
    SayRoad("the backend login did not succeed");
    co_return;
  }
  SayRoad("title screen");
  co_await ClickOnRect(hands, entry);
  GameModeSelectScreen* multi = title->MultiplayerModeSelectScreen.get();
  const float shown = Time::unscaledTime() + 10.0f;
  while ((multi == nullptr || !multi->gameObject()->activeInHierarchy()) && Time::unscaledTime() < shown)
    co_await Wait::NextFrame();
  if (multi == nullptr || !multi->gameObject()->activeInHierarchy()) {
    SayRoad("the multiplayer modes did not open");
    co_return;
  }
  // The card's name is compared as given, case included; lower case is for the told line alone, so
  // "Quick duel" is told as "quick duel card".
  for (const auto& button : multi->Buttons())
    if (button && button->Data().NameOfMode == card) {
      std::string told = card;
      // Going through unsigned char matters: std::tolower is undefined for negative values, which
      // a plain char can hold for bytes outside ASCII.
      std::transform(told.begin(), told.end(), told.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      SayRoad(told + " card");
      co_await ClickOnRect(hands, static_cast<const engine::RectTransform*>(button->transform()));
      clicked = true;
      co_return;
    }
  SayRoad("no card named " + card);
}

// Ends on a connection, on a connection error or after 90 seconds, whichever comes first. The last
// two both leave connected false and tell the manager's error message.
engine::Routine WaitForMatchConnection(bool& connected) {
  connected = false;
  const float until = Time::unscaledTime() + 90.0f;
  while (MultiplayerMatchmakingManager::GetConnectionState() != MultiplayerConnectionState::Connected &&
         MultiplayerMatchmakingManager::GetConnectionState() != MultiplayerConnectionState::ConnectionError &&
         Time::unscaledTime() < until)
    co_await Wait::NextFrame();
  if (MultiplayerMatchmakingManager::GetConnectionState() != MultiplayerConnectionState::Connected) {
    SayRoad("not connected: " + MultiplayerMatchmakingManager::GetConnectionErrorMessage());
    co_return;
  }
  connected = true;
  SayRoad("connected");
}

engine::Routine AskForPrivateMatch(RoadHands& hands, DuelInviteMenu* menu, std::string what, bool& asked) {
  asked = false;
  const float shown = Time::unscaledTime() + 10.0f;
  while ((menu == nullptr || !menu->gameObject()->activeInHierarchy()) && Time::unscaledTime() < shown)
    co_await Wait::NextFrame();
  if (menu == nullptr || !menu->gameObject()->activeInHierarchy() || !menu->PrivateGameButton) {
    SayRoad(what + " did not open");
    co_return;
  }
  SayRoad("private match");
  co_await ClickOnRect(hands, rectOf(menu->PrivateGameButton.get()));
  const std::string& code = OnlineRoadInviteCode();
  if (code.empty()) {
    SayRoad("create match");
    co_await ClickOnRect(hands, rectOf(menu->CreateMatchButton.get()));
    asked = true;
    co_return;
  }
  SayRoad("join with code");
  co_await ClickOnRect(hands, rectOf(menu->JoinMatchButton.get()));
  // Checked straight after the click with no wait of its own, so the join screen has to be up by
  // the time ClickOnRect returns.
  if (!menu->JoinCodeMenu || !menu->JoinCodeMenu->activeInHierarchy() || !menu->DuelInviteCodeField) {
    SayRoad("the join screen did not open");
    co_return;
  }
  // The field is clicked first to give it the focus, so that the typed keys land in it.
  co_await ClickOnRect(hands, rectOf(menu->DuelInviteCodeField->gameObject()));
  co_await TypeText(hands, code);
  // A mismatch is told but doesn't stop the road. In the same way asked means that the last button
  // was clicked, not that the backend took the request.
  SayRoad(menu->DuelInviteCodeField->text() == code ? "invite code typed" : "the code field holds something else");
  SayRoad("go");
  co_await ClickOnRect(hands, rectOf(menu->GoButton ? menu->GoButton->gameObject() : nullptr));
  asked = true;
}

// The pointer to member lets each road name its own invite menu, which is looked up only after the
// card was clicked. On an early return connected is not written, so the caller must set it to
// false beforehand.
engine::Routine EnterPrivateMatch(RoadHands& hands, std::string card, engine::Ref<DuelInviteMenu> TitleScreenUI::*menu,
                                  std::string what, bool& connected) {
  co_await WaitForTitleScreen();
  bool opened = false;
  co_await OpenMultiplayerCard(hands, card, opened);
  if (!opened) co_return;
  GameUIRoot* root = GameUIRoot::Instance();
  TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
  bool asked = false;
  co_await AskForPrivateMatch(hands, title != nullptr ? (title->*menu).get() : nullptr, what, asked);
  if (!asked) co_return;
  co_await WaitForMatchConnection(connected);
}

void PassOnInviteCode(const std::string& code) {
  std::printf("invite code: %s\n", code.c_str());
  // Output to a pipe is usually buffered in blocks; without the flush a process reading it to join
  // the match could wait long for the code.
  std::fflush(stdout);
  SayRoad("invite code shown");
}

// The button is looked up anew each frame, so one that is created during the wait is still found.
// Even with zero seconds it is tested, and shown is written once, at the end.
engine::Routine WaitForButton(RoadButton button, float seconds, std::string missing, bool& shown) {
  const auto active = [&button] {
    const engine::GameObject* found = button();
    return found != nullptr && found->activeInHierarchy();
  };
  const float until = Time::unscaledTime() + seconds;
  while (!active() && Time::unscaledTime() < until) co_await Wait::NextFrame();
  shown = active();
  if (!shown) SayRoad(missing);
}

// WaitForButton sets clicked as soon as the button is showing, before the click itself, so don't
// read it until the whole routine has finished.
engine::Routine ClickWhenShown(RoadHands& hands, RoadButton button, float seconds, std::string told,
                               std::string missing, bool& clicked) {
  co_await WaitForButton(button, seconds, std::move(missing), clicked);
  if (!clicked) co_return;
  SayRoad(told);
  co_await ClickOnRect(hands, rectOf(button()));
}

const char* BattleRoyaleProgressName(BattleRoyaleMatchProgress progress) {
  switch (progress) {
    case BattleRoyaleMatchProgress::NotStarted: return "NotStarted";
    case BattleRoyaleMatchProgress::InWaitingArea: return "InWaitingArea";
    case BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers: return "GarbageBotsGrabbingPlayers";
    case BattleRoyaleMatchProgress::GatheringGarbageBotsInRing: return "GatheringGarbageBotsInRing";
    case BattleRoyaleMatchProgress::FightingStarted: return "FightingStarted";
    case BattleRoyaleMatchProgress::CombatAreaShrinking: return "CombatAreaShrinking";
    case BattleRoyaleMatchProgress::MatchSettled: return "MatchSettled";
  }
  // Reached by a value outside the enumerators. The switch has no default, so compilers that warn
  // about unhandled enumerators can point at a new one.
  return "?";
}

// Each process works out its own role without exchanging a message. With Ada and Bob, Ada's game
// finds no smaller name and gets true, while Bob's finds "Ada" < "Bob" and gets false. The split
// needs different names: equal ones give true on both sides. Players whose info is not there yet
// are skipped, so ask once both are known.
bool LocalPlayerComesFirst() {
  const IPlayerInfoState* mine = MultiplayerPlayerInfoManager::GetLocalPlayerInfoState();
  if (mine == nullptr) return false;
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs()) {
    const IPlayerInfoState* other = MultiplayerPlayerInfoManager::GetPlayerInfoState(id);
    if (other != nullptr && other != mine && other->DisplayName() < mine->DisplayName()) return false;
  }
  return true;
}

// Requiring a PlayFab ID leaves out robots that no player owns. With several opponents this is the
// first in the tracker's order, not the nearest. Fetch it again each frame, as PlayTheDuel does,
// since robots die and are replaced between fights.
Character* OtherPlayerNow() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* me = MainPlayerNow();
  if (tracker == nullptr) return nullptr;
  for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
    if (robot && robot.get() != me && robot->IsAlive() && !robot->GetPlayFabID().empty() &&
        dynamic_cast<FirstPersonMover*>(robot.get()) != nullptr)
      return robot.get();
  return nullptr;
}

// The exit button must be active too, because CloseUpgradeChoice has nothing else to click.
bool UpgradeChoiceShown() {
  const GameUIRoot* ui = GameUIRoot::Instance();
  return ui != nullptr && ui->UpgradeUI && ui->UpgradeUI->gameObject()->activeInHierarchy() &&
         ui->UpgradeUI->ExitButton && ui->UpgradeUI->ExitButton->activeInHierarchy();
}

engine::Routine CloseUpgradeChoice(RoadHands& hands) {
  const GameUIRoot* ui = GameUIRoot::Instance();
  co_await ClickOnRect(hands, rectOf(ui != nullptr && ui->UpgradeUI ? ui->UpgradeUI->ExitButton.get() : nullptr));
}

// Turns first and walks once the aim error is below walkAim. With walkAim 10, an error of 15 turns
// on the spot, while an error of 4 walks straight on with no turn, so small errors don't make the
// robot weave. When no walk is wanted it keeps turning however small the error. Without a robot it
// returns false and leaves aimError and the hands as they were.
bool SteerOnTheSpot(RoadHands& hands, RoadSteering& steering, const Vector3& target, float within, bool walk,
                    float yawOffset, float walkAim, float& aimError) {
  Character* robot = MainPlayerNow();
  if (robot == nullptr) return false;
  const RoadSteering::Step step = steering.Toward(robot->transform()->position(), robot->transform()->eulerAngles().y,
                                                  target, within, walk, yawOffset);
  aimError = step.aimError;
  const bool aimed = std::fabs(step.aimError) < walkAim;
  hands.Turn(aimed && step.walk ? 0.0f : step.turn);
  hands.Walk(step.walk && aimed);
  return step.arrived;
}

engine::Routine LeaveByMainMenu(RoadHands& hands, const engine::RectTransform* button, bool& left) {
  SayRoad("main menu clicked");
  co_await ClickOnRect(hands, button);
  const float back = Time::unscaledTime() + 30.0f;
  while (engine::net::Network::IsClient() && Time::unscaledTime() < back) co_await Wait::NextFrame();
  co_await WaitForTitleScreen();
  // Judged by the network state after the title screen wait, so a client still connected when the
  // 30 seconds ran out can yet count as having left.
  left = !engine::net::Network::IsClient();
  SayRoad(left ? "left the match" : "still in the match");
}

}  // namespace vornak::headless
