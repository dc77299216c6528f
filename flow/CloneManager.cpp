#include "flow/CloneManager.h"

#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "flow/levels/LevelManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/ArmorManager.h"

void CloneManager::Awake() {
  Singleton<CloneManager>::Awake();
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, engine::Delegate<void(Character*)>::Bind(
                                                                            this, &CloneManager::onCharacterKilled));
}

void CloneManager::OnDestroy() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<Character*>(GlobalEvents::CharacterKilled, engine::Delegate<void(Character*)>::Bind(
                                                                               this, &CloneManager::onCharacterKilled));
}

void CloneManager::CreateClone(bool byPlayer) {
  _lastCloneByPlayer = byPlayer;
  if (GameDataManager* data = GameDataManager::Instance()) data->IncreaseNumClones(1);
  addCloneBody();
}

void CloneManager::CreateRepairClone() {
  if (GameDataManager* data = GameDataManager::Instance()) data->IncreaseNumClones(1);
  addCloneBody();
}

void CloneManager::addCloneBody() {
  if (!CloneBodySpawner) return;
  if (Character* body = CloneBodySpawner()) _waitingClones.emplace_back(body);
}

bool CloneManager::HasSpawnPointForClone() const {
  const LevelManager* levels = LevelManager::Instance();
  if (levels == nullptr || !levels->IsCurrentLevelHidingTheArena()) return true;
  return HasAdventureCloneSpawnPoint;
}

// The main player's robot died: the oldest waiting body takes his mind, with
// armour when a repair burnt an armoured robot.
void CloneManager::onCharacterKilled(Character* character) {
  CharacterTracker* tracker = CharacterTracker::Instance();
  if (character == nullptr || tracker == nullptr || tracker->GetPlayer() != character) return;
  std::erase_if(_waitingClones, [](const engine::Ref<Character>& c) { return !c || !c->IsAlive(); });
  if (_waitingClones.empty()) return;
  Character* next = _waitingClones.front().get();
  _waitingClones.erase(_waitingClones.begin());
  if (next == nullptr) return;
  // The waiting clone stops being neutral and becomes the main player.
  next->IsPlayerTeam = true;
  next->IsNeutral = false;
  tracker->SetPlayer(next);
  if (GameDataManager* data = GameDataManager::Instance()) data->IncreaseNumClones(-1);
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  UpgradeStation* station = upgrades != nullptr ? upgrades->UpgradeStation.get() : nullptr;
  if (station != nullptr && station->RepairHadArmor()) {
    if (ArmorManager* armor = ArmorManager::Instance()) armor->ApplyArmorTo(next, true);
    station->UnsetRepairHadArmor();
  }
}
