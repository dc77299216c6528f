// A body part's state materials: normal, taking damage, speaking and dead.
#include "engine/render/Material.h"
#include "robots/Character.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/ReplaceVoxelColorOnDeath.h"

// A null argument leaves the stored material alone, so a caller can replace a single one by
// passing null for the rest.
void MechBodyPart::SetMaterialOverrides(const std::shared_ptr<engine::Material>& materialWhenNotTakingDamage,
                                        const std::shared_ptr<engine::Material>& materialWhenTakingDamage,
                                        const std::shared_ptr<engine::Material>& materialWhenSpeaking,
                                        const std::shared_ptr<engine::Material>& materialWhenDead) {
  if (materialWhenNotTakingDamage) _materialWhenNotTakingDamage = materialWhenNotTakingDamage;
  if (materialWhenTakingDamage) _materialWhenTakingDamage = materialWhenTakingDamage;
  if (materialWhenSpeaking) _materialWhenSpeaking = materialWhenSpeaking;
  if (materialWhenDead) _materialWhenDead = materialWhenDead;
}

void MechBodyPart::refreshMaterial(const Character* owner) {
  // Nothing is switched until both the normal and the damage material are set.
  if (!_materialWhenTakingDamage || !_materialWhenNotTakingDamage || _volume == nullptr) return;
  std::shared_ptr<engine::Material> wanted;
  // The order of the tests is the priority: voxels waiting to be destroyed win even over a running
  // eye fade, and the fade keeps the current material by returning early. With a dead material
  // set, a missing, detached or dead owner ends in that material; without one the part falls back
  // to the normal look.
  if (NumVoxelsWaitingToBeDestroyed() > 0)
    wanted = _materialWhenTakingDamage;
  else if (isPlayingDeathEyeFadeAnimation())
    return;
  else if (owner != nullptr && owner->IsSpeaking() && _materialWhenSpeaking)
    wanted = _materialWhenSpeaking;
  else if (!_materialWhenDead || (owner != nullptr && !owner->IsDetached() && owner->IsAlive()))
    wanted = _materialWhenNotTakingDamage;
  else
    wanted = _materialWhenDead;
  // Comparing the pointers spares the volume a refresh when the choice has not changed.
  if (_volume->Material == wanted) return;
  _volume->Material = wanted;
  _volume->RefreshMaterial();
}

bool MechBodyPart::isPlayingDeathEyeFadeAnimation() const {
  const auto* eyes = gameObject()->GetComponent<ReplaceVoxelColorOnDeath>();
  return eyes != nullptr && eyes->IsPlayingDeathAnimation();
}
