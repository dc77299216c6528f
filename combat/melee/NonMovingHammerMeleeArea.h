#pragma once
// A hammer-like hazard placed in a level (a fixed crusher, an energy beam):
// it switches itself on at start, throws pieces up and away from its impact
// centre, flings the robots it kills, shows its own impact effect at most
// every 0.4 s and starts a new attack a set time after each hit. Peers find
// it by its level object's unique index.
#include "arena/FireSpreadDefinition.h"
#include "combat/melee/HammerImpactMeleeArea.h"
#include "engine/math/Vector3.h"

class NonMovingHammerMeleeArea : public HammerImpactMeleeArea {
 public:
  float OwnerImpactVelocity = 0.0f;
  ::FireSpreadDefinition FireSpreadDefinition;
  bool UseFire = false;
  float TorqueMultiplier = 0.0f;
  float WaitBeforeRefreshAttackID = 0.0f;
  bool Silent = false;
  bool UseLaserImpactVFX = false;
  bool UseLaserImpactSounds = false;
  bool IncludeFarAwayImpactSound = false;

  NonMovingHammerMeleeArea() { ImpactMultiplier = 3.0f; }

  // The energy-beam (or laser) explosion at the position, at most every 0.4 s.
  virtual void TryCreateImpactVFX(const engine::Vector3& vfxPosition);
  int GetEnvironmentMeleeAreaID() const override { return _enviornmentMeleeAreaID; }
  engine::Vector3 GetImpactDirection(BaseBodyPart* bodyPart) override;
  const AudioLibrary::Clips* GetPrimaryImpactSounds(BaseBodyPart* bodyPartHit) override;
  const AudioLibrary::Clips* GetSecondaryImpactSounds() override;

 protected:
  void Start() override;
  void FixedUpdate() override;
  bool tryDamageBodyPart(BaseBodyPart* bodyPart) override;
  void onHitAnything() override { TryCreateImpactVFX(_lastImpactPosition); }
  void onPlaySoundForBodyPart(engine::Transform* bodyPartTransform) override;

  // The hazard's step: the hammer's, then the attack refresh.
  void hazardStep();

  float _timeToRefreshAttackID = -1.0f;
  engine::Vector3 _lastImpactPosition;
  int _enviornmentMeleeAreaID = -1;
};
