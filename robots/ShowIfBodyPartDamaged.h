#pragma once
// A decoration inside a robot's model that shows only while the robot is
// damaged in one way: both arms damaged and the watched part still standing
// above a row of voxels. Hidden for good once the robot dies.
#include <vector>
#include "engine/core/Behaviour.h"

#include "engine/core/Ref.h"

class BaseBodyPart;
class FirstPersonMover;
class MechBodyPart;

class ShowIfBodyPartDamaged : public engine::Behaviour {
 public:
  engine::Ref<MechBodyPart> TargetBodyPart;
  int ShowIfMinVoxelYAbove = 0;

  // Shows or hides the decoration by the rule above.
  void RefreshVisibility();

 protected:
  void Start() override;

 private:
  void onOwnerDied();
  void onOwnerDamaged(const std::vector<BaseBodyPart*>& disconnectedBodyParts);

  engine::Ref<FirstPersonMover> _owner;
};
