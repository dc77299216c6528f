#include "robots/Character.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "online/MultiplayerDamageManager.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/DamageSerializationManager.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"

namespace {

// Depth first over the robot's objects, stopping at a child that carries a
// robot of its own.
template <class Part>
void CollectParts(const engine::GameObject* object, const Character* self, std::vector<Part*>& out) {
  const Character* owner = object->GetComponent<Character>();
  if (owner != nullptr && owner != self) return;
  for (Part* part : object->GetComponents<Part>()) out.push_back(part);
  const engine::Transform* transform = object->transform();
  for (int i = 0; i < transform->childCount(); ++i) CollectParts(transform->GetChild(i)->gameObject(), self, out);
}

}  // namespace

const std::vector<MechBodyPart*>& Character::GetAllBodyParts() {
  if (!_bodyPartCachesValid) {
    _allBodyParts.clear();
    _allBaseBodyParts.clear();
    CollectParts(gameObject(), this, _allBodyParts);
    CollectParts(gameObject(), this, _allBaseBodyParts);
    _bodyPartCachesValid = true;
  }
  return _allBodyParts;
}

const std::vector<BaseBodyPart*>& Character::GetAllBaseBodyParts() {
  GetAllBodyParts();
  return _allBaseBodyParts;
}

void Character::ClearBodyPartCaches() { _bodyPartCachesValid = false; }

MechBodyPart* Character::GetBodyPart(const MechBodyPartID& partID) {
  for (MechBodyPart* part : GetAllBodyParts())
    if (part != nullptr && part->GetBodyPartID() == partID) return part;
  return nullptr;
}

void Character::onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) {
  _killer = killer;
  _killedByDamageSourceType = damageSourceType;
  _killedByAttackID = attackID;
  _isAlive = false;
  // The body falls freely.
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
  }
  for (MindSpaceBodyPart* piece : GetComponentsInChildren<MindSpaceBodyPart>()) piece->MakeBodyPartSolidOnDeath();
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->OnCharacterDied(this);
  if (DamageSerializationManager* damage = DamageSerializationManager::Instance()) damage->ClearEnemyDamageData(this);
  // A client whose robot killed an AI robot, where clients compute such hits,
  // makes sure the server hears of it.
  if (!IsDetached() && engine::net::Network::IsClient() && IsAIControllerEnabled() && killer != nullptr &&
      killer->_hasLocalControl &&
      MultiplayerDamageManager::CanCalculateDamage(killer->IsPlayer(), IsPlayer(), true, _hasLocalControl, false))
    MultiplayerDamageManager::TellServerEnemyDied(NetworkID);
  DestroyArmorOnDeath(killer);
  // Listeners may add or remove listeners while they run: call a copy.
  const std::vector<engine::Delegate<void()>> listeners = std::move(_deathListeners);
  _deathListeners.clear();
  for (const engine::Delegate<void()>& listener : listeners)
    if (listener.IsAlive()) listener();
  _damagedListeners.clear();
  _timeOfDeath = engine::Time::time();
}

void Character::AddDeathListener(const engine::Delegate<void()>& deathListener) {
  _deathListeners.push_back(deathListener);
}

void Character::RemoveDeathListener(const engine::Delegate<void()>& deathListener) {
  const auto found = std::find(_deathListeners.begin(), _deathListeners.end(), deathListener);
  if (found != _deathListeners.end()) _deathListeners.erase(found);
}

bool Character::HasBeenDeadLessThan(float duration) const {
  return _isAlive || engine::Time::time() - _timeOfDeath < duration;
}
