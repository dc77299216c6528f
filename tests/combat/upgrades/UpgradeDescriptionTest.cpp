// One catalogue entry's price, repetition limit, sibling order and where it
// is offered.
#include "combat/upgrades/UpgradeDescription.h"

#include "combat/upgrades/UpgradeUI.h"
#include "flow/levels/LevelManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "ui/root/GameUIRoot.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace {

using upgradestest::UpgradeFixture;

// Asks single catalogue entries for their price, repetition limit, order among siblings and
// visibility. Each test loads a small catalogue that sets just the fields in question, then
// changes the surroundings (game mode, story progress, level, menu, armor manager or player) and
// asks the same entry again. The answers are worked out at the time of the call, so the order of
// steps within a test matters: what one step sets stays in force until a later one changes it.
class UpgradeDescriptionTest : public UpgradeFixture {};

TEST_F(UpgradeDescriptionTest, ThePriceFollowsTheMode) {
  LoadCatalogue(R"({"Upgrades": [
    {"UpgradeType": "Hammer", "SkillPointCostDefault": 3, "SkillPointCostMultiplayer": 4, "SkillPointCostBattleRoyale": 2},
    {"UpgradeType": "BowUnlock", "SkillPointCostDefault": 3, "SkillPointCostMultiplayer": 4}]})");
  // Hammer sets all three prices and BowUnlock leaves out the battle royale one. In the last row
  // Hammer therefore costs 2 while BowUnlock falls back to its multiplayer price, 4. The co-op
  // modes are charged the default price, 3, like single player.
  struct Case {
    GameMode mode;
    int hammer, bow;
  } cases[] = {
      {GameMode::Endless, 3, 3},       {GameMode::Story, 3, 3},           {GameMode::EndlessCoop, 3, 3},
      {GameMode::CoopChallenge, 3, 3}, {GameMode::MultiplayerDuel, 4, 4}, {GameMode::BattleRoyale, 2, 4},
  };
  for (const Case& c : cases) {
    Enter(c.mode);
    EXPECT_EQ(Get(UpgradeType::Hammer)->GetSkillPointCost(), c.hammer) << GameModeName(c.mode);
    EXPECT_EQ(Get(UpgradeType::BowUnlock)->GetSkillPointCost(), c.bow) << GameModeName(c.mode);
  }
}

TEST_F(UpgradeDescriptionTest, TheStreamingLimitAppliesOnlyWhenSet) {
  LoadCatalogue(R"({"Upgrades": [
    {"UpgradeType": "GoodForm", "IsRepeatable": true, "MaxRepetitions": 3, "MaxRepetitionsTwitch": 5},
    {"UpgradeType": "GetUp", "IsRepeatable": true, "MaxRepetitions": 3}]})");
  // SetUp left the mode at Endless, so the ordinary limit applies although a streaming one is set.
  EXPECT_EQ(Get(UpgradeType::GoodForm)->GetMaxRepetitions(), 3);
  Enter(GameMode::Twitch);
  EXPECT_EQ(Get(UpgradeType::GoodForm)->GetMaxRepetitions(), 5);
  // GetUp sets no streaming limit and keeps its 3 in the same mode where GoodForm rises to 5.
  EXPECT_EQ(Get(UpgradeType::GetUp)->GetMaxRepetitions(), 3);
}

TEST_F(UpgradeDescriptionTest, SiblingsComeHighestSortOrderFirstAndEqualOnesInCatalogueOrder) {
  LoadCatalogue(R"({"Upgrades": [
    {"UpgradeType": "SwordUnlock", "SortOrder": 1},
    {"UpgradeType": "KickUnlock", "SortOrder": 2},
    {"UpgradeType": "BowUnlock", "SortOrder": 1},
    {"UpgradeType": "Jetpack", "SortOrder": 3},
    {"UpgradeType": "Hammer", "SortOrder": 1},
    {"UpgradeType": "FireSword", "Requirement": "SwordUnlock"}]})");
  std::vector<UpgradeType> roots;
  // A null requirement asks for the roots, so FireSword, which needs the sword, is not among them.
  for (const UpgradeDescription* d : upgrades->GetVisibleUpgradesWithRequirement(nullptr))
    roots.push_back(d->UpgradeType);
  // Jetpack (3) and KickUnlock (2) lead; the three entries with sort order 1 follow as they stand
  // in the catalogue, so sorting has to keep ties in place.
  EXPECT_EQ(roots, (std::vector<UpgradeType>{UpgradeType::Jetpack, UpgradeType::KickUnlock, UpgradeType::SwordUnlock,
                                             UpgradeType::BowUnlock, UpgradeType::Hammer}));
  // A negative result puts the first argument ahead: 3 against 1 places Jetpack before Hammer.
  // Equal sort orders give 0, which leaves the catalogue order to decide.
  EXPECT_LT(UpgradeDescription::CompareSortOrder(Get(UpgradeType::Jetpack), Get(UpgradeType::Hammer)), 0);
  EXPECT_EQ(UpgradeDescription::CompareSortOrder(Get(UpgradeType::BowUnlock), Get(UpgradeType::Hammer)), 0);
  const auto children = upgrades->GetVisibleUpgradesWithRequirement(Get(UpgradeType::SwordUnlock));
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0]->UpgradeType, UpgradeType::FireSword);
}

TEST_F(UpgradeDescriptionTest, WhereAnUpgradeIsOffered) {
  LoadCatalogue(R"({"Upgrades": [
    {"UpgradeType": "Hammer", "RequiredMetagameProgress": 2},
    {"UpgradeType": "Claws", "HideInStoryMode": true},
    {"UpgradeType": "Jetpack", "IsAvailableInDuels": true, "IsAvailableOutsideArena": false},
    {"UpgradeType": "RaptorMount", "IsUpgradeVisible": false, "IsAvailableInBattleRoyale": true},
    {"UpgradeType": "CoopClone", "IsUpgradeVisible": false, "IsAvailableInCoop": true}]})");
  // The entry is looked up and asked anew on each call, so every check sees the mode and progress
  // set just before it.
  auto visible = [&](UpgradeType t) { return Get(t)->IsUpgradeCurrentlyVisible(); };
  Enter(GameMode::Story);
  EXPECT_FALSE(visible(UpgradeType::Hammer));  // story progress not reached
  EXPECT_FALSE(visible(UpgradeType::Claws));
  // Hammer requires progress 2, and reaching this stage is enough to show it.
  progress->SetProgress(MetagameProgress::P2_FirstHumanEscaped);
  EXPECT_TRUE(visible(UpgradeType::Hammer));
  Enter(GameMode::Endless);
  // Progress goes back below Hammer's requirement, so only the change of mode can explain why it
  // is visible next.
  progress->SetProgress(MetagameProgress::P0_None);
  EXPECT_TRUE(visible(UpgradeType::Hammer));  // outside story the story lock does not hide it
  EXPECT_TRUE(visible(UpgradeType::Claws));
  EXPECT_FALSE(visible(UpgradeType::RaptorMount));  // hidden outside the online modes
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  // Jetpack is marked as not available outside the arena, so a level that hides the arena hides it
  // too. The flag is cleared again before the duel checks.
  levels->SetCurrentLevelHidingTheArena(true);
  EXPECT_FALSE(visible(UpgradeType::Jetpack));
  levels->SetCurrentLevelHidingTheArena(false);
  Enter(GameMode::MultiplayerDuel);
  EXPECT_TRUE(visible(UpgradeType::Jetpack));
  // Hammer was visible in Endless, but a duel offers only entries marked for duels.
  EXPECT_FALSE(visible(UpgradeType::Hammer));
  Enter(GameMode::BattleRoyale);
  // IsUpgradeVisible is false for this entry, yet the battle royale flag shows it there.
  // CoopClone, marked for co-op only, stays hidden until the mode is co-op.
  EXPECT_TRUE(visible(UpgradeType::RaptorMount));
  EXPECT_FALSE(visible(UpgradeType::CoopClone));
  Enter(GameMode::EndlessCoop);
  EXPECT_TRUE(visible(UpgradeType::CoopClone));
}

TEST_F(UpgradeDescriptionTest, CloneHiddenInTheStoryCutsceneMenuArmorOnlyWithAnArmorManager) {
  LoadCatalogue(R"({"Upgrades": [
    {"Class": "CloneUpgrade", "UpgradeType": "Clone", "IsRepeatable": true},
    {"Class": "ArmorUpgrade", "UpgradeType": "Armor"},
    {"Class": "RepairUpgrade", "UpgradeType": "Repair", "IsRepeatable": true}]})");
  auto* root = engine::GameObject::Create("UI")->AddComponent<GameUIRoot>();
  auto* menu = engine::GameObject::Create("UpgradeUI")->AddComponent<UpgradeUI>();
  // The description finds the menu through the UI root, so the two are linked before the menu's
  // state can count.
  root->UpgradeUI = menu;
  EXPECT_TRUE(Get(UpgradeType::Clone)->IsUpgradeCurrentlyVisible());
  menu->Show(false, true, false);
  EXPECT_FALSE(Get(UpgradeType::Clone)->IsUpgradeCurrentlyVisible());
  menu->Hide();

  // No armor manager exists yet in this scene; creating one is all it takes to make the entry
  // visible, with no change to the entry itself.
  EXPECT_FALSE(Get(UpgradeType::Armor)->IsUpgradeCurrentlyVisible());
  engine::GameObject::Create("Armor")->AddComponent<ArmorManager>();
  EXPECT_TRUE(Get(UpgradeType::Armor)->IsUpgradeCurrentlyVisible());

  // A repair is offered only for a damaged player robot.
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  // Three states are checked in turn: a tracker without a player, an undamaged player, and a
  // player with one damaged leg. Only the last offers the repair, and the first must be answered
  // without a robot to ask.
  EXPECT_FALSE(Get(UpgradeType::Repair)->IsUpgradeCurrentlyVisible());
  auto* player = engine::GameObject::Create("Player")->AddComponent<FirstPersonMover>();
  tracker->SetPlayer(player);
  EXPECT_FALSE(Get(UpgradeType::Repair)->IsUpgradeCurrentlyVisible());
  player->SetBodyPartDamaged(MechBodyPartType::LeftLeg);
  EXPECT_TRUE(Get(UpgradeType::Repair)->IsUpgradeCurrentlyVisible());
}

}  // namespace
