#pragma once
// A sword area made of several blades that cut independently: a part is cut
// by every blade that passes through it in a step. The first blade also gives
// the area its own edge points (for block areas and trails).
#include <vector>

#include "combat/melee/BladeEdgePoints.h"
#include "combat/melee/SwordHitArea.h"

class DividedSwordHitArea : public SwordHitArea {
 public:
  std::vector<BladeEdgePoints> Blades;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  bool wouldAttackDamageBodyPart(BaseBodyPart* bodyPart, Character* attacker) override;
  bool tryDamageBodyPart(BaseBodyPart* bodyPart) override;
};
