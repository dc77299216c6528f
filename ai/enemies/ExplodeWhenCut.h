#pragma once
// A weak point on a robot's body part (a power crystal and the like): the
// first hit on the part, its falling off or its robot's death make it explode.
// The robot dies (alone, or once every part of its set has exploded), an
// effect and a sound play, chosen parts vanish with their joints burning,
// chosen joints are set burning so their parts fall off, and chosen parts are
// blasted apart over the next frames.

#include <vector>

#include "arena/FireSpreadDefinition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/MechBodyPart.h"

class Character;

class ExplodeWhenCut : public engine::Behaviour {
 public:
  engine::Template ExplosionVFXTemplate;
  engine::Ref<engine::Transform> ExplosionSpawnPoint;
  engine::Ref<Character> OwnerCharacter;
  float ExplosionRadius = 0.0f;
  float KillingExplosionRadius = -1.0f;
  std::vector<engine::Ref<MechBodyPart>> BodyPartsToExplode;
  std::vector<engine::Ref<MechBodyPart>> BodyPartsToHide;
  bool SetFireToHiddenConnectionPoints = false;
  FireSpreadDefinition HiddenFireDefinition;
  bool DetachOnlyWhenKilled = false;
  std::vector<engine::Ref<MechBodyPart>> BodyPartsToDetach;
  FireSpreadDefinition DetachedFireDefinition;
  std::vector<engine::Ref<ExplodeWhenCut>> OthersRequiredToKill;

  void Explode(int attackID, const engine::Vector3& impactDirection, Character* damageOrigin,
               DamageSourceType damageSourceType);
  bool IsExploded() const { return _hasExploded; }
  bool HasExploded() const { return _hasExploded; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onDamaged(int attackID, engine::Vector3 impactDirection, Character* damageOrigin,
                 DamageSourceType damageSourceType);
  void onDisconnected();
  void onOwnerDied();
  void unsubscribe();
  void hidePart(MechBodyPart& part, DamageSourceType damageSourceType);
  static engine::Routine blast(std::vector<engine::Ref<MechBodyPart>> parts, float radius,
                               engine::Vector3 effectPosition, int attackID, engine::Vector3 impactDirection,
                               engine::Ref<Character> damageOrigin, DamageSourceType damageSourceType);

  bool _hasExploded = false;
  engine::Ref<MechBodyPart> _bodyPart;
  bool _listensToOwnerDeath = false;
};
