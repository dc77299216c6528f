#pragma once
// The AI of the garbage robots of the chapter-two escape: they all chase the
// player's robot; the primary chaser picks it up, carries it hanging by the
// head along the escape route and the hideout's points and drops it into the
// shaft. Once anyone holds the player every chaser speeds up; they all stop
// while the lift is away from the arena and for good once the player is in
// the shaft. When the primary chaser dies the first escape robot still alive
// takes over. Runs every frame on the server.

#include "ai/controllers/AIController.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class FirstPersonMover;
class GarbageRobot;
class GarbageTarget;
class HideoutBuilding;

class AIGarbageRobotEscapeController : public AIController {
 public:
  engine::Vector3 TargetOffset;
  // Once anyone has picked up the player, every escape robot speeds up to this.
  float MaxMoveSpeed = 14.0f;
  float MoveSpeedIncreasePerSecond = 3.0f;

  AIGarbageRobotEscapeController() { MaxEnemyTargetDistance = -1.0f; }

  // The garbage manager hands each new escape robot the player's garbage
  // component; the first robot spawned is the primary chaser.
  void AssignTarget(GarbageTarget* garbageTarget, bool isPrimaryPlayerChaser, const engine::Vector3& nonPrimaryOffset);
  GarbageTarget* GetGarbageTarget() const { return _garbageTarget.get(); }

  bool IsPrimaryPlayerChaser() const { return _isPrimaryPlayerChaser; }
  bool IsCarryingPlayer() const { return _isCarryingPlayer; }
  bool HasBeenDisabled() const { return _hasBeenDisabled; }
  engine::Transform* GetWaypointMoveTarget() const { return _waypointMoveTarget.get(); }

  void OnDeath() override;

  // The frame's step (public for tests).
  void Step();

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override { Step(); }

 private:
  void flyTo(const engine::Vector3& position);
  void onArrived();
  void pickUpPlayer();
  void advanceRoute();
  void onAnyonePickedUpPlayer() { _hasAnyonePickedUpPlayer = true; }
  void onPlayerEnteredHideoutShaft();
  void onLiftArrivedAtArena();
  void listen(bool add);

  engine::Ref<GarbageRobot> _garbageRobot;
  engine::Ref<GarbageTarget> _garbageTarget;
  engine::Ref<FirstPersonMover> _garbageTargetFirstPersonMover;
  bool _isPrimaryPlayerChaser = false;
  engine::Vector3 _nonPrimaryTargetOffset;
  bool _isCarryingPlayer = false;
  engine::Ref<engine::Transform> _waypointMoveTarget;
  engine::Ref<HideoutBuilding> _hideoutTarget;
  bool _hasDispatchedArrivedAtHideout = false;
  bool _hasAnyonePickedUpPlayer = false;
  bool _hasBeenDisabled = false;
  bool _isListening = false;
  bool _isWaitingForLiftArrival = false;
};
