// The sword fighter drives a real humanoid robot through its keys alone: it
// turns to a player standing off to its side, walks up to it and strikes.
#include <gtest/gtest.h>

#include "ai/controllers/AIManager.h"
#include "ai/controllers/AISwordsmanController.h"
#include "combat/melee/MeleeImpactArea.h"
#include "combat/melee/WeaponModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "robots/CharacterTracker.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

class AISwordsmanWalkAndStrikeTest : public robotstest::HumanoidFixture {
 protected:
  // The template is a function-local static, built on first use. The fixture keeps only a pointer
  // to it, so it has to outlive the test that sets it.
  static const engine::Template& SwordModel() {
    static const engine::Template model(
        "TestSwordsmanModel", [](engine::GameObject& root, const engine::TemplateValues&) {
          CharacterModel* characterModel = BuildTestModel(root);
          engine::GameObject* weapon = engine::GameObject::Create("Sword", root.transform());
          auto* weaponModel = weapon->AddComponent<WeaponModel>();
          weaponModel->WeaponType = WeaponType::Sword;
          // The sword carries its own impact area, and the weapon model has to be listed in
          // WeaponModels to belong to the character.
          weaponModel->MeleeImpactArea = weapon->AddComponent<MeleeImpactArea>();
          characterModel->WeaponModels.emplace_back(weaponModel);
        });
    return model;
  }
};

TEST_F(AISwordsmanWalkAndStrikeTest, WalksToThePlayerAndStrikes) {
  engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
  // The model has to be chosen before the first Spawn, since the robots are built from it.
  modelTemplate = &SwordModel();
  FirstPersonMover* player = Spawn({0, 0, 0}, {{UpgradeType::SwordUnlock, 1}});
  CharacterTracker::Instance()->SetPlayer(player);

  robotstest::HumanoidTuning enemyTuning;
  enemyTuning.IsPlayerTeam = false;
  // The offset (8, 0, 6) puts the enemy 10 m from the player, far outside its 3 m attack range, so
  // it cannot strike without walking first.
  FirstPersonMover* enemy = Spawn({8, 0, 6}, {{UpgradeType::SwordUnlock, 1}}, enemyTuning);
  enemy->state()->SetIsAIControlled(true);
  auto* ai = enemy->gameObject()->AddComponent<AISwordsmanController>();
  ai->HorzinotalCursorMovementPerRelativeRotation = 0.05f;
  ai->WaitBetweenAttacks = {0.5f, 0.8f};
  ai->MaxRangeToAttack = 3.0f;
  // The run ends at 2 m, inside the 3 m attack range, so walking alone brings the player within
  // reach.
  ai->RunForwardUntilRange = 2.0f;
  ai->SetEnabled(true);
  ASSERT_EQ(enemy->GetEquippedWeaponType(), WeaponType::Sword);

  const float startDistance = Vector3::Distance(enemy->transform()->position(), player->transform()->position());
  float closest = startDistance;
  // The loop ends at the first attack or after 480 frames, about 8 s, so a robot that never
  // strikes fails the checks below and does not hang the test.
  for (int i = 0; i < 60 * 8 && enemy->GetAttackCount() == 0; ++i) {
    step();
    closest = std::min(closest, Vector3::Distance(enemy->transform()->position(), player->transform()->position()));
  }
  // The limit is half a metre wider than the attack range.
  EXPECT_LT(closest, 3.5f) << "walked from " << startDistance << " m";
  EXPECT_GE(enemy->GetAttackCount(), 1) << "struck once in range";
  const Vector3 toPlayer = (player->transform()->position() - enemy->transform()->position()).Normalized();
  // A dot product above 0.7 means the enemy's forward axis is within about 45 degrees of the
  // direction to the player.
  EXPECT_GT(Vector3::Dot(enemy->transform()->forward(), toPlayer), 0.7f) << "faces the player";
}

}  // namespace
