/*
 * Burns body parts that touch lava or enter a fire trigger. Both kinds of fire share
 * BodyPartsInsideFire: an entering collider is resolved to its body part, which is remembered, lit
 * at once and lit again by timed passes from Update until it leaves or is gone. LavaFloor adds
 * rules about owners, sounds and safe areas; SetFireOnTrigger also lights arrows. The safe areas
 * keep a shared list of themselves, which the lava checks before burning a living player-team
 * robot.
 */
#include "arena/hazards/LavaFloor.h"

#include <algorithm>

#include "arena/FireManager.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "core/CacheManager.h"
#include "core/audio/FireSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "robots/KickTriggerProbe.h"
#include "voxels/Chunk.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"

using engine::Vector3;

// ---- the parts inside -------------------------------------------------------------------------

MechBodyPart* BodyPartsInsideFire::FindBodyPart(engine::Collider& collider) {
  const Cubrix::Chunk* chunk = CacheManager::GetChunk(collider.transform());
  if (chunk == nullptr) return nullptr;
  engine::Transform* up = chunk->transform()->parent();
  // With the parent step before it, this climbs three levels from the chunk to the object that
  // holds the volume; a shorter chain ends in null and counts as no body part.
  for (int level = 1; level < 3 && up != nullptr; ++level) up = up->parent();
  const Cubrix::Volume* volume = up != nullptr ? CacheManager::GetVolume(up) : nullptr;
  return volume != nullptr ? CacheManager::GetMechBodyPart(volume->transform()) : nullptr;
}

bool BodyPartsInsideFire::Add(MechBodyPart* part, engine::Collider& collider) {
  // A part with several colliders is kept once, under the collider that came first; false tells
  // the caller not to light it again.
  if (part == nullptr || Contains(part)) return false;
  _parts.emplace_back(part);
  _mechColliderDic[part] = &collider;
  return true;
}

void BodyPartsInsideFire::Remove(engine::Collider& collider) {
  MechBodyPart* part = FindBodyPart(collider);
  if (part == nullptr || !Contains(part)) return;
  std::erase_if(_parts, [part](const engine::Ref<MechBodyPart>& p) { return p.get() == part; });
  _mechColliderDic.erase(part);
}

bool BodyPartsInsideFire::Contains(const MechBodyPart* part) const {
  return std::any_of(_parts.begin(), _parts.end(), [part](const auto& p) { return p.get() == part; });
}

void BodyPartsInsideFire::Clear() {
  _parts.clear();
  _mechColliderDic.clear();
}

bool BodyPartsInsideFire::CollisionPointOf(const MechBodyPart* part, Vector3& point) const {
  const auto found = _mechColliderDic.find(part);
  if (found == _mechColliderDic.end() || !found->second) return false;
  // The bounds are read at each call, so the point follows the part: the middle of the underside,
  // for example height 1.5 for a centre at 2 and a half height of 0.5.
  const engine::Bounds bounds = found->second->bounds();
  point = bounds.center() - Vector3(0.0f, bounds.extents().y, 0.0f);
  return true;
}

void BodyPartsInsideFire::StartPasses(float now) {
  // A newcomer does not push back a pass that is already planned.
  if (_collidersInsideLavaUpdateIsActiveFlag) return;
  _collidersInsideLavaUpdateIsActiveFlag = true;
  _timeOfNextPass = now + LavaCheckInterval;
}

template <class F>
void BodyPartsInsideFire::Tick(float now, F&& light) {
  if (!_collidersInsideLavaUpdateIsActiveFlag || now < _timeOfNextPass) return;
  // Counted from now, not from the time that was due, so a long frame leads to one pass and not a
  // burst.
  _timeOfNextPass = now + LavaCheckInterval;
  Pass(light);
}

template <class F>
void BodyPartsInsideFire::Pass(F&& light) {
  // Runs from the back so that erasing an entry moves only those already visited; with three parts
  // the order is 2, 1, 0.
  for (std::size_t i = _parts.size(); i-- > 0;) {
    MechBodyPart* part = _parts[i].get();
    const Cubrix::Volume* volume = part != nullptr ? part->GetComponent<Cubrix::Volume>() : nullptr;
    const engine::BoxCollider* hitbox = volume != nullptr ? volume->Hitbox.get() : nullptr;
    // A part whose hit box object is switched off counts as gone; one without a hit box is judged
    // by itself alone.
    const bool there = part != nullptr && part->isActiveAndEnabled() &&
                       (hitbox == nullptr || hitbox->gameObject()->activeInHierarchy());
    if (there) {
      light(part);
      continue;
    }
    _mechColliderDic.erase(part);
    _parts.erase(_parts.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // With no part inside the passes stop, and the next StartPasses sets them going again.
  if (_parts.empty()) _collidersInsideLavaUpdateIsActiveFlag = false;
}

namespace {

// A mind-space body part still on its body, on the collider, or none.
MindSpaceBodyPart* connectedMindSpacePart(engine::Collider& collider) {
  MindSpaceBodyPart* mind = collider.GetComponent<MindSpaceBodyPart>();
  return mind != nullptr && !mind->HasLostAllConnectionPointsToParent() ? mind : nullptr;
}

}  // namespace

// ---- lava -------------------------------------------------------------------------------------

void LavaFloor::SetBodyPartOnFire(const Vector3& collisionPoint, MechBodyPart* bodyPart) {
  if (bodyPart == nullptr || bodyPart->IsAnyVoxelWaitingtoBeDestroyed()) return;
  Character* owner = bodyPart->GetOwner();
  // The owner's position decides, not the part's, so a living player-team robot standing in a safe
  // area keeps even a leg that dips into the lava outside it.
  if (owner != nullptr && owner->IsPlayerTeam && owner->IsAlive()) {
    const engine::Rigidbody* body = owner->GetComponent<engine::Rigidbody>();
    const Vector3 centre = body != nullptr ? body->position() : owner->transform()->position();
    if (PlayerNoCatchOnFireArea::AnyContains(centre)) return;
  }
  FireSoundManager* sounds = FireSoundManager::Instance();
  if (owner != nullptr && _beenSetOnFireBefore.find(owner) == _beenSetOnFireBefore.end()) {
    if (sounds != nullptr) sounds->PlayFirstDipInLavaSound(*bodyPart);
    _beenSetOnFireBefore[owner] = true;
  }
  // Taken before the calls below can change it; the bubbling is kept up only when the part had no
  // such voxels before and has some after.
  const bool hadVoxelsToSetOnFire = bodyPart->HasVoxelsToSetOnFire();
  const FireSpreadDefinition* lava = FireManager::GetFireSpreadDefinition(FireType::Lava);
  // Loose parts and those of the dead are consumed; parts of the living catch fire at the touching
  // point.
  if (owner == nullptr || !owner->IsAlive()) {
    bodyPart->ConsumeByFire(lava, DamageSourceType::Lava);
  } else {
    bodyPart->SetFireSpreadMultiplier(1.0f);
    bodyPart->TrySetOnFire(collisionPoint, lava, DamageSourceType::Lava);
  }
  if (!hadVoxelsToSetOnFire && bodyPart->HasVoxelsToSetOnFire() && sounds != nullptr)
    sounds->KeepBubbling(bodyPart->transform()->position());
}

void LavaFloor::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::Collider* other = collision.collider()) onEnter(*other);
}

void LavaFloor::OnCollisionExit(const engine::Collision& collision) {
  if (engine::Collider* other = collision.collider()) _inside.Remove(*other);
}

void LavaFloor::onEnter(engine::Collider& other) {
  // A jetpack kick dipping its probe into the lava burns the kicking leg.
  if (const KickTriggerProbe* probe = other.GetComponent<KickTriggerProbe>()) {
    FirstPersonMover* kicker = probe->GetOwner();
    if (kicker != nullptr && kicker->IsKicking() && kicker->IsJetpackEngaged() && !GameModeManager::IsInLevelEditor())
      kicker->OnProbeTouchedLavaFloor(this);
    // A kick probe is not a body part, so it ends here whether or not the kick burned.
    return;
  }
  MechBodyPart* part = BodyPartsInsideFire::FindBodyPart(other);
  if (part == nullptr) {
    if (MindSpaceBodyPart* mind = connectedMindSpacePart(other))
      mind->TrySetOnFire(other.transform()->position(), nullptr, DamageSourceType::Lava);
    return;
  }
  if (!_inside.Add(part, other)) return;
  setInsidePartOnFire(part);
  _inside.StartPasses(engine::Time::time());
}

void LavaFloor::setInsidePartOnFire(MechBodyPart* part) {
  // In the editor parts are still tracked, but not lit.
  if (GameModeManager::IsInLevelEditor()) return;
  Vector3 point;
  if (part != nullptr && _inside.CollisionPointOf(part, point)) SetBodyPartOnFire(point, part);
}

void LavaFloor::RelightPartsInside() {
  // Skips the timer, so the parts are lit again now; parts that are gone are dropped as in a timed
  // pass.
  _inside.Pass([this](MechBodyPart* part) { setInsidePartOnFire(part); });
}

LavaFloor* LavaFloor::AddSurface(engine::GameObject& lavaBox, const engine::Vector3& size, float surfaceHeight) {
  LevelObjectTemplates::MarkAsEnvironment(lavaBox);
  engine::GameObject* surface = engine::GameObject::Create("LavaSurface", lavaBox.transform());
  LevelObjectTemplates::MarkAsEnvironment(*surface);
  auto* trigger = surface->AddComponent<engine::BoxCollider>();
  trigger->SetSize(engine::Vector3(size.x, surfaceHeight, size.z));
  // Centred on the top face, counted from the box's corner: with a box 1.28 high, a surface 0.2
  // high covers 1.18 to 1.38.
  trigger->SetCenter(engine::Vector3(size.x * 0.5f, size.y, size.z * 0.5f));
  trigger->SetIsTrigger(true);
  return surface->AddComponent<LavaFloor>();
}

void LavaFloor::Update() {
  _inside.Tick(engine::Time::time(), [this](MechBodyPart* part) { setInsidePartOnFire(part); });
}

// ---- fire triggers ----------------------------------------------------------------------------

void SetFireOnTrigger::OnTriggerEnter(engine::Collider& other) {
  if (GameModeManager::IsInLevelEditor()) return;
  // The arrow component is looked for on the collider's parent; finding one does not end the
  // handling, and the body part lookup still follows.
  if (engine::Transform* parent = other.transform()->parent())
    if (ArrowProjectile* arrow = parent->GetComponent<ArrowProjectile>()) arrow->SetOnFire(&FireSpread);
  MechBodyPart* part = BodyPartsInsideFire::FindBodyPart(other);
  if (part == nullptr) {
    // A mind-space part always burns as a fire trap's.
    if (MindSpaceBodyPart* mind = connectedMindSpacePart(other))
      mind->TrySetOnFire(other.transform()->position(), nullptr, ::DamageSourceType::FireTrap);
    return;
  }
  if (!_inside.Add(part, other)) return;
  _inside.StartPasses(engine::Time::time());
  setPartOnFire(part);
}

void SetFireOnTrigger::OnTriggerExit(engine::Collider& other) {
  if (GameModeManager::IsInLevelEditor()) return;
  _inside.Remove(other);
}

void SetFireOnTrigger::setPartOnFire(MechBodyPart* part) {
  if (part == nullptr || part->IsAnyVoxelWaitingtoBeDestroyed()) return;
  Vector3 point;
  if (_inside.CollisionPointOf(part, point)) part->TrySetOnFire(point, &FireSpread, DamageSourceType);
}

void SetFireOnTrigger::Update() {
  _inside.Tick(engine::Time::time(), [this](MechBodyPart* part) { setPartOnFire(part); });
}

// ---- safe areas -------------------------------------------------------------------------------

bool PlayerNoCatchOnFireArea::AnyContains(const Vector3& point) {
  // Tests the collider's bounds, an axis-aligned box, so a turned area reaches past its own shape.
  for (const PlayerNoCatchOnFireArea* area : Areas) {
    const engine::Collider* collider = area->GetComponent<engine::Collider>();
    if (collider != nullptr && collider->bounds().Contains(point)) return true;
  }
  return false;
}

void PlayerNoCatchOnFireArea::Awake() {
  gameObject()->SetLayer(engine::LayerMask::NameToLayer("IgnoreDuringTwitchSpawnRaycast"));
  Areas.push_back(this);
}

// The list holds bare pointers, so an area must leave it before it is gone.
void PlayerNoCatchOnFireArea::OnDestroy() { std::erase(Areas, this); }
