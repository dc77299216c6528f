#pragma once
// The analysis bots: humanoid robots that rise from a jump or a knock-down
// under ordinary gravity and come down under their own (lighter) gravity,
// and that are aimed at and look out from the chest.

#include "robots/FirstPersonMover.h"

class AnalysisBotCharacter : public FirstPersonMover {
 public:
  void SendFalling(const engine::Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                   float verticalForceAddition, Character* characterWhoKickedUs) override;
  engine::Vector3 GetPositionToRaycastFromEyes() const override;
  engine::Vector3 GetPositionForAIToAimAt(bool isRangedAttack) const override;
  engine::Vector3 GetPositionForAIToAimAt(bool isRangedAttack, const engine::Vector3& closestToPostion) const override;
  void TriggerJump(const engine::Vector3& jumpVelocity) override;
  bool HasModifiedGravity() const { return _hasModifiedGravity; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  // The chest override, else the torso; none without a model.
  const engine::Transform* chest() const;

  float _defaultGravityMultiplier = 1.0f;
  bool _hasModifiedGravity = false;
};
