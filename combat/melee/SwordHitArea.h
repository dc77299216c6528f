#pragma once
// The blade of a sword or spear held by a robot: a blade cut area that draws
// the sword trail from its first struck robot to the end of the swing and
// hands sword-on-sword contact to its wielder.
#include "combat/melee/BladeCutArea.h"

class BlockSwordEvent;

class SwordHitArea : public BladeCutArea {
 public:
  // Seconds between trail points.
  static constexpr float kTrailPointInterval = 0.01f;

  void SetDamageActive(bool value) override;
  // A blocking sword met this one: the wielder resolves its side of the clash.
  void OnCollidedWithSword(FirstPersonMover* opponent, BlockSwordEvent* blockSwordEvent, bool localIsPlayer1);
  bool IsAddingToLineRenderer() const { return _addToLineRenderer; }

 protected:
  void FixedUpdate() override;
  void onStruckOpponent(Character* limbOwner) override;
  // The sword's step: the blade's, then the trail.
  void swordStep();

  bool _addToLineRenderer = false;
  float _timeSinceAddedSwordPoints = 0.0f;
};
