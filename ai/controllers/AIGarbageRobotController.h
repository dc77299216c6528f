#pragma once
// The AI of the flying garbage robots that tidy the arena after a level: it
// flies to the next unclaimed garbage, picks it up, carries it to the drop
// point, drops it and goes again; with no garbage left it flies back to where
// the robots come from and is removed. Runs every frame on the server.

#include "ai/controllers/AIController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class GarbageRobot;

class AIGarbageRobotController : public AIController {
 public:
  // Added to every garbage and drop position flown to.
  engine::Vector3 TargetOffset;
  // Pause after each pick-up or drop, and before the first flight.
  float WaitAfterPickingUpGarbage = 0.5f;

  bool IsFlyingToGarbage() const { return _flyingToGarbage; }
  bool IsFlyingBack() const { return _isFlyingBack; }

  // The frame's step (public for tests).
  void Step();

 protected:
  void OnEnable() override;
  void Update() override { Step(); }

 private:
  void onArrived();

  engine::Ref<GarbageRobot> _garbageRobot;
  float _timeToSwitchTarget = -1.0f;
  bool _flyingToGarbage = false;
  bool _isFlyingBack = false;
};
