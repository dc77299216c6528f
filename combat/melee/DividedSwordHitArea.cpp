/*
 * Cuts with several blades, each sweeping from its own stored positions to its current ones, on
 * top of the ordinary sword step.
 */
#include "combat/melee/DividedSwordHitArea.h"

#include "voxels/bodyparts/BaseBodyPart.h"

void DividedSwordHitArea::Awake() {
  SwordHitArea::Awake();
  // With no blades listed, the area keeps the edge points it was given.
  if (!Blades.empty()) {
    EdgePoint1 = Blades.front().EdgePoint1;
    EdgePoint2 = Blades.front().EdgePoint2;
  }
}

void DividedSwordHitArea::FixedUpdate() {
  swordStep();
  // Captured after the step; done earlier, old and new positions would match and the sweeps would
  // have no length.
  for (BladeEdgePoints& blade : Blades) blade.CaptureLastPositions();
}

bool DividedSwordHitArea::wouldAttackDamageBodyPart(BaseBodyPart* bodyPart, Character*) {
  for (const BladeEdgePoints& blade : Blades) {
    if (bodyPart->WouldCutVolume(blade.GetLastPosition1(), blade.GetLastPosition2(), blade.GetPosition1(),
                                 blade.GetPosition2()))
      return true;
  }
  return false;
}

bool DividedSwordHitArea::tryDamageBodyPart(BaseBodyPart* bodyPart) {
  bool damaged = false;
  for (const BladeEdgePoints& blade : Blades) {
    if (tryCutBodyPart(bodyPart, blade.GetLastPosition1(), blade.GetLastPosition2(), blade.GetPosition1(),
                       blade.GetPosition2()))
      damaged = true;
  }
  return damaged;
}
