/*
 * Switches off the hazard's hit-area object on start when DisableDamage is set.
 */
#include "levels/objects/MeleeImpactAreaReference.h"

#include "combat/melee/MeleeImpactArea.h"

void MeleeImpactAreaReference::Start() {
  if (DisableDamage) {
    if (MeleeImpactArea* area = ImpactArea.get()) area->gameObject()->SetActive(false);
  }
}
