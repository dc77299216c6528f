/*
 * Damage reports pass one gate, DamageToCharacterShouldBeSerialized, then find or append the
 * part's record through GetDamageDataFor and finally flag the game data as changed if the robot is
 * the main player. listOf decides where a robot's records live, so the reporting methods need not
 * tell player and enemies apart. CopyDamageFromEnemyToPlayerData moves an enemy's list into the
 * game data, and ApplyDamageTo later plays the saved records back onto the player's parts. Start
 * and OnDestroy tie the clearing of both stores to global events.
 */
#include "voxels/bodyparts/DamageSerializationManager.h"

#include <algorithm>

#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/MechBodyPart.h"

// Each early return vetoes recording: an unsupported mode, a missing or dead robot, a lost round,
// or a repair in progress at the upgrade station. A missing flow or upgrade manager vetoes
// nothing.
bool DamageSerializationManager::DamageToCharacterShouldBeSerialized(const Character* c) const {
  if (!GameModeManager::SupportsSavingPlayerDamage()) return false;
  if (c == nullptr || !c->IsAlive()) return false;
  if (const GameFlowManager* flow = GameFlowManager::Instance(); flow != nullptr && flow->HasLostRound()) return false;
  if (const UpgradeManager* upgrades = UpgradeManager::Instance();
      upgrades != nullptr && upgrades->UpgradeStation && upgrades->UpgradeStation->IsRepairInProgress()) {
    return false;
  }
  // Other robots are worth recording only in modes where the player can take over the killer,
  // since that is the one use of their records.
  return c->IsMainPlayer() || GameModeManager::ConsciousnessTransferToKillerEnabled();
}

std::vector<MechBodyPartDamage>* DamageSerializationManager::listOf(const Character* c) {
  if (c == nullptr) return nullptr;
  if (c->IsMainPlayer()) {
    GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? &data->GetPlayerBodyPartDamages() : nullptr;
  }
  // Indexing the map creates an empty list for a robot seen for the first time, so this path never
  // yields null.
  return &_enemyDamageDictionary[c];
}

// Enemy records stay in memory, so only the main player's changes flag the game data.
void DamageSerializationManager::markDirtyFor(const Character* c) const {
  if (c != nullptr && c->IsMainPlayer())
    if (GameDataManager* data = GameDataManager::Instance()) data->SetDirty();
}

// The returned pointer goes into a vector: appending a record for another part of the same robot
// may reallocate it, so use the pointer at once and don't keep it.
MechBodyPartDamage* DamageSerializationManager::GetDamageDataFor(const Character* c, const MechBodyPartID& id) {
  std::vector<MechBodyPartDamage>* list = listOf(c);
  if (list == nullptr) return nullptr;
  for (MechBodyPartDamage& record : *list)
    if (record.BodyPartID == id) return &record;
  list->push_back(MechBodyPartDamage{id, false, false, {}});
  return &list->back();
}

// Points are appended without a duplicate check, so the same voxel reported twice is stored twice.
void DamageSerializationManager::AddDamagePointToPlayerData(const Character* c, const MechBodyPartID& part,
                                                            const Cubrix::CubrixPoint& point) {
  if (!DamageToCharacterShouldBeSerialized(c)) return;
  if (MechBodyPartDamage* record = GetDamageDataFor(c, part)) record->HiddenVoxels.push_back(point);
  markDirtyFor(c);
}

void DamageSerializationManager::AddPartDetachment(const Character* c, const MechBodyPartID& child) {
  if (!DamageToCharacterShouldBeSerialized(c)) return;
  if (MechBodyPartDamage* record = GetDamageDataFor(c, child)) record->IsSevered = true;
  markDirtyFor(c);
}

void DamageSerializationManager::AddPartDamaged(const Character* c, const MechBodyPartID& part) {
  if (!DamageToCharacterShouldBeSerialized(c)) return;
  if (MechBodyPartDamage* record = GetDamageDataFor(c, part)) record->IsDamaged = true;
  markDirtyFor(c);
}

void DamageSerializationManager::ClearPlayerDamageData() {
  if (GameDataManager* data = GameDataManager::Instance()) data->ClearPlayerDamageData();
}

// A robot without an entry leaves the player's saved damage as it is; otherwise its list replaces
// the player's.
void DamageSerializationManager::CopyDamageFromEnemyToPlayerData(const Character* target) {
  auto it = _enemyDamageDictionary.find(target);
  if (it == _enemyDamageDictionary.end()) return;
  if (GameDataManager* data = GameDataManager::Instance()) data->SetPlayerBodyPartDamages(std::move(it->second));
  // The entry goes only after its list has been moved out, because erasing it invalidates the
  // iterator.
  _enemyDamageDictionary.erase(it);
}

void DamageSerializationManager::ApplyDamageTo(Character* /*character*/) const {
  GameDataManager* data = GameDataManager::Instance();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  if (data == nullptr || player == nullptr) return;
  auto* humanoid = dynamic_cast<FirstPersonMover*>(player);
  const std::vector<MechBodyPartDamage>& saved = data->GetPlayerBodyPartDamages();
  // Deactivating a severed part leaves the robot's part list as it is: walk a copy.
  const std::vector<MechBodyPart*> bodyParts = player->GetAllBodyParts();
  for (MechBodyPart* part : bodyParts) {
    if (part == nullptr) continue;
    const auto record = std::find_if(saved.begin(), saved.end(), [part](const MechBodyPartDamage& r) {
      return r.BodyPartID == part->GetBodyPartID();
    });
    // A part without a record took no saved damage and stays as built.
    if (record == saved.end()) continue;
    // Severing wins over hidden voxels: a record with both only cuts the part off.
    if (record->IsSevered) {
      part->SeverConnectionWithParent();
      part->gameObject()->SetActive(false);
    } else if (!record->HiddenVoxels.empty()) {
      part->ApplyDamage(record->HiddenVoxels);
    }
    // This runs for severed parts too, so a part can be both cut off and marked damaged.
    if (record->IsDamaged && humanoid != nullptr) humanoid->SetBodyPartDamaged(TypeOf(record->BodyPartID));
  }
}

void DamageSerializationManager::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag keeps a repeated Start from registering the listeners twice; without an event manager
  // it stays false, and OnDestroy then has nothing to remove.
  if (events == nullptr || _hasAddedEventListeners) return;
  const auto clearPlayer = engine::Delegate<void()>::Bind(this, &DamageSerializationManager::ClearPlayerDamageData);
  events->AddEventListener(GlobalEvents::CloneActivated, clearPlayer);
  events->AddEventListener(GlobalEvents::PlayerDied, clearPlayer);
  events->AddEventListener(GlobalEvents::LevelSpawned,
                           engine::Delegate<void()>::Bind(this, &DamageSerializationManager::ClearAllEnemyDamageData));
  _hasAddedEventListeners = true;
}

void DamageSerializationManager::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // The delegates are not stored, so they are bound again here to the same object and methods as
    // in Start; keep the two lists in step.
    const auto clearPlayer = engine::Delegate<void()>::Bind(this, &DamageSerializationManager::ClearPlayerDamageData);
    events->RemoveEventListener(GlobalEvents::CloneActivated, clearPlayer);
    events->RemoveEventListener(GlobalEvents::PlayerDied, clearPlayer);
    events->RemoveEventListener(
        GlobalEvents::LevelSpawned,
        engine::Delegate<void()>::Bind(this, &DamageSerializationManager::ClearAllEnemyDamageData));
  }
  _hasAddedEventListeners = false;
}
