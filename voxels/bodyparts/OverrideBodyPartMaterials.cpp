/*
 * Walks the body parts in this object's hierarchy and gives them the four materials, leaving out
 * those whose own object holds a different override.
 */
#include "voxels/bodyparts/OverrideBodyPartMaterials.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "voxels/bodyparts/MechBodyPart.h"

void OverrideBodyPartMaterials::SwapMaterials() {
  for (MechBodyPart* part : gameObject()->GetComponentsInChildren<MechBodyPart>(true)) {
    // Looks at the part's own object alone; an override on an object between this one and the part
    // does not exclude it.
    const auto* own = part->gameObject()->GetComponent<OverrideBodyPartMaterials>();
    if (own == nullptr || own == this) part->SetMaterialOverrides(NotTakingDamage, TakingDamage, Speaking, Dead);
  }
}
