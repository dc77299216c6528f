/*
 * Switches its own object on and off from the owning robot's damage and death callbacks instead of
 * polling each frame, so it can be shown again while inactive.
 */
#include "robots/ShowIfBodyPartDamaged.h"

#include "engine/core/GameObject.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/MechBodyPart.h"

void ShowIfBodyPartDamaged::Start() {
  _owner = GetComponentInParent<FirstPersonMover>(true);
  if (FirstPersonMover* owner = _owner.get()) {
    owner->AddDeathListener(Character::DeathListener::Bind(this, &ShowIfBodyPartDamaged::onOwnerDied));
    owner->AddDamagedListener(Character::DamagedListener::Bind(this, &ShowIfBodyPartDamaged::onOwnerDamaged));
  }
  // Starts hidden; the first damage callback makes the first decision.
  gameObject()->SetActive(false);
}

void ShowIfBodyPartDamaged::RefreshVisibility() {
  const FirstPersonMover* owner = _owner.get();
  const MechBodyPart* target = TargetBodyPart.get();
  // A missing part gives -1, which the test below rejects even when the threshold is negative.
  // With a threshold of 3, a lowest remaining row of 3 hides the decoration and 4 shows it.
  const int lowestRow = target != nullptr ? target->GetMinVoxelY() : -1;
  const bool show = owner != nullptr && owner->IsAttachedAndAlive() && owner->IsDamaged(MechBodyPartType::LeftArm) &&
                    owner->IsDamaged(MechBodyPartType::RightArm) && lowestRow >= 0 && lowestRow > ShowIfMinVoxelYAbove;
  gameObject()->SetActive(show);
}

void ShowIfBodyPartDamaged::onOwnerDied() { gameObject()->SetActive(false); }

void ShowIfBodyPartDamaged::onOwnerDamaged(const std::vector<BaseBodyPart*>& /*disconnectedBodyParts*/) {
  RefreshVisibility();
}
