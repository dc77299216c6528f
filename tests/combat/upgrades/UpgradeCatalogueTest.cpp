// The catalogue file: a faulty entry is reported with the file and the entry
// and left out while the rest loads; the game's own file is complete.
#include "combat/upgrades/UpgradeCatalogue.h"

#include <set>

#include "combat/upgrades/UpgradeTypeAndLevelList.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "tests/combat/upgrades/UpgradeFixture.h"

namespace {

using upgradestest::UpgradeFixture;

// Feeds catalogue text and the game's own file to the upgrade manager, then checks the returned
// errors, the log and the descriptions that result. The first test goes through LoadCatalogue,
// which destroys the old entries, loads the text and initialises the manager again. The second
// reads a file by path, so it takes those three steps itself, in the same order.
class UpgradeCatalogueTest : public UpgradeFixture {};

TEST_F(UpgradeCatalogueTest, FaultyEntriesAreReportedAndLeftOut) {
  engine::LogCapture log(true);
  const std::vector<std::string> errors = LoadCatalogue(R"({"Upgrades": [
    {"UpgradeType": "SwordUnlock"},
    {"UpgradeType": "SwordUnlock"},
    {"UpgradeType": "Wings"},
    {"Class": "MagicUpgrade", "UpgradeType": "KickUnlock"},
    {"UpgradeType": "FireSword", "Requirement": "Hammer"},
    {"UpgradeType": "UnbalanceOpponentSword", "Requirement": "FireSword"},
    {"Class": "SingleValueUpgrade", "UpgradeType": "EnergyCapacity", "Value": "lots"},
    {"UpgradeType": "BlockSwords", "Requirement": "SwordUnlock", "Level": 1}]})");
  // Eight entries go in: six are reported, and two, the first and the last, are kept. The loop
  // below indexes a six-element array by the size of errors, so this check has to stop the test
  // when the counts differ.
  ASSERT_EQ(errors.size(), 6u);
  // The order matters: faults within an entry (1, 2, 3, 6) come first and unmet requirements (4,
  // 5) after them, because a requirement can be judged only once it is known which entries remain.
  const char* expected[] = {
      "test catalogue: entry 1 (SwordUnlock level 1): a second entry for this type and level",
      "test catalogue: entry 2: unknown upgrade type \"Wings\"",
      "test catalogue: entry 3 (KickUnlock level 1): unknown class \"MagicUpgrade\"",
      "test catalogue: entry 6 (EnergyCapacity level 1): \"Value\" must be a whole number",
      "test catalogue: entry 4 (FireSword level 1): Requirement \"Hammer\" names no upgrade",
      // An entry that needed a dropped entry goes too.
      "test catalogue: entry 5 (UnbalanceOpponentSword level 1): Requirement \"FireSword\" names no upgrade",
  };
  for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i], expected[i]);
  ASSERT_EQ(upgrades->UpgradeDescriptions.size(), 2u);
  EXPECT_EQ(upgrades->UpgradeDescriptions[0]->UpgradeType, UpgradeType::SwordUnlock);
  // The requirement is the very description loaded for SwordUnlock, not a second object with the
  // same type.
  EXPECT_EQ(upgrades->UpgradeDescriptions[1]->Requirement.get(), upgrades->UpgradeDescriptions[0].get());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "names no upgrade"));
}

TEST_F(UpgradeCatalogueTest, TheGamesCatalogueHoldsEveryTypeInOneTree) {
  engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
  engine::LogCapture log(true);
  // The entries SetUp loaded from the small catalogue are destroyed first, or they would mix with
  // those of the file.
  for (const auto& d : upgrades->UpgradeDescriptions) engine::DestroyImmediate(d->gameObject());
  std::vector<std::string> errors;
  ASSERT_TRUE(UpgradeCatalogue::Load(*upgrades, UpgradeCatalogue::DefaultPath, errors));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);  // no unknown field, every icon drawn
  std::set<UpgradeType> types;
  for (const auto& d : upgrades->UpgradeDescriptions) {
    // A set counts a type once however many levels it has, so the total below is of types, not of
    // entries.
    types.insert(d->UpgradeType);
    EXPECT_NE(d->Icon, nullptr) << UpgradeTypeName(d->UpgradeType);
    EXPECT_FALSE(d->UpgradeName.empty());
    // Each class is the one its readers cast to.
    if (d->UpgradeType == UpgradeType::FireSword) {
      EXPECT_NE(dynamic_cast<FireUpgrade*>(d.get()), nullptr);
    }
    if (d->UpgradeType == UpgradeType::Jetpack) {
      EXPECT_NE(dynamic_cast<JetpackUpgrade*>(d.get()), nullptr);
    }
    if (d->UpgradeType == UpgradeType::SummonAlly) {
      EXPECT_NE(dynamic_cast<SummonAllyUpgrade*>(d.get()), nullptr);
    }
  }
  // This number has to follow the catalogue: a type added to or dropped from the file changes it.
  EXPECT_EQ(types.size(), 49u);
  EXPECT_EQ(types.count(UpgradeType::None), 0u);
  EXPECT_EQ(upgrades->PlayerStartUpgrades, (std::vector<UpgradeTypeAndLevel>{{UpgradeType::SwordUnlock, 1}}));
  EXPECT_EQ(upgrades->SkillPointsPerLevel, 1);
  EXPECT_GT(upgrades->CloseUIDelay, 0.0f);
  EXPECT_FALSE(upgrades->LastBotStandingUpgradeDrops.empty());
  // Load by path is not followed by Initialize as LoadCatalogue is, so it is called here before
  // the ability questions.
  upgrades->Initialize();
  EXPECT_TRUE(upgrades->IsAbilityUpgrade(UpgradeType::EnergyLaser));
  EXPECT_TRUE(upgrades->IsAbilityUpgrade(UpgradeType::JumpAtEnemy));
  EXPECT_FALSE(upgrades->IsAbilityUpgrade(UpgradeType::Jetpack));
  engine::Paths::SetContentPath("");
}

}  // namespace
