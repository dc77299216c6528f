/*
 * Looks for lava under one robot with a downward ray and punishes what it finds: a mortar walker
 * is killed, a humanoid has one body part set on fire. AddTo attaches and tunes the checker, Awake
 * finds which kind of robot it sits on, and Update decides on the server when Check runs. Check
 * can also be called directly, and then does its own tests of the robot but not the server and
 * alive tests, which belong to Update.
 */
#include "arena/hazards/CharacterOverLavaChecker.h"

#include <array>
#include <string>

#include "ai/enemies/MortarWalker.h"
#include "arena/hazards/LavaFloor.h"
#include "combat/melee/AttackManager.h"
#include "core/PhysicsManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/MechBodyPartID.h"

using engine::Vector3;

namespace {

// Enough for every trigger and floor a ray down crosses in a level.
constexpr std::size_t kMaxHits = 32;

// Returns the first match in the robot's own part order, or null when it has no part of that type
// left.
MechBodyPart* firstPartOfType(Character& robot, MechBodyPartType type) {
  for (MechBodyPart* part : robot.GetAllBodyParts())
    if (part != nullptr && part->PartType == type) return part;
  return nullptr;
}

// The checker's shared tuning: a template of values only.
const engine::TemplateValues& sharedTuning() {
  // Built on the first call and kept for the rest of the run, so the reference handed out stays
  // valid. The builder is empty because only the values are wanted.
  static const engine::Template tuning("Hazards/CharacterOverLavaChecker",
                                       [](engine::GameObject&, const engine::TemplateValues&) {});
  return tuning.values();
}

}  // namespace

CharacterOverLavaChecker* CharacterOverLavaChecker::AddTo(engine::GameObject& robot,
                                                          const engine::TemplateValues& robotValues) {
  const engine::TemplateValues& v = sharedTuning();
  // Built inside a template, so the checker wakes (and draws its first
  // check from the tuned range) once these values are in.
  auto* checker = robot.AddComponent<CharacterOverLavaChecker>();
  // A value absent from the template keeps the default in the class, here 1 to 2 seconds.
  checker->TimeBetweenChecks = {v.GetFloat("TimeBetweenChecks.Min", checker->TimeBetweenChecks.Min),
                                v.GetFloat("TimeBetweenChecks.Max", checker->TimeBetweenChecks.Max)};
  // Emptied so the template's list replaces any earlier order. If the list ends up empty, no
  // humanoid part is ever set on fire.
  checker->BodyPartToSetOnFireOrder.clear();
  for (const double type : v.GetNumbers("BodyPartToSetOnFireOrder"))
    checker->BodyPartToSetOnFireOrder.push_back(static_cast<MechBodyPartType>(static_cast<int>(type)));
  // The robot's own value wins, then the shared one, then the class default of -1.
  checker->OverrideRaycastDistance = robotValues.GetFloat(
      "OverLavaRaycastDistance", v.GetFloat("OverrideRaycastDistance", checker->OverrideRaycastDistance));
  return checker;
}

// The robot component must already be on the object; if neither kind is found, Update and Check do
// nothing. The random first delay keeps robots made together from all checking in the same frame.
void CharacterOverLavaChecker::Awake() {
  _firstPersonMover = GetComponent<FirstPersonMover>();
  _mortarWalker = GetComponent<MortarWalker>();
  _character =
      _mortarWalker ? static_cast<Character*>(_mortarWalker.get()) : static_cast<Character*>(_firstPersonMover.get());
  _timeForNextCheck = engine::Time::time() + TimeBetweenChecks.GetRandomValue();
}

void CharacterOverLavaChecker::Update() {
  const Character* character = _character.get();
  if (!engine::net::Network::IsServer() || character == nullptr || !character->IsAttachedAndAlive()) return;
  if (const MortarWalker* walker = _mortarWalker.get()) {
    const bool rising = walker->GetVelocity().y > 0.0f;
    // Only the change to rising counts: vertical speeds of -1, 2 and 3 in successive updates give
    // one extra check, at the 2. The timer is left as it was, so a timed check that is due follows
    // in a later update.
    if (rising && !_wasVelocityYPositive) {
      Check();
      _wasVelocityYPositive = true;
      return;
    }
    _wasVelocityYPositive = rising;
  }
  const float now = engine::Time::time();
  if (now > _timeForNextCheck) {
    Check();
    _timeForNextCheck = now + TimeBetweenChecks.GetRandomValue();
  }
}

void CharacterOverLavaChecker::Check() {
  Character* character = _character.get();
  if (character == nullptr) return;
  MortarWalker* walker = _mortarWalker.get();
  if (walker != nullptr) {
    // A walker needs a positive ray distance: with -1, any head distance of zero or more is
    // already too far and the check ends here.
    if (walker->GetHeadDistanceToGround() > OverrideRaycastDistance) return;
  } else {
    const FirstPersonMover* humanoid = _firstPersonMover.get();
    // A humanoid in the air is not over lava for this purpose, whatever lies below.
    if (humanoid == nullptr || !humanoid->IsOnGroundServer()) return;
    // While any part still has voxels waiting to be destroyed the check is dropped, and the next
    // one comes at the usual time.
    for (const MechBodyPart* part : character->GetAllBodyParts())
      if (part != nullptr && part->IsAnyVoxelWaitingtoBeDestroyed()) return;
  }
  const Vector3 at = character->transform()->position();
  const engine::Transform* attach = character->GetNameTagAttachOverride();
  const Vector3 origin = attach != nullptr ? attach->position() : at + Vector3(0.0f, 5.0f, 0.0f);
  // Without a set distance the ray ends at the height of the robot's own position: 5 units long
  // from the default origin. A set distance of 12 reaches 12 units below the origin instead.
  const float length = OverrideRaycastDistance > 0.0f ? OverrideRaycastDistance : origin.y - at.y;
  std::array<engine::RaycastHit, kMaxHits> hits;
  const int count =
      engine::Physics::RaycastNonAlloc(origin, Vector3::down(), hits, length, PhysicsManager::GetEnvironmentLayerMask(),
                                       engine::QueryTriggerInteraction::Collide);
  for (int i = 0; i < count; ++i) {
    const engine::Collider* collider = hits[static_cast<std::size_t>(i)].collider();
    // Solid hits are passed over rather than ending the search, so lava beneath a thin floor still
    // counts if the ray is long enough.
    if (collider == nullptr || !collider->isTrigger()) continue;
    // A prefix test: an object named "LavaPool" passes, "OldLava" does not.
    if (collider->gameObject()->name().rfind("Lava", 0) != 0) continue;
    LavaFloor* lava = collider->GetComponent<LavaFloor>();
    if (lava == nullptr) continue;
    if (walker != nullptr) {
      walker->Kill(nullptr, DamageSourceType::Lava, AttackManager::TakeNextAttackID());
      return;
    }
    // The first type in the order that the robot still has is burnt and the check ends, so one
    // check lights at most one part.
    for (const MechBodyPartType type : BodyPartToSetOnFireOrder) {
      MechBodyPart* part = firstPartOfType(*character, type);
      if (part == nullptr) continue;
      engine::Debug::Log("CharacterOverLavaChecker setting fire to {}", MechBodyPartTypeName(type));
      lava->SetBodyPartOnFire(at, part);
      return;
    }
  }
}
