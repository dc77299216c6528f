/*
 * Any kind of damage is turned into one outcome here: the cut, crack, stab and fire entry points
 * reduce their input to a direction and pass it to tryExplodeBodyPart. That method unlinks the
 * piece from its parent, starts the blink, detaches the piece with its subtree and then reports
 * the hit. UpdateMe runs the two timers: one drops the piece after its owner's death, the other
 * destroys it once it is loose. The flag _isDisconnectedFromBody ties these paths together, since
 * a set flag refuses further damage and a second detach.
 */
#include "voxels/bodyparts/MindSpaceBodyPart.h"

#include "combat/melee/AttackManager.h"
#include "core/GameVersionManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/util/PS4BodyCubeMaterialFix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

namespace {
// Scales a vector to length 1, so (0, 3, 4) with length 5 becomes (0, 0.6, 0.8). A length of
// 0.00001 or less gives zero instead of a division by almost nothing; a piece launched with a zero
// direction still gets the fixed upward speed.
Vector3 normalisedOrZero(const Vector3& v) {
  const float m = v.magnitude();
  return m <= 0.00001f ? Vector3::zero() : v / m;
}
}  // namespace

void MindSpaceBodyPart::Awake() {
  BaseBodyPart::Awake();
  _collider = gameObject()->GetComponent<engine::Collider>();
  _renderer = gameObject()->GetComponent<engine::Renderer>();
  // The console build draws the deformation of these pieces more strongly: tone it down there.
  if constexpr (GameVersionManager::IsPS4Build() && !GameVersionManager::IsEngineEditor()) {
    if (_renderer != nullptr) PS4BodyCubeMaterialFix::ScaleDeformation(*_renderer, 0.05f);
  }
  // The first shared material is kept before any blink can replace it; blink puts it back after
  // each flash. Without a renderer or material it stays null and the restore is skipped.
  if (_renderer != nullptr && !_renderer->sharedMaterials().empty())
    _originalMaterial = _renderer->sharedMaterials()[0];
  // Children register themselves with the parent, so ParentBodyPart must be set before Awake runs.
  // The list built this way is what detaching and the armor queries walk.
  if (ParentBodyPart != nullptr) ParentBodyPart->AddChildBodyPart(this);
  _timeToDetachFromOwner = -1.0f;
}

// The push direction is the sum of how far both ends of the blade's edge moved. Ends that moved by
// (2, 0, 0) and (4, 0, 0) add up to (6, 0, 0), normalised to (1, 0, 0); opposite movements of
// equal length cancel to zero. The knockback argument is unnamed and unused: the owner is told
// true.
bool MindSpaceBodyPart::TryCutVolume(const Vector3& lastEdgePosition1, const Vector3& lastEdgePosition2,
                                     const Vector3& newEdgePosition1, const Vector3& newEdgePosition2, int attackID,
                                     bool, Character* damageOrigin, DamageSourceType damageSourceType,
                                     const FireSpreadDefinition*, bool) {
  const Vector3 direction =
      normalisedOrZero((newEdgePosition1 - lastEdgePosition1) + (newEdgePosition2 - lastEdgePosition2));
  return tryExplodeBodyPart(attackID, direction, damageSourceType, damageOrigin, true);
}

// The impact direction is passed on without being normalised, so its length scales the launch
// speed.
void MindSpaceBodyPart::CrackVolumeAround(const Vector3&, const Vector3& impactDirection, int attackID,
                                          Character* damageOrigin, int, const FireSpreadDefinition*, int,
                                          DamageSourceType damageSourceType, std::optional<Cubrix::CubrixPoint>) {
  tryExplodeBodyPart(attackID, impactDirection, damageSourceType, damageOrigin, true);
}

bool MindSpaceBodyPart::TryStabVolume(const Vector3& lastWorldPosition, const Vector3& newWorldPosition, int attackID,
                                      int, Character* damageOrigin, FireType, bool, DamageSourceType damageSourceType) {
  return tryExplodeBodyPart(attackID, normalisedOrZero(newWorldPosition - lastWorldPosition), damageSourceType,
                            damageOrigin, true);
}

// Fire pushes the piece away from the burning point. It has no attacker and no attack of its own,
// so the id is -1, the origin is null and no knockback is asked for.
void MindSpaceBodyPart::TrySetOnFire(const Vector3& worldPosition, const FireSpreadDefinition*,
                                     DamageSourceType damageSourceType) {
  tryExplodeBodyPart(-1, normalisedOrZero(transform()->position() - worldPosition), damageSourceType, nullptr, false);
}

std::optional<Vector3> MindSpaceBodyPart::GetWorldPositionOfMinLocalY() const {
  if (_collider == nullptr) return std::nullopt;
  // The bounds are aligned to the world axes, so for a rotated piece this corner can lie outside
  // the piece's own shape.
  return _collider->bounds().min();
}

std::optional<Vector3> MindSpaceBodyPart::GetLocalPositionOfMinLocalY() const {
  const std::optional<Vector3> world = GetWorldPositionOfMinLocalY();
  if (!world) return std::nullopt;
  return transform()->InverseTransformPoint(*world);
}

const std::vector<AudioClipDefinition>* MindSpaceBodyPart::GetSwordHitSoundOverrides() const {
  const AudioLibrary* library = AudioLibrary::Instance();
  return library != nullptr ? &library->MindSpaceSwordImpact : nullptr;
}

const std::vector<AudioClipDefinition>* MindSpaceBodyPart::GetHammerHitSoundOverrides() const {
  const AudioLibrary* library = AudioLibrary::Instance();
  return library != nullptr ? &library->MindSpaceHammerImpact : nullptr;
}

bool MindSpaceBodyPart::hasChildProtectingParentWithArmor() const {
  for (const MindSpaceBodyPart* child : _childBodyParts)
    if (child->IsArmorProtectingParent()) return true;
  return false;
}

// Uses the same test as hasChildProtectingParentWithArmor, so the result is empty exactly when
// that method returns false.
std::vector<BaseBodyPart*> MindSpaceBodyPart::getChildBodyPartsThatCouldTakeHitToArmor() const {
  std::vector<BaseBodyPart*> result;
  for (MindSpaceBodyPart* child : _childBodyParts)
    if (child->IsArmorProtectingParent()) result.push_back(child);
  return result;
}

// Returns false, with nothing changed, when the piece may not be damaged, is already loose, or the
// damage check refuses this attacker. An origin that is null or not a FirstPersonMover reaches
// that check as null. On success the damage event goes out even without a living owner; the
// owner's own callback needs one that is alive.
bool MindSpaceBodyPart::tryExplodeBodyPart(int attackID, const Vector3& impactDirection,
                                           DamageSourceType damageSourceType, Character* damageOrigin,
                                           bool knockbackOnImpact) {
  if (!CanBeDamaged || _isDisconnectedFromBody) return false;
  if (!IsAllowedToCalculateDamage(dynamic_cast<FirstPersonMover*>(damageOrigin), false)) return false;
  _lastDamagedByAttackID = attackID;
  _numTimesCut = 1;
  // Must come before the detach, which clears ParentBodyPart; afterwards the parent could no
  // longer be found and would keep this piece in its list.
  if (ParentBodyPart != nullptr) std::erase(ParentBodyPart->_childBodyParts, this);
  StartRoutine(blink());
  std::vector<BaseBodyPart*> disconnected;
  // Fills the list with this piece first and then its descendants depth first, so the owner learns
  // of the whole lost subtree in one call.
  DetachSelfAndChildrenFromParent(impactDirection, &disconnected);
  dispatchBodyPartDamaged(attackID, impactDirection, damageOrigin, damageSourceType);
  Character* owner = GetOwner();
  if (owner != nullptr && owner->IsAlive())
    owner->OnBodyPartsDamaged(this, disconnected, impactDirection, attackID, knockbackOnImpact, damageOrigin,
                              damageSourceType);
  return true;
}

// Four flashes of 0.07 s on and 0.07 s off take about 0.56 s, which fits within the default
// minimum wait of 1 s before a loose piece is destroyed. A longer blink or a shorter wait would
// let the piece vanish in mid-flash.
engine::Routine MindSpaceBodyPart::blink() {
  for (int i = 0; i < 4; ++i) {
    if (_renderer != nullptr && TakingDamageMaterial) _renderer->SetSharedMaterial(TakingDamageMaterial);
    co_await engine::Wait::Seconds(0.07f);
    if (_renderer != nullptr && _originalMaterial) _renderer->SetSharedMaterial(_originalMaterial);
    co_await engine::Wait::Seconds(0.07f);
  }
}

// Turns this piece and everything below it into loose physics bodies. It does not remove the piece
// from its parent's list; tryExplodeBodyPart does that itself beforehand. The list argument may be
// null when nobody needs to know which pieces came off.
void MindSpaceBodyPart::DetachSelfAndChildrenFromParent(const Vector3& impactDirection,
                                                        std::vector<BaseBodyPart*>* disconnectedBodyParts) {
  if (_isDisconnectedFromBody) return;
  // Set before the recursion, so that a repeated call returns at once and cannot restart the
  // destroy timer or launch the piece again.
  _isDisconnectedFromBody = true;
  _timeToDestroy = engine::Time::time() + WaitBeforeDestroy.GetRandomValue();
  ParentBodyPart = nullptr;
  transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
  auto* body = gameObject()->GetComponent<engine::Rigidbody>();
  if (body == nullptr) body = gameObject()->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(false);
  // Each piece draws its own factor, so a subtree scatters. With direction (1, 0, 0) the sideways
  // speed lies between 5 and 15, and the upward speed is 5.
  body->SetVelocity(impactDirection * engine::Random::Range(5.0f, 15.0f) + Vector3(0.0f, 5.0f, 0.0f));
  if (_collider != nullptr) _collider->SetIsTrigger(false);
  if (disconnectedBodyParts != nullptr) disconnectedBodyParts->push_back(this);
  // The loop runs over a copy, so a change to the member list during the recursion cannot
  // invalidate it.
  const std::vector<MindSpaceBodyPart*> children = _childBodyParts;
  for (MindSpaceBodyPart* child : children)
    child->DetachSelfAndChildrenFromParent(impactDirection, disconnectedBodyParts);
  _childBodyParts.clear();
  if (IsProtectedByArmor()) DestroyArmor(impactDirection, true, true);
}

void MindSpaceBodyPart::MakeBodyPartSolidOnDeath() {
  if (_collider != nullptr) _collider->SetIsTrigger(false);
}

// Only sets the moment; UpdateMe does the detaching. A death at time 10 with the default wait of 1
// drops the piece on the first tick at or after 11, and it is destroyed some 1 to 2 s later.
void MindSpaceBodyPart::onOwnerDied() { _timeToDetachFromOwner = engine::Time::time() + DeathDetachWaitTime; }

void MindSpaceBodyPart::UpdateMe() {
  // Tried again each tick until an owner is found; the flag then keeps the listener from being
  // added twice.
  if (!_hasAddedDeathListener) {
    if (Character* owner = GetOwner()) {
      owner->AddDeathListener(engine::Delegate<void()>::Bind(this, &MindSpaceBodyPart::onOwnerDied));
      _hasAddedDeathListener = true;
    }
  }
  const float now = engine::Time::time();
  if (_isDisconnectedFromBody) {
    if (now >= _timeToDestroy) {
      const engine::Renderer* renderer = gameObject()->GetComponent<engine::Renderer>();
      const std::shared_ptr<engine::Material> material =
          renderer != nullptr && !renderer->sharedMaterials().empty() ? renderer->sharedMaterials()[0] : nullptr;
      if (AttackManager* attacks = AttackManager::Instance())
        attacks->CreateMindSpaceCubeVFX(transform()->position(), material);
      engine::Destroy(gameObject());
    }
    // A loose piece stops here, so a death timer that is still pending cannot detach it again.
    return;
  }
  // A negative time means that no detach is scheduled.
  if (_timeToDetachFromOwner >= 0.0f && now >= _timeToDetachFromOwner) {
    const float a = engine::Random::Range(-0.2f, 0.2f);
    const float b = engine::Random::Range(-0.2f, 0.2f);
    // A mostly upward push: 0.2 times a factor of 5 to 15, plus the fixed 5, gives an upward speed
    // of 6 to 8, with at most 3 along each horizontal axis. The null list means that these losses
    // are not reported as damage.
    DetachSelfAndChildrenFromParent(Vector3(a, 0.2f, b), nullptr);
  }
}
