#pragma once
// The upgade room's clone area: where new clones are built and where the
// waiting clones stand in a row.
//
// What is here so far: the spawn point, the first standing place, the
// spacing of the row and the clones' facing; a new clone is built at once and
// stands in its place (the door and the walk to the place come with the
// arena code).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class FirstPersonMover;

class CloneArea : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> CloneSpawnPoint;
  engine::Ref<engine::Transform> CloneEndPoint;
  engine::Vector3 CloneSpacing = engine::Vector3(1.5f, 0.0f, 0.0f);
  // Euler angles of a waiting clone.
  engine::Vector3 CloneRotation = engine::Vector3(0.0f, 180.0f, 0.0f);

  // The place of the clone with that index: the end point plus index times the spacing.
  engine::Vector3 GetClonePosition(int cloneIndex) const;
  // Spawns a clone body at the spawn point with the clone rotation.
  FirstPersonMover* SpawnCloneInCloneArea();
  // A new clone: built, then placed at the end of the row.
  void CreateNewClone(bool initiatedByPlayer);
  void CreateNewRepairClone();
};
