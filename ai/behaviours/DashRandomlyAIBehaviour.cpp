/*
 * Draws a random time for each next dash and turns the time since the last one into the state of
 * the jetpack key.
 */
#include "ai/behaviours/DashRandomlyAIBehaviour.h"

#include "engine/core/Time.h"
#include "robots/FirstPersonMover.h"

void DashRandomlyAIBehaviour::Initialize(AIController* controller) {
  ComposableFirstPersonMoverBehaviour::Initialize(controller);
  _nextDashTime = engine::Time::time() + WaitBetweenDashes.GetRandomValue();
}

void DashRandomlyAIBehaviour::UpdateBehaviour(Character* /*target*/, const engine::Vector3& positionDiff,
                                              float /*relativeRotationX*/, float /*relativeRotationY*/) {
  Character* robot = character();
  if (robot == nullptr) return;
  const float now = engine::Time::time();
  if (now > _nextDashTime) {
    _lastDashTime = now;
    _nextDashTime = now + WaitBetweenDashes.GetRandomValue();
  }
  // The key is written on each step, so it is released once 0.2 s have passed, or sooner if the
  // target comes within DontDashIfWithin. A dash that falls due near the target still uses up its
  // interval.
  robot->SetJetPackKeyHeld(now - _lastDashTime < 0.2f && positionDiff.magnitude() > DontDashIfWithin);
}
