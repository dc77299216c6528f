// Which armour templates a voxel body part accepts.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "voxels/bodyparts/ArmorPiece.h"
#include "voxels/bodyparts/MechBodyPart.h"

// Derives a part name from a template name by taking the text before the first underscore
// ("Arm_Plate" gives "Arm", a name without one gives none), and tests whether an armour piece may
// go on this part.
std::optional<std::string> MechBodyPart::GetBodyPartNameToApply(const std::string& templateObjectName) {
  const std::size_t underscore = templateObjectName.find('_');
  if (underscore == std::string::npos) return std::nullopt;
  return templateObjectName.substr(0, underscore);
}

bool MechBodyPart::CanApplyArmorPiece(const ArmorPiece* armorPieceTemplate) const {
  if (armorPieceTemplate == nullptr || IsProtectedByArmor() || PartType != armorPieceTemplate->ShieldingBodyPart)
    return false;
  const std::optional<std::string>& name = armorPieceTemplate->GetBodyPartNameToApply();
  const engine::Transform* parent = transform()->parent();
  // The name is matched against the parent object, not this one, so a part with no parent takes no
  // armour.
  if (!name || parent == nullptr || parent->gameObject()->name() != *name) return false;
  return !HasLostAllConnectionPointsToParent();
}
