// Challenges: the shipped tables, the saved completions, the victory tests of
// endless challenges, the start upgrades, co-op matchmaking requests and the
// one-string form of co-op challenge sets.
#include "flow/progression/ChallengeManager.h"

#include <gtest/gtest.h>

#include <set>

#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Paths.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "tests/core/persistence/PersistenceFixture.h"
#include "tests/flow/progression/ChallengeRows.h"

namespace {

// These tests drive ChallengeManager against real neighbours: a repository, a level manager, game
// data and the endless tiers. Only the game data are initialised in SetUp, so each test either
// loads the shipped tables itself or puts its own rows into the managers' public fields. Progress
// in a run is shared state: the list of beaten level ids in the current game data, which Won fills
// and the endless victory checks count. Co-op requests land in static members of the matchmaking
// manager, which the tests read directly and TearDown clears.
class ChallengeManagerTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    repository = MakeRepository(false);
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>();
    challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
  }
  void TearDown() override {
    // The requests are static and outlive the scene, so a request left here would still be pending
    // when the next test starts.
    MultiplayerMatchmakingManager::_currentGameRequest.reset();
    MultiplayerMatchmakingManager::LastDuelRequest.reset();
    MultiplayerMatchmakingManager::CancelQuickJoinMatch();
    PersistenceFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
  // Replaces the list instead of adding to it, so Won(0) empties it. The entries all carry the
  // same id because their number is what counts: ten times "L" is ten levels won.
  void Won(int levelsWon) {
    auto& beaten = data->getCurrentGameData().LevelIDsBeatenThisPlaythrough;
    beaten.assign(static_cast<std::size_t>(levelsWon), "L");
  }
  void Coop(std::vector<ChallengeDefinition> rows) { challenges->CoopChallenges = std::move(rows); }
  // Goes through the manager's normal completion path, which works on the current challenge, so
  // the row must be set first. Clearing it afterwards leaves no active challenge behind for the
  // checks that follow.
  void Complete(const std::string& id) {
    challenges->SetCurrentChallenge(challengetest::Row(id));
    challenges->MarkChallengeComplete();
    challenges->SetCurrentChallenge(std::nullopt);
  }

  // Plain pointers to objects made in SetUp; the fixture itself never deletes them.
  DataRepository* repository = nullptr;
  LevelManager* levels = nullptr;
  GameDataManager* data = nullptr;
  EndlessModeManager* tiers = nullptr;
  ChallengeManager* challenges = nullptr;
};

// The first manager loads the tables and records a completion, and a second one reads that record
// back.
TEST_F(ChallengeManagerTest, TheShippedTablesReadAndCompletionsSurviveAReload) {
  challenges->Initialize();
  // Lower bounds instead of exact counts, so rows can be added to the shipped tables without
  // touching this test.
  ASSERT_GE(challenges->Challenges.size(), 4u);
  ASSERT_GE(challenges->CoopChallenges.size(), 1u);
  std::set<std::string> ids;
  bool ownLevels = false, endlessToTier = false, timedWins = false;
  for (const ChallengeDefinition& c : challenges->Challenges) {
    // insert reports false for an id already in the set, so a duplicate id in the table fails here
    // with its name. Completions are looked up by id, and two rows sharing one could not be told
    // apart.
    EXPECT_TRUE(ids.insert(c.ChallengeID).second) << c.ChallengeID;
    ownLevels |= !c.UseEndlessLevels;
    endlessToTier |= c.UseEndlessLevels && c.VictoryOnReachedEndlessDifficulty != DifficultyTier::None;
    timedWins |= c.VictoryOnWinningNumLevels > 0 && c.HasGameplayModifier(GameplayModifierType::TimeAttack);
  }
  // The shipped rows must between them include a challenge with its own levels, an endless one won
  // by tier, and one won by a level count under time attack.
  EXPECT_TRUE(ownLevels && endlessToTier && timedWins);
  // A first start saves an empty record at once.
  EXPECT_TRUE(engine::Files::Exists(PathOf(ChallengeManager::SaveKey)));

  int completed = 0;
  events->AddEventListener(GlobalEvents::ChallengeCompleted,
                           GlobalEventManager::Callback::Bind(events, [&] { ++completed; }));
  // The result is dereferenced unchecked, so "SwordsOnly" has to stay in the shipped tables.
  challenges->SetCurrentChallenge(*challenges->GetChallengeDefinition("SwordsOnly"));
  EXPECT_FALSE(challenges->HasCompletedCurrentChallenge());
  challenges->MarkChallengeComplete();
  // The count is read straight after the call, so the event has to be dispatched during
  // MarkChallengeComplete and not on a later frame.
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(challenges->HasBeatenChallengeThisPlayThrough());

  // This manager was never told of the completion, so what it knows comes from the record saved by
  // the first one.
  auto* next = engine::GameObject::Create("Next")->AddComponent<ChallengeManager>();
  next->Initialize();
  EXPECT_TRUE(next->HasCompletedChallenge("SwordsOnly"));
  EXPECT_FALSE(next->HasCompletedChallenge("Gauntlet"));
  // One completed challenge gives exactly one trophy; the other shipped challenges must not add
  // theirs.
  EXPECT_EQ(next->GetTrophyTemplatesForCompletedChallenges(),
            std::vector<std::string>{next->GetChallengeDefinition("SwordsOnly")->TrophyTemplate});
}

// Each row sets up a ladder and a goal, starts the challenge with no wins, then sets the wins and
// asks whether it has just been completed. In the zero-round case Bronze covers wins 0 to 2 and
// Gold starts at 3, so Silver is passed over and a goal of Silver is not met, although the run is
// already beyond it.
TEST_F(ChallengeManagerTest, EndlessVictoryByTierIsEqualityAndByLevelsAtLeast) {
  struct Case {
    const char* name;
    // The number in each row is how many levels the tier lasts; -1 marks the open last tier.
    std::vector<EndlessTierDescription> rows;
    DifficultyTier victoryTier;
    // 0 means that the challenge sets no level count, just as DifficultyTier::None means that it
    // sets no tier.
    int victoryLevels;
    int won;
    bool justCompleted;
  } cases[] = {
      {"tenth level won reaches gold",
       {{DifficultyTier::Bronze, "", {}, 5, ""},
        {DifficultyTier::Silver, "", {}, 5, ""},
        {DifficultyTier::Gold, "", {}, -1, ""}},
       DifficultyTier::Gold,
       0,
       10,
       true},
      {"ninth is still silver",
       {{DifficultyTier::Bronze, "", {}, 5, ""},
        {DifficultyTier::Silver, "", {}, 5, ""},
        {DifficultyTier::Gold, "", {}, -1, ""}},
       DifficultyTier::Gold,
       0,
       9,
       false},
      {"a tier with no rounds is never the current one",
       {{DifficultyTier::Bronze, "", {}, 3, ""},
        {DifficultyTier::Silver, "", {}, 0, ""},
        {DifficultyTier::Gold, "", {}, -1, ""}},
       DifficultyTier::Silver,
       0,
       3,
       false},
      {"seven levels", {{DifficultyTier::Bronze, "", {}, -1, ""}}, DifficultyTier::None, 7, 7, true},
      {"six of seven", {{DifficultyTier::Bronze, "", {}, -1, ""}}, DifficultyTier::None, 7, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tiers->TierDescriptions = c.rows;
    // The start of a challenge notes whether its goal is already met, so the wins of the previous
    // case must be gone by then. Otherwise the second case would start with ten wins, already at
    // Gold, and its expected false would prove nothing about nine wins.
    Won(0);
    challenges->StartChallenge(challengetest::Row("Climb",
                                                  [&](ChallengeDefinition& d) {
                                                    d.UseEndlessLevels = true;
                                                    d.VictoryOnReachedEndlessDifficulty = c.victoryTier;
                                                    d.VictoryOnWinningNumLevels = c.victoryLevels;
                                                  }),
                               false);
    // The wins come after the start, as they would in a run, so reaching the goal counts as new.
    Won(c.won);
    EXPECT_EQ(challenges->HasJustCompletedChallenge(), c.justCompleted);
  }
  // Levels to beat: the level count when set, else the levels before the tier.
  tiers->TierDescriptions = {{DifficultyTier::Bronze, "", {}, 5, ""},
                             {DifficultyTier::Silver, "", {}, 5, ""},
                             {DifficultyTier::Gold, "", {}, -1, ""}};
  challenges->SetCurrentChallenge(challengetest::Row("Seven", [](ChallengeDefinition& c) {
    c.UseEndlessLevels = true;
    c.VictoryOnWinningNumLevels = 7;
  }));
  // This row names no tier, so the 7 can only come from the level count.
  EXPECT_EQ(challenges->GetCurrentChallengeNumLevelsToBeat(), 7);
  challenges->SetCurrentChallenge(challengetest::Row("Silver", [](ChallengeDefinition& c) {
    c.UseEndlessLevels = true;
    c.VictoryOnReachedEndlessDifficulty = DifficultyTier::Silver;
  }));
  // Silver begins once Bronze's 5 levels are beaten; Silver's own 5 are not added.
  EXPECT_EQ(challenges->GetCurrentChallengeNumLevelsToBeat(), 5);
}

// A run that continues beyond its goal must not be handed the victory a second time.
TEST_F(ChallengeManagerTest, ARunAlreadyPastTheGoalDoesNotWinAgain) {
  tiers->TierDescriptions = {{DifficultyTier::Bronze, "", {}, 5, ""},
                             {DifficultyTier::Silver, "", {}, 5, ""},
                             {DifficultyTier::Gold, "", {}, -1, ""}};
  // Gold starts at 5 + 5 = 10 wins, so 11 is beyond the goal before the challenge starts.
  Won(11);
  challenges->StartChallenge(challengetest::Row("Climb",
                                                [](ChallengeDefinition& c) {
                                                  c.UseEndlessLevels = true;
                                                  c.VictoryOnReachedEndlessDifficulty = DifficultyTier::Gold;
                                                }),
                             false);
  EXPECT_TRUE(challenges->HasBeatenChallengeThisPlayThrough());
  EXPECT_FALSE(challenges->HasJustCompletedChallenge());
  // Drops what was noted at the start. The same 11 wins then count as a fresh completion, which
  // shows that the note alone held it back.
  challenges->ResetChallengeAttemptData();
  EXPECT_TRUE(challenges->HasJustCompletedChallenge());
}

// Fixed upgrades are given as they stand, while a random list adds one draw from its entries to
// them.
TEST_F(ChallengeManagerTest, StartUpgradesAndClones) {
  // Without a current challenge there is no list at all, which is different from an empty one.
  EXPECT_FALSE(challenges->GetStartUpgrades().has_value());
  const std::vector<UpgradeTypeAndLevel> extra{{UpgradeType::Clone, 3}, {UpgradeType::KickUnlock, 1}};
  const std::vector<UpgradeTypeAndLevel> random{
      {UpgradeType::BowUnlock, 1}, {UpgradeType::Hammer, 1}, {UpgradeType::SpearUnlock, 1}};
  challenges->SetCurrentChallenge(
      challengetest::Row("Extra", [&](ChallengeDefinition& c) { c.AdditionalStartUpgrades = extra; }));
  EXPECT_EQ(*challenges->GetStartUpgrades(), extra);
  // The level of the Clone upgrade is read as the number of clones, here 3.
  EXPECT_EQ(challenges->GetChallengeStartClones(), 3);
  challenges->SetCurrentChallenge(challengetest::Row("Random", [&](ChallengeDefinition& c) {
    c.AdditionalStartUpgrades = extra;
    c.RandomStartUpgrade = random;
  }));
  std::set<UpgradeType> drawn;
  // Enough draws to see each of the three entries: if the draw is even, the chance that one of
  // them never turns up in 60 tries is below one in a billion.
  for (int i = 0; i < 60; ++i) {
    const auto upgrades = *challenges->GetStartUpgrades();
    // Two fixed upgrades plus one drawn. The check stops the test on failure because the next
    // lines index into the list.
    ASSERT_EQ(upgrades.size(), 3u);
    // The fixed upgrades keep their order at the front, so the drawn one is always at index 2.
    EXPECT_EQ(std::vector<UpgradeTypeAndLevel>(upgrades.begin(), upgrades.begin() + 2), extra);
    drawn.insert(upgrades[2].UpgradeType);
  }
  EXPECT_EQ(drawn.size(), 3u);
  challenges->SetCurrentChallenge(challengetest::Row("Plain"));
  EXPECT_EQ(challenges->GetChallengeStartClones(), 0);
}

// B is hidden and A gets completed, so a random request may offer only C and D. Both lists follow
// the order of the table.
TEST_F(ChallengeManagerTest, CoopRequestsNameTheirIncludedAndExcludedChallenges) {
  Coop({challengetest::Row("A"), challengetest::Row("B", [](ChallengeDefinition& c) { c.IsHidden = true; }),
        challengetest::Row("C"), challengetest::Row("D")});
  Complete("A");
  challenges->JoinRandomPublicCoopChallenge(true);
  ASSERT_TRUE(MultiplayerMatchmakingManager::_currentGameRequest.has_value());
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->GameType, GameRequestType::RandomCoopChallenge);
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->ChallengeIDsToInclude,
            (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->ChallengeIDsToExclude,
            (std::vector<std::string>{"A", "B"}));

  // An invitation asks for one challenge and excludes every other row, including D, which is
  // neither hidden nor completed.
  challenges->CreatePrivateCoopChallenge("C");
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->GameType, GameRequestType::CoopChallengeInviteCreate);
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->ChallengeIDsToInclude, (std::vector<std::string>{"C"}));
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->ChallengeIDsToExclude,
            (std::vector<std::string>{"A", "B", "D"}));
  // Connected with that request, the client names its challenge.
  MultiplayerMatchmakingManager::LastDuelRequest = MultiplayerMatchmakingManager::_currentGameRequest;
  // The id comes from the request of the last connection, so without such a request there is no
  // id.
  EXPECT_EQ(challenges->GetCoopChallengeIDRequestedByClient(), std::optional<std::string>("C"));
  MultiplayerMatchmakingManager::LastDuelRequest.reset();
  EXPECT_EQ(challenges->GetCoopChallengeIDRequestedByClient(), std::nullopt);

  EXPECT_FALSE(challenges->HasCompletedAllCoopChallenges());
  // The hidden B is completed too, so the result holds whether or not hidden rows count towards
  // "all".
  for (const char* id : {"B", "C", "D"}) Complete(id);
  EXPECT_TRUE(challenges->HasCompletedAllCoopChallenges());

  // The co-op game names its challenge; an unknown id leaves none.
  int updated = 0;
  events->AddEventListener(GlobalEvents::CoopChallengeUpdated,
                           GlobalEventManager::Callback::Bind(events, [&] { ++updated; }));
  challenges->SetActiveCoopChallenge("C");
  EXPECT_EQ(challenges->GetCurrentChallengeID(), "C");
  challenges->SetActiveCoopChallenge("Nope");
  EXPECT_FALSE(challenges->HasActiveChallenge());
  // Both calls raise the event, including the one with the unknown id that clears the challenge,
  // so listeners also hear when none is left.
  EXPECT_EQ(updated, 2);
}

// Character i of the text stands for row i of the co-op table, so the order of the rows is part of
// the format: reordering them changes what an existing string means.
TEST_F(ChallengeManagerTest, TheOneStringFormOfCoopChallenges) {
  Coop({challengetest::Row("A"), challengetest::Row("B"), challengetest::Row("C"), challengetest::Row("D")});
  const struct {
    const char* text;
    std::vector<std::string> ids;
  } decoded[] = {{"0110", {"B", "C"}}, {"1", {"A"}}, {"", {}}, {"1x1?", {"A", "C"}}, {"11111", {"A", "B", "C", "D"}}};
  // Only '1' selects a row. Other characters select nothing but still take up their place, so
  // "1x1?" gives A and C. A short text leaves the remaining rows out, and the fifth '1' of "11111"
  // has no row and is ignored.
  for (const auto& c : decoded) EXPECT_EQ(challenges->OneStringToCoopChallenges(c.text), c.ids) << c.text;
  const std::vector<std::string> firstAndThird{"A", "C"};
  EXPECT_EQ(challenges->CoopChallengesToOneString(&firstAndThird), "1010");
  // A null list is allowed and counts as empty; the text still has one character per row.
  EXPECT_EQ(challenges->CoopChallengesToOneString(nullptr), "0000");
  EXPECT_EQ(challenges->AllCoopChallengesToOneString(), "1111");
  EXPECT_EQ(challenges->AllCoopChallengesStringList(), (std::vector<std::string>{"A", "B", "C", "D"}));
  // The complement of the given ids, in table order.
  EXPECT_EQ(challenges->GetExcludeList({"B"}), (std::vector<std::string>{"A", "C", "D"}));
}

}  // namespace
