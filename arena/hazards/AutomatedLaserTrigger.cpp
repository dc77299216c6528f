/*
 * Calls laser beams down on robots, deciding on the server and leaving the beam itself to the
 * nearest laser source. Robots reach OfferCharacter by two paths: OnTriggerEnter for a zone that
 * takes them by contact, and CheckForAutoKills, run from Update once a second, for a zone that
 * judges by height or footprint. OfferCharacter holds the shared conditions, so both paths shoot
 * by the same rules. Registration with the laser manager and the measured top of the box are made
 * together, from Start or a later enable.
 */
#include "arena/hazards/AutomatedLaserTrigger.h"

#include <algorithm>
#include <cmath>

#include "arena/AutomatedLaserManager.h"
#include "arena/hazards/AutomatedLaserBlast.h"
#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "modes/UpgradeDropRobotStation.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "robots/CharacterTracker.h"

// These settings are plain public fields that can change while the zone exists, so the code reads
// them afresh on each use instead of caching them.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    AutomatedLaserTrigger, void,
    ({VORNAK_FIELD(AutomatedLaserTrigger, AbortOnExit, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(AutomatedLaserTrigger, AutoKillOnLowerElevation, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(AutomatedLaserTrigger, AutoKillIfOutsideXZ, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(AutomatedLaserTrigger, OnlyDamageEnemies, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(AutomatedLaserTrigger, OnlyDamagePlayers, IncludeInLevelEditor::Plain())}),
    ({}))

using engine::Vector3;
using engine::net::Network;

// A zone that kills by its footprint takes no robot by entering: its box
// hears no trigger contacts then, which spares the physics step the contact
// tests of every robot part standing in it (the zone spans the whole arena).
void AutomatedLaserTrigger::listenForEntries() {
  // Depends on a setting that may be filled in after Awake, which is why Start, OnEnable and
  // Update repeat the call.
  engine::Physics::SetTriggerUnheardByOwnObject(_collider.get(), AutoKillIfOutsideXZ);
}

// The zone's own renderer stays visible in the level editor, or where there is no game flow
// manager; in play it is hidden. The creation time taken here starts the period in which
// OnTriggerEnter ignores contacts.
void AutomatedLaserTrigger::Awake() {
  _timeCreated = engine::Time::time();
  _collider = GetComponent<engine::BoxCollider>();
  listenForEntries();
  if (!GameModeManager::IsInLevelEditor() && GameFlowManager::Instance() != nullptr)
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

void AutomatedLaserTrigger::Start() {
  listenForEntries();
  // Set before registering, so that an enable after this point knows the first registration
  // belonged to Start.
  _hasStarted = true;
  registerAndMeasure();
}

void AutomatedLaserTrigger::OnEnable() {
  listenForEntries();
  // The first enable comes before Start and must not register; only an enable that follows a
  // disable measures the box again.
  if (_hasStarted && _hasBeenDisabled) registerAndMeasure();
}

void AutomatedLaserTrigger::OnDestroy() {
  // The flag keeps a zone that never reached the manager from being taken off its list.
  if (!_hasRegisteredWithManager) return;
  if (AutomatedLaserManager* manager = AutomatedLaserManager::Instance()) manager->UnRegisterTriggerZone(this);
  _hasRegisteredWithManager = false;
}

// Safe to repeat: registration is skipped once it has succeeded, while the top is measured on each
// call. A zone that moves while enabled keeps its old top until it is disabled and enabled again.
void AutomatedLaserTrigger::registerAndMeasure() {
  if (!_hasRegisteredWithManager)
    if (AutomatedLaserManager* manager = AutomatedLaserManager::Instance()) {
      manager->RegisterTriggerZone(this);
      _hasRegisteredWithManager = true;
    }
  const engine::BoxCollider* box = _collider.get();
  const engine::Transform* self = transform();
  if (box == nullptr) {
    _boundsMaxY = self->position().y;
    return;
  }
  // The top of the box in world y, over its eight corners.
  const Vector3 half = box->size() * 0.5f;
  // Starts below every possible height, so a box lying wholly under y = 0 still gets its true,
  // negative top.
  float top = -INFINITY;
  // Each bit of the corner number picks a side of one axis: corner 5 (binary 101) is +x, -y, +z.
  // All eight are needed because a tilted box may have any of them highest. An unrotated, unscaled
  // box of height 4 centred on an object at y = 10 gives a top of 12.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local = box->center() + Vector3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                                  (corner & 4) ? half.z : -half.z);
    top = std::max(top, self->TransformPoint(local).y);
  }
  _boundsMaxY = top;
}

// Works in the zone's local space, where the footprint runs from -0.5 to 0.5 on x and z, so
// rotation and scale count but the collider's own size and centre do not. With a scale of 100 on
// x, a point 60 units out along that axis becomes 0.6 and is outside; at 50 it is exactly 0.5 and
// still inside.
bool AutomatedLaserTrigger::IsOutsideXZ(const Vector3& worldPosition) const {
  const Vector3 local = transform()->InverseTransformPoint(worldPosition);
  return std::max(std::fabs(local.x), std::fabs(local.z)) > 0.5f;
}

bool AutomatedLaserTrigger::IsCharacterInside(const Character* character) const {
  if (character == nullptr) return false;
  const Vector3 at = character->transform()->position();
  if (AutoKillOnLowerElevation) return at.y < _boundsMaxY;
  if (AutoKillIfOutsideXZ) return IsOutsideXZ(at);
  const engine::BoxCollider* box = _collider.get();
  if (box == nullptr) return false;
  // Nearness to the box is enough: a robot with a collision radius of 1 counts as inside when its
  // position is less than 1.5 units from the box.
  return Vector3::Distance(at, box->ClosestPoint(at)) < 1.5f * character->CollisionRadius;
}

bool AutomatedLaserTrigger::PassesPlayerFilter(const Character* character) const {
  // Both switches off, or both on, means no filter at all.
  if (OnlyDamageEnemies == OnlyDamagePlayers) return true;
  return OnlyDamagePlayers ? character->IsPlayer() : !character->IsPlayer();
}

// A robot that is refused here is not remembered; the timed pass simply offers it again a second
// later if it still qualifies.
void AutomatedLaserTrigger::OfferCharacter(Character* character) {
  if (character == nullptr || character->gameObject() == nullptr || character->IsDetached() || !character->IsAlive())
    return;
  if (character->GetTimeSinceCreation() <= kMinCharacterAge || !PassesPlayerFilter(character)) return;
  // Without this, the timed pass would add another beam each second to a robot already under one.
  if (AutomatedLaserManager::IsTargetedByLaser(character)) return;
  const LevelManager* levels = LevelManager::Instance();
  AutomatedLaserBlastSource* source =
      levels != nullptr ? levels->GetClosestAutomatedLaserSource(character->transform()->position()) : nullptr;
  if (source != nullptr) source->CreateLaserBlast(character, AbortOnExit);
}

void AutomatedLaserTrigger::Update() {
  listenForEntries();
  if (!Network::IsServer() || GameModeManager::IsInLevelEditor()) return;
  const float now = engine::Time::time();
  // The due time starts at 0, so the first pass runs on the first update with a time above 0, not
  // a second later.
  if (now <= _timeToCheckForAutoKills) return;
  _timeToCheckForAutoKills = now + 1.0f;
  CheckForAutoKills();
}

void AutomatedLaserTrigger::CheckForAutoKills() {
  if (!AutoKillOnLowerElevation && !AutoKillIfOutsideXZ) return;
  if (const CharacterTracker* tracker = CharacterTracker::Instance()) {
    // Offering makes a beam and changes no robot list, so the list is walked as it is.
    const std::vector<engine::Ref<Character>>& living = tracker->GetAllLivingCharacters();
    for (std::size_t i = 0; i < living.size(); ++i) {
      Character* character = living[i].get();
      if (character == nullptr) continue;
      const Vector3 at = character->transform()->position();
      // With both settings on, either condition is enough. The comparison is strict, so a robot
      // exactly at the top is spared.
      if ((AutoKillOnLowerElevation && at.y < _boundsMaxY) || (AutoKillIfOutsideXZ && IsOutsideXZ(at)))
        OfferCharacter(character);
    }
  }
  // Upgrade-drop stations are judged by footprint only; a pure elevation zone leaves them alone.
  if (!AutoKillIfOutsideXZ) return;
  if (const BattleRoyaleUpgradeDropManager* drops = BattleRoyaleUpgradeDropManager::Instance()) {
    // A station told to explode may leave the list; walk a copy.
    const std::vector<engine::Ref<UpgradeDropRobotStation>> stations = drops->GetAllUpgradeDrops();
    for (const engine::Ref<UpgradeDropRobotStation>& station : stations) {
      UpgradeDropRobotStation* drop = station.get();
      const engine::Transform* falling = drop != nullptr ? drop->FallingRoot.get() : nullptr;
      if (falling != nullptr && IsOutsideXZ(falling->position())) drop->OnTriggeredByAutoLaserArea();
    }
  }
}

void AutomatedLaserTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!Network::IsServer() || AutoKillIfOutsideXZ) return;
  // Spares robots already standing in the box when the zone appears.
  if (engine::Time::time() - _timeCreated < kIgnoreContactsAfterCreation) return;
  if (CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  Character* character = CacheManager::GetCharacter(other.transform());
  engine::Rigidbody* body = other.attachedRigidbody();
  // The collider's own transform is tried first, then that of the rigidbody it belongs to, as the
  // touching collider may sit on a child of the robot.
  if (character == nullptr && body != nullptr) character = CacheManager::GetCharacter(body->transform());
  if (character == nullptr || character->IsGrabbedByGarbageBot()) return;
  OfferCharacter(character);
}
