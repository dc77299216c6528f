#pragma once
// The space combat on the local server for tests: the shipped cruiser kinds
// and the enemy table, the space combat manager of the gameplay scene, the
// attack manager, and cruisers spawned as the level's spawners spawn them.
#include <gtest/gtest.h>

#include "combat/abilities/EnergySource.h"
#include "combat/melee/AttackManager.h"
#include "core/CacheManager.h"
#include "core/PhysicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "story/space/BattleCruiserCharacterModel.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserShields.h"
#include "story/space/BattleCruiserTemplates.h"
#include "story/space/EscortSlotTracker.h"
#include "story/space/SpaceCombatManager.h"
#include "tests/ai/enemies/ShippedEnemiesFixture.h"

namespace spacetest {

class SpaceFixture : public aitest::ShippedEnemiesFixture {
 protected:
  void SetUp() override {
    ShippedEnemiesFixture::SetUp();
    engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
    engine::Instantiate(PhysicsManager::MakeTemplate());
    engine::Instantiate(AttackManager::MakeTemplate());
    engine::GameObject* managerObject = engine::Instantiate(SpaceCombatManager::MakeTemplate());
    manager = managerObject->GetComponent<SpaceCombatManager>();
  }

  // A cruiser of the kind at the position, facing +z, its model built (one frame).
  BattleCruiserController* Cruiser(EnemyType kind, const engine::Vector3& position) {
    engine::Transform* spawned = factory->SpawnEnemyWithRotation(kind, position, engine::Vector3::zero(), nullptr);
    if (spawned == nullptr) return nullptr;
    auto* cruiser = spawned->gameObject()->GetComponent<BattleCruiserController>();
    // The AI flies the others; these tests fly by hand.
    if (auto* ai = spawned->gameObject()->GetComponent<AIController>()) ai->SetEnabled(false);
    step(1);
    return cruiser;
  }

  static BattleCruiserShields* PrimaryShield(BattleCruiserController* cruiser) {
    return cruiser->GetCharacterModel()->Shield.get();
  }
  // Empties both shields for good (no regeneration within a test).
  static void DropShields(BattleCruiserController* cruiser) {
    BattleCruiserCharacterModel* model = cruiser->GetCharacterModel();
    for (BattleCruiserShields* shield : {model->Shield.get(), model->BackupShield.get()})
      if (shield != nullptr) {
        shield->ShieldRegenCooldown = shield->ShieldRegenCooldownPlayer = 1000.0f;
        shield->SetShieldPower(0.0f);
      }
  }

  SpaceCombatManager* manager = nullptr;
};

}  // namespace spacetest
