/*
 * Drives the real game through routines that poll its managers once a frame, so a caller awaits
 * one stage after another: title, construction, lift. The lift and the player are looked up afresh
 * on each poll, because either may not exist yet.
 */
#include "LiftRide.h"

#include "RoadHands.h"
#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "engine/Prelude.h"
#include "flow/GameFlowManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"

namespace vornak::headless {

ArenaLift* ArenaLiftNow() {
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  return lifts != nullptr ? lifts->Lift.get() : nullptr;
}

Character* MainPlayerNow() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayer() : nullptr;
}

Routine WaitForTitleScreen() {
  while (GameFlowManager::Instance() == nullptr || !GameFlowManager::Instance()->IsOnTitleScreen())
    co_await Wait::NextFrame();
  co_await Wait::Seconds(0.5f);
}

Routine StartEndlessFromTitle() {
  co_await WaitForTitleScreen();
  GameFlowManager* flow = GameFlowManager::Instance();
  flow->StartEndlessModeGame();
  while (MainPlayerNow() == nullptr || flow->IsAsyncLoadingInProgress()) co_await Wait::NextFrame();
  co_await WaitForConstruction();
}

Routine WaitForConstruction() {
  const float until = Time::time() + 15.0f;
  while (CutSceneManager::IsInCutscene() && Time::time() < until) co_await Wait::NextFrame();
}

Routine CarryPlayerOnLift() {
  while (ArenaLiftNow() == nullptr || ArenaLiftNow()->IsMoving()) co_await Wait::NextFrame();
  const auto holdOnFloor = [] {
    // Puts the player back at the lift's position on each frame, and skips frames in which there
    // is no player.
    if (Character* robot = MainPlayerNow()) robot->transform()->SetPosition(ArenaLiftNow()->transform()->position());
  };
  double waited = 0;
  while (!ArenaLiftNow()->IsMoving() && waited < 10.0) {
    holdOnFloor();
    co_await Wait::NextFrame();
    waited += static_cast<double>(Time::deltaTime());
  }
  // If the lift has not started after 10 s, this loop ends at once and the routine finishes
  // without a ride.
  while (ArenaLiftNow()->IsMoving()) {
    holdOnFloor();
    co_await Wait::NextFrame();
  }
}

Routine RideAlongInLift(RoadHands& hands, std::function<void(const Vector3&)> steerTo) {
  const float until = Time::time() + 10.0f;
  while (ArenaLiftNow() != nullptr && !ArenaLiftNow()->IsMoving() && Time::time() < until) {
    steerTo(ArenaLiftNow()->transform()->position());
    co_await Wait::NextFrame();
  }
  // The keys are released once, whether the lift left, vanished or the 10 s ran out.
  hands.LetGo();
  while (ArenaLiftNow() != nullptr && ArenaLiftNow()->IsMoving()) co_await Wait::NextFrame();
}

}  // namespace vornak::headless
