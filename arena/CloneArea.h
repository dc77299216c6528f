#pragma once
// The upgrade room's clone area: where the player's spare robots (the clones
// that serve as extra lives) are made and stand in a row. A new clone walks
// out of the door to its place; a repair clone comes out and is flung to the
// upgrade station. The clone manager owns the clones and their count.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class FirstPersonMover;

class CloneArea : public engine::Behaviour {
 public:
  // States "Open" and "Close".
  engine::Ref<engine::Animator> DoorAnimator;
  // Blocks the doorway; hidden while the door is open.
  engine::Ref<engine::GameObject> DoorCollider;
  // Where clone bodies are made.
  engine::Ref<engine::Transform> PlayerSpawnPoint;
  // The first place of the row.
  engine::Ref<engine::Transform> PlayerEndPoint;
  // Euler angles of a new clone.
  engine::Vector3 CloneRotation = engine::Vector3(0.0f, 180.0f, 0.0f);
  // Offset from one place of the row to the next.
  engine::Vector3 DistanceBetweenClones = engine::Vector3(1.5f, 0.0f, 0.0f);

  // The place of the clone with that index: the end point plus index times the spacing.
  engine::Vector3 GetClonePosition(int cloneIndex) const;
  // A new clone body at the spawn point with the clone rotation.
  FirstPersonMover* SpawnCloneInCloneArea();
  // The door opens, a clone walks to the row's last place, the door closes;
  // the clone may move 3.5 s after the start. The player's camera watches
  // when the player asked for the clone.
  void CreateNewClone(bool initiatedByPlayer);
  // A clone comes out through the ninth place and is flung to the upgrade station.
  void CreateNewRepairClone();

 private:
  engine::Routine RunCloneSequence(bool initiatedByPlayer);
  engine::Routine RunRepairCloneSequence();
  void setDoorOpen(bool open);
};
