#pragma once
// One armour model worn over a body part. While worn, blows and fire that
// reach the part break the armour instead; ProtectParent makes it shield the
// part's parent too.
#include <string>

#include "engine/core/Behaviour.h"
#include "voxels/MechBodyPartType.h"

class BaseBodyPart;
class Character;

class ArmorPiece : public engine::Behaviour {
 public:
  MechBodyPartType ShieldingBodyPart = MechBodyPartType::None;
  bool MatchTypeAndScaleToBodyPart = false;
  bool ProtectParent = false;
  bool DestroyOthersOfSameType = true;

  void Initialize(BaseBodyPart* bodyPart, Character* owner) {
    _mechBodyPart = bodyPart;
    _owner = owner;
    _hasBeenDestroyed = false;
  }
  bool HasBeenDestroyed() const { return _hasBeenDestroyed; }
  BaseBodyPart* bodyPart() const { return _mechBodyPart; }
  // Breaks the piece once; later calls do nothing.
  void DestroyArmorPiece() {
    if (_hasBeenDestroyed) return;
    _hasBeenDestroyed = true;
  }

 private:
  BaseBodyPart* _mechBodyPart = nullptr;
  Character* _owner = nullptr;
  bool _hasBeenDestroyed = false;
};
