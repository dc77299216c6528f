/*
 * Cracks body parts around the hammer's impact centre and adds the blow's side effects:
 * knock-back, camera shake, sounds, sparks and armour breaking. hammerStep runs the inherited hit
 * pipeline first and only then stores the centre and its direction of motion, so code called from
 * the pipeline still sees the previous step's values. Two separate timers limit the effects for
 * hits and for contact with the environment.
 */
#include "combat/melee/HammerImpactMeleeArea.h"

#include <optional>
#include <vector>

#include "arena/GlobalFireParticleSystem.h"
#include "arena/PlayerCameraManager.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/NetworkRole.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/records/EnemyType.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "robots/Tags.h"
#include "voxels/bodyparts/BaseBodyPart.h"

namespace {

constexpr float kKnockBackSpeed = 20.0f;
constexpr float kHitEffectInterval = 0.2f;
constexpr float kEnvironmentImpactInterval = 0.3f;

engine::Vector3 NormalisedOrZero(const engine::Vector3& v) {
  const float length = v.magnitude();
  return length <= 1e-5f ? engine::Vector3::zero() : v / length;
}

bool IsEmperor(EnemyType type) { return type == EnemyType::EmperorCombat || type == EnemyType::EmperorNonCombat; }

}  // namespace

// The vertical part is dropped before scaling, so a steep blow pushes as fast as a flat one: (3,
// 5, 4) has a horizontal length of 5 and gives (12, 0, 16). The result goes to SetVelocity and is
// not summed with the current velocity here.
void HammerImpactMeleeArea::AddKnockBackVelocity(Character* character, const engine::Vector3& impactDirection) {
  if (character == nullptr) return;
  const engine::Vector3 horizontal(impactDirection.x, 0.0f, impactDirection.z);
  const float length = horizontal.magnitude();
  character->SetVelocity(length <= 1e-5f ? engine::Vector3::zero() : horizontal / length * kKnockBackSpeed);
}

// Pairs are left with right, or arm with leg on one side. Left arm with right leg does not count,
// nor does a limb with itself.
bool HammerImpactMeleeArea::arePartTypesEligibleForBeingRemovedByHammerCascade(MechBodyPartType a, MechBodyPartType b) {
  using T = MechBodyPartType;
  const auto pair = [a, b](T x, T y) { return (a == x && b == y) || (a == y && b == x); };
  return pair(T::LeftLeg, T::RightLeg) || pair(T::LeftArm, T::RightArm) || pair(T::LeftArm, T::LeftLeg) ||
         pair(T::RightArm, T::RightLeg);
}

engine::Vector3 HammerImpactMeleeArea::impactCenter() const {
  const engine::Transform* t = ImpactCenterPoint.get();
  return t != nullptr ? t->position() : transform()->position();
}

// Falls back to 1, which leaves the force unchanged, when there is no owner, no tie to the upgrade
// or no such upgrade.
float HammerImpactMeleeArea::upgradeFactor() const {
  const FirstPersonMover* owner = Owner();
  if (owner == nullptr || !TiedToHammerUpgrade) return 1.0f;
  const auto* hammer = owner->GetUpgrade<SingleValueFloatUpgrade>(UpgradeType::Hammer);
  return hammer != nullptr ? hammer->Value : 1.0f;
}

// The result tells whether damage was allowed, not whether voxels broke. The force is the unit
// direction times both factors: an upgrade value of 1.5 and a multiplier of 3 give a length of
// 4.5, while a hammer that stood still in the previous step gives zero.
bool HammerImpactMeleeArea::tryDamageBodyPart(BaseBodyPart* bodyPart) {
  const bool allowed = bodyPart->IsAllowedToCalculateDamage(getAttackingMover(), canClientCalculateDamage());
  if (allowed) {
    bodyPart->CrackVolumeAround(impactCenter(), GetImpactDirection(bodyPart) * upgradeFactor() * ImpactMultiplier,
                                _attackID, _damageOrigin.get(), NumOfPieces, _fireSpreadDefinition,
                                GetEnvironmentMeleeAreaID(), GetDamageSourceType(), std::nullopt);
  }
  return allowed;
}

// Makes no geometric test, unlike a blade: permission to calculate damage is enough.
bool HammerImpactMeleeArea::wouldAttackDamageBodyPart(BaseBodyPart* bodyPart, Character* attacker) {
  return bodyPart->IsAllowedToCalculateDamage(dynamic_cast<FirstPersonMover*>(attacker), canClientCalculateDamage());
}

engine::Vector3 HammerImpactMeleeArea::GetImpactDirection(BaseBodyPart*) { return _moveDirectionLastFrame; }

void HammerImpactMeleeArea::FixedUpdate() { hammerStep(); }

void HammerImpactMeleeArea::hammerStep() {
  runHitPipeline();
  const engine::Vector3 now = impactCenter();
  _moveDirectionLastFrame = NormalisedOrZero(now - _lastImpactCenterPoint);
  _lastImpactCenterPoint = now;
}

void HammerImpactMeleeArea::onStruckOpponent(Character* limbOwner) {
  // Measures the motion since the last stored centre instead of using GetImpactDirection, which
  // lags one step behind during the pipeline.
  AddKnockBackVelocity(limbOwner, NormalisedOrZero(impactCenter() - _lastImpactCenterPoint));
  if (const PlayerCameraManager* cameras = PlayerCameraManager::Instance(); cameras != nullptr && !DisableScreenShake)
    cameras->ShakeCamera(0.35f, 0.4f);
}

void HammerImpactMeleeArea::onHitAnything() {
  if (NetworkRole::IsNetworkedGame()) return;
  const float now = engine::Time::time();
  // After an effect at 1.0 s, a hit at 1.1 s is skipped and one at 1.3 s shows again. Skipped hits
  // do not move the timer.
  if (now <= _timeOfLastImpactVFX + kHitEffectInterval) return;
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateHammerHitEffectVFX(impactCenter());
  _timeOfLastImpactVFX = now;
}

// Sounds set on the struck part win over the library; the result is null when neither is there.
const AudioLibrary::Clips* HammerImpactMeleeArea::GetPrimaryImpactSounds(BaseBodyPart* bodyPartHit) {
  if (bodyPartHit != nullptr) {
    if (const AudioLibrary::Clips* overrides = bodyPartHit->GetHammerHitSoundOverrides()) return overrides;
  }
  const AudioLibrary* library = AudioLibrary::Instance();
  return library != nullptr ? &library->HammerImpacts : nullptr;
}

const AudioLibrary::Clips* HammerImpactMeleeArea::GetSecondaryImpactSounds() {
  const AudioLibrary* library = AudioLibrary::Instance();
  return library != nullptr ? &library->HammerImpacts2 : nullptr;
}

void HammerImpactMeleeArea::onTriggerEnter(engine::Collider& other) {
  MeleeImpactArea::onTriggerEnter(other);
  FirstPersonMover* owner = Owner();
  // The base handling above has already run, so these conditions hold back just the environment
  // effects.
  if (!_isDamageActive || !Tags::IsEnvironment(other.tag()) || owner == nullptr || !CreateEnvironmentImpactVFX) return;
  const float now = engine::Time::time();
  if (now > _lastEnvironmentImpactTime + kEnvironmentImpactInterval) {
    owner->OnWeaponCollidedWithEnvironment();
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    const float pitch = owner->WeaponEnvironmentImpactPitch;
    if (!IsEmperor(owner->CharacterType)) {
      if (audio != nullptr && library != nullptr) {
        if (IsMindSpaceWeapon)
          audio->PlayClipAtTransform(library->MindSpaceHammerHitEnvironment, transform(), 0.0f, false, 1.0f, pitch);
        else
          audio->PlayClipAtTransform(&library->HammerHitEnvironment, transform(), 0.0f, false, 1.0f, pitch);
      }
      if (_fireSpreadDefinition != nullptr)
        GlobalFireParticleSystem::CreateGroundImpactVFX(impactCenter());
      else if (AttackManager* attacks = AttackManager::Instance())
        attacks->CreateSwordBlockVFX(impactCenter());
    } else {
      if (audio != nullptr && library != nullptr)
        audio->PlayClipAtTransform(&library->HammerHitEnvironment_Emperor, transform(), 0.0f, false, 1.0f, pitch);
      if (AttackManager* attacks = AttackManager::Instance())
        attacks->CreateEmperorWeaponEnvironmentImpactVFX(impactCenter());
    }
  }
  // Stored for quiet contacts too, so the hammer must stay clear for more than 0.3 s before it
  // sounds again: after a long pause, contacts at 1.0, 1.2 and 1.4 s give one effect, at 1.0.
  _lastEnvironmentImpactTime = now;
}

// Knocks the owner down, then breaks the armour of one more limb. For a struck left arm the
// candidates are the right arm and the left leg, if still armoured, and one is drawn at random.
// The struck part must not be null, as its type is read for the comparison.
void HammerImpactMeleeArea::onArmorDestroyedForCharacter(Character* bodyPartOwner,
                                                         const engine::Vector3& impactDirection,
                                                         BaseBodyPart* bodyPart) {
  if (bodyPartOwner == nullptr) return;
  bodyPartOwner->SendFalling(impactDirection * 2.0f, 1.0f, 1.0f, 0.5f, nullptr);
  std::vector<BaseBodyPart*> cascade;
  for (BaseBodyPart* part : bodyPartOwner->GetAllBaseBodyParts()) {
    if (part != nullptr && part->IsProtectedByArmor() &&
        arePartTypesEligibleForBeingRemovedByHammerCascade(part->PartType, bodyPart->PartType))
      cascade.push_back(part);
  }
  // Must come before the draw, since an empty list has no element to index.
  if (cascade.empty()) return;
  BaseBodyPart* chosen = cascade[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cascade.size())))];
  destroyArmorForBodyPartAndDispatchMultiplayerEvent(chosen, impactDirection, true);
}
