// Armour bought in the real game shows on the player's robot: the upgrade
// credits the saved list of armoured parts, and "UpgradeCompleted", which
// carries the upgrade, makes the robot refresh its loadout and put it on.
#include <gtest/gtest.h>

#include <string>

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "engine/core/GameObject.h"
#include "robots/Character.h"
#include "tests/integration/HeadlessGame.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/ArmorPiece.h"

namespace {

using vornak::integration::HeadlessGame;

TEST(ArmorUpgradeTest, BoughtArmourShowsOnThePlayersRobot) {
  HeadlessGame game(1);
  std::string error;
  ASSERT_TRUE(game.StartEndless(error)) << error;
  Character* player = HeadlessGame::Player();
  UpgradeManager* upgrades = UpgradeManager::Instance();
  ASSERT_TRUE(player != nullptr && upgrades != nullptr && ArmorManager::Instance() != nullptr);
  EXPECT_FALSE(ArmorManager::HasAnyArmor(player)) << "a first start has no armour to wear";
  UpgradeDescription* armour = upgrades->GetUpgrade(UpgradeType::Armor, 1);
  ASSERT_NE(armour, nullptr);
  upgrades->SetAvailableSkillPoints(1);
  ASSERT_TRUE(upgrades->TryUpgradeAbility(armour, false));
  game.StepUntil([] { return false; }, 0.5);

  EXPECT_TRUE(ArmorManager::HasFullArmor(player));
  int shown = 0;
  for (const MechBodyPartType type : player->GetBodyPartTypesCoveredByArmor())
    for (const ArmorPiece* piece : player->GetArmorPiecesShieldingPart(type))
      if (piece->gameObject()->activeInHierarchy()) ++shown;
  EXPECT_EQ(shown, 6) << "a piece on the head, the torso and each arm and leg";
}

}  // namespace
