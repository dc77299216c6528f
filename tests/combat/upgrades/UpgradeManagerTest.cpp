// The purchase rules and their effects on the current game data.
#include "combat/upgrades/UpgradeManager.h"

#include <functional>

#include "combat/upgrades/UpgradeStation.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEvents.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "tests/flow/progression/ChallengeRows.h"
#include "ui/root/GameUIRoot.h"

namespace {

using upgradestest::UpgradeFixture;

// Adds a UI root, an upgrade menu and a damaged player robot to the shared fixture, and records
// each completed upgrade. GoogleTest builds a new fixture object for every test, so the recorded
// list starts empty each time.
class UpgradeManagerTest : public UpgradeFixture {
 protected:
  void SetUp() override {
    // Runs first because the listener below is registered through the inherited events pointer.
    UpgradeFixture::SetUp();
    root = engine::GameObject::Create("UI")->AddComponent<GameUIRoot>();
    menu = engine::GameObject::Create("UpgradeUI")->AddComponent<UpgradeUI>();
    root->UpgradeUI = menu;
    events->AddEventListener<UpgradeDescription*>(
        GlobalEvents::UpgradeCompleted,
        engine::Delegate<void(UpgradeDescription*)>::Bind(this, &UpgradeManagerTest::onUpgradeCompleted));
    // A damaged player robot, so that a repair is offered.
    auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    auto* player = engine::GameObject::Create("Player")->AddComponent<FirstPersonMover>();
    player->SetBodyPartDamaged(MechBodyPartType::RightArm);
    tracker->SetPlayer(player);
  }
  // Keeps the types in the order of the events, duplicates included, so comparing the whole list
  // also shows that a purchase was announced exactly once.
  void onUpgradeCompleted(UpgradeDescription* d) { completed.push_back(d->UpgradeType); }

  GameUIRoot* root = nullptr;
  UpgradeUI* menu = nullptr;
  std::vector<UpgradeType> completed;
};

// The steps build on each other: what is owned early on stays owned for the later checks. Five
// points are set first, so the early refusals cannot come from an empty purse.
TEST_F(UpgradeManagerTest, WhatCanBeBought) {
  SetPoints(5);
  const std::string me;
  EXPECT_FALSE(upgrades->CanUpgrade(Get(UpgradeType::SwordUnlock), me));  // a start upgrade, owned
  EXPECT_TRUE(upgrades->CanUpgrade(Get(UpgradeType::BlockSwords), me));
  EXPECT_FALSE(upgrades->CanUpgrade(Get(UpgradeType::GoodForm), me));  // needs the kick
  Own(UpgradeType::KickUnlock);
  EXPECT_FALSE(upgrades->CanUpgrade(Get(UpgradeType::BowUnlock), me));  // second requirement missing
  Own(UpgradeType::BlockSwords);
  EXPECT_TRUE(upgrades->CanUpgrade(Get(UpgradeType::BowUnlock), me));

  // A repeatable with limit 3 stops at 3; the unlimited clone never does.
  for (int owned : {1, 2}) {
    // Own sets the level and does not add to it. If it added, the second round would already stand
    // at 1 + 2 = 3 and be refused.
    Own(UpgradeType::GoodForm, owned);
    EXPECT_TRUE(upgrades->CanUpgrade(Get(UpgradeType::GoodForm), me)) << owned;
  }
  Own(UpgradeType::GoodForm, 3);
  EXPECT_FALSE(upgrades->CanUpgrade(Get(UpgradeType::GoodForm), me));
  Own(UpgradeType::Clone, 40);
  EXPECT_TRUE(upgrades->CanUpgrade(Get(UpgradeType::Clone), me));

  // The clone passed the check just above with points in hand, so this refusal is down to the
  // price alone. One point is then given back so that the challenge checks below are not decided
  // by it.
  SetPoints(0);
  EXPECT_FALSE(upgrades->CanUpgrade(Get(UpgradeType::Clone), me));
  SetPoints(1);

  // A challenge that forbids the sword forbids what needs it; a challenge
  // lock holds until that challenge is completed.
  challenges->SetCurrentChallenge(challengetest::Row("NoSword", [](ChallengeDefinition& c) {
    c.DisabledUpgrades = {{UpgradeType::SwordUnlock, 1}};
  }));
  EXPECT_FALSE(upgrades->CanUpgrade(Get(UpgradeType::BowUnlock), me));
  challenges->SetCurrentChallenge(std::nullopt);
  // Writes to the description itself, so the lock stays on for the rest of the test. The sword ban
  // was lifted one line earlier, which leaves the lock as the only new reason to refuse.
  Get(UpgradeType::BowUnlock)->RequiredChallengeID = "Gauntlet";
  EXPECT_FALSE(upgrades->CanUpgrade(Get(UpgradeType::BowUnlock), me));
  challenges->SetCurrentChallenge(challengetest::Row("Gauntlet"));
  // Takes no argument and acts on the current challenge, so Gauntlet has to be set before this
  // call. The completion still counts once the current challenge is cleared.
  challenges->MarkChallengeComplete();
  challenges->SetCurrentChallenge(std::nullopt);
  EXPECT_TRUE(upgrades->CanUpgrade(Get(UpgradeType::BowUnlock), me));
}

// One table of purchases: what each leaves behind in points, levels, the
// menu's state and the events.
TEST_F(UpgradeManagerTest, PurchasesAndWhenTheMenuCloses) {
  // story is passed to the menu's Show, random puts the row under the challenge with random
  // upgrades, and randomSelection goes to the purchase call. closes is read only in rows where
  // bought is true.
  struct Case {
    const char* name;
    int points;
    UpgradeType buy;
    bool story, random, randomSelection;
    bool bought;
    bool closes;  // the menu hides after the close delay
  } cases[] = {
      {"the last point ends the selection", 1, UpgradeType::BlockSwords, false, false, false, true, true},
      {"points left keep the menu open", 3, UpgradeType::BlockSwords, false, false, false, true, false},
      {"a repair closes with points left", 3, UpgradeType::Repair, false, false, false, true, true},
      {"a clone closes with points left", 3, UpgradeType::Clone, false, false, false, true, true},
      {"the story form never closes itself", 1, UpgradeType::BlockSwords, true, false, false, true, false},
      {"random upgrades refuse a click", 3, UpgradeType::BlockSwords, false, true, false, false, false},
      {"random upgrades take the random selection", 1, UpgradeType::BlockSwords, false, true, true, true, true},
  };
  const ChallengeDefinition random = challengetest::Row(
      "Random", [](ChallengeDefinition& c) { c.GameplayModifiers = {GameplayModifierType::UpgradesAreRandom}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each row fresh levels and its own points. The list is emptied after this, so it can
    // hold only what the row itself buys.
    upgrades->ResetPlayerUpgrades(c.points);
    completed.clear();
    challenges->SetCurrentChallenge(c.random ? std::optional<ChallengeDefinition>(random) : std::nullopt);
    menu->Show(false, c.story, false);
    const int before = Level(c.buy);
    EXPECT_EQ(upgrades->TryUpgradeAbility(Get(c.buy), c.randomSelection), c.bought);
    // A refusal must leave points, level and events untouched. The continue also skips the Hide at
    // the end of the loop, so the next row calls Show without a Hide in between.
    if (!c.bought) {
      EXPECT_EQ(Points(), c.points);
      EXPECT_EQ(Level(c.buy), before);
      EXPECT_TRUE(completed.empty());
      continue;
    }
    EXPECT_EQ(Points(), c.points - 1);
    // A repeatable goes up by one from the level it had after the reset, while a single upgrade
    // ends at 1.
    EXPECT_EQ(Level(c.buy), Get(c.buy)->IsRepeatable ? before + 1 : 1);
    EXPECT_EQ(completed, std::vector<UpgradeType>{c.buy});
    EXPECT_EQ(upgrades->AreUpgradeButtonsDisabled(), c.closes);
    if (c.closes) {
      // Inside the delay every purchase is refused.
      EXPECT_FALSE(upgrades->TryUpgradeAbility(Get(UpgradeType::Clone), true));
      // A random purchase has its own delay, but a clone or a repair keeps the ordinary one. In
      // this table only the last row takes the random delay.
      const double delay = c.random && c.buy != UpgradeType::Clone && c.buy != UpgradeType::Repair
                               ? static_cast<double>(upgrades->CloseUIDelayIfRandomSelection)
                               : static_cast<double>(upgrades->CloseUIDelay);
      // Checks both sides of the deadline: with a delay of 1 second the menu is looked at after
      // 0.8 and again after 1.25 seconds.
      stepSeconds(delay * 0.8);
      EXPECT_TRUE(menu->IsVisible());
      stepSeconds(delay * 0.4 + 0.05);
      EXPECT_FALSE(menu->IsVisible());
      EXPECT_FALSE(upgrades->AreUpgradeButtonsDisabled());
    } else {
      stepSeconds(2.0);
      EXPECT_TRUE(menu->IsVisible());
    }
    menu->Hide();
  }
}

TEST_F(UpgradeManagerTest, SkillPointsAndResets) {
  // Starting from zero points, the 2 expected below comes entirely from one IncreaseSkillPoints
  // call at two points per level.
  upgrades->ResetPlayerUpgrades(0);
  upgrades->SkillPointsPerLevel = 2;
  upgrades->IncreaseSkillPoints();
  EXPECT_EQ(Points(), 2);
  EXPECT_EQ(Level(UpgradeType::SwordUnlock), 1);

  // A challenge that removes the sword from the start and adds a clone.
  challenges->SetCurrentChallenge(challengetest::Row("Bare", [](ChallengeDefinition& c) {
    c.RemovedFromStartUpgrades = {{UpgradeType::SwordUnlock, 1}};
    c.AdditionalStartUpgrades = {{UpgradeType::Clone, 2}};
  }));
  bool reset = false;
  std::function<void()> onReset = [&] { reset = true; };
  // Registered after the first reset, so only the reset under the challenge can set the flag. The
  // callback captures a local by reference, so that local must outlive any call to it.
  events->AddEventListener(GlobalEvents::UpgradesReset, engine::Delegate<void()>(onReset));
  upgrades->ResetPlayerUpgrades(0);
  EXPECT_TRUE(reset);
  // Compares the whole table, so a sword left behind or any extra entry fails as well as a wrong
  // clone level.
  EXPECT_EQ(data->GetPlayerUpgradeDictionary(), (UpgradeManager::Table{{UpgradeType::Clone, 2}}));

  // Repairing a loaded table adds only what the challenge allows.
  UpgradeManager::Table loaded{{UpgradeType::KickUnlock, 1}};
  // Neither the removed sword nor the additional clones are filled in here, and the entry already
  // present keeps its level.
  upgrades->AddStartUpgradesIfMissing(loaded);
  EXPECT_EQ(loaded, (UpgradeManager::Table{{UpgradeType::KickUnlock, 1}}));
  challenges->SetCurrentChallenge(std::nullopt);
  upgrades->AddStartUpgradesIfMissing(loaded);
  EXPECT_EQ(loaded, (UpgradeManager::Table{{UpgradeType::SwordUnlock, 1}, {UpgradeType::KickUnlock, 1}}));

  Own(UpgradeType::GoodForm, 2);
  Own(UpgradeType::BlockSwords);
  Own(UpgradeType::Clone, 5);
  // The entries other than Clone are GoodForm and BlockSwords, which gives the 2. The sword and
  // kick above went into the local table, not into the game data.
  EXPECT_EQ(upgrades->GetNumNonCloneUpgrades(), 2);  // GoodForm's two levels; the sword went with the reset
}

TEST_F(UpgradeManagerTest, CoopStationsShownForTheVisiblePlayers) {
  std::vector<UpgradeStation*> coop;
  for (int i = 0; i < 4; ++i) {
    coop.push_back(engine::GameObject::Create("Coop")->AddComponent<UpgradeStation>());
    // The IDs run from 10 to 13 and differ from the list positions, so the lookups below can tell
    // an ID from an index: 12 is coop[2], and 9 belongs to no station.
    coop.back()->MultiplayerID = 10 + i;
    upgrades->CoopUpgradeStations.emplace_back(coop.back());
  }
  auto* single = engine::GameObject::Create("Single")->AddComponent<UpgradeStation>();
  upgrades->UpgradeStation = single;
  auto active = [&] {
    int n = 0;
    for (UpgradeStation* s : coop) n += s->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  upgrades->RefreshUpgradeStationsVisibility();
  EXPECT_EQ(active(), 0);
  EXPECT_TRUE(single->gameObject()->activeSelf());

  Enter(GameMode::EndlessCoop);
  // These records live on the stack and the registry is given their addresses, so it has to be
  // cleared before the test returns.
  PlayerInfoState a(PlayerInfoState_Meta::Instance()), b(PlayerInfoState_Meta::Instance()),
      c(PlayerInfoState_Meta::Instance());
  a.SetPlayFabID("A");
  MultiplayerPlayerInfoManager::AddPlayerInfoState(&a);
  upgrades->RefreshUpgradeStationsVisibility();
  EXPECT_EQ(active(), 2);  // never fewer than two
  EXPECT_FALSE(single->gameObject()->activeSelf());
  // Each record gets its ID before it is added, because adding announces it at once.
  b.SetPlayFabID("B");
  c.SetPlayFabID("C");
  MultiplayerPlayerInfoManager::AddPlayerInfoState(&b);
  MultiplayerPlayerInfoManager::AddPlayerInfoState(&c);  // the registry announces each record
  // No refresh is called by hand after the last two players join; the count follows the
  // announcements, from two stations to three of the four.
  EXPECT_EQ(active(), 3);
  EXPECT_EQ(upgrades->GetCoopUpgradeStation(12), coop[2]);  // by MultiplayerID
  EXPECT_EQ(upgrades->GetCoopUpgradeStation(9), nullptr);
  MultiplayerPlayerInfoManager::Clear();
}

}  // namespace
