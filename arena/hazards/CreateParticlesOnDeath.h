#pragma once
// On a body part of a robot (the emperor's head): when the robot dies, the
// part bursts with sparks and an explosion with its sounds, once; parts cut
// off the dead robot afterwards spark too.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class BaseBodyPart;
class Character;
class MechBodyPart;

class CreateParticlesOnDeath : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> ParticleLocation;

  // The delays after the death and after a cut (game time).
  static constexpr float kSparksSoundDelay = 0.33f;
  static constexpr float kWaitAfterDamage = 0.2f;

  bool HasExploded() const { return _hasExploded; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onOwnerDied();
  void onOwnerDamaged(const std::vector<BaseBodyPart*>& cutOff);
  engine::Routine sparkCutPartsOfDeadOwner(std::vector<engine::Ref<MechBodyPart>> parts);
  void addSparks(MechBodyPart* part) const;
  engine::Vector3 particlePosition() const;

  bool _hasExploded = false;
  engine::Ref<MechBodyPart> _bodyPart;
  engine::Ref<Character> _owner;
};
