/*
 * Moves the player between robot and battle cruiser, hands out pooled missiles and lock
 * indicators, and answers nearest-target queries. A cruiser can take over at once, or be spawned
 * idle and handed to the player later by ActivateSpawnedPlayerShip, with _lastPlayerShipSpawned
 * linking the two calls. Gravity is switched off when a cruiser is spawned and comes back with the
 * player's robot. Asteroids and planets sit in lists without duplicates, while missiles are looked
 * up in their pool and allies in the CharacterTracker.
 */
#include "story/space/SpaceCombatManager.h"

#include <algorithm>
#include <cmath>

#include "core/CacheManager.h"
#include "core/GameVersionManager.h"
#include "core/PhysicsManager.h"
#include "core/WorldQueries.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "input/InputSDKInitialization.h"
#include "input/PlayerInputController.h"
#include "input/TouchControlsUI.h"
#include "net/schema/NetTemplates.h"
#include "robots/CharacterTracker.h"
#include "story/space/Asteroid.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/PlanetCollider.h"
#include "ui/root/GameUIRoot.h"

using engine::Vector3;

namespace {

// Gives the shortest way round between two angles in degrees, from 0 to 180. For 10 and 350 the
// remainder is -340, which becomes 20; for 350 and 10 it is 340, which becomes -20 and then 20. A
// plain subtraction would report 340 for both.
float AbsoluteAngleDifference(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return std::fabs(d);
}

// Ignores null and keeps each item once, so registering the same object twice needs only one
// removal.
template <class T>
void AddUnlessPresent(std::vector<engine::Ref<T>>& list, T* item) {
  if (item == nullptr) return;
  if (std::none_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; }))
    list.emplace_back(item);
}

template <class T>
void RemoveIfPresent(std::vector<engine::Ref<T>>& list, const T* item) {
  // Also sweeps out references whose object is gone, so each removal tidies the whole list.
  // Removing an item that is not listed is harmless.
  std::erase_if(list, [item](const engine::Ref<T>& r) { return r.get() == item || !r; });
}

// The network template named as the robot template without its folder.
int NetTemplateIdFor(const engine::Template& robotTemplate) {
  const std::string& name = robotTemplate.name();
  // For "Robots/Name" the last slash is at 6, so the leaf starts at 7. Without a slash rfind
  // returns npos, and adding 1 wraps to 0, which keeps the whole name.
  const std::string_view leaf = std::string_view(name).substr(name.rfind('/') + 1);
  for (const NetTemplateEntry& entry : NetTemplates::All())
    if (leaf == entry.name) return entry.id;
  // Zero stands for no match; the caller then attaches no network entity.
  return 0;
}

}  // namespace

// ---- switching the player between robot and cruiser -------------------------

void SpaceCombatManager::SpawnPlayerBattleCruiser(engine::Transform* spawnPosition, bool shouldDestroyExistingPlayer) {
  // Gravity goes before the ship exists, so every path that ends without a cruiser has to restore
  // it.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->OverrideRigidbodyGravity(Vector3::zero());
  CharacterTracker* tracker = CharacterTracker::Instance();
  // Cleared first so that a failed spawn cannot leave ActivateSpawnedPlayerShip with an earlier
  // ship.
  _lastPlayerShipSpawned = nullptr;
  const Vector3 position = spawnPosition != nullptr ? spawnPosition->position() : Vector3::zero();
  const engine::Quaternion rotation =
      spawnPosition != nullptr ? spawnPosition->rotation() : engine::Quaternion::identity();
  engine::GameObject* ship = nullptr;
  engine::net::NetEntity* entity = nullptr;
  if (PlayerTemplate != nullptr && PlayerTemplate->valid()) {
    engine::net::NetSession* session = engine::net::Network::session();
    if (GameModeManager::Is(GameMode::LevelEditor) || LevelEditorScreenshotManager::_isScreenshotting ||
        GameModeManager::Is(GameMode::None)) {
      // In the level editor, for screenshots and outside any game mode the ship is a local object
      // with no network entity.
      ship = engine::Instantiate(*PlayerTemplate, nullptr, position, rotation);
    } else if (session != nullptr && session->IsRunning() && session->IsServer()) {
      // In play only a running server session makes the ship. Otherwise it stays null and the
      // method takes the failure path below.
      ship = engine::Instantiate(*PlayerTemplate, nullptr, position, rotation);
      const int templateId = ship != nullptr ? NetTemplateIdFor(*PlayerTemplate) : 0;
      entity = templateId != 0 ? engine::net::AttachObject(*session, templateId, *ship) : nullptr;
    }
  }
  // A template without a BattleCruiserController counts as a failure too, because the cruiser is
  // then null.
  _lastPlayerShipSpawned = ship != nullptr ? ship->GetComponent<BattleCruiserController>() : nullptr;
  BattleCruiserController* cruiser = _lastPlayerShipSpawned.get();
  if (cruiser == nullptr) {
    // Without a cruiser the robot stays the player, and so does gravity.
    if (PhysicsManager* physics = PhysicsManager::Instance()) physics->RestoreRigidBodyGravity();
    engine::Debug::LogWarning("SpaceCombatManager: no battle cruiser could be made for the player; the robot stays");
    return;
  }
  if (shouldDestroyExistingPlayer) {
    if (tracker != nullptr) {
      // The old player is destroyed before the cruiser is registered; in the reverse order the
      // call could hit the new ship.
      tracker->DestroyExistingPlayer();
      tracker->SetPlayer(cruiser);
    }
    if (entity != nullptr) entity->TakeControl();
    enableSpaceshipControls(true);
  } else {
    // The ship waits while the current player carries on, so its input and camera stay off.
    // ActivateSpawnedPlayerShip turns control over to it later.
    cruiser->DisableInput();
    cruiser->SetPlayerCameraEnabled(false);
  }
}

// Second half of a spawn that kept the existing player. It does nothing when no ship was spawned
// or when the ship has died in the meantime. The former player's robot is not destroyed here.
void SpaceCombatManager::ActivateSpawnedPlayerShip(float reparentCameraTime) {
  BattleCruiserController* cruiser = _lastPlayerShipSpawned.get();
  if (cruiser == nullptr || !cruiser->IsAlive()) return;
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->SetPlayer(cruiser);
  cruiser->DisableAnyMainCameraAndMovePlayerCameraBack(reparentCameraTime);
  cruiser->EnablePlayerInput();
  // The spawn that left the ship idle did not take control of its entity, so that happens now. A
  // ship without an entity, as in the level editor, skips this.
  if (engine::net::NetEntity* entity = cruiser->entity(); entity != nullptr && !entity->HasControl())
    entity->TakeControl();
  enableSpaceshipControls(true);
}

// Gravity returns before the robot is spawned, so the robot does not start out weightless. When
// the existing player is to go, it is destroyed before GameFlowManager spawns the new one.
void SpaceCombatManager::SpawnPlayerRobotAndStopSpaceCombat(engine::Transform* spawnPosition,
                                                            bool shouldDestroyExistingPlayer) {
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->RestoreRigidBodyGravity();
  if (shouldDestroyExistingPlayer)
    if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->DestroyExistingPlayer();
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->SpawnPlayer(spawnPosition, true, true, nullptr);
  enableSpaceshipControls(false);
}

// Switches the input context, the ship's key map and the touch scheme together, so that they agree
// on what the player is steering. Both directions go through here: true for the cruiser, false for
// the robot.
void SpaceCombatManager::enableSpaceshipControls(bool spaceship) const {
  if (GameVersionManager::IsGooglePlayPCBuild()) {
    if (spaceship)
      GoogleInputSDK::InputSDKInitialization::SetSpaceshipBattleContext();
    else
      GoogleInputSDK::InputSDKInitialization::SetDefaultInputContext();
  }
  // The keys of the ship's own map category (roll, laser, rockets) reach the cruiser while it flies.
  PlayerInputController::SetMapsEnabled(spaceship, PlayerInputController::InputMapCustomActions::MapCategory_Spaceship);
  GameUIRoot* root = GameUIRoot::Instance();
  // The touch controls are optional; without a UI root or touch UI, the key map change above still
  // applies.
  if (TouchControlsUI* touch = root != nullptr ? root->TouchControlsUI.get() : nullptr) {
    touch->Show();
    touch->EnableControlScheme(spaceship ? TouchControlsScheme::Spaceship : TouchControlsScheme::Robot);
  }
}

// ---- pools ---------------------------------------------------------------------------

BattleCruiserMissile* SpaceCombatManager::SpawnMissile(BattleCruiserController* owner,
                                                       engine::Transform* spawnAtTransform) {
  engine::Transform* instance = BattleCruiserMissilePool.InstantiateNewObject(false);
  BattleCruiserMissile* missile =
      instance != nullptr ? instance->gameObject()->GetComponent<BattleCruiserMissile>() : nullptr;
  // Initialize ties the pooled missile to its owner and mount. Being spawned is not being
  // launched: GetActiveMissileClosestTo passes over it until HasBeenLaunched is true. The result
  // is null when the pool gives no instance or the instance has no missile component.
  if (missile != nullptr) missile->Initialize(owner, spawnAtTransform);
  return missile;
}

engine::Transform* SpaceCombatManager::SpawnMissileLockIndicator() {
  engine::Transform* indicator = BattleCruiserMissileLockIndicatorPool.InstantiateNewObject(false);
  GameUIRoot* root = GameUIRoot::Instance();
  // Without a UI root the indicator is still returned, under whatever parent it already has.
  if (indicator != nullptr && root != nullptr && root->InstantiatedUIObject)
    indicator->SetParent(root->InstantiatedUIObject.get(), false);
  return indicator;
}

// ---- registries and queries --------------------------------------------------------------

void SpaceCombatManager::AddAsteroidThatCanBeTargeted(Asteroid* asteroid) {
  AddUnlessPresent(_asteroidsThatCanBeTargeted, asteroid);
}

void SpaceCombatManager::RemoveAsteroidThatCanBeTargeted(Asteroid* asteroid) {
  RemoveIfPresent(_asteroidsThatCanBeTargeted, asteroid);
}

void SpaceCombatManager::TrackPlanet(PlanetCollider* planetCollider) { AddUnlessPresent(_planets, planetCollider); }
void SpaceCombatManager::UntrackPlanet(PlanetCollider* planetCollider) { RemoveIfPresent(_planets, planetCollider); }

// Picks the asteroid nearest to the transform's facing; distance plays no part. Yaw and pitch must
// each be below maxAngle, and the smallest sum of the two wins: offsets of 20 and 2 (22) beat 10
// and 15 (25). Returns null when nothing fits.
Asteroid* SpaceCombatManager::GetTargetableAsteroidAtClosestAngleInDirection(const engine::Transform* targetTransform,
                                                                             float maxAngle) const {
  if (targetTransform == nullptr) return nullptr;
  // Each difference is at most 180, so a sum never exceeds 360 and the first asteroid within the
  // limits always beats this start value.
  float bestSum = 721.0f;
  Asteroid* best = nullptr;
  const Vector3 from = targetTransform->position();
  const Vector3 angles = targetTransform->eulerAngles();
  for (const engine::Ref<Asteroid>& ref : _asteroidsThatCanBeTargeted) {
    Asteroid* asteroid = ref.get();
    if (asteroid == nullptr || !asteroid->gameObject()->activeSelf()) continue;
    const Vector3 d = asteroid->transform()->position() - from;
    const float dy = AbsoluteAngleDifference(angles.y, WorldQueries::GetRotationYFromDirection(d));
    const float dp = AbsoluteAngleDifference(angles.x, WorldQueries::GetRotationXFromDirection(d));
    if (dp < maxAngle && dy < maxAngle && dy + dp < bestSum) {
      best = asteroid;
      bestSum = dy + dp;
    }
  }
  return best;
}

BattleCruiserMissile* SpaceCombatManager::GetActiveMissileClosestTo(const Vector3& worldPosition,
                                                                    bool missileFiredByPlayerTeam,
                                                                    float maxRange) const {
  // Negative means nothing found yet, so the first missile in range is taken whatever its
  // distance. A missile exactly at maxRange still counts, and on a tie the earlier one in the pool
  // stays.
  float bestDistance = -1.0f;
  BattleCruiserMissile* best = nullptr;
  // The pool's own list: no list is made for the walk.
  auto& pool = const_cast<PooledTemplate&>(BattleCruiserMissilePool);
  for (const engine::Ref<engine::Transform>& ref : pool.GetAllInstantiatedObjects()) {
    engine::Transform* instance = ref.get();
    // The pool's list can hold switched-off instances, which are not in flight and must not be
    // returned.
    if (instance == nullptr || !instance->gameObject()->activeSelf()) continue;
    BattleCruiserMissile* missile = CacheManager::GetBattlecruiserMissile(instance);
    if (missile == nullptr || missile->IsFiredByPlayerTeam() != missileFiredByPlayerTeam || !missile->HasBeenLaunched())
      continue;
    const float distance = (missile->transform()->position() - worldPosition).magnitude();
    if (distance <= maxRange && (bestDistance < 0.0f || distance < bestDistance)) {
      best = missile;
      bestDistance = distance;
    }
  }
  return best;
}

// Finds the nearest living cruiser on the asker's side that still has an escort slot open, leaving
// out the asker itself. It only looks: no slot is reserved, so two askers can get the same ally
// before either is added as an escort.
BattleCruiserController* SpaceCombatManager::GetClosestAllyWorthEscortingTo(const Character* askingCharacter) const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr || askingCharacter == nullptr) return nullptr;
  const Vector3 from = askingCharacter->transform()->position();
  BattleCruiserController* best = nullptr;
  float bestDistance = 0.0f;
  for (const engine::Ref<Character>& ref : tracker->GetAllLivingCharacters()) {
    Character* character = ref.get();
    if (character == nullptr || character == askingCharacter || !character->IsOnSameTeamAndNeutrality(askingCharacter))
      continue;
    auto* cruiser = dynamic_cast<BattleCruiserController*>(character);
    if (cruiser == nullptr || !cruiser->HasEscortSlotOpen()) continue;
    const float distance = (cruiser->transform()->position() - from).magnitude();
    // Testing best for null lets the first candidate in, so the initial distance of 0 is never
    // compared.
    if (best == nullptr || distance < bestDistance) {
      best = cruiser;
      bestDistance = distance;
    }
  }
  return best;
}
