/*
 * Drives the player through a level with coroutines: their steering loops read the robot's pose,
 * send mouse and key events through the hands, then yield to the next frame. SteerTowards is the
 * step shared by the walk, the lift ride and the fight, and it leaves behind the aim error that
 * Fight checks before a swing. The loops fetch the player afresh on each pass, because it can
 * vanish or change between frames. When the time for a fight or for boarding runs out, the
 * director kills the enemy or carries the player, so the road goes on.
 */
#include "RoadFighter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "LiftRide.h"
#include "arena/ArenaLift.h"
#include "engine/Prelude.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "input/aim/AutoAimController.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace vornak::headless {
namespace {

// An enemy counts as held while its game object is inactive in the hierarchy; a single one is
// enough to keep Fight waiting.
bool anyEnemyHeld() {
  for (Character* enemy : CharacterTracker::Instance()->GetEnemyCharacters())
    if (!enemy->gameObject()->activeInHierarchy()) return true;
  return false;
}

}  // namespace

void SayRoad(const std::string& line) {
  std::printf("road: %s\n", line.c_str());
  // Flushed line by line, as output sent to a pipe or file would otherwise sit in the buffer and
  // be lost in a crash.
  std::fflush(stdout);
}

bool RoadFighter::SteerTowards(const Vector3& target, float within, float yawOffset) {
  Character* robot = MainPlayerNow();
  if (robot == nullptr) return false;
  const RoadSteering::Step step = _steering.Toward(robot->transform()->position(), robot->transform()->eulerAngles().y,
                                                   target, within, true, yawOffset);
  // Kept apart from the return value: arriving says nothing about facing the target, and a swing
  // needs both.
  _aimError = step.aimError;
  _hands.Turn(step.turn);
  _hands.Walk(step.walk);
  return step.arrived;
}

Routine RoadFighter::WalkTo(Vector3 target, float within, float seconds) {
  const float until = Time::time() + seconds;
  // The walk ends too when the mind leaves the robot.
  const Character* walker = MainPlayerNow();
  // Steering comes before the clock in the condition, so W may have just been pressed when time
  // runs out; the LetGo below brings it up on each way out.
  while (walker != nullptr && MainPlayerNow() == walker && walker->IsAlive() && !SteerTowards(target, within) &&
         Time::time() < until)
    co_await Wait::NextFrame();
  _hands.LetGo();
}

Routine RoadFighter::RideLift(const char* where) {
  while (ArenaLiftNow() == nullptr || ArenaLiftNow()->IsMoving()) co_await Wait::NextFrame();
  // A lift that has already taken the player where this ride goes (the construction bay's push sends the new
  // robot up on its own) is not taken back again.
  const bool down = std::string_view(where) == "arena";
  // A ride from the arena goes down: a player at y = -12 is already below -10, so true equals true
  // and the ride is skipped, while at y = 0 it goes ahead. From another floor the sense is
  // reversed.
  if (MainPlayerNow() != nullptr && (MainPlayerNow()->transform()->position().y < kBelowTheArena) == down) {
    Debug::Log("[Road] the lift already took the player {} from the {}", down ? "down" : "up", where);
    co_return;
  }
  // Into the lift, which leaves as soon as the player stands in it and carries the robot along.
  const float until = Time::time() + 15.0f;
  while (MainPlayerNow() != nullptr && MainPlayerNow()->IsAlive() && !ArenaLiftNow()->IsMoving() &&
         Time::time() < until) {
    SteerTowards(ArenaLiftNow()->transform()->position(), 0.6f);
    co_await Wait::NextFrame();
  }
  _hands.LetGo();
  // The loop above also ends on death, a lost player or 15 s gone by, so the lift's motion is what
  // tells a boarded player from one who has to be carried.
  const bool onFoot = ArenaLiftNow()->IsMoving();
  Debug::Log("[Road] the lift from the {} {} at {:.1f} s", where, onFoot ? "leaves with the player" : "stands",
             Time::time());
  if (!onFoot) SayRoad("the director carries the player on the lift");
  SayRoad(std::string("lift from the ") + where);
  if (onFoot) {
    // On along the ride towards the floor's middle, as a player keeps clear of its edge.
    while (ArenaLiftNow()->IsMoving()) {
      SteerTowards(ArenaLiftNow()->transform()->position(), 0.3f);
      co_await Wait::NextFrame();
    }
    _hands.LetGo();
  } else {
    co_await CarryPlayerOnLift();
  }
  co_await Wait::Seconds(0.3f);
}

// The ID is taken by value because it is compared across many frames, when the caller's string may
// be gone.
Routine RoadFighter::DownToTheNextLevel(std::string wonLevelID) {
  const LevelManager* levels = LevelManager::Instance();
  const GameFlowManager* flow = GameFlowManager::Instance();
  if (levels == nullptr || flow == nullptr) co_return;
  co_await RideLift("arena");
  const float until = Time::time() + 60.0f;
  // Either sign of the old round keeps the wait going: the spawned level must have a new ID and
  // the won flag must have dropped.
  while ((levels->GetLastSpawnedLevelID() == wonLevelID || flow->HasWonRound()) && Time::time() < until)
    co_await Wait::NextFrame();
  co_await Wait::Seconds(1.0f);
  co_await WalkTo(ArenaLiftNow()->transform()->position() + Vector3(0.0f, 0.0f, -5.0f), 0.8f, 8.0f);
}

Routine SwitchLockOnOff(RoadHands& hands, bool& switchedOff) {
  const AutoAimController* aim = AutoAimController::Instance();
  // With no controller yet, or lock-on not enabled, no key is tapped and the flag stays false, so
  // a later call looks again.
  if (switchedOff || aim == nullptr || !aim->AutoLockingEnabled()) co_return;
  co_await TapKey(hands, KeyCode::V);
  switchedOff = true;
}

Routine RoadFighter::LockOnOff() {
  if (_lockOnSwitchedOff) co_return;
  co_await SwitchLockOnOff(_hands, _lockOnSwitchedOff);
  if (const AutoAimController* aim = AutoAimController::Instance(); _lockOnSwitchedOff && aim != nullptr)
    Debug::Log("[Road] V: lock-on {}", aim->AutoLockingEnabled() ? "still on" : "off");
}

Routine WaitForPlayerOutOfBay() {
  const float until = Time::time() + 30.0f;
  // A living robot is not enough while a level is still loading; both have to be settled, or the
  // 30 s used up.
  while ((MainPlayerNow() == nullptr || !MainPlayerNow()->IsAlive() ||
          GameFlowManager::Instance()->IsAsyncLoadingInProgress()) &&
         Time::time() < until)
    co_await Wait::NextFrame();
  co_await WaitForConstruction();
  co_await Wait::Seconds(1.0f);
}

Routine RoadFighter::Fight(float swordSeconds) {
  co_await LockOnOff();
  CharacterTracker* tracker = CharacterTracker::Instance();
  const float sceneUntil = Time::time() + 60.0f;
  // An empty list counts as not ready. After 60 s the fight goes on with whoever is listed, and
  // with nobody listed the loop below is skipped.
  while (Time::time() < sceneUntil && (tracker->GetEnemyCharacters().empty() || anyEnemyHeld()))
    co_await Wait::NextFrame();
  const Character* player = MainPlayerNow();
  Debug::Log("[Road] {} enemies stand at {:.1f} s; combat {}, player at ({:.1f} {:.1f} {:.1f})",
             tracker->GetEnemyCharacters().size(), Time::time(), GameFlowManager::Instance()->HasRoundStarted(),
             player != nullptr ? player->transform()->position().x : 0.0f,
             player != nullptr ? player->transform()->position().y : 0.0f,
             player != nullptr ? player->transform()->position().z : 0.0f);
  while (!tracker->GetEnemyCharacters().empty() && MainPlayerNow() != nullptr && MainPlayerNow()->IsAlive()) {
    // Held by reference: a level taken down mid-fight takes its enemies with it.
    const Ref<Character> enemy = tracker->GetClosestLivingEnemyCharacter(MainPlayerNow()->transform()->position());
    if (!enemy) break;
    const float until = Time::time() + swordSeconds;
    float nextSwing = 0.0f;
    float releaseAt = 0.0f;
    bool pressed = false;
    while (enemy && enemy->IsAlive() && Time::time() < until && MainPlayerNow() != nullptr &&
           MainPlayerNow()->IsAlive()) {
      // The chop is led to the left of the opponent, across its head, as the main road aims it.
      const Vector3 target = enemy->transform()->position();
      const float distance = FlatDistance(MainPlayerNow()->transform()->position(), target);
      // At 2 m the lead is about -26.6 degrees. Distances under 0.5 m count as 0.5 m, which limits
      // it to about -63.4 when the robots stand close together.
      const float lead = -std::atan2(kStrikeLead, std::max(distance, 0.5f)) * Mathf::Rad2Deg;
      const bool close = SteerTowards(target, kStrikeDistance, lead);
      // The release depends on time alone, not on aim or distance. A press at 10.0 s comes up on
      // the first frame from 10.1 s, and the next can start from 10.6 s.
      if (pressed && Time::time() >= releaseAt) {
        _hands.Press(false);
        pressed = false;
      } else if (!pressed && close && std::fabs(_aimError) < kStrikeAim && Time::time() >= nextSwing) {
        _hands.Press(true);
        pressed = true;
        releaseAt = Time::time() + 0.1f;
        nextSwing = Time::time() + 0.6f;
      }
      co_await Wait::NextFrame();
    }
    // The enemy can fall while the button is down, and `pressed` starts anew for the next one, so
    // the press has to be ended here.
    if (pressed) _hands.Press(false);
    _hands.LetGo();
    // Both still alive means the sword's time ran out; a dead or missing player ends the fight
    // without a kill.
    if (enemy && enemy->IsAlive() && MainPlayerNow() != nullptr && MainPlayerNow()->IsAlive()) {
      SayRoad("the director strikes down " + enemy->CharacterName);
      enemy->Kill(MainPlayerNow(), DamageSourceType::Sword, -1);
    }
    co_await Wait::Seconds(0.4f);
  }
}

}  // namespace vornak::headless
