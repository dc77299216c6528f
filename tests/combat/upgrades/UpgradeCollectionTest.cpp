// A robot's upgrade table: a player's robot shares the saved table, an
// enemy's is built from its list; typed look-ups answer null where the
// owned level has no description of that class.
#include "combat/upgrades/UpgradeCollection.h"

#include <stdexcept>

#include "robots/FirstPersonMover.h"
#include "tests/combat/upgrades/UpgradeFixture.h"

namespace {

using upgradestest::UpgradeFixture;

// Checks what a robot's upgrade collection answers about ownership, levels, typed descriptions and
// values. InitializeUpgrades supplies the table of owned levels, from the saved data for a player
// and from the Upgrades list for a preconfigured robot. Typed look-ups then match the owned type
// and level with the manager's descriptions, so an answer depends on both the table and the loaded
// catalogue.
class UpgradeCollectionTest : public UpgradeFixture {};

TEST_F(UpgradeCollectionTest, ARepeatableOwnedAboveItsOnlyDescriptionIsOwnedButUntyped) {
  auto* robot = engine::GameObject::Create("Player");
  robot->AddComponent<FirstPersonMover>();
  auto* collection = robot->AddComponent<PlayerUpgradeCollection>();
  collection->InitializeUpgrades();
  EXPECT_EQ(collection->GetUpgradedFloat(UpgradeType::GoodForm, 1.0f), 1.0f);  // not owned: the default

  // The small catalogue describes GoodForm at level 1 only, so level 3 is owned without a
  // description.
  Own(UpgradeType::GoodForm, 3);  // written to the saved table, seen by the robot at once
  EXPECT_TRUE(collection->HasUpgrade(UpgradeType::GoodForm));
  EXPECT_EQ(collection->GetUpgradeLevel(UpgradeType::GoodForm), 3);
  // The look-up uses the owned level and does not fall back to a lower one: GoodForm 3 finds
  // nothing, so the value below is the passed default 1.0 and not level 1's 1.5.
  EXPECT_EQ(collection->GetUpgrade<SingleValueFloatUpgrade>(UpgradeType::GoodForm), nullptr);
  EXPECT_EQ(collection->GetUpgradedFloat(UpgradeType::GoodForm, 1.0f), 1.0f);

  Own(UpgradeType::GoodForm, 1);
  EXPECT_EQ(collection->GetUpgradedFloat(UpgradeType::GoodForm, 1.0f), 1.5f);
  // Another class at that level reads as absent.
  EXPECT_EQ(collection->GetUpgrade<BlockSwordsUpgrade>(UpgradeType::GoodForm), nullptr);
}

TEST_F(UpgradeCollectionTest, PreconfiguredListsLetTheLaterEntryWinAndIntegersReadAsFloats) {
  // KickPower is described at level 2 only, so the typed look-up further down succeeds only if
  // level 2 won over level 1.
  LoadCatalogue(R"({"Upgrades": [
    {"Class": "SingleValueUpgrade", "UpgradeType": "EnergyCapacity", "Value": 3},
    {"Class": "PowerKickUpgrade", "UpgradeType": "KickPower", "Level": 2}]})");
  auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<PreconfiguredUpgradeCollection>();
  enemy->Upgrades = {{UpgradeType::KickPower, 1}, {UpgradeType::KickPower, 2}};
  // This question is answered from the Upgrades list itself, which is why it works before
  // InitializeUpgrades while HasUpgrade does not.
  EXPECT_TRUE(enemy->CheckHasUpgradeBeforeInitialized(UpgradeType::KickPower));
  EXPECT_FALSE(enemy->HasUpgrade(UpgradeType::KickPower));  // no table yet
  EXPECT_EQ(enemy->GetUpgradedInt(UpgradeType::EnergyCapacity, 1.0f), 1.0f);
  enemy->InitializeUpgrades();
  EXPECT_EQ(enemy->GetUpgradeLevel(UpgradeType::KickPower), 2);
  EXPECT_NE(enemy->GetUpgrade<PowerKickUpgrade>(UpgradeType::KickPower), nullptr);

  // The list feeds the table when the table is built, so a new entry is followed by another
  // InitializeUpgrades.
  enemy->Upgrades.push_back({UpgradeType::EnergyCapacity, 1});
  enemy->InitializeUpgrades();  // rebuilt
  EXPECT_EQ(enemy->GetUpgradedInt(UpgradeType::EnergyCapacity, 1.0f), 3.0f);
  enemy->AddUpgradeIfMissing(UpgradeType::KickPower, 1);  // owned higher: unchanged
  // Jetpack has no entry in this catalogue and is still recorded: owning an upgrade does not
  // require a description.
  enemy->AddUpgradeIfMissing(UpgradeType::Jetpack, 2);
  const std::vector<UpgradeTypeAndLevel> owned = enemy->GetUpgradeTypesAndLevels();
  // The result is not in the order of adding: EnergyCapacity was pushed after KickPower and comes
  // before it. The comparison is by position, so that order is part of the check.
  EXPECT_EQ(owned, (std::vector<UpgradeTypeAndLevel>{
                       {UpgradeType::EnergyCapacity, 1}, {UpgradeType::KickPower, 2}, {UpgradeType::Jetpack, 2}}));
}

TEST_F(UpgradeCollectionTest, TheBaseCollectionHasNoTableToOffer) {
  auto* collection = engine::GameObject::Create("Base")->AddComponent<UpgradeCollection>();
  try {
    collection->InitializeUpgrades();
    // Reached only if InitializeUpgrades returns without throwing; another exception type would
    // also fail the test.
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Override in subclasses!");
  }
  // With no table the look-ups answer "nothing owned" instead of throwing, so they may be called
  // on a collection that was never initialised.
  EXPECT_FALSE(collection->HasUpgrade(UpgradeType::SwordUnlock));
  EXPECT_TRUE(collection->GetUpgradeTypesAndLevels().empty());
  EXPECT_TRUE(collection->GetAllAbilityUpgrades().empty());
}

TEST_F(UpgradeCollectionTest, OwnedAbilityTypesListTheirDescriptions) {
  LoadCatalogue(R"({"Upgrades": [
    {"Class": "EnergyLaserUpgrade", "UpgradeType": "EnergyLaser", "AbilityTemplate": "EnergyLaserAbility"},
    {"Class": "AbilityUpgrade", "UpgradeType": "SmashJump"},
    {"UpgradeType": "KickUnlock"}]})");
  auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<PreconfiguredUpgradeCollection>();
  enemy->Upgrades = {{UpgradeType::KickUnlock, 1}, {UpgradeType::EnergyLaser, 1}, {UpgradeType::SmashJump, 1}};
  enemy->InitializeUpgrades();
  const std::vector<AbilityUpgrade*> abilities = enemy->GetAllAbilityUpgrades();
  // Three upgrades are owned but KickUnlock's description is not an ability, which leaves two. The
  // assertion also guards the indexing below.
  ASSERT_EQ(abilities.size(), 2u);
  EXPECT_EQ(abilities[0]->UpgradeType, UpgradeType::EnergyLaser);
  EXPECT_EQ(abilities[0]->AbilityTemplate, "EnergyLaserAbility");
  EXPECT_EQ(abilities[1]->UpgradeType, UpgradeType::SmashJump);
}

}  // namespace
