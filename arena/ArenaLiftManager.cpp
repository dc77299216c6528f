/*
 * Passes placement, trips, queries and network events on to the lift held in Lift, and watches
 * from Update who is inside while it rests. With no lift set, the forwarding calls do nothing and
 * the yes-or-no queries answer false. Update tells the game flow what it finds, then notes whether
 * the players have left since the last look, and last runs the stored upgrade-room step. A call
 * into the game flow may set the lift going, so its motion is read again afterwards instead of
 * being remembered.
 */
#include "arena/ArenaLiftManager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "net/schema/events/ArenaLiftArrivedEvent.h"
#include "net/schema/events/ArenaLiftStartedEvent.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

void ArenaLiftManager::SetToStartArea() {
  if (ArenaLift* lift = Lift.get()) lift->SetToStartArea();
}

void ArenaLiftManager::SetToUpgradeRoom() {
  if (ArenaLift* lift = Lift.get()) lift->SetToUpgradeRoom();
}

void ArenaLiftManager::SetToArena() {
  if (ArenaLift* lift = Lift.get()) lift->SetToArena();
}

void ArenaLiftManager::SendLiftToArena() {
  if (ArenaLift* lift = Lift.get()) lift->GoToArena();
}

void ArenaLiftManager::SendLiftToUpgradeRoom() {
  if (ArenaLift* lift = Lift.get()) lift->GoToUpgradeRoom();
}

// The target also names the place where a resting lift stands, so a lift already at the arena is
// told apart by whether it moves.
bool ArenaLiftManager::IsEnRouteToArena() const {
  const ArenaLift* lift = Lift.get();
  return lift != nullptr && lift->IsMoving() && lift->GetTargetPosition() == ArenaLiftPosition::Arena;
}

bool ArenaLiftManager::IsAnyoneInTheLift() const {
  const ArenaLift* lift = Lift.get();
  return lift != nullptr && lift->IsAnyoneInTheLift();
}

bool ArenaLiftManager::AreAllPlayersInTheLift() const {
  const ArenaLift* lift = Lift.get();
  return lift != nullptr && lift->AreAllPlayersInTheLift();
}

bool ArenaLiftManager::IsPositionInsideElevatorXZ(const engine::Vector3& position, float padding) const {
  const ArenaLift* lift = Lift.get();
  return lift != nullptr && lift->IsPositionInsideElevatorXZ(position, padding);
}

bool ArenaLiftManager::IsPlayerTransformInsideElevatorXZ() const {
  const ArenaLift* lift = Lift.get();
  return lift != nullptr && lift->IsMainPlayerTransformInsideElevatorXZ(0.0f);
}

void ArenaLiftManager::PushEnemiesAwayFromLift() {
  const ArenaLift* lift = Lift.get();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (lift == nullptr || tracker == nullptr) return;
  for (Character* robot : tracker->GetAllLivingCharacters()) {
    if (robot == nullptr || !robot->IsAlive() || !CharacterTracker::IsEnemy(robot)) continue;
    if (lift->IsPositionInsideElevatorXZ(robot->transform()->position(), 0.0f))
      robot->AddVelocity(MoveEnemiesOutOfLiftVelocity);
  }
}

void ArenaLiftManager::ProcessArenaLiftStartedEvent(const ArenaLiftStartedEvent& liftEvent) {
  if (ArenaLift* lift = Lift.get()) lift->ProcessArenaLiftStartedEvent(liftEvent);
}

void ArenaLiftManager::ProcessArenaLiftArrivedEvent(const ArenaLiftArrivedEvent& liftEvent) {
  if (ArenaLift* lift = Lift.get()) lift->ProcessArenaLiftArrivedEvent(liftEvent);
}

// With no tracker or no living player the answer is true, so a waiting step is not held up by
// players who are gone. A height of exactly -20 counts as below, while -19.9 does not.
bool ArenaLiftManager::areAllPlayersBelowTheArenaFloor() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return true;
  for (const Character* robot : tracker->GetAllLivingCharacters())
    if (robot != nullptr && robot->IsAlivePlayer() && robot->transform()->position().y > -20.0f) return false;
  return true;
}

void ArenaLiftManager::Update() {
  ArenaLift* lift = Lift.get();
  if (lift == nullptr) return;
  if (const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
      transitions != nullptr && transitions->IsDisconnecting())
    return;
  if (GameModeManager::IsInLevelEditor()) return;
  const LevelManager* levels = LevelManager::Instance();
  if (levels == nullptr || levels->GetLastSpawnedLevelID().empty() || levels->IsCurrentLevelHidingTheArena()) return;

  const float now = engine::Time::time();
  // The whole watch, the waiting step included, pauses while the lift moves.
  if (now < _timeToCheckIfEveryoneIsInLift || lift->IsMoving()) return;
  _timeToCheckIfEveryoneIsInLift = now + 0.2f;

  GameFlowManager* flow = GameFlowManager::Instance();
  if (lift->IsAnyoneInTheLift() && flow != nullptr) flow->OnAnyoneIsInLiftThatsNotMoving();
  if (lift->AreAllPlayersInTheLift()) {
    _wereAllPlayersInLiftAtLastCheck = true;
    // The call for anyone inside may already have started the trip, and the flow must not be told
    // of a resting lift then.
    if (!lift->IsMoving() && flow != nullptr) flow->OnAllPlayersInLiftThatsNotMoving();
    // Cleared only when a trip has begun with all players aboard; a later check that finds someone
    // outside sets it again.
    if (lift->IsMoving()) _hasPlayerExitedTheLiftAfterItMoved = false;
  } else {
    // Fires once on the change from all inside to not all inside, because the flag is cleared
    // right after.
    if (_wereAllPlayersInLiftAtLastCheck) {
      if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::PlayerExitedLift);
    }
    _wereAllPlayersInLiftAtLastCheck = false;
    _hasPlayerExitedTheLiftAfterItMoved = true;
  }

  if (_allPlayersInUpgradeRoomCallback) {
    if (areAllPlayersBelowTheArenaFloor()) {
      // Copied out and cleared before the call, so that a callback which stores a new step keeps
      // it and the finished one does not run twice.
      const engine::Delegate<void()> callback = _allPlayersInUpgradeRoomCallback;
      _allPlayersInUpgradeRoomCallback = nullptr;
      callback();
    }
  }
}
