// The online duel as two players meet it, one of them played here: from the
// title screen the Multiplayer entry and the "Quick duel" card are clicked;
// the game logs in, matchmakes and joins the match server the backend
// starts. Each time the duel offers the upgrade choice the player closes it
// with its exit button; in each fight the player whose name comes first
// walks up to the other and strikes with the sword as he comes in, sweeping
// the blade across the head, and steps back to come in again; the other
// stands and faces him, so the same player wins every run. On the result
// screen the main-menu button is clicked and the road ends back at the title
// screen. The road prints "road: <event>" lines: the clicks, the connection,
// each duel progress, every kill the server announces ("kill <killer>
// <victim>", told with the progress that follows it), the settled winner,
// the result screen and the way out. With --net-loss and --net-latency the
// player's game loses and delays what it sends and receives.
//
//   vornak-headless --online-road=duel --backend=URL --games-account=Ada -seed=1
//   vornak-headless --online-road=duel --backend=URL --games-account=Ada -seed=1 --net-loss=0.05 --net-latency=0.08
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "LiftRide.h"
#include "OnlineRoadSteps.h"
#include "OnlineRun.h"
#include "PlayerRobotScene.h"
#include "RoadFighter.h"
#include "RoadHands.h"
#include "RoadSteering.h"
#include "RoadStriker.h"
#include "engine/Application.h"
#include "engine/Prelude.h"
#include "engine/net/NetSession.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "input/aim/AutoAimController.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/Multiplayer1v1ResultScreen.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/Character.h"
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

// Whether there is floor `metres` from the robot in `direction` (flat), so a
// step that way stays on the level: a duel level's edge drops into the open
// lift shaft, and a fall there is a death.
bool FloorThere(const Character& robot, const Vector3& direction, float metres) {
  Vector3 flat(direction.x, 0.0f, direction.z);
  if (flat.sqrMagnitude() < 1e-6f) return true;
  const Vector3 from = robot.transform()->position() + flat.normalized() * metres + Vector3(0.0f, 1.5f, 0.0f);
  return engine::Physics::Raycast(from, Vector3(0.0f, -1.0f, 0.0f), 4.0f,
                                  engine::LayerMask::GetMask("Environment", "EnvironmentRigidBodies"));
}

class OnlineDuelRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

  void Update() override {
    ListenForRoadKills();
    // The duel's progress and the match's level come by different ways: the progress is told once the level
    // stands, after its "level spawned".
    if (const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
        duel != nullptr && duel->state && MultiplayerMatchManager::HasLoadedCurrentLevel()) {
      const MatchProgress1v1 progress = duel->GetProgress();
      if (!_shownProgress || *_shownProgress != progress) {
        _shownProgress = progress;
        if (progress == MatchProgress1v1::MatchSettled) {
          // Told by the road once the last death and kill have come (they may trail the settlement).
          g_online.settled = true;
          _settledWinner = duel->GetWinnerName();
        } else if (progress != MatchProgress1v1::NotStarted && progress != MatchProgress1v1::WaitingForOpponent) {
          // A kill is told with the progress that follows it, after the robot's own death. Whether this player
          // saw the duel wait for its opponent depends on who connected first: not told.
          TellHeldRoadKills();
          SayRoad(std::string("duel ") + OnlineRun::DuelProgressName(progress));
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
      Debug::Log("[OnlineRoadTrace] {:.1f} aim {:.0f} dpu {:.2f} swings {} me {}{} | other {}", Time::time(),
                 _striker.AimError(), _striker.DegreesPerUnit(), _striker.Swings(), where(MainPlayerNow()), keys,
                 where(OtherPlayerNow()));
    }
  }

 private:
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
    return _striker.SteerTowards(target, within, walk, yawOffset);
  }

  // Steps through the duel until it is settled: the upgrade choice is closed, the fights fought.
  Routine PlayTheDuel() {
    SwordStrikes swings(0.8f);
    bool strikes = false;
    bool roleShown = false;
    while (progress() != MatchProgress1v1::MatchSettled && engine::net::Network::IsClient()) {
      if (UpgradeChoiceShown()) {
        _hands.LetGo();
        co_await Wait::Seconds(1.0f);
        if (UpgradeChoiceShown()) {
          SayRoad("upgrade choice closed");
          co_await CloseUpgradeChoice(_hands);
        }
        continue;
      }
      Character* me = MainPlayerNow();
      Character* other = OtherPlayerNow();
      // Each new robot's spot, where its pad built it, is the player's.
      if (me != nullptr && me->IsAlive() && me != _standing.get()) {
        _standing = me;
        _home = me->transform()->position();
      }
      if (progress() != MatchProgress1v1::Fighting || me == nullptr || !me->IsAlive() || other == nullptr) {
        swings.Release(_hands);
        // Between fights the player walks back to his spot: the fight ends at the stander's pad, and a pad building
        // the next robot throws anyone near it far off (once over the level's edge into the open lift shaft).
        if (me != nullptr && me->IsAlive() && FlatDistance(me->transform()->position(), _home) > kHomeRadius)
          SteerTowards(_home, kHomeRadius * 0.5f, true, 0.0f);
        else
          _hands.LetGo();
        co_await Wait::NextFrame();
        continue;
      }
      if (!roleShown) {
        roleShown = true;
        strikes = LocalPlayerComesFirst();
        SayRoad(strikes ? "strikes" : "stands");
        co_await _striker.LockOnOff();
        continue;
      }
      const Vector3 target = other->transform()->position();
      if (!strikes) {
        // Faces the striker and holds his ground: a hit that knocked him off his spot is walked back (else the
        // blows drive the two across the arena, over its edges and into its walls).
        if (FlatDistance(me->transform()->position(), _home) > kHomeRadius)
          SteerTowards(_home, kHomeRadius * 0.5f, true, 0.0f);
        else
          SteerTowards(target, 1e9f, false, 0.0f);
        co_await Wait::NextFrame();
        continue;
      }
      // The right hand's chop falls to the right of where the robot faces: led to the left of the opponent, it
      // comes down on his head. From where two robots stand, pressed together, the blade only shaves the front of
      // the head, so the player strikes as he walks in, sweeps the blade across the head as it comes down, and
      // steps back to come in again.
      const float now = Time::time();
      const Vector3 at = me->transform()->position();
      const float distance = FlatDistance(at, target);
      const auto leadAngle = [distance](float metres) { return RoadStriker::LeadDegrees(metres, distance); };
      if (now < _swingEndsAt) {
        _hands.Walk(false);
        swings.Step(_hands, false, now);
        const float since = now - (_swingEndsAt - kSwingSeconds);
        if (since >= kSweepFrom && since <= kSweepTo) {
          // Turned at a steady rate, whatever the frame rate, towards the sweep's end.
          const float error =
              Mathf::DeltaAngle(me->transform()->eulerAngles().y, YawTowards(at, target) + leadAngle(_sweep.end));
          const float most = kSweepDegreesPerSecond * Time::deltaTime();
          _hands.Turn(std::clamp(error, -most, most) / std::max(_striker.DegreesPerUnit(), 0.02f));
        }
        co_await Wait::NextFrame();
        continue;
      }
      if (_backOff) {
        _backOff = false;
        if (!FloorThere(*me, -me->transform()->forward(), kBackOffMetres)) continue;
        _hands.Walk(false);
        co_await _striker.HoldKey(KeyCode::S, kBackOffSeconds);
        continue;
      }
      // Held up on the way (a raised tile's edge between the two), the player sidesteps to the right a while.
      if (_striker.HeldUp(at, distance, kStrikeDistance, now)) {
        // To the right, unless that is off the level's edge; then to the left.
        const KeyCode side = FloorThere(*me, me->transform()->right(), kSidestepMetres) ? KeyCode::D : KeyCode::A;
        co_await _striker.HoldKey(side, 0.6f);
        _striker.WatchAgain(Time::time());
        continue;
      }
      // A hole on the way (the open lift shaft beside the level, for one knocked off it): round it to the side.
      if (distance > kStrikeDistance && !FloorThere(*me, target - at, kLookAheadMetres)) {
        const KeyCode side = FloorThere(*me, me->transform()->right(), kSidestepMetres) ? KeyCode::D : KeyCode::A;
        co_await _striker.HoldKey(side, 0.6f);
        continue;
      }
      // Each chop starts and ends a little apart from the last, so the blade finds what is left to cut.
      const Sweep& sweep = kSweeps[static_cast<std::size_t>(_striker.Swings()) % std::size(kSweeps)];
      if (_striker.Strike(swings, target, leadAngle(sweep.start), kStrikeDistance, kStrikeAim)) {
        _sweep = sweep;
        _swingEndsAt = now + kSwingSeconds;
        _backOff = true;
      }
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
    co_await Wait::Seconds(kLateKillSeconds);
    SayRoad("duel MatchSettled");
    TellHeldRoadKills();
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

  // The sword's aim: a chop is led left of the opponent by `start` (m) and swept to `end` while the blade comes
  // down; the chops take these in turn.
  struct Sweep {
    float start = 0.0f;
    float end = 0.0f;
  };
  static constexpr Sweep kSweeps[] = {{1.3f, 0.5f}, {1.2f, 0.4f}, {1.4f, 0.6f}};
  // The distance a strike starts at as the player walks in (m; two robots' collision radii keep them 1.8 m
  // apart), the aim it needs (degrees), how long the blade is on its way (s), when in it the sweep turns (s
  // after the press) and how fast (degrees a second), and how long the player steps back after it (s).
  static constexpr float kStrikeDistance = 2.2f;
  static constexpr float kStrikeAim = 2.0f;
  static constexpr float kSwingSeconds = 0.6f;
  static constexpr float kSweepFrom = 0.15f;
  static constexpr float kSweepTo = 0.4f;
  static constexpr float kSweepDegreesPerSecond = 200.0f;
  static constexpr float kBackOffSeconds = 0.5f;
  // How far the back-off and the sidestep carry the robot at most, with a margin.
  static constexpr float kBackOffMetres = 3.5f;
  static constexpr float kSidestepMetres = 4.0f;
  // How far ahead the walk towards the opponent looks for floor.
  static constexpr float kLookAheadMetres = 2.0f;
  // How far a hit may knock the standing player off his spot before he walks back (m).
  static constexpr float kHomeRadius = 1.0f;
  // How long the last death and kill may trail the settled match (s): a lost packet is sent again well within
  // it.
  static constexpr float kLateKillSeconds = 2.0f;
  std::optional<MatchProgress1v1> _shownProgress;
  std::string _settledWinner;
  float _nextTrace = 0.0f;
  RoadStriker _striker;
  RoadHands& _hands = _striker.Hands();
  engine::Ref<Character> _standing;
  Vector3 _home = Vector3::zero();
  float _swingEndsAt = 0.0f;
  Sweep _sweep;
  bool _backOff = false;
};

const OnlineRoadRegistration kRoad({
    "duel",
    [] {
      g_online = OnlineRoadResult();
      HoldRoadKills(true);
      GameObject* director = GameObject::Create("OnlineDuelRoadDirector");
      director->AddComponent<OnlineDuelRoadDirector>();
      DontDestroyOnLoad(director);
    },
    [] { return g_online.connected && g_online.settled && g_online.resultScreen && g_online.left; },
});

}  // namespace
}  // namespace vornak::headless
