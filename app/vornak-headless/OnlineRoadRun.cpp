// The online duel as two players meet it, one of them played here: from the
// title screen the Multiplayer entry and the "Quick duel" card are clicked;
// the game logs in, matchmakes and joins the match server the backend
// starts. Each time the duel offers the upgrade choice the player closes it
// with its exit button; in each fight the player whose name comes first
// walks up to the other and strikes with the sword, the other stands and
// faces him, so the same player wins every run. On the result screen the
// main-menu button is clicked and the road ends back at the title screen.
// The road prints "road: <event>" lines: the clicks, the connection, each
// duel progress, every kill the server announces ("kill <killer> <victim>"),
// the settled winner, the result screen and the way out.
//
//   vornak-headless --online-road=duel --backend=URL --games-account=Ada -seed=1
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "LiftRide.h"
#include "OnlineRoadSteps.h"
#include "PlayerRobotScene.h"
#include "RoadFighter.h"
#include "RoadHands.h"
#include "RoadSteering.h"
#include "combat/upgrades/UpgradeUI.h"
#include "engine/Application.h"
#include "engine/Prelude.h"
#include "engine/net/NetSession.h"
#include "engine/ui/RectTransform.h"
#include "input/aim/AutoAimController.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/Multiplayer1v1ResultScreen.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"

namespace vornak::headless {
namespace {

struct OnlineRoadResult {
  bool connected = false;
  bool settled = false;
  bool resultScreen = false;
  bool left = false;
} g_online;

const char* progressName(MatchProgress1v1 progress) {
  switch (progress) {
    case MatchProgress1v1::NotStarted: return "NotStarted";
    case MatchProgress1v1::SelectingUpgrades: return "SelectingUpgrades";
    case MatchProgress1v1::WaitingForOpponent: return "WaitingForOpponent";
    case MatchProgress1v1::CountingDownToStart: return "CountingDownToStart";
    case MatchProgress1v1::Fighting: return "Fighting";
    case MatchProgress1v1::MatchSettled: return "MatchSettled";
  }
  return "?";
}

class OnlineDuelRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

  void Update() override {
    ListenForRoadKills();
    if (const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance(); duel != nullptr && duel->state) {
      const MatchProgress1v1 progress = duel->GetProgress();
      if (!_shownProgress || *_shownProgress != progress) {
        _shownProgress = progress;
        // Whether this player saw the duel wait for its opponent depends on who connected first: not told.
        if (progress != MatchProgress1v1::NotStarted && progress != MatchProgress1v1::WaitingForOpponent)
          SayRoad(std::string("duel ") + progressName(progress));
        if (progress == MatchProgress1v1::MatchSettled && !g_online.settled) {
          g_online.settled = true;
          _settledWinner = duel->GetWinnerName();
        }
      }
    }
    if (Time::time() >= _nextTrace) {
      _nextTrace = Time::time() + 5.0f;
      const auto where = [](const Character* robot) {
        if (robot == nullptr) return std::string("none");
        const Vector3 at = robot->transform()->position();
        const auto* mover = dynamic_cast<const FirstPersonMover*>(robot);
        return fmt::format("({:.2f} {:.2f} {:.2f}) yaw {:.0f}{}{}{}", at.x, at.y, at.z,
                           robot->transform()->eulerAngles().y, robot->IsAlive() ? "" : " dead",
                           mover != nullptr && !mover->HasConstructionFinished() ? " in construction" : "",
                           robot->IsImmuneToDamage() ? " immune" : "");
      };
      std::string keys;
      if (const auto* mover = dynamic_cast<const FirstPersonMover*>(MainPlayerNow())) {
        const std::string variables = mover->GetVariablesAsString();
        const AutoAimController* aim = AutoAimController::Instance();
        keys = fmt::format(" ground {} velocity ({:.2f} {:.2f} {:.2f})", mover->IsOnGround(), mover->GetVelocity().x,
                           mover->GetVelocity().y, mover->GetVelocity().z);
        keys +=
            fmt::format(" lock {}/{} keys {} forward {:.1f} side {:.1f}", aim != nullptr && aim->AutoLockingEnabled(),
                        aim != nullptr && aim->IsLockedInMelee(), mover->IsPlayerInputEnabled(),
                        KeyStateValue(variables, "_verticalMovement"), KeyStateValue(variables, "_horizontalMovement"));
      }
      Debug::Log("[OnlineRoadTrace] {:.1f} aim {:.0f} dpu {:.2f} swings {} me {}{} | other {}", Time::time(), _aimError,
                 _steering.degreesPerUnit(), _swings, where(MainPlayerNow()), keys, where(opponent()));
    }
  }

 private:
  // The other player's living robot, or null.
  static Character* opponent() {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    Character* me = MainPlayerNow();
    if (tracker == nullptr) return nullptr;
    for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
      if (robot && robot.get() != me && robot->IsAlive() && !robot->GetPlayFabID().empty() &&
          dynamic_cast<FirstPersonMover*>(robot.get()) != nullptr)
        return robot.get();
    return nullptr;
  }

  // The local player strikes when its name comes before every other player's.
  static bool localPlayerStrikes() {
    const IPlayerInfoState* mine = MultiplayerPlayerInfoManager::GetLocalPlayerInfoState();
    if (mine == nullptr) return false;
    for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs()) {
      const IPlayerInfoState* other = MultiplayerPlayerInfoManager::GetPlayerInfoState(id);
      if (other != nullptr && other != mine && other->DisplayName() < mine->DisplayName()) return false;
    }
    return true;
  }

  static bool upgradeScreenShown() {
    const GameUIRoot* ui = GameUIRoot::Instance();
    return ui != nullptr && ui->UpgradeUI && ui->UpgradeUI->gameObject()->activeInHierarchy() &&
           ui->UpgradeUI->ExitButton && ui->UpgradeUI->ExitButton->activeInHierarchy();
  }

  static Multiplayer1v1ResultScreen* resultScreen() {
    for (Multiplayer1v1ResultScreen* screen : engine::FindObjectsOfType<Multiplayer1v1ResultScreen>(false))
      if (screen->IsVisible() && screen->gameObject()->activeInHierarchy()) return screen;
    return nullptr;
  }

  static MatchProgress1v1 progress() {
    const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
    return duel != nullptr && duel->state ? duel->GetProgress() : MatchProgress1v1::NotStarted;
  }

  bool SteerTowards(const Vector3& target, float within, bool walk, float yawOffset) {
    Character* robot = MainPlayerNow();
    if (robot == nullptr) return false;
    const RoadSteering::Step step = _steering.Toward(
        robot->transform()->position(), robot->transform()->eulerAngles().y, target, within, walk, yawOffset);
    _aimError = step.aimError;
    // Turning while walking sends a networked robot round its target instead of towards it: the player turns
    // on the spot until the aim holds, then walks straight.
    const bool aimed = std::fabs(step.aimError) < kWalkAim;
    _hands.Turn(aimed ? 0.0f : step.turn);
    _hands.Walk(step.walk && aimed);
    return step.arrived;
  }

  // Lock-on keeps the robot square to the robot it locked, which defeats the sword's aim: V switches it off.
  Routine LockOnOff() {
    const AutoAimController* aim = AutoAimController::Instance();
    if (_lockOnSwitchedOff || aim == nullptr || !aim->AutoLockingEnabled()) co_return;
    co_await TapKey(_hands, KeyCode::V);
    _lockOnSwitchedOff = true;
  }

  // Steps through the duel until it is settled: the upgrade choice is closed, the fights fought.
  Routine PlayTheDuel() {
    SwordStrikes swings(0.8f);
    bool strikes = false;
    bool roleShown = false;
    while (progress() != MatchProgress1v1::MatchSettled && engine::net::Network::IsClient()) {
      if (upgradeScreenShown()) {
        _hands.LetGo();
        co_await Wait::Seconds(1.0f);
        if (upgradeScreenShown()) {
          SayRoad("upgrade choice closed");
          co_await ClickOnRect(_hands, static_cast<const engine::RectTransform*>(
                                           GameUIRoot::Instance()->UpgradeUI->ExitButton->transform()));
        }
        continue;
      }
      Character* me = MainPlayerNow();
      Character* other = opponent();
      if (progress() != MatchProgress1v1::Fighting || me == nullptr || !me->IsAlive() || other == nullptr) {
        swings.Release(_hands);
        _hands.LetGo();
        co_await Wait::NextFrame();
        continue;
      }
      if (!roleShown) {
        roleShown = true;
        strikes = localPlayerStrikes();
        SayRoad(strikes ? "strikes" : "stands");
        co_await LockOnOff();
        continue;
      }
      const Vector3 target = other->transform()->position();
      if (!strikes) {
        // Faces the striker, feet still.
        SteerTowards(target, 1e9f, false, 0.0f);
        co_await Wait::NextFrame();
        continue;
      }
      // The right hand's chop is led to the left of the opponent, across its head, as the main road aims it.
      const float distance = FlatDistance(me->transform()->position(), target);
      // A chop that only cut the torso or a shoulder pad is led further or less far the next time.
      const float leadMetres = kStrikeLeads[static_cast<std::size_t>(_swings) % std::size(kStrikeLeads)];
      const float lead = -std::atan2(leadMetres, std::max(distance, 0.5f)) * Mathf::Rad2Deg;
      // Held up on the way (a raised tile's edge between the two), the player sidesteps to the right a while.
      const Vector3 at = me->transform()->position();
      if (FlatDistance(at, _lastProgressAt) > 0.3f || distance < kStrikeDistance) {
        _lastProgressAt = at;
        _lastProgressTime = Time::time();
      } else if (Time::time() - _lastProgressTime > 1.0f) {
        _hands.Key(KeyCode::D, true);
        co_await Wait::Seconds(0.6f);
        _hands.Key(KeyCode::D, false);
        _lastProgressTime = Time::time();
        continue;
      }
      const bool close = SteerTowards(target, kStrikeDistance, true, lead);
      if (swings.Step(_hands, close && std::fabs(_aimError) < kStrikeAim, Time::time())) ++_swings;
      co_await Wait::NextFrame();
    }
    swings.Release(_hands);
    _hands.LetGo();
  }

  Routine Road() {
    co_await WaitForTitleScreen();
    bool asked = false;
    co_await OpenMultiplayerCard(_hands, "Quick duel", asked);
    if (!asked) co_return;
    co_await WaitForMatchConnection(g_online.connected);
    if (!g_online.connected) co_return;
    co_await PlayTheDuel();
    if (!g_online.settled) {
      SayRoad("the match ended unsettled");
      co_return;
    }
    SayRoad("winner " + _settledWinner);
    const float shown = Time::unscaledTime() + 20.0f;
    while (resultScreen() == nullptr && Time::unscaledTime() < shown) co_await Wait::NextFrame();
    Multiplayer1v1ResultScreen* screen = resultScreen();
    if (screen == nullptr || !screen->MainMenuButton) {
      SayRoad("no result screen");
      co_return;
    }
    g_online.resultScreen = true;
    SayRoad(std::string("result screen: ") + (screen->WinnerName ? screen->WinnerName->text() : std::string()));
    co_await Wait::Seconds(1.0f);
    co_await LeaveByMainMenu(_hands, static_cast<const engine::RectTransform*>(screen->MainMenuButton->transform()),
                             g_online.left);
  }

  Routine Run() {
    co_await Road();
    engine::Application::Quit();
  }

  // The sword's aim: the leads left of the opponent (m) the strikes take in turn, the distance a strike starts
  // at (m; two robots' collision radii keep them 1.8 m apart) and the aim it needs (degrees).
  static constexpr float kStrikeLeads[] = {1.0f, 0.7f, 1.3f, 0.5f, 1.5f};
  static constexpr float kStrikeDistance = 2.0f;
  static constexpr float kStrikeAim = 10.0f;
  static constexpr float kWalkAim = 8.0f;
  bool _lockOnSwitchedOff = false;
  std::optional<MatchProgress1v1> _shownProgress;
  std::string _settledWinner;
  float _nextTrace = 0.0f;
  RoadHands _hands;
  RoadSteering _steering;
  float _aimError = 0.0f;
  int _swings = 0;
  Vector3 _lastProgressAt = Vector3::zero();
  float _lastProgressTime = 0.0f;
};

const OnlineRoadRegistration kRoad({
    "duel",
    [] {
      g_online = OnlineRoadResult();
      GameObject* director = GameObject::Create("OnlineDuelRoadDirector");
      director->AddComponent<OnlineDuelRoadDirector>();
      DontDestroyOnLoad(director);
    },
    [] { return g_online.connected && g_online.settled && g_online.resultScreen && g_online.left; },
});

}  // namespace
}  // namespace vornak::headless
