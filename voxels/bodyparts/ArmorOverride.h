#pragma once
// Put on a robot model that brings armour of its own: its templates are
// fitted before the default ones of the armour manager.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "voxels/bodyparts/ArmorPiece.h"

class ArmorOverride : public engine::Behaviour {
 public:
  std::vector<engine::Ref<ArmorPiece>> ArmorPieces;
};
