#pragma once
// A melee area whose damage is a cut: the blade is the segment between its two
// edge points, and between two physics steps it sweeps a quadrilateral from
// its old to its new place; touched body parts lose the voxels inside it. A
// spear blade stabs instead when it meets a part marked for spear stabs.
// Claws and level blades use it as it is; swords, divided swords and arrows
// build on it.
#include "combat/melee/MeleeImpactArea.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class BladeCutArea : public MeleeImpactArea {
 public:
  engine::Ref<engine::Transform> EdgePoint1;
  engine::Ref<engine::Transform> EdgePoint2;
  bool KnockbackOnImpact = true;
  // The cut starts one step further back along the blade's motion.
  bool GoBackFurther = false;

  void SetDamageActive(bool value) override;
  // Midpoint of the two edge points now.
  engine::Vector3 GetEdgePointCenter() const;
  engine::Vector3 GetImpactDirection(BaseBodyPart* bodyPart) override;
  bool DidHitAreaIntersectWithBlockAreaLastFrame(SwordBlockArea* blockArea) override;
  void OnBodyPartDamageEvaluationStarted() override;

  const engine::Vector3& GetLastEdgePosition1() const { return _lastEdgePosition1; }
  const engine::Vector3& GetLastEdgePosition2() const { return _lastEdgePosition2; }

  // The ray test behind DidHitAreaIntersectWithBlockAreaLastFrame: rays from
  // points along the last blade, in the direction each point moved, against
  // the box; true when one meets it within that motion.
  static bool DidBladeSweepMeetBounds(const engine::Vector3& last1, const engine::Vector3& last2,
                                      const engine::Vector3& new1, const engine::Vector3& new2,
                                      const engine::Bounds& bounds);

 protected:
  void FixedUpdate() override;
  bool wouldAttackDamageBodyPart(BaseBodyPart* bodyPart, Character* attacker) override;
  bool tryDamageBodyPart(BaseBodyPart* bodyPart) override;
  virtual void onJustEnabledDamage() {}

  bool tryCutBodyPart(BaseBodyPart* bodyPart, engine::Vector3 last1, engine::Vector3 last2, const engine::Vector3& new1,
                      const engine::Vector3& new2);
  engine::Vector3 edge1() const;
  engine::Vector3 edge2() const;
  // The blade's step: the pipeline, then the motion is remembered.
  void bladeStep();

  engine::Vector3 _lastEdgePosition1;
  engine::Vector3 _lastEdgePosition2;
  engine::Vector3 _moveDirectionLastFrame;

 private:
  bool _inStep = false;
  engine::Vector3 _edgeNow1;
  engine::Vector3 _edgeNow2;
};
