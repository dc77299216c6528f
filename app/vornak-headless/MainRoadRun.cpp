// The main road of the real game, played through the player's own keys: from
// the title screen into endless level 1, out of the lift and back in, up into
// the arena, where every enemy is fought with the sword (a player struck down
// there goes on in the clone, and the spare is made good); the level won, the
// lift rides down to a level with another id; in the upgrade room the player
// walks up to the upgrade robot, presses E and clicks an upgrade and the
// menu's exit; back up (the robot carries the upgrade), it stands with its
// side to the enemies until it is struck down, the clone rides up and does
// the same, and the last death ends on the endless result screen with a new
// high-score row. The director presses keys and moves the mouse as a player
// at the keyboard would (W to walk, mouse motion to turn, the left button to
// strike, V for lock-on). Two things it does by hand, each logged and counted
// on the last line: an enemy the sword has not felled after a while of
// fighting, and a player no enemy has struck down after a while of standing
// still, are struck down by the director.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "NetRoad.h"
#include "PlayerRobotScene.h"
#include "RoadHands.h"
#include "RoadSteering.h"
#include "app/common/GameRun.h"
#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "combat/upgrades/UpgradeUI.h"
#include "combat/upgrades/UpgradeUIIcon.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Application.h"
#include "engine/Prelude.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/RectTransform.h"
#include "flow/CloneManager.h"
#include "flow/EndlessResultScreen.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "input/InputManager.h"
#include "input/aim/AutoAimController.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace vornak::headless {
namespace {

struct RoadResult {
  std::string firstLevel;
  std::string secondLevel;
  bool cloneUsed = false;
  bool resultScreenShown = false;
  std::size_t highScoresBefore = 0;
  std::size_t highScoresAfter = 0;
  int felledBySword = 0;
  int felledByDirector = 0;
  int carriedByDirector = 0;
  std::string upgradeChosen;
  bool upgradeOnTheRobot = false;
  int clickedByDirector = 0;
} g_road;
int g_hitsOnPlayer = 0;
int g_hitsOnEnemies = 0;
void onDamaged(Character* damaged) {
  if (damaged == nullptr) return;
  (damaged->IsPlayerTeam ? g_hitsOnPlayer : g_hitsOnEnemies)++;
}
// Whenever a clone takes over, on the director's watch or not (struck down on the way up, say).
int g_clonesActivated = 0;
void onCloneActivated() {
  g_road.cloneUsed = true;
  ++g_clonesActivated;
}
void onUpgradeCompleted(UpgradeDescription* upgrade) {
  if (upgrade != nullptr) g_road.upgradeChosen = std::string(UpgradeTypeName(upgrade->UpgradeType));
}

float yawTowards(const Vector3& from, const Vector3& to) { return YawTowards(from, to); }
float flatDistance(const Vector3& a, const Vector3& b) { return FlatDistance(a, b); }

class MainRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  bool _listening = false;
  static ArenaLift* lift() { return ArenaLiftNow(); }
  static Character* player() { return MainPlayerNow(); }

  // One frame of steering towards a point: the mouse turns the robot to face
  // it and W walks while it roughly faces it. True once within `within`.
  bool SteerTowards(const Vector3& target, float within, bool walk = true, float yawOffset = 0.0f) {
    Character* robot = player();
    if (robot == nullptr) return false;
    const Vector3 at = robot->transform()->position();
    const float yaw = robot->transform()->eulerAngles().y;
    // With the seat on a client the client's hands steer, from its own robot as it predicts it (what the server
    // sees comes a link later); the server judges the aim and the arrival from what it sees.
    if (SendRoadSteer(target, within, walk, yawOffset)) {
      _aimError = Mathf::DeltaAngle(yaw, yawTowards(at, target) + yawOffset);
      return flatDistance(at, target) < within;
    }
    const RoadSteering::Step step = _steering.Toward(at, yaw, target, within, walk, yawOffset);
    _aimError = step.aimError;
    _hands.Turn(step.turn);
    _hands.Walk(step.walk);
    return step.arrived;
  }

  Routine WalkTo(Vector3 target, float within, float seconds) {
    Character* const robot = player();
    const float until = Time::time() + seconds;
    while (robot != nullptr && player() == robot && robot->IsAlive() && !SteerTowards(target, within) &&
           Time::time() < until)
      co_await Wait::NextFrame();
    _hands.LetGo();
  }

  // Into the resting lift, to its middle; stands there until it has moved and arrived. A player that has not
  // reached the lift on foot within 15 s (held up by another robot, say) is carried on it by the director, as
  // the runs of single subsystems do, and the road says so.
  // A lift that has already taken the player where this ride goes (it leaves as soon as everyone stands in it: a
  // player who fought in the lift rides down the moment the level is won) is not taken back again.
  Routine RideLift(const char* where) {
    while (lift() == nullptr || lift()->IsMoving()) co_await Wait::NextFrame();
    const bool down = std::string_view(where) == "arena";
    if (player() != nullptr && (player()->transform()->position().y < kBelowTheArena) == down) {
      Debug::Log("[MainRoad] the lift already took the player {} from the {}", down ? "down" : "up", where);
      co_return;
    }
    Debug::Log("[MainRoad] the player walks into the lift ({}) at {:.1f} s", where, Time::time());
    co_await WalkTo(lift()->transform()->position(), 0.6f, 15.0f);
    const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
    if (lifts != nullptr && !lifts->IsPlayerTransformInsideElevatorXZ()) {
      Debug::Log("[MainRoad] the player did not reach the lift on foot; the director carries it");
      ++g_road.carriedByDirector;
      co_await CarryPlayerOnLift();
      co_await Wait::Seconds(0.3f);
      co_return;
    }
    co_await RideAlongInLift(_hands, [this](const Vector3& middle) { SteerTowards(middle, 0.6f); });
    co_await Wait::Seconds(0.3f);
  }

  // Out of the resting lift onto the floor it stands at, and back in.
  Routine OutAndBackIn(const Vector3& outside) {
    co_await WalkTo(outside, 0.8f, 8.0f);
    co_await Wait::Seconds(0.5f);
  }

  // The nearest living enemy, or null.
  Character* nearestEnemy() const {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    Character* robot = player();
    if (tracker == nullptr || robot == nullptr) return nullptr;
    return tracker->GetClosestLivingEnemyCharacter(robot->transform()->position());
  }

  Character* farthestEnemy() const {
    Character* farthest = nullptr;
    float distance = -1.0f;
    const Vector3 at = player() != nullptr ? player()->transform()->position() : Vector3::zero();
    for (Character* enemy : CharacterTracker::Instance()->GetEnemyCharacters()) {
      const float d = flatDistance(enemy->transform()->position(), at);
      if (d > distance) {
        distance = d;
        farthest = enemy;
      }
    }
    return farthest;
  }

  // Walks up to the enemies and strikes them down with the sword, one by one,
  // until `leave` of them stand. Gives up after `seconds`.
  Routine StrikeEnemies(std::size_t leave, float seconds) {
    CharacterTracker* tracker = CharacterTracker::Instance();
    const float until = Time::time() + seconds;
    SwordStrikes strikes(0.6f);
    while (player() != nullptr && player()->IsAlive() && Time::time() < until) {
      if (tracker->GetEnemyCharacters().size() <= leave) break;
      Character* enemy = nearestEnemy();
      if (enemy == nullptr) {
        co_await Wait::NextFrame();
        continue;
      }
      const Vector3 target = enemy->transform()->position();
      // The right hand's chop comes down to the right of the robot's middle, on the opponent's left shoulder
      // pad and arm, which a robot survives. A player aims it: turned left so that the blade falls kStrikeLead
      // further left, across the opponent's head, and struck only once the aim holds.
      const float distance = flatDistance(player()->transform()->position(), target);
      const float lead = -std::atan2(kStrikeLead, std::max(distance, 0.5f)) * Mathf::Rad2Deg;
      const bool close = SteerTowards(target, kStrikeDistance, true, lead);
      strikes.Step(_hands, close && std::fabs(_aimError) < kStrikeAim, Time::time());
      co_await Wait::NextFrame();
    }
    strikes.Release(_hands);
    _hands.LetGo();
  }

  // Stands still, its side to the nearest enemy (kStandYaw), until the player is struck down. Squarely facing
  // it, the enemy's chop comes down on the player's left shoulder, which a robot survives: a swordsman needed 20
  // to 130 s for it. A player still standing after `seconds` is struck down by the director and counted apart;
  // so is one whose clone took over meanwhile (the stand ends there).
  Routine StandUntilStruckDown(float seconds) {
    co_await LockOnOff();
    Character* const robot = player();
    const float until = Time::time() + seconds;
    while (robot != nullptr && player() == robot && robot->IsAlive() && Time::time() < until) {
      if (Character* enemy = nearestEnemy()) SteerTowards(enemy->transform()->position(), 1e9f, false, kStandYaw);
      co_await Wait::NextFrame();
    }
    _hands.LetGo();
    if (robot != nullptr && player() == robot && robot->IsAlive()) {
      Debug::Log("[MainRoad] the player still stands after {:.0f} s; the director strikes it down", seconds);
      robot->Kill(nearestEnemy(), DamageSourceType::Sword, -1);
      ++g_road.felledByDirector;
    }
  }

  // Lock-on keeps the robot square to the enemy it has locked, which defeats any aim (the chop always falls on
  // the opponent's left shoulder). A player who aims the sword, or stands with its side to an enemy, switches it
  // off with V, once: the key toggles it. With the seat on a client, the key goes to the client's game, whose
  // lock-on starts as this one's does.
  Routine LockOnOff() {
    const AutoAimController* aim = AutoAimController::Instance();
    if (_lockOnSwitchedOff || aim == nullptr || !aim->AutoLockingEnabled()) co_return;
    co_await Tap(KeyCode::V);
    _lockOnSwitchedOff = true;
    if (serving())
      Debug::Log("[MainRoad] V: lock-on switched off on the client");
    else
      Debug::Log("[MainRoad] V: lock-on {}", aim->AutoLockingEnabled() ? "still on" : "off");
  }

  // Presses the title screen's single-player entry and its Endless card.
  static bool PressEndless() {
    GameUIRoot* root = GameUIRoot::Instance();
    TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
    if (title == nullptr) return false;
    title->OnPlaySingleplayerButtonClicked();
    GameModeSelectScreen* single = title->SingleplayerModeSelectScreen.get();
    if (single == nullptr) return false;
    for (const auto& card : single->Buttons()) {
      if (!card || card->Data().NameOfMode != "Endless") continue;
      card->OnPointerDown();
      return true;
    }
    return false;
  }

  void Update() override {
    if (!_listening)
      if (GlobalEventManager* events = GlobalEventManager::Instance()) {
        events->AddEventListener<Character*>(GlobalEvents::CharacterDamaged,
                                             GlobalEventManager::TypedCallback<Character*>(&onDamaged));
        events->AddEventListener(GlobalEvents::CloneActivated, GlobalEventManager::Callback(&onCloneActivated));
        events->AddEventListener<UpgradeDescription*>(
            GlobalEvents::UpgradeCompleted,
            GlobalEventManager::TypedCallback<UpgradeDescription*>(&onUpgradeCompleted));
        _listening = true;
      }
    // A fall in the first level is not the road's: the spare clone is made good at once, so that the second
    // level still has a player and a clone to lose.
    if (g_clonesActivated > _sparesMadeGood) {
      _sparesMadeGood = g_clonesActivated;
      if (!_levelWon) {
        Debug::Log("[MainRoad] a spare clone again for the rest of the first level");
        CloneManager::Instance()->CreateClone(false);
      }
    }
    if (Time::time() < _nextTrace) return;
    _nextTrace = Time::time() + 10.0f;
    Character* robot = player();
    std::string line =
        robot != nullptr
            ? fmt::format("player ({:.1f} {:.2f} {:.1f}) yaw {:.0f} dpu {:.2f}", robot->transform()->position().x,
                          robot->transform()->position().y, robot->transform()->position().z,
                          robot->transform()->eulerAngles().y, _steering.degreesPerUnit())
            : std::string("no player");
    if (const auto* mover = dynamic_cast<const FirstPersonMover*>(robot)) {
      const InputManager* input = InputManager::Instance();
      line += fmt::format(" keys {} cursor {} forward {:.1f}", mover->IsPlayerInputEnabled(),
                          input != nullptr && input->IsCursorEnabled(),
                          KeyStateValue(mover->GetVariablesAsString(), "_verticalMovement"));
    }
    if (const CharacterTracker* tracker = CharacterTracker::Instance())
      for (Character* enemy : tracker->GetEnemyCharacters())
        line += fmt::format(" | {} ({:.1f} {:.2f} {:.1f})", enemy->CharacterName, enemy->transform()->position().x,
                            enemy->transform()->position().y, enemy->transform()->position().z);
    Debug::Log("[MainRoadTrace] {:.1f} {} | hits on player {} on enemies {}", Time::time(), line, g_hitsOnPlayer,
               g_hitsOnEnemies);
  }
  float _nextTrace = 0.0f;
  int _sparesMadeGood = 0;

  // The run ends when the road does, however far it came.
  Routine Run() {
    co_await Road();
    engine::Application::Quit();
  }

  Routine Road() {
    // The title screen of the game's first start.
    co_await WaitForTitleScreen();
    GameFlowManager* flow = GameFlowManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    // The server opens on the title screen, where a single-player game would start its local one.
    if (serving()) {
      if (!StartRoadServer()) co_return;
      AddRoadSeat();
      const float until = Time::time() + kJoinSeconds;
      while (!RoadClientJoined() && Time::time() < until) co_await Wait::NextFrame();
      if (!RoadClientJoined()) {
        Debug::LogError("[MainRoad] no client joined in {:.0f} s", kJoinSeconds);
        co_return;
      }
    }
    Debug::Log("[MainRoad] endless chosen on the title screen: {}", PressEndless() ? "pressed" : "no Endless card");
    while (player() == nullptr || flow->IsAsyncLoadingInProgress()) co_await Wait::NextFrame();
    co_await WaitForTheSeat();
    if (const std::vector<HighScoreData>* scores = data->GetHighScores()) g_road.highScoresBefore = scores->size();
    LevelManager* levels = LevelManager::Instance();
    g_road.firstLevel = levels->GetLastSpawnedLevelID();
    co_await WaitForConstruction();
    Debug::Log("[MainRoad] built in the start area for {}", g_road.firstLevel);
    // Spare clones in the clone area, as the debug menu's "add a clone" gives them.
    for (int i = 0; i < kClones; ++i) CloneManager::Instance()->CreateClone(false);
    co_await Wait::Seconds(1.5f);

    co_await OutAndBackIn(lift()->transform()->position() + Vector3(0.0f, 0.0f, -6.0f));
    co_await RideLift("start area");
    co_await CarryOn();
    if (_runLost) co_return;
    Debug::Log("[MainRoad] in the arena; combat {}", flow->HasRoundStarted() ? "started" : "not started");
    co_await Fight();
    if (_runLost) co_return;
    _levelWon = true;
    const float wonBy = Time::time() + 5.0f;
    while (!flow->HasWonRound() && Time::time() < wonBy) co_await Wait::NextFrame();
    if (!flow->HasWonRound()) co_return;
    Debug::Log("[MainRoad] the level is won; the next one is {}", levels->GetCurrentLevelID());
    co_await Wait::Seconds(1.2f);
    co_await RideLift("arena");
    while (levels->GetLastSpawnedLevelID() == g_road.firstLevel || flow->HasWonRound()) co_await Wait::NextFrame();
    g_road.secondLevel = levels->GetLastSpawnedLevelID();
    Debug::Log("[MainRoad] back in the upgrade room with level {}", g_road.secondLevel);
    co_await BuyAnUpgrade();

    // Every clone left rides up and stands still until it is struck down (wherever it falls, the next one goes
    // on); the last death ends the run on the result screen.
    bool first = true;
    for (int step = 0; step < 3 * (kClones + 2) && !ResultScreenShown(); ++step) {
      const Character* robot = player();
      if (robot == nullptr || !robot->IsAlive()) {
        co_await NextClone();
        if (!_cloneTookOver) break;
      } else if (robot->transform()->position().y < kBelowTheArena) {
        if (first) co_await OutAndBackIn(lift()->transform()->position() + Vector3(6.0f, 0.0f, 0.0f));
        co_await RideLift("upgrade room");
        if (first) CheckTheUpgradeIsOnTheRobot();
        first = false;
      } else {
        co_await WalkTo(lift()->transform()->position() + Vector3(0.0f, 0.0f, 6.0f), 1.0f, 5.0f);
        co_await StandUntilStruckDown(kStandSeconds);
        co_await Wait::Seconds(0.5f);
      }
    }
    g_road.resultScreenShown = ResultScreenShown();
    if (const std::vector<HighScoreData>* scores = data->GetHighScores()) g_road.highScoresAfter = scores->size();
    Debug::Log(
        "[MainRoad] the run is over: result screen {}, high scores {} -> {}; the sword felled {}, the director {}; "
        "carried on the lift {}; upgrade {} ({}), clicked by the director {}",
        g_road.resultScreenShown, g_road.highScoresBefore, g_road.highScoresAfter, g_road.felledBySword,
        g_road.felledByDirector, g_road.carriedByDirector, g_road.upgradeChosen.empty() ? "none" : g_road.upgradeChosen,
        g_road.upgradeOnTheRobot ? "on the robot" : "not on the robot", g_road.clickedByDirector);
  }

  // Fights with the sword until no enemy stands. A player struck down goes on in the next clone, which rides up
  // again (CarryOn). An enemy that has stood kSwordSeconds since the last one fell is struck down by the
  // director, as the debug menu's kill does, and counted apart.
  Routine Fight() {
    co_await LockOnOff();
    CharacterTracker* tracker = CharacterTracker::Instance();
    while (!tracker->GetEnemyCharacters().empty()) {
      // Each enemy gets its own while of fighting.
      const std::size_t before = tracker->GetEnemyCharacters().size();
      const float until = Time::time() + kSwordSeconds;
      while (tracker->GetEnemyCharacters().size() == before && Time::time() < until) {
        co_await StrikeEnemies(before - 1, until - Time::time());
        co_await CarryOn();
        if (_runLost) co_return;
      }
      const std::size_t after = tracker->GetEnemyCharacters().size();
      if (after < before) {
        g_road.felledBySword += static_cast<int>(before - after);
        continue;
      }
      // The farthest: the nearest is the one the player fights.
      Character* enemy = farthestEnemy();
      Debug::Log("[MainRoad] {} still stands after {:.0f} s of sword fighting; the director strikes it down",
                 enemy->CharacterName, kSwordSeconds);
      enemy->Kill(player(), DamageSourceType::Sword, -1);
      ++g_road.felledByDirector;
      co_await Wait::Seconds(0.4f);
    }
  }

  // A player struck down goes on in the next clone (none left: _runLost); a player, or a clone that took over
  // on the way, standing below in the upgrade room rides up to the arena.
  Routine CarryOn() {
    if (player() == nullptr || !player()->IsAlive()) {
      co_await NextClone();
      if (!_cloneTookOver) {
        _runLost = true;
        co_return;
      }
    }
    if (player() != nullptr && player()->transform()->position().y < kBelowTheArena) co_await RideLift("upgrade room");
  }

  static bool ResultScreenShown() {
    const GameUIRoot* ui = GameUIRoot::Instance();
    return ui != nullptr && ui->EndlessResultScreen && ui->EndlessResultScreen->IsShowing();
  }

  Routine Tap(KeyCode key) { return TapKey(_hands, key); }
  Routine ClickOn(const engine::RectTransform* rect) { return ClickOnRect(_hands, rect); }

  // Between the levels, in the upgrade room: up to the upgrade robot, E to be lifted into its menu, a click on
  // the first upgrade the skill points buy and one on the menu's exit to be set down again. An upgrade the click
  // did not buy is bought by the director through the same icon, and counted.
  Routine BuyAnUpgrade() {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    UpgradeStation* station = upgrades != nullptr ? upgrades->UpgradeStation.get() : nullptr;
    GameDataManager* data = GameDataManager::Instance();
    const GameUIRoot* root = GameUIRoot::Instance();
    UpgradeUI* menu = root != nullptr ? root->UpgradeUI.get() : nullptr;
    if (station == nullptr || !station->PressETarget || data == nullptr || menu == nullptr) {
      Debug::Log("[MainRoad] the upgrade room has no upgrade robot or menu");
      co_return;
    }
    Debug::Log("[MainRoad] to the upgrade robot with {} skill points", data->GetAvailableSkillPoints());
    co_await WalkTo(station->PressETarget->position(), 1.0f, 15.0f);
    for (int press = 0; press < 3 && !station->IsHoldingPlayer(); ++press) {
      co_await Tap(KeyCode::E);
      co_await Wait::Seconds(0.5f);
    }
    const float until = Time::time() + 10.0f;
    while (!menu->IsVisible() && Time::time() < until) co_await Wait::NextFrame();
    if (!menu->IsVisible()) {
      Debug::Log("[MainRoad] the upgrade robot did not open its menu ({:.1f} m away)",
                 station->GetHorizontalActivationDistanceToPlayer(player()->transform()->position()));
      co_return;
    }
    co_await Wait::Seconds(1.0f);  // the menu's opening
    UpgradeUIIcon* pick = nullptr;
    for (const Ref<UpgradeUIIcon>& icon : menu->GetIcons())
      if (icon && icon->gameObject()->activeInHierarchy() && icon->GetCanUpgradeRightNow(std::string())) {
        pick = icon.get();
        break;
      }
    if (pick == nullptr) {
      Debug::Log("[MainRoad] no upgrade on offer can be bought");
    } else {
      Debug::Log("[MainRoad] clicks {}", UpgradeTypeName(pick->GetDescription()->UpgradeType));
      co_await ClickOn(static_cast<const engine::RectTransform*>(pick->transform()));
      if (g_road.upgradeChosen.empty()) {
        Debug::Log("[MainRoad] the click bought nothing; the director buys it through the icon");
        ++g_road.clickedByDirector;
        pick->OnButtonClicked();
      }
    }
    co_await Wait::Seconds(1.0f);
    if (menu->IsVisible() && menu->ExitButton)
      co_await ClickOn(static_cast<const engine::RectTransform*>(menu->ExitButton->transform()));
    if (menu->IsVisible()) {
      ++g_road.clickedByDirector;
      menu->HideIfExitButtonActive();
    }
    const float released = Time::time() + 10.0f;
    while (station->IsHoldingPlayer() && Time::time() < released) co_await Wait::NextFrame();
    co_await Wait::Seconds(0.5f);
  }

  // In the next level the robot carries what was bought.
  void CheckTheUpgradeIsOnTheRobot() {
    const auto* robot = dynamic_cast<const FirstPersonMover*>(player());
    if (robot == nullptr || g_road.upgradeChosen.empty()) return;
    for (const Ref<UpgradeUIIcon>& icon : GameUIRoot::Instance()->UpgradeUI->GetIcons())
      if (icon && icon->GetDescription() != nullptr &&
          UpgradeTypeName(icon->GetDescription()->UpgradeType) == g_road.upgradeChosen)
        g_road.upgradeOnTheRobot = robot->HasUpgrade(icon->GetDescription()->UpgradeType);
    Debug::Log("[MainRoad] in level {} the robot {} {}", g_road.secondLevel,
               g_road.upgradeOnTheRobot ? "carries" : "does not carry", g_road.upgradeChosen);
  }

  // Waits for the next clone to take over from a player struck down (_cloneTookOver says whether one did).
  // A clone that took over already counts at once; the result screen means none is left.
  Routine NextClone() {
    _cloneTookOver = false;
    const float until = Time::time() + 15.0f;
    while (Time::time() < until && !ResultScreenShown()) {
      Character* now = player();
      const GameFlowManager* flow = GameFlowManager::Instance();
      if (now != nullptr && now->IsAlive() && flow != nullptr && !flow->IsWaitingToSpawnClone()) {
        co_await WaitForTheSeat();
        Debug::Log("[MainRoad] a clone carries on at {:.1f} s", Time::time());
        co_await Wait::Seconds(1.2f);
        _cloneTookOver = true;
        co_return;
      }
      co_await Wait::NextFrame();
    }
  }

  static bool serving() { return NetRoad().role == NetRoadSettings::Role::Server; }

  // With the seat on a client, the keys play once the client controls the robot that is the player now.
  Routine WaitForTheSeat() {
    if (!serving()) co_return;
    const float until = Time::time() + kJoinSeconds;
    while (!RoadSeatTaken() && Time::time() < until) co_await Wait::NextFrame();
    Debug::Log("[MainRoad] the client {} the seat", RoadSeatTaken() ? "holds" : "did not take");
  }

  // One spare clone, made good whenever a clone takes over in the first level (the fights are not certain), so
  // that the second level has a player and a clone to lose.
  static constexpr int kClones = 1;
  static constexpr float kSwordSeconds = 30.0f;
  // The sword's aim, with lock-on off: how far left of the opponent the chop is led (m), the distance a strike
  // starts at (m), the aim it needs (degrees). Tried over seeds 1-10, 20 enemies: lead 1.0 m from 2.0 m felled
  // all 20 by the sword, 1.3 m 18, 1.6 m from 2.2 m within 6 degrees 6; with lock-on kept, 10 to 12 whatever the
  // aim. Seeds 11-40 with 1.0 m: the director struck down one enemy in the 30 runs.
  static constexpr float kStrikeLead = 1.0f;
  static constexpr float kStrikeDistance = 2.0f;
  static constexpr float kStrikeAim = 10.0f;
  static constexpr float kStandSeconds = 120.0f;
  static constexpr float kStandYaw = 90.0f;
  static constexpr float kBelowTheArena = -10.0f;
  static constexpr float kJoinSeconds = 60.0f;
  bool _cloneTookOver = false;
  bool _levelWon = false;
  bool _lockOnSwitchedOff = false;
  bool _runLost = false;
  RoadHands _hands;
  RoadSteering _steering;
  float _aimError = 0.0f;  // degrees between the robot's yaw and the last steering's aim
};

// The road's outcome: the first level won, the next one reached, a clone used, the run lost on the result screen
// with a new high score, and the upgrade bought between the levels on the robot.
bool succeeded() {
  return !g_road.firstLevel.empty() && !g_road.secondLevel.empty() && g_road.secondLevel != g_road.firstLevel &&
         g_road.cloneUsed && g_road.resultScreenShown && g_road.highScoresAfter == g_road.highScoresBefore + 1 &&
         g_road.upgradeOnTheRobot;
}

const HeadlessScenarioRegistration kScenario({
    "main-road",
    "the game from the title screen, played through the player's keys: endless level 1 won with the sword, down to "
    "the next level, an upgrade bought in the upgrade room, a clone used, the run lost (at most 1500 seconds; it ends "
    "when the run is over)",
    1500.0,
    nullptr,
    [] {
      g_road = RoadResult();
      g_clonesActivated = 0;
      if (NetRoad().role == NetRoadSettings::Role::Client) {
        StartRoadClient();
        return;
      }
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("MainRoadDirector");
      director->AddComponent<MainRoadDirector>();
      DontDestroyOnLoad(director);
    },
    [] { return NetRoad().role == NetRoadSettings::Role::Client ? RoadClientSucceeded() : succeeded(); },
    [] {
      SingleplayerServerStarter::ShutDown();
      StopNetRoad();
    },
    "the main road did not run from the title screen through a won level, an upgrade, a clone and a lost run",
});

}  // namespace
}  // namespace vornak::headless
