/*
 * Extends the hammer's hit handling with a timed re-arm. A successful hit in tryDamageBodyPart
 * stores the hit position, which onHitAnything passes to the impact effect, and sets a deadline.
 * The physics step runs the hammer's own step first and then, once the deadline has passed, turns
 * damage on again.
 */
#include "combat/melee/NonMovingHammerMeleeArea.h"

#include "combat/melee/AttackManager.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "levels/objects/LevelMechanics.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/Character.h"
#include "voxels/bodyparts/BaseBodyPart.h"

namespace {
constexpr float kHazardEffectInterval = 0.4f;
const AudioLibrary::Clips kNoClips;
}  // namespace

void NonMovingHammerMeleeArea::Start() {
  HammerImpactMeleeArea::Start();
  if (UseFire) _fireSpreadDefinition = &FireSpreadDefinition;
  // -1 stays in place when no parent carries the reference or the reference has no placed level
  // object beside it.
  _enviornmentMeleeAreaID = -1;
  if (const MeleeImpactAreaReference* reference = gameObject()->GetComponentInParent<MeleeImpactAreaReference>(true)) {
    if (const ObjectPlacedInLevel* placed = reference->GetComponent<ObjectPlacedInLevel>())
      _enviornmentMeleeAreaID = placed->UniqueIndex;
  }
}

void NonMovingHammerMeleeArea::TryCreateImpactVFX(const engine::Vector3& vfxPosition) {
  const float now = engine::Time::time();
  if (now <= _timeOfLastImpactVFX + kHazardEffectInterval) return;
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateEnergyBeamExplosionVFX(vfxPosition, UseLaserImpactVFX);
  _timeOfLastImpactVFX = now;
}

bool NonMovingHammerMeleeArea::tryDamageBodyPart(BaseBodyPart* bodyPart) {
  Character* robot = bodyPart->GetOwner();
  if (robot != nullptr) {
    // Read before the base call, because that call can kill the robot; the fling then belongs to
    // the hit that turns alive into dead, not to later hits on the body.
    const bool wasAlive = robot->IsAlive();
    if (!HammerImpactMeleeArea::tryDamageBodyPart(bodyPart)) return false;
    if (wasAlive && !robot->IsAlive()) {
      if (engine::Rigidbody* body = robot->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(GetImpactDirection(bodyPart) * OwnerImpactVelocity);
        body->AddTorque(robot->transform()->right() * TorqueMultiplier);
      }
    }
  } else if (!HammerImpactMeleeArea::tryDamageBodyPart(bodyPart)) {
    return false;
  }
  _lastImpactPosition = bodyPart->transform()->position();
  // A further hit moves the deadline: with a wait of 2 s, hits at 10 s and 11 s give 13 s, not 12
  // s.
  _timeToRefreshAttackID = engine::Time::time() + WaitBeforeRefreshAttackID;
  return true;
}

void NonMovingHammerMeleeArea::FixedUpdate() { hazardStep(); }

void NonMovingHammerMeleeArea::hazardStep() {
  hammerStep();
  // A deadline of 0 or below means that no refresh is pending.
  if (_timeToRefreshAttackID > 0.0f && engine::Time::time() > _timeToRefreshAttackID) {
    SetDamageActive(true);
    _timeToRefreshAttackID = -1.0f;
  }
}

// Drops the height difference, scales the horizontal offset to length 1 and sets y to 1: an offset
// of (3, 2, 4) gives (0.6, 1, 0.8), about 1.41 long. A part straight above or below the centre
// gets plain up, which avoids dividing by almost zero.
engine::Vector3 NonMovingHammerMeleeArea::GetImpactDirection(BaseBodyPart* bodyPart) {
  if (bodyPart == nullptr) return engine::Vector3::zero();
  engine::Vector3 d = bodyPart->transform()->position() - impactCenter();
  d.y = 0.0f;
  const float length = d.magnitude();
  if (length <= 1e-5f) return {0.0f, 1.0f, 0.0f};
  return {d.x / length, 1.0f, d.z / length};
}

// Silent yields an empty list, while null means there is no audio library.
const AudioLibrary::Clips* NonMovingHammerMeleeArea::GetPrimaryImpactSounds(BaseBodyPart*) {
  if (Silent) return &kNoClips;
  const AudioLibrary* library = AudioLibrary::Instance();
  if (library == nullptr) return nullptr;
  return UseLaserImpactSounds ? &library->LaserImpacts : &library->HammerImpacts;
}

const AudioLibrary::Clips* NonMovingHammerMeleeArea::GetSecondaryImpactSounds() {
  if (Silent) return &kNoClips;
  const AudioLibrary* library = AudioLibrary::Instance();
  if (library == nullptr) return nullptr;
  return UseLaserImpactSounds ? &library->LaserImpacts2 : &library->HammerImpacts2;
}

void NonMovingHammerMeleeArea::onPlaySoundForBodyPart(engine::Transform* bodyPartTransform) {
  if (!IncludeFarAwayImpactSound) return;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtTransform(&library->HammerImpacts2, bodyPartTransform, 0.0f, false, 2.0f);
}
