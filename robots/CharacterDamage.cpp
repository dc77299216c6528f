// The robot's side of damage: the report its parts send after a hit, its
// death sequence and listeners, its body-part lists, the replay of hits other
// peers computed, and the two scripted ways to blow it apart.
#include <algorithm>
#include <functional>

#include "ai/controllers/AIController.h"
#include "arena/FireManager.h"
#include "arena/PlayerCameraManager.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/HammerImpactMeleeArea.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Rigidbody.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/HammerImpactEvent.h"
#include "online/MultiplayerDamageManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/ArmorPiece.h"
#include "voxels/bodyparts/DamageSerializationManager.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"

using engine::net::Network;

// ---- damage intake ---------------------------------------------------------

void Character::OnBodyPartsDamaged(BaseBodyPart* /*damagedBodyPart*/,
                                   const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                                   const engine::Vector3& /*impactDirection*/, int attackID, bool /*knockbackOnImpact*/,
                                   Character* damageOrigin, DamageSourceType /*damageSourceType*/) {
  // Once the robot is dead the whole report is dropped, so the last damager and the cached part
  // lists stay as they are and no listener hears of the hit.
  if (!_isAlive) return;
  // Stored before the id check, so a second report of the same attack still updates it, and a
  // report without an origin sets it to null.
  _lastDamagedByCharacter = damageOrigin;
  // One attack can hit several parts and send a report for each. The id lets the slow-down, the
  // shake, the listeners and the global event happen once: attack 12 cutting three parts gives
  // three reports but one reaction.
  if (rememberDamagingAttack(attackID)) {
    // Hits on or near the player land with a short slow-down and a shake; with
    // no player registered (distance -1) every hit counts as near.
    const CharacterTracker* tracker = CharacterTracker::Instance();
    const float distanceToPlayer = tracker != nullptr ? tracker->GetDistanceToPlayer(transform()->position()) : -1.0f;
    if (IsMainPlayer() || distanceToPlayer < 20.0f) {
      if (TimeManager* time = TimeManager::Instance()) time->SetTimeScaleForSeconds(0.7f, 0.3f, false);
      if (const PlayerCameraManager* cameras = PlayerCameraManager::Instance()) cameras->ShakeCamera(0.15f, 0.3f);
    }
    // Listeners may add listeners while they run: call a copy.
    const std::vector<DamagedListener> listeners = _damagedListeners;
    // Because the loop runs over the copy, a listener added by another one waits for the next
    // attack, and one removed during the loop is still called in this round if it is alive.
    for (const DamagedListener& listener : listeners)
      if (listener.IsAlive()) listener(disconnectedBodyParts);
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch<Character*>(GlobalEvents::CharacterDamaged, this);
  }
  // Done for every report, also for an attack already remembered, because each report may have cut
  // parts loose. The lists are only marked stale here and are rebuilt when someone next asks for
  // them.
  OnNewBodyPartCreated();
}

// While the robot lives this is the origin of the latest report; after death it is the killer
// handed to Kill, which can be another robot or null.
Character* Character::GetLastCharacterWhoDamagedUs() const {
  return _isAlive ? _lastDamagedByCharacter.get() : _killer.get();
}

// ---- death -----------------------------------------------------------------

void Character::Kill(Character* killer, DamageSourceType damageSourceType, int attackID) {
  if (!_isAlive) return;
  // The flag drops before onDeath runs, so a listener that calls Kill again from inside the death
  // sequence returns at the first line and the sequence is not entered twice.
  _isAlive = false;
  onDeath(killer, damageSourceType, attackID);
}

void Character::onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) {
  // The killer, the source and the attack id are stored before anyone is told of the death, so
  // whatever the calls below trigger can already read them.
  _killer = killer;
  _killedByDamageSourceType = damageSourceType;
  _killedByAttackID = attackID;

  // With constraints and kinematic mode off and gravity on, physics takes over the body and the
  // wreck can topple.
  if (engine::Rigidbody* body = rigidBody()) {
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
  }
  // The wreck of a mind-space body is solid. (The robot model does this in
  // the humanoid's own death handling; this keeps it for the other robots
  // until that is in place.)
  for (MindSpaceBodyPart* piece : GetComponentsInChildren<MindSpaceBodyPart>()) piece->MakeBodyPartSolidOnDeath();
  // "CharacterKilled" goes out here: the killer is known, the armour, AI and
  // death listeners not yet handled.
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->OnCharacterDied(this);
  if (auto* garbage = GetComponent<GarbageTarget>()) garbage->MarkReadyToCollect();
  if (DamageSerializationManager* damage = DamageSerializationManager::Instance()) damage->ClearEnemyDamageData(this);

  // Entity and state are touched only while the robot is attached. A robot that is already
  // detached goes straight on to its armour, AI and listeners.
  if (!IsDetached()) {
    ICharacterState* characterState = state();
    if (Network::IsServer()) {
      entity()->RevokeControl();
      characterState->SetHasBeenKilled(true);
    }
    characterState->Transform().Unbind();
    // Where clients compute their players' hits on robots, the client whose
    // robot killed an AI robot makes sure the server hears of it.
    if (Network::IsClient() && killer != nullptr && killer->_hasLocalControl && characterState->IsAIControlled() &&
        MultiplayerDamageManager::CanCalculateDamage(true, false, true, false, false))
      MultiplayerDamageManager::TellServerEnemyDied(GetNetworkID());
    // Only a multiplayer server keeps the dead robot attached for a while. Clients and single
    // player detach at once, before the armour, the AI and the death listeners below are handled.
    if (Network::IsServer() && !Network::IsSinglePlayer())
      StartRoutine(waitThenDestroyOrDetachAfterDeath());
    else
      detachFromNetwork();
  }

  // The armour shatters away from the killer.
  engine::Vector3 direction = engine::Vector3::zero();
  // Without a killer, or with one at practically the same spot, the direction stays zero instead
  // of dividing by a length near zero. With the killer at (0, 0, 0) and the robot at (3, 0, 4) the
  // length is 5 and the direction (0.6, 0, 0.8).
  if (killer != nullptr) {
    const engine::Vector3 away = transform()->position() - killer->transform()->position();
    if (away.magnitude() >= 0.00001f) direction = away.normalized();
  }
  // The loop runs over a copy, so it stays valid even if destroying a piece changes _armorPieces.
  const std::vector<engine::Ref<ArmorPiece>> worn = _armorPieces;
  for (const engine::Ref<ArmorPiece>& piece : worn)
    if (piece) piece->DestroyArmorPiece(direction);

  if (AIController* ai = aiController()) ai->OnDeath();

  // A listener added while they run is run too.
  for (std::size_t i = 0; i < _deathListeners.size(); ++i) {
    // Taken by value and by index, because a listener that adds another can make the vector move
    // its storage, which would break an iterator or a reference held across the call.
    const DeathListener listener = _deathListeners[i];
    if (listener.IsAlive()) listener();
  }
  _deathListeners.clear();
  _damagedListeners.clear();
  _timeOfDeath = engine::Time::time();
}

engine::Routine Character::waitThenDestroyOrDetachAfterDeath() {
  co_await engine::Wait::Seconds(5.0f);
  serverDestroyOrDetachCharacterAfterDeath();
}

void Character::serverDestroyOrDetachCharacterAfterDeath() {
  // Checked again after the wait, since the object may have gone or the robot may have been
  // detached in those five seconds.
  if (gameObject() != nullptr && !IsDetached()) detachFromNetwork();
}

Character* Character::GetKiller() const {
  // A killer that was being ridden passes the credit to its rider, provided the rider has a
  // PlayFab ID. The cast gives null for a missing killer or one of another type, and both cases
  // fall through to the stored killer.
  const auto* mount = dynamic_cast<const FirstPersonMover*>(_killer.get());
  if (mount != nullptr) {
    const FirstPersonMover* rider = mount->characterRidingUs.get();
    if (rider != nullptr && !rider->GetPlayFabID().empty()) return const_cast<FirstPersonMover*>(rider);
  }
  return _killer.get();
}

bool Character::HasBeenDeadLessThan(float seconds) const {
  // A living robot counts as true whatever the limit. For one that died at time 100 and a limit of
  // 5, the answer is true at 103 and false from 105 on.
  return _isAlive || engine::Time::time() - _timeOfDeath < seconds;
}

// ---- listeners -------------------------------------------------------------

void Character::RemoveDeathListener(const DeathListener& deathListener) {
  // Removes the first equal entry only, so a listener added twice stays registered once. One that
  // isn't in the list is ignored. RemoveDamagedListener keeps the same rule.
  const auto found = std::find(_deathListeners.begin(), _deathListeners.end(), deathListener);
  if (found != _deathListeners.end()) _deathListeners.erase(found);
}

void Character::RemoveDamagedListener(const DamagedListener& listener) {
  const auto found = std::find(_damagedListeners.begin(), _damagedListeners.end(), listener);
  if (found != _damagedListeners.end()) _damagedListeners.erase(found);
}

void Character::OnBodyPartFullyRepaired(MechBodyPart* bodyPart) {
  if (BodyPartFullyRepaired.listenerCount() > 0) BodyPartFullyRepaired.Invoke(bodyPart);
}

// ---- body parts ------------------------------------------------------------

bool Character::isChildTransformSeparateEntity(const engine::Transform* child) const {
  // Another Character on the child marks the root of a different robot, such as a rider parented
  // below its mount. This robot's own component doesn't count.
  const Character* owner = child->gameObject()->GetComponent<Character>();
  return owner != nullptr && owner != this;
}

// Returns true only the first time an id is seen. The vector must stay sorted and free of
// duplicates, because ProcessHammerImpactEvent runs a binary search on it.
bool Character::rememberDamagingAttack(int attackID) {
  // Attack ids only grow, so a new one nearly always goes at the end.
  const auto at = std::lower_bound(_damagedByAttackIDs.begin(), _damagedByAttackIDs.end(), attackID);
  if (at != _damagedByAttackIDs.end() && *at == attackID) return false;
  // With {3, 7} stored, id 5 is inserted between them and the result is true, while id 7 is found
  // and returns false above.
  _damagedByAttackIDs.insert(at, attackID);
  return true;
}

// One depth-first walk fills both lists, a parent before its children. That order matters to
// GetCentralBodyPartForExplosion, which takes the first entry.
void Character::collectBodyParts() {
  // Refilled in place: every damage reaction asks again after a change.
  _cachedBodyParts.clear();
  _cachedBaseBodyParts.clear();
  const auto walk = [this](const auto& self, const engine::Transform* at) -> void {
    // Returning here skips the whole branch below another robot, so its parts never enter these
    // lists. The test leaves out the starting transform.
    if (at != transform() && isChildTransformSeparateEntity(at)) return;
    const engine::GameObject* object = at->gameObject();
    if (auto* part = object->GetComponent<MechBodyPart>()) _cachedBodyParts.push_back(part);
    if (auto* part = object->GetComponent<BaseBodyPart>()) _cachedBaseBodyParts.push_back(part);
    for (int i = 0; i < at->childCount(); ++i) self(self, at->GetChild(i));
  };
  walk(walk, transform());
  _bodyPartsKnown = true;
}

// The reference points at the cache itself, which is refilled by the first request after
// OnNewBodyPartCreated. A caller that damages parts while it loops needs its own copy, as the two
// explode methods take.
const std::vector<MechBodyPart*>& Character::GetAllBodyParts() {
  if (!_bodyPartsKnown) collectBodyParts();
  return _cachedBodyParts;
}

const std::vector<BaseBodyPart*>& Character::GetAllBaseBodyParts() {
  if (!_bodyPartsKnown) collectBodyParts();
  return _cachedBaseBodyParts;
}

// Any number of changes between two requests costs a single new walk.
void Character::OnNewBodyPartCreated() { _bodyPartsKnown = false; }

MechBodyPart* Character::GetBodyPart(const MechBodyPartID& partID) {
  for (MechBodyPart* part : GetAllBodyParts())
    if (part != nullptr && part->GetBodyPartID() == partID) return part;
  return nullptr;
}

MechBodyPart* Character::GetBodyPart(const std::string& bodyPartName, MechBodyPartType bodyPartType) {
  return GetBodyPart(MakeMechBodyPartID(bodyPartName, bodyPartType));
}

engine::Transform* Character::GetBodyPartParent(const std::string& name) const {
  // Tests a transform before its children and returns the first match. Unlike collectBodyParts,
  // the search also goes into another robot attached below this one.
  std::function<engine::Transform*(engine::Transform*)> find = [&](engine::Transform* at) -> engine::Transform* {
    if (at->gameObject()->name() == name) return at;
    for (int i = 0; i < at->childCount(); ++i)
      if (engine::Transform* found = find(at->GetChild(i))) return found;
    return nullptr;
  };
  return find(transform());
}

bool Character::HasAttachedBodyPart(MechBodyPartType partType) {
  const std::vector<BaseBodyPart*>& parts = GetAllBaseBodyParts();
  return std::any_of(parts.begin(), parts.end(),
                     [partType](const BaseBodyPart* part) { return part != nullptr && part->PartType == partType; });
}

BaseBodyPart* Character::GetCentralBodyPartForExplosion() {
  const std::vector<MechBodyPart*>& parts = GetAllBodyParts();
  // The first mech part met in the walk from the root, or null when the robot has none, for
  // example when it consists of mind-space parts only.
  return parts.empty() ? nullptr : parts.front();
}

// ---- network damage events -------------------------------------------------

void Character::ProcessDamageEvent(const BodyPartDamageEvent& damageEvent) {
  MechBodyPart* part =
      GetBodyPart(damageEvent.BodyPartName(), static_cast<MechBodyPartType>(damageEvent.BodyPartType()));
  // An event for a part this robot doesn't have now, such as one already gone here, is ignored.
  if (part == nullptr) return;
  part->ProcessDamageEvent(damageEvent, CharacterTracker::GetCharacterWithNetworkID(damageEvent.DamageOriginID()));
}

void Character::ProcessHammerImpactEvent(const HammerImpactEvent& hammerImpactEvent) {
  MechBodyPart* part =
      GetBodyPart(hammerImpactEvent.BodyPartName(), static_cast<MechBodyPartType>(hammerImpactEvent.BodyPartType()));
  if (part == nullptr) return;
  AttackManager* attacks = AttackManager::Instance();
  // The effect is skipped when this attack has already been reacted to here. The id is only looked
  // up, not stored, so the first damage report for it still gets its full reaction in
  // OnBodyPartsDamaged.
  if (attacks != nullptr &&
      !std::binary_search(_damagedByAttackIDs.begin(), _damagedByAttackIDs.end(), hammerImpactEvent.AttackID()))
    attacks->CreateHammerHitEffectVFX(part->transform()->position());
  part->ProcessHammerImpactEvent(hammerImpactEvent,
                                 CharacterTracker::GetCharacterWithNetworkID(hammerImpactEvent.DamageOriginID()));
  // The push is applied whether or not the effect was shown, but not when the part was missing.
  HammerImpactMeleeArea::AddKnockBackVelocity(this, hammerImpactEvent.ImpactDirection());
}

// ---- scripted destruction --------------------------------------------------

void Character::ExplodeCharacter() {
  if (!IsAttachedAndAlive()) return;
  const FireSpreadDefinition* nonSpreading = FireManager::GetFireSpreadDefinition(FireType::NonSpreading);
  // A copy, because fire can lead to damage reports that mark the cache stale, and a later request
  // would refill the list under the loop.
  const std::vector<BaseBodyPart*> parts = GetAllBaseBodyParts();
  for (BaseBodyPart* part : parts) {
    if (part == nullptr || !part->gameObject()->activeInHierarchy()) continue;
    if (auto* voxelPart = dynamic_cast<MechBodyPart*>(part)) {
      const BodyPartConnection* connection = voxelPart->ParentConnection.get();
      // A part with no parent, or one already cut from it, has no joint left to burn through and
      // is passed over.
      if (connection == nullptr || connection->ParentBodyPart == nullptr || voxelPart->HasParentConnectionBeenSevered())
        continue;
      // Every joint voxel burns, so the limb burns loose.
      const std::vector<int> joint = connection->PositionsInChild;
      for (const int arrayPosition : joint)
        voxelPart->TrySetOnFire(arrayPosition, nonSpreading, DamageSourceType::ScriptedKill);
    } else if (auto* mindSpacePart = dynamic_cast<MindSpaceBodyPart*>(part)) {
      mindSpacePart->TrySetOnFire(transform()->position(), nullptr, DamageSourceType::ScriptedKill);
    }
  }
}

void Character::ExplodeAllBodyParts() {
  if (!IsAttachedAndAlive()) return;
  // All parts share one id, so the many reports that follow count as a single attack in
  // rememberDamagingAttack.
  const int attackID = AttackManager::TakeNextAttackID();
  const std::vector<BaseBodyPart*> parts = GetAllBaseBodyParts();
  for (BaseBodyPart* part : parts) {
    if (part == nullptr || !part->gameObject()->activeInHierarchy()) continue;
    part->CrackVolumeAround(part->transform()->position(), engine::Vector3::up(), attackID, nullptr, 2, nullptr, -1,
                            DamageSourceType::None, std::nullopt);
  }
}
