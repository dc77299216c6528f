#pragma once
// One armour model worn over a body part. While worn, blows and fire that
// reach the part break the armour instead; ProtectParent makes it shield the
// part's parent too. Breaking it throws its detachable sub-models off as
// short-lived physics debris and, by default, breaks every other piece of the
// wearer that covers the same kind of part.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "robots/Character.h"
#include "voxels/MechBodyPartType.h"
#include "voxels/bodyparts/BaseBodyPart.h"

class ArmorPiece : public engine::Behaviour {
 public:
  MechBodyPartType ShieldingBodyPart = MechBodyPartType::None;
  // On placement, take the part's kind, pose and scale.
  bool MatchTypeAndScaleToBodyPart = false;
  bool ProtectParent = false;
  bool DestroyOthersOfSameType = true;
  // The sub-models that fly off when the piece breaks.
  std::vector<engine::Ref<engine::Transform>> PiecesToDetach;

  // Binds the piece to the part it covers and the robot wearing it.
  void Initialize(BaseBodyPart* mechBodyPart, Character* owner);
  // Breaks this piece and, with DestroyOthersOfSameType, every piece of the
  // wearer covering the same kind of part (only those under the same
  // grandparent object when the part asks so).
  void DestroyArmorPieceAndAllOfSameType(const engine::Vector3& impactDirection, bool playSound);
  // Breaks the piece once; later calls do nothing.
  void DestroyArmorPiece(const engine::Vector3& impactDirection);
  // The template's body-part name: its object name before the first "_";
  // none without one. Worked out once and kept.
  const std::optional<std::string>& GetBodyPartNameToApply() const;

  bool HasBeenDestroyed() const { return _hasBeenDestroyed; }
  BaseBodyPart* bodyPart() const { return _mechBodyPart.get(); }
  Character* owner() const { return _owner.get(); }

 protected:
  // However the piece goes, its part stops pointing at it.
  void OnDestroy() override;

 private:
  // Whether `other` hangs under the same grandparent object as this piece.
  bool sharesGrandparentWith(const ArmorPiece& other) const;
  void detachPiece(engine::Transform& piece, const engine::Vector3& impactDirection) const;

  engine::Ref<BaseBodyPart> _mechBodyPart;
  engine::Ref<Character> _owner;
  bool _hasBeenDestroyed = false;
  mutable std::optional<std::string> _bodyPartName;
  mutable bool _hasCachedBodyPartName = false;
  bool _destroySameTypeOnlyIfSharesParent = false;
};
