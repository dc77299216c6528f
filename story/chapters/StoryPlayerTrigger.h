#pragma once
// Who set off a story scene's trigger: the living main player's robot, when
// the collider has a rigid body, is not marked to be ignored by player
// triggers and that body carries the robot; none for anything else.

namespace engine {
class Collider;
}
class FirstPersonMover;

class StoryPlayerTrigger {
 public:
  static FirstPersonMover* GetLivingMainPlayer(engine::Collider& other);
  // The same for any living player robot, the main one or not.
  static FirstPersonMover* GetAlivePlayer(engine::Collider& other);
};
