#pragma once
// The owner of the robots' armour. What is here so far: the body parts the
// designer-set armour templates shield, which the player's saved armour list
// is built from; putting armour on robots comes with the armour code.

#include <vector>

#include "core/Singleton.h"
#include "voxels/MechBodyPartType.h"

class ArmorManager : public Singleton<ArmorManager> {
 public:
  // The shielded body part of each armour template, in order.
  std::vector<MechBodyPartType> ArmorTemplateBodyParts;
};
