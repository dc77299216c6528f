// A humanoid robot's reactions to damage of its body parts.
#include "robots/FirstPersonMover.h"

bool FirstPersonMover::HasLegDamage() const {
  return IsDamaged(MechBodyPartType::RightLeg) || IsDamaged(MechBodyPartType::LeftLeg);
}

bool FirstPersonMover::HasLegDamageInBothLegs() const {
  return IsDamaged(MechBodyPartType::RightLeg) && IsDamaged(MechBodyPartType::LeftLeg);
}

bool FirstPersonMover::HasLimbDamage() const {
  for (const MechBodyPartType part : {MechBodyPartType::LeftArm, MechBodyPartType::RightArm, MechBodyPartType::LeftLeg,
                                      MechBodyPartType::RightLeg, MechBodyPartType::Shield})
    if (IsDamaged(part)) return true;
  return false;
}
