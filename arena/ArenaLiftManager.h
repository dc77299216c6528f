#pragma once
// The scene's owner of the arena lift: the one way to place, send and query
// the lift. Every frame (at most every 0.2 s of game time, and only while the
// lift stands) it looks who is in the lift, tells the game flow, reports the
// moment the players stop all being inside ("PlayerExitedLift"), and runs a
// stored step once every player is below the arena floor. It also hands the
// lift the two network events the match router receives.

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftPosition.h"
#include "core/Singleton.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class ArenaLiftArrivedEvent;
class ArenaLiftStartedEvent;

class ArenaLiftManager : public Singleton<ArenaLiftManager> {
 public:
  engine::Ref<ArenaLift> Lift;
  engine::Vector3 MoveEnemiesOutOfLiftVelocity = engine::Vector3(0.0f, 0.0f, 10.0f);

  ArenaLiftPosition GetLiftTarget() const {
    const ArenaLift* lift = Lift.get();
    return lift != nullptr ? lift->GetTargetPosition() : ArenaLiftPosition::StartArea;
  }
  void SetToStartArea();
  void SetToUpgradeRoom();
  void SetToArena();
  void SendLiftToArena();
  void SendLiftToUpgradeRoom();
  bool IsEnRouteToArena() const;

  bool IsAnyoneInTheLift() const;
  bool AreAllPlayersInTheLift() const;
  bool IsPositionInsideElevatorXZ(const engine::Vector3& position, float padding) const;
  bool IsPlayerTransformInsideElevatorXZ() const;
  bool HasPlayerExitedLiftAfterItMoved() const { return _hasPlayerExitedTheLiftAfterItMoved; }
  // Pushes every living enemy standing in the lift out of it.
  void PushEnemiesAwayFromLift();

  void ProcessArenaLiftStartedEvent(const ArenaLiftStartedEvent& liftEvent);
  void ProcessArenaLiftArrivedEvent(const ArenaLiftArrivedEvent& liftEvent);

  // Runs the callback once every player is at or below the arena floor
  // (replacing any stored one).
  void WaitForAllPlayersToReachUpgradeRoomThen(const engine::Delegate<void()>& callback) {
    _allPlayersInUpgradeRoomCallback = callback;
  }
  void ClearAllPlayersReachedUpgradeRoomCallback() { _allPlayersInUpgradeRoomCallback = nullptr; }

 protected:
  void Start() override { _hasPlayerExitedTheLiftAfterItMoved = true; }
  void Update() override;

 private:
  // Every living player robot is at or below the arena floor's depth (-20).
  static bool areAllPlayersBelowTheArenaFloor();

  float _timeToCheckIfEveryoneIsInLift = 0.0f;
  bool _wereAllPlayersInLiftAtLastCheck = false;
  bool _hasPlayerExitedTheLiftAfterItMoved = false;
  engine::Delegate<void()> _allPlayersInUpgradeRoomCallback;
};
