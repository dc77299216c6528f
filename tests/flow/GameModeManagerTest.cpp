// The mode rules: one table of situations (mode, story progress, current
// challenge, whether the level hides the arena) against the rules whose
// answers turn on them, and the matchmaker's mode strings and request kinds.
#include "flow/GameModeManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeExtensions.h"
#include "flow/GameRequestTypeExtensions.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/MetagameProgressManager.h"

namespace {

// None clears the current challenge. Custom and Endless both install one and differ only in its
// UseEndlessLevels flag.
enum class Challenge { None, Custom, Endless };

// These are the four inputs the rules read. Apply pushes all of them into the managers for every
// row, so a field added here needs a matching setter call there, or the rows would share whatever
// value was left behind.
struct Situation {
  GameMode mode;
  MetagameProgress progress;
  Challenge challenge;
  bool arenaHidden;
};

// The rows fill these flags by position, and every field is a bool, so swapping two of them still
// compiles and silently checks the wrong rule. Keep this order the same as the column comment
// above the table. A new rule needs a field, a column in each row and an EXPECT_EQ in the table
// test.
struct Answers {
  bool picksRandomly, endlessLevels, tiers, sequential, adventure, resetOnLoss, emperor, chapter3, chapter4, chapter5,
      loadingScreen, customLevels, endlessResult;
};

// The name is used only as the trace text, so a failed expectation can be tied to its row in the
// loop.
struct Row {
  const char* name;
  Situation situation;
  Answers answers;
};

class GameModeManagerTest : public engine::testing::EngineFixture {
 protected:
  // Puts the managers into the given situation. It can be called repeatedly within a test because
  // each call overwrites the mode, progress, challenge and arena flag left by the call before.
  void Apply(const Situation& s) {
    // Managers are created on first use rather than in a SetUp, so a test can look at the rules
    // before any GameFlowManager exists. Later calls reuse the same four components.
    if (flow == nullptr) flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    if (progress == nullptr) progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    if (challenges == nullptr) challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
    if (levels == nullptr) levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    flow->SetCurrentGameMode(s.mode);
    progress->SetProgress(s.progress);
    // Clearing comes first because one fixture serves all table rows. Without it, a row with
    // Challenge::None that follows a Custom or Endless row would still see the older challenge.
    challenges->SetCurrentChallenge(std::nullopt);
    if (s.challenge != Challenge::None) {
      ChallengeDefinition current;
      current.ChallengeID = "Current";
      // Custom gives false and Endless gives true. In the table this one flag turns a
      // Challenge-mode row from sequential custom levels into endless levels with tiers and the
      // endless result screen.
      current.UseEndlessLevels = s.challenge == Challenge::Endless;
      challenges->SetCurrentChallenge(current);
    }
    levels->SetCurrentLevelHidingTheArena(s.arenaHidden);
  }

  // All four pointers stay null until the first Apply, so a test must call Apply before it uses
  // flow, challenges or levels directly.
  GameFlowManager* flow = nullptr;
  MetagameProgressManager* progress = nullptr;
  ChallengeManager* challenges = nullptr;
  LevelManager* levels = nullptr;
};

// These values sit in different stretches of the story. In the Story rows P0 is before the
// emperor, P1 has him visible, and P5, P7 and P10 answer as chapters 3, 4 and 5.
constexpr MetagameProgress P0 = MetagameProgress::P0_None;
constexpr MetagameProgress P1 = MetagameProgress::P1_EmperorArrived;
constexpr MetagameProgress P5 = MetagameProgress::P5_DestroyedAlphaCentauri;
constexpr MetagameProgress P7 = MetagameProgress::P7_CompletedTowerAssault;
constexpr MetagameProgress P10 = MetagameProgress::P10_ConqueredBattlecruiser;

// picksRandomly, endlessLevels, tiers, sequential, adventure, resetOnLoss,
// emperor, chapter3, chapter4, chapter5, loadingScreen, customLevels, endlessResult
const std::vector<Row> kRows = {
    {"title screen uses endless levels without tiers",
     {GameMode::None, P0, Challenge::None, false},
     {true, true, false, false, false, true, false, false, false, false, false, false, false}},
    {"endless", {GameMode::Endless, P0, Challenge::None, false}, {0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}},
    {"twitch has tiers but its own levels",
     {GameMode::Twitch, P0, Challenge::None, false},
     {0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}},
    {"endless co-op is not random",
     {GameMode::EndlessCoop, P0, Challenge::None, false},
     {0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
    {"duel is random",
     {GameMode::MultiplayerDuel, P0, Challenge::None, false},
     {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {"co-op challenge is not random",
     {GameMode::CoopChallenge, P0, Challenge::Custom, false},
     {0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0}},
    {"challenge without a current challenge counts as custom",
     {GameMode::Challenge, P0, Challenge::None, false},
     {0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0}},
    {"endless challenge",
     {GameMode::Challenge, P0, Challenge::Endless, false},
     {0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}},
    {"challenge hiding the arena is an adventure level",
     {GameMode::Challenge, P0, Challenge::Custom, true},
     {0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0}},
    {"playtest hiding the arena is an adventure level",
     {GameMode::SingleLevelPlaytest, P0, Challenge::None, true},
     {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"playtest in the arena",
     {GameMode::SingleLevelPlaytest, P0, Challenge::None, false},
     {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {"adventure", {GameMode::Adventure, P0, Challenge::None, false}, {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    {"story chapter 1 before the emperor",
     {GameMode::Story, P0, Challenge::None, false},
     {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {"story hiding the arena is no adventure level and keeps data",
     {GameMode::Story, P1, Challenge::None, true},
     {0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {"story chapter 3", {GameMode::Story, P5, Challenge::None, false}, {0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0}},
    {"story chapter 4", {GameMode::Story, P7, Challenge::None, false}, {0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 0}},
    {"story chapter 5", {GameMode::Story, P10, Challenge::None, false}, {0, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0}},
    {"chapter rules hold only in story",
     {GameMode::Endless, P7, Challenge::None, false},
     {0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}},
    {"emperor in the editor from his arrival on",
     {GameMode::LevelEditor, P1, Challenge::None, false},
     {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
};

// Walks the table and asks every rule about every row. The rules are static calls without
// arguments, so they depend wholly on what Apply has just set. For example, "endless challenge"
// sets Challenge mode with UseEndlessLevels, and so expects endless levels, tiers and the endless
// result screen but no custom levels.
TEST_F(GameModeManagerTest, RulesAnswerEachSituation) {
  for (const Row& row : kRows) {
    // All rows run inside one test, so the trace is what names the failing one. EXPECT rather than
    // ASSERT lets a row report every wrong rule and lets the later rows still run.
    SCOPED_TRACE(row.name);
    Apply(row.situation);
    const Answers& a = row.answers;
    EXPECT_EQ(GameModeManager::PicksLevelsRandomly(), a.picksRandomly);
    EXPECT_EQ(GameModeManager::UsesEndlessModeLevels(), a.endlessLevels);
    EXPECT_EQ(GameModeManager::HasDifficultyTiers(), a.tiers);
    EXPECT_EQ(GameModeManager::GetsNextLevelBasedOnSequentialLevelID(), a.sequential);
    EXPECT_EQ(GameModeManager::IsAdventureLevel(), a.adventure);
    EXPECT_EQ(GameModeManager::ShouldResetGameDataOnLoss(), a.resetOnLoss);
    EXPECT_EQ(GameModeManager::EmperorCanBeVisible(), a.emperor);
    EXPECT_EQ(GameModeManager::IsStoryChapter3(), a.chapter3);
    EXPECT_EQ(GameModeManager::IsStoryChapter4(), a.chapter4);
    EXPECT_EQ(GameModeManager::IsStoryChapter5(), a.chapter5);
    EXPECT_EQ(GameModeManager::ShowLoadingScreen(), a.loadingScreen);
    EXPECT_EQ(GameModeManager::UsesChallengeModeCustomLevels(), a.customLevels);
    EXPECT_EQ(GameModeManager::UsesEndlessResultScreen(), a.endlessResult);
  }
}

// The order of the checks matters: the first three must run before Apply, which creates the
// GameFlowManager. Without one the mode reads as None, which counts as the title screen and blocks
// the manifest.
TEST_F(GameModeManagerTest, WithoutAGameFlowManagerTheModeIsNoneAndNoManifestIsGenerated) {
  EXPECT_EQ(GameModeManager::CurrentMode(), GameMode::None);
  EXPECT_TRUE(GameModeManager::IsOnTitleScreen());
  EXPECT_TRUE(GameModeManager::CannotGenerateLevelObjectManifest());
  // Endless is a mode that allows the manifest. Switching the same manager to Story blocks it
  // again, so the answer depends on the mode and not merely on whether a manager exists.
  Apply({GameMode::Endless, P0, Challenge::None, false});
  EXPECT_FALSE(GameModeManager::CannotGenerateLevelObjectManifest());
  flow->SetCurrentGameMode(GameMode::Story);
  EXPECT_TRUE(GameModeManager::CannotGenerateLevelObjectManifest());
}

// Covers two rules with different scope. The greatsword modifier takes effect here although the
// mode is Endless and not Challenge, while the level tag is ignored until the mode becomes Story.
TEST_F(GameModeManagerTest, ChallengeModifiersApplyInAnyModeAndTheStoryTagOnlyInStory) {
  // The Custom challenge is needed for the dereference of GetCurrentChallenge below. It has no
  // modifiers yet, so the multiplier is off at first.
  Apply({GameMode::Endless, P0, Challenge::Custom, false});
  EXPECT_FALSE(GameModeManager::UsesMultiplayerSpeedMultiplier());
  // Works on a copy of the current challenge, so the added modifier has no effect until the copy
  // is handed back through SetCurrentChallenge.
  ChallengeDefinition greatswords = *challenges->GetCurrentChallenge();
  greatswords.GameplayModifiers = {GameplayModifierType::SwordIsGreatsword};
  challenges->SetCurrentChallenge(greatswords);
  EXPECT_TRUE(GameModeManager::UsesMultiplayerSpeedMultiplier());

  LevelDescription level;
  level.LevelID = "possession";
  level.LevelTags = {LevelTags::TransferConsciousnessToKiller};
  // The tagged level stays the last spawned one for the rest of the test. Only the mode changes
  // afterwards, so the flip of both answers comes from the mode alone: in Endless there is no
  // transfer and the upgrade bot is used, in Story the reverse.
  levels->SetLastSpawnedLevel(level);
  EXPECT_FALSE(GameModeManager::ConsciousnessTransferToKillerEnabled());
  EXPECT_TRUE(GameModeManager::IsUpgradeBotUsed());
  flow->SetCurrentGameMode(GameMode::Story);
  EXPECT_TRUE(GameModeManager::ConsciousnessTransferToKillerEnabled());
  EXPECT_FALSE(GameModeManager::IsUpgradeBotUsed());
}

// Enemies come from the server: a peer that is a network client spawns none, in the single-player modes too
// (a client of someone else's endless game loads the same levels).
TEST_F(GameModeManagerTest, OnlyAServerOrASinglePlayerGameSpawnsEnemies) {
  engine::net::LoopbackNetwork network;
  engine::net::NetSession client;
  // ASSERT stops the test here if the client cannot start, since the asClient checks would mean
  // nothing without a running client session.
  ASSERT_TRUE(client.StartClient(network.CreateEndpoint()));
  engine::net::NetSession::SetActive(nullptr);  // a started session makes itself the process's
  // "alone" is the expected answer with no active session, and "asClient" the answer while the
  // client session is the active one.
  struct Case {
    GameMode mode;
    bool alone, asClient;
  };
  // asClient is false in all four cases. Without a session the first three modes may spawn
  // enemies, but EndlessCoop may not: with no session there is no server to do it.
  for (const Case& c : {Case{GameMode::None, true, false}, Case{GameMode::Endless, true, false},
                        Case{GameMode::Story, true, false}, Case{GameMode::EndlessCoop, false, false}}) {
    SCOPED_TRACE(GameModeName(c.mode));
    Apply({c.mode, P0, Challenge::None, false});
    EXPECT_EQ(GameModeManager::CanSpawnEnemies(), c.alone);
    // The scope makes the client the active session until the end of this loop pass. The check
    // above it must therefore come first, and the next pass again starts without a session.
    engine::net::NetSession::Scope scope(client);
    EXPECT_EQ(GameModeManager::CanSpawnEnemies(), c.asClient);
  }
  // Runs after the last scope has ended, so the session is no longer the active one when it shuts
  // down.
  client.Shutdown();
}

// Four lookups take the same matchmaker string. The text from the underscore on is ignored, so
// "DuelInvite_Steam" is read as "DuelInvite": a duel for 2 players, by invite, without blocking.
TEST(GameModeExtensionsTest, ModeStringsCutThePlatformSuffix) {
  // "invite" and "blocking" are the expected answers of IsGameModeStringInvite and
  // IsBlockingEnabledForGameMode.
  struct Case {
    const char* text;
    GameMode mode;
    int maxPlayers;
    bool invite, blocking;
  };
  // Invites can change the player limit: "EndlessCoop" allows 3 and "CoopInvite" 5, though both
  // give the EndlessCoop mode. Blocking holds only for the two co-op strings without an invite.
  // "CoopChallenge_x" shows that the suffix need not be a known platform, and "normal" that case
  // matters: it falls back to None with 1 player.
  const Case cases[] = {
      {"Normal", GameMode::MultiplayerDuel, 2, false, false},
      {"DuelInvite_Steam", GameMode::MultiplayerDuel, 2, true, false},
      {"BattleRoyale", GameMode::BattleRoyale, 15, false, false},
      {"BattleRoyaleInvite", GameMode::BattleRoyale, 15, true, false},
      {"EndlessCoop", GameMode::EndlessCoop, 3, false, true},
      {"CoopInvite_Android", GameMode::EndlessCoop, 5, true, false},
      {"CoopChallenge_x", GameMode::CoopChallenge, 3, false, true},
      {"CoopChallengeInvite", GameMode::CoopChallenge, 5, true, false},
      {"normal", GameMode::None, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GameModeExtensions::GetGameMode(c.text), c.mode);
    EXPECT_EQ(GameModeExtensions::GetMaxNumberOfPlayers(c.text), c.maxPlayers);
    EXPECT_EQ(GameModeExtensions::IsGameModeStringInvite(c.text), c.invite);
    EXPECT_EQ(GameModeExtensions::IsBlockingEnabledForGameMode(c.text), c.blocking);
  }
  EXPECT_EQ(GameModeExtensions::GetGameModeStringWithPlatform(GameMode::Story), "");
  // The duel's string is "Normal", not a name taken from the mode, and it comes back here without
  // a suffix.
  EXPECT_EQ(GameModeExtensions::GetGameModeStringWithPlatform(GameMode::MultiplayerDuel), "Normal");
}

// Covers the mapping from request kinds to strings and modes, and the way back from a string. The
// string lookup answers an unsupported pair with no value, while the other two lookups throw.
TEST(GameRequestTypeExtensionsTest, RequestKindsGiveTheirModeAndString) {
  using T = GameRequestType;
  using C = GameRequestCategory;
  // The category takes part in the answer: the same join request has a string under Any but none
  // under Default.
  EXPECT_EQ(GameRequestTypeExtensions::GetGameModeStringFromGameRequest(T::DuelInviteCodeJoin, C::Any), "DuelInvite");
  EXPECT_FALSE(GameRequestTypeExtensions::GetGameModeStringFromGameRequest(T::DuelInviteCodeJoin, C::Default));
  EXPECT_EQ(GameRequestTypeExtensions::GetGameModeStringFromGameRequest(T::CoopInviteCodeCreate, C::CodeCreate),
            "CoopInvite");
  EXPECT_EQ(GameRequestTypeExtensions::GetGameModeStringFromGameRequest(T::RandomBattleRoyale, C::Default),
            "BattleRoyale");
  // A quick match for any mode has no single string, and its mode below is None rather than an
  // error.
  EXPECT_FALSE(GameRequestTypeExtensions::GetGameModeStringFromGameRequest(T::RandomAnyQuickMatch, C::Any));
  // A number cast to the enum that matches no handled request yields no string. GetGameMode is
  // stricter and throws for such a number, as the check with 13 shows.
  EXPECT_FALSE(GameRequestTypeExtensions::GetGameModeStringFromGameRequest(static_cast<T>(40), C::Any));
  EXPECT_EQ(GameRequestTypeExtensions::GetGameMode(T::RandomAnyQuickMatch), GameMode::None);
  EXPECT_EQ(GameRequestTypeExtensions::GetGameMode(T::CoopChallengeInviteJoin), GameMode::CoopChallenge);
  EXPECT_THROW(GameRequestTypeExtensions::GetGameMode(static_cast<T>(13)), std::invalid_argument);
  EXPECT_EQ(GameRequestTypeExtensions::GetGameRequestTypeFromGameModeString("EndlessCoop_Steam"), T::RandomEndlessCoop);
  // The mapping does not run both ways. DuelInviteCodeJoin gives "DuelInvite" above, yet that
  // string gives no request type back and throws. Matchmade strings such as "EndlessCoop_Steam" do
  // convert, with the suffix cut.
  EXPECT_THROW(GameRequestTypeExtensions::GetGameRequestTypeFromGameModeString("DuelInvite"), std::invalid_argument);
  // Requests made with an invite code count as private, random matchmaking does not, whatever the
  // mode.
  EXPECT_TRUE(GameRequestTypeExtensions::IsPrivateMatch(T::BattleRoyaleInviteCodeCreate));
  EXPECT_FALSE(GameRequestTypeExtensions::IsPrivateMatch(T::RandomCoopChallenge));
}

}  // namespace
