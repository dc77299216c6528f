// Last bot standing online as four players meet it, one of them played here.
// From the title screen the Multiplayer entry, the "Last bot standing" card
// and "Private match" are clicked. The host (a player given no invite code)
// creates the match, reads its invite code off the invite panel and passes it
// on (a line "invite code: <code>" for whoever runs the others); once all four
// are in he starts the private game from its settings panel. A player given
// the code opens "Join with code", types it into the code field and clicks
// Go. The upgrade choice is closed whenever it shows. In the arena the player
// whose name comes first strikes the others with his sword, one by one in the
// order of their names; the player whose turn it is stands with his back to
// him, the others keep near him, so every run ends with the same winner and the same
// kills in the same order, however long a strike takes. On the result screen
// the main-menu button is clicked and the road ends back at the title.
// The road prints "road: <event>" lines: the clicks, the connection, the
// match's stages, every kill the server announces ("kill <killer> <victim>"),
// the player's own elimination, the settled winner, the result screen and
// the way out.
//
//   vornak-headless --online-road=lbs --backend=URL --games-account=Ada -seed=1
//   vornak-headless --online-road=lbs --backend=URL --games-account=Bea --invite-code=CODE -seed=1
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LiftRide.h"
#include "OnlineRoadSteps.h"
#include "PlayerRobotScene.h"
#include "RoadFighter.h"
#include "RoadHands.h"
#include "RoadSteering.h"
#include "RoadStriker.h"
#include "engine/Application.h"
#include "engine/Prelude.h"
#include "engine/net/NetSession.h"
#include "engine/ui/RectTransform.h"
#include "input/aim/AutoAimController.h"
#include "modes/BattleRoyaleCustomGameSettingsPanel.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/BattleRoyaleResultScreen.h"
#include "modes/BattleRoyaleUI.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/DuelInviteMenu.h"
#include "ui/title/MultiplayerInviteCodeUI.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

struct LbsRoadResult {
  bool connected = false;
  bool settled = false;
  bool resultScreen = false;
  bool left = false;
} g_lbs;

// The players of the match.
constexpr int kPlayers = 4;

const engine::RectTransform* rectOf(const engine::GameObject* object) {
  return object != nullptr ? static_cast<const engine::RectTransform*>(object->transform()) : nullptr;
}

class OnlineLbsRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

  void Update() override {
    ListenForRoadKills();
    // The match's stages from the connection on (a player who joins late may see the waiting area first).
    if (const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
        g_lbs.connected && battle != nullptr && battle->state) {
      const auto now = static_cast<BattleRoyaleMatchProgress>(battle->state->MatchProgress());
      if (!_shownProgress || *_shownProgress != now) {
        _shownProgress = now;
        // Whether the final zone comes before the last kill depends on how long the strikes take, and the
        // grab of players who all stand in the waiting room can pass between two frames a client sees: not told.
        if (now != BattleRoyaleMatchProgress::NotStarted && now != BattleRoyaleMatchProgress::CombatAreaShrinking &&
            now != BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers)
          SayRoad(std::string("lbs ") + BattleRoyaleProgressName(now));
        if (now == BattleRoyaleMatchProgress::MatchSettled && !g_lbs.settled) {
          g_lbs.settled = true;
          _settledWinner = battle->GetWinnerName();
        }
      }
    }
    if (Time::time() >= _nextTrace) {
      _nextTrace = Time::time() + 5.0f;
      const auto where = [](const Character* robot) {
        if (robot == nullptr) return std::string("none");
        const Vector3 at = robot->transform()->position();
        const auto* mover = dynamic_cast<const FirstPersonMover*>(robot);
        return fmt::format(
            "({:.2f} {:.2f} {:.2f}) yaw {:.0f} weapon {} sword {}/{}{}{}", at.x, at.y, at.z,
            robot->transform()->eulerAngles().y,
            mover != nullptr ? static_cast<int>(mover->GetEquippedWeaponType()) : -1,
            mover != nullptr && mover->HasUpgrade(UpgradeType::SwordUnlock),
            MultiplayerPlayerInfoManager::GetUgradeLevel(robot->GetPlayFabID(), UpgradeType::SwordUnlock),
            robot->IsAlive() ? "" : " dead", robot->IsImmuneToDamage() ? " immune" : "");
      };
      const Character* target = nextVictim();
      Debug::Log("[OnlineRoadTrace] {:.1f} progress {} aim {:.0f} swings {} me {} | striker {} | victim {} {}",
                 Time::time(), _shownProgress ? BattleRoyaleProgressName(*_shownProgress) : "none", _striker.AimError(),
                 _striker.Swings(), where(MainPlayerNow()), where(striker()),
                 target != nullptr ? target->CharacterName : "", where(target));
    }
  }

 private:
  static BattleRoyaleMatchProgress progress() {
    const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
    return battle != nullptr && battle->state ? static_cast<BattleRoyaleMatchProgress>(battle->state->MatchProgress())
                                              : BattleRoyaleMatchProgress::NotStarted;
  }

  static std::string nameOf(const Character* robot) {
    if (robot == nullptr) return std::string();
    const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(robot->GetPlayFabID());
    return record != nullptr ? record->DisplayName() : std::string();
  }

  // The living players' robots, by name.
  static std::vector<Character*> livingPlayers() {
    std::vector<Character*> robots;
    const CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker == nullptr) return robots;
    for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
      if (robot && robot->IsAlive() && !robot->GetPlayFabID().empty() &&
          dynamic_cast<FirstPersonMover*>(robot.get()) != nullptr && !nameOf(robot.get()).empty())
        robots.push_back(robot.get());
    std::sort(robots.begin(), robots.end(),
              [](const Character* a, const Character* b) { return nameOf(a) < nameOf(b); });
    return robots;
  }

  // The striker is the player whose name comes first of all the match's players, living or not.
  static std::string strikerName() {
    std::string first;
    for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs())
      if (const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id))
        if (!record->DisplayName().empty() && (first.empty() || record->DisplayName() < first))
          first = record->DisplayName();
    return first;
  }

  static Character* striker() {
    const std::string name = strikerName();
    for (Character* robot : livingPlayers())
      if (nameOf(robot) == name) return robot;
    return nullptr;
  }

  // The living player the striker goes for: the first by name after himself.
  static Character* nextVictim() {
    const std::string name = strikerName();
    for (Character* robot : livingPlayers())
      if (nameOf(robot) != name) return robot;
    return nullptr;
  }

  static BattleRoyaleResultScreen* resultScreen() {
    const GameUIRoot* ui = GameUIRoot::Instance();
    BattleRoyaleResultScreen* screen =
        ui != nullptr && ui->BattleRoyaleUI ? ui->BattleRoyaleUI->ResultScreen.get() : nullptr;
    return screen != nullptr && screen->IsVisible() ? screen : nullptr;
  }

  bool SteerTowards(const Vector3& target, float within, bool walk, float yawOffset) {
    return _striker.SteerTowards(target, within, walk, yawOffset);
  }

  // The host: the code off the invite panel, passed on; the game started once all four are in.
  Routine HostThePrivateGame() {
    const GameUIRoot* root = GameUIRoot::Instance();
    MultiplayerInviteCodeUI* panel = root != nullptr ? root->MultiplayerInviteCodeUI.get() : nullptr;
    const float shown = Time::unscaledTime() + 30.0f;
    while ((panel == nullptr || !panel->gameObject()->activeInHierarchy() || !panel->InviteCodeTextBR ||
            panel->InviteCodeTextBR->text().empty()) &&
           Time::unscaledTime() < shown)
      co_await Wait::NextFrame();
    if (panel == nullptr || !panel->InviteCodeTextBR || panel->InviteCodeTextBR->text().empty()) {
      SayRoad("no invite code shown");
      co_return;
    }
    PassOnInviteCode(panel->InviteCodeTextBR->text());
    const float joined = Time::unscaledTime() + 180.0f;
    while (MultiplayerPlayerInfoManager::GetPlayerCount() < kPlayers && Time::unscaledTime() < joined)
      co_await Wait::NextFrame();
    if (MultiplayerPlayerInfoManager::GetPlayerCount() < kPlayers) {
      SayRoad("the other players did not join");
      co_return;
    }
    SayRoad("all four players in");
    BattleRoyaleCustomGameSettingsPanel* settings = panel->BattleRoyaleSettingsPanel.get();
    const float ready = Time::unscaledTime() + 30.0f;
    while ((settings == nullptr || !settings->StartGameButton ||
            !settings->StartGameButton->gameObject()->activeInHierarchy()) &&
           Time::unscaledTime() < ready)
      co_await Wait::NextFrame();
    if (settings == nullptr || !settings->StartGameButton ||
        !settings->StartGameButton->gameObject()->activeInHierarchy()) {
      SayRoad("no start button");
      co_return;
    }
    SayRoad("start game clicked");
    co_await ClickOnRect(_hands, rectOf(settings->StartGameButton->gameObject()));
  }

  // Steps through the match until it is settled or this player is out of it.
  Routine PlayTheMatch() {
    SwordStrikes swings(0.8f);
    bool roleShown = false;
    bool strikes = false;
    while (progress() != BattleRoyaleMatchProgress::MatchSettled && engine::net::Network::IsClient()) {
      if (UpgradeChoiceShown()) {
        _hands.LetGo();
        co_await Wait::Seconds(1.0f);
        if (UpgradeChoiceShown()) {
          if (!_upgradesClosed) SayRoad("upgrade choice closed");
          _upgradesClosed = true;
          co_await CloseUpgradeChoice(_hands);
        }
        continue;
      }
      const BattleRoyaleMatchProgress now = progress();
      const bool fighting =
          now == BattleRoyaleMatchProgress::FightingStarted || now == BattleRoyaleMatchProgress::CombatAreaShrinking;
      Character* me = MainPlayerNow();
      if (fighting && me != nullptr && me->IsAlive()) _wasAlive = true;
      Character* lead = striker();
      Character* victim = nextVictim();
      if (!fighting || me == nullptr || !me->IsAlive() || lead == nullptr || victim == nullptr) {
        swings.Release(_hands);
        _hands.LetGo();
        co_await Wait::NextFrame();
        continue;
      }
      if (!roleShown) {
        roleShown = true;
        strikes = me == lead;
        SayRoad(strikes ? "strikes" : "stands");
        co_await _striker.LockOnOff();
        continue;
      }
      if (!strikes) {
        const Vector3 at = lead->transform()->position();
        const float distance = FlatDistance(me->transform()->position(), at);
        const BattleRoyaleFinalZone* zone = BattleRoyaleFinalZone::Instance();
        if (me == victim) {
          // Its turn: turns its back on the striker (a blade held up to him would parry his chops), feet still.
          SteerTowards(at, 1e9f, false, 180.0f);
        } else if (zone != nullptr && zone->IsOutsideBorder(me->transform()->position())) {
          // The closing zone kills whoever stays outside: in towards its middle.
          SteerTowards(zone->transform()->position(), 2.0f, true, 0.0f);
        } else if (distance < kKeepAway) {
          // Out of the way of the striker's sword (he steps back after his strikes too).
          SteerTowards(at, 0.0f, true, 180.0f);
        } else {
          // Keeps near the striker.
          SteerTowards(at, distance > kFollowFar ? kFollowNear : 1e9f, distance > kFollowFar, 0.0f);
        }
        co_await Wait::NextFrame();
        continue;
      }
      const Vector3 target = victim->transform()->position();
      // The right hand's chop is led to the left of the victim, across its head; a chop that only cut the torso
      // or a shoulder pad is led further or less far the next time.
      const float distance = FlatDistance(me->transform()->position(), target);
      const float leadDegrees = _striker.NextLeadDegrees(distance);
      // Held up on the way (a robot or a drop station in between), the player backs off and sidesteps, to the
      // right and to the left in turn, a little longer each time.
      const Vector3 at = me->transform()->position();
      if (_striker.HeldUp(at, distance, kStrikeDistance, Time::time())) {
        swings.Release(_hands);
        _hands.LetGo();
        const KeyCode side = _detours % 2 == 0 ? KeyCode::D : KeyCode::A;
        const float sideways = 0.5f * static_cast<float>(1 + _detours % 4);
        ++_detours;
        co_await _striker.HoldKey(KeyCode::S, 0.4f);
        co_await _striker.HoldKey(side, sideways);
        _striker.WatchAgain(Time::time());
        continue;
      }
      // No strike while another player stands within the sword's sweep: he would fall out of turn.
      bool bystander = false;
      for (const Character* robot : livingPlayers())
        if (robot != me && robot != victim && FlatDistance(robot->transform()->position(), at) < kBystanderDistance)
          bystander = true;
      // Every other strike the player steps back after it.
      if (_striker.Strike(swings, target, leadDegrees, kStrikeDistance, kStrikeAim, !bystander) &&
          _striker.Swings() % 2 == 0) {
        co_await _striker.StepBackAfterStrike(swings);
        _striker.WatchAgain(Time::time());
        continue;
      }
      co_await Wait::NextFrame();
    }
    swings.Release(_hands);
    _hands.LetGo();
    // Told once the match is settled: where a player's fall comes among the kills the server announces depends on
    // the network.
    const Character* me = MainPlayerNow();
    if (_wasAlive && (me == nullptr || !me->IsAlive())) {
      _wasAlive = false;
      SayRoad("eliminated");
    }
  }

  Routine Road() {
    co_await EnterPrivateMatch(_hands, "Last bot standing", &TitleScreenUI::BattleRoyaleMenu,
                               "the last-bot-standing menu", g_lbs.connected);
    if (!g_lbs.connected) co_return;
    if (OnlineRoadInviteCode().empty()) co_await HostThePrivateGame();
    co_await PlayTheMatch();
    if (!g_lbs.settled) {
      SayRoad("the match ended unsettled");
      co_return;
    }
    SayRoad("winner " + _settledWinner);
    // The result screen names the winner once it has caught up with the settling.
    const float shown = Time::unscaledTime() + 20.0f;
    BattleRoyaleResultScreen* screen = nullptr;
    while (Time::unscaledTime() < shown) {
      screen = resultScreen();
      if (screen != nullptr && screen->WinnerNameLabel && screen->WinnerNameLabel->gameObject()->activeInHierarchy() &&
          !screen->WinnerNameLabel->text().empty())
        break;
      co_await Wait::NextFrame();
    }
    const engine::Transform* mainMenu = screen != nullptr ? screen->transform()->Find("MainMenuButton") : nullptr;
    if (screen == nullptr || mainMenu == nullptr) {
      SayRoad("no result screen");
      co_return;
    }
    g_lbs.resultScreen = true;
    SayRoad(std::string("result screen: ") + (screen->WinnerNameLabel ? screen->WinnerNameLabel->text() : ""));
    co_await Wait::Seconds(1.0f);
    co_await LeaveByMainMenu(_hands, static_cast<const engine::RectTransform*>(mainMenu), g_lbs.left);
  }

  Routine Run() {
    co_await Road();
    engine::Application::Quit();
  }

  // The players waiting their turn walk back up to the striker once farther than kFollowFar (m), to kFollowNear,
  // and away from him while nearer than kKeepAway.
  static constexpr float kFollowFar = 14.0f;
  static constexpr float kFollowNear = 10.0f;
  static constexpr float kKeepAway = 7.0f;
  // The striker holds his strike while anyone but his victim is nearer than this (m).
  static constexpr float kBystanderDistance = 4.5f;
  bool _upgradesClosed = false;
  bool _wasAlive = false;
  std::optional<BattleRoyaleMatchProgress> _shownProgress;
  std::string _settledWinner;
  float _nextTrace = 0.0f;
  RoadStriker _striker;
  RoadHands& _hands = _striker.Hands();
  int _detours = 0;
};

const OnlineRoadRegistration kRoad({
    "lbs",
    [] {
      g_lbs = LbsRoadResult();
      GameObject* director = GameObject::Create("OnlineLbsRoadDirector");
      director->AddComponent<OnlineLbsRoadDirector>();
      DontDestroyOnLoad(director);
    },
    [] { return g_lbs.connected && g_lbs.settled && g_lbs.resultScreen && g_lbs.left; },
});

}  // namespace
}  // namespace vornak::headless
