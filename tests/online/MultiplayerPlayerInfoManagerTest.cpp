// The registry of per-player records: answers about all players follow the
// order the players first registered in (a re-connect keeps its place), team
// indices fill the smallest gap, a leaving host hands the role to exactly
// one connected player of his platform, and unknown players give the
// neutral answers.
#include "online/MultiplayerPlayerInfoManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/LogCapture.h"

namespace {

// The registry is static and is handed plain pointers, while the records belong to the fixture.
// TearDown clears the registry before the member vector frees them, so no pointer outlives its
// record.
class MultiplayerPlayerInfoManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { MultiplayerPlayerInfoManager::Clear(); }
  // The id is set before the record is registered because the registry files it under that id.
  // Adding an id twice makes a second record while the first stays alive in the vector. The
  // returned reference survives later calls, since growing the vector moves the owning pointers
  // and not the records.
  PlayerInfoState& Add(const std::string& id, int team = 0, int platform = 6) {
    records.push_back(std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance()));
    PlayerInfoState& record = *records.back();
    record.SetTeamIndex(team);
    record.SetPlatformID(platform);
    record.SetPlayFabID(id);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&record);
    return record;
  }
  static std::vector<std::string> Order() {
    std::vector<std::string> ids;
    for (const IPlayerInfoState* record : MultiplayerPlayerInfoManager::GetAllPlayerInfoStates())
      ids.push_back(record->PlayFabID());
    return ids;
  }
  std::vector<std::unique_ptr<PlayerInfoState>> records;
};

TEST_F(MultiplayerPlayerInfoManagerTest, PlayersAreListedInTheOrderTheyRegisteredAndAReconnectKeepsItsPlace) {
  Add("c", 0);
  Add("a", 2);
  Add("b", 3);
  EXPECT_EQ(Order(), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayFabIDs(), (std::vector<std::string>{"c", "a", "b"}));
  // Teams 0, 2 and 3 are taken, so the gap at 1 is chosen and not 4, the number after the highest.
  EXPECT_EQ(MultiplayerPlayerInfoManager::getNextTeamIndex(), 1) << "the smallest index nobody holds";

  engine::LogCapture capture(/*quiet=*/true);
  // The new record takes the place of the old one under the same id, so the order holds three
  // names and the lookup gives the newer object.
  PlayerInfoState& again = Add("a", 2);
  EXPECT_TRUE(capture.Contains("Already contained key a, likely a re-connect."));
  EXPECT_EQ(Order(), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerInfoState("a"), &again);

  // A record whose object has gone is absent, and its id keeps its place for a re-connect.
  MultiplayerPlayerInfoManager::RemovePlayerInfoState(&again);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerInfoState("a"), nullptr);
  EXPECT_EQ(Order(), (std::vector<std::string>{"c", "b"}));
  // A third record for the same id returns between c and b, not at the end, because removing a
  // record does not give up the place of its id.
  Add("a", 2);
  EXPECT_EQ(Order(), (std::vector<std::string>{"c", "a", "b"}));

  std::vector<IPlayerInfoState*> kept;
  // Room for 8 is reserved up front, so the 3 records fit without a reallocation. An unchanged
  // data pointer then shows that the list was not swapped for a new one.
  kept.reserve(8);
  const IPlayerInfoState* const* before = kept.data();
  MultiplayerPlayerInfoManager::GetAllPlayerInfoStates(kept);
  EXPECT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept.data(), before) << "the caller's list is filled in place";
}

TEST_F(MultiplayerPlayerInfoManagerTest, ALeavingHostHandsTheRoleToTheFirstConnectedPlayerOfHisPlatform) {
  PlayerInfoState& host = Add("host", 0, 6);
  PlayerInfoState& other = Add("other platform", 1, 7);
  PlayerInfoState& gone = Add("gone", 2, 6);
  PlayerInfoState& second = Add("second", 3, 6);
  PlayerInfoState& third = Add("third", 4, 6);
  host.SetIsHost(true);
  other.SetIsHost(true);
  gone.SetIsDisconnected(true);
  // Both records carry the host flag, yet only the one on platform 7 counts here, so this question
  // is about more than the flag.
  EXPECT_FALSE(MultiplayerPlayerInfoManager::isPlatformHost(host));
  EXPECT_TRUE(MultiplayerPlayerInfoManager::isPlatformHost(other));

  // The successor is sought in the order of registration: "other platform" is on 7, "gone" has
  // left, so "second" is the first that fits and the search ends before "third".
  MultiplayerPlayerInfoManager::MarkPlayerDisconnected("host");
  EXPECT_FALSE(host.IsHost());
  EXPECT_FALSE(gone.IsHost()) << "a player who has left cannot host";
  EXPECT_TRUE(second.IsHost());
  EXPECT_FALSE(third.IsHost()) << "one host per platform";
  EXPECT_TRUE(other.IsHost());
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetHostPlayerInfoState(6), &second);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetHostPlayerInfoState(7), &other);
  // No player is on platform 16, and the answer is null, which callers have to expect.
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetHostPlayerInfoState(16), nullptr);
}

TEST_F(MultiplayerPlayerInfoManagerTest, CountsAndKillsLeaveOutWhoHasLeftAndATieIsNoLead) {
  PlayerInfoState& first = Add("first", 0);
  PlayerInfoState& second = Add("second", 1);
  PlayerInfoState& left = Add("left", 2);
  left.SetIsDisconnected(true);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerCount(), 2);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerCountIncludingDisconnects(), 3);

  // One kill each is a tie and gives no lead; the further kill below makes it 2 to 1, and only
  // then does "first" have the most.
  MultiplayerPlayerInfoManager::IncreaseKillCount("first");
  MultiplayerPlayerInfoManager::IncreaseKillCount("second");
  EXPECT_FALSE(MultiplayerPlayerInfoManager::HasMostKills("first")) << "a tie";
  MultiplayerPlayerInfoManager::IncreaseKillCount("first");
  EXPECT_TRUE(MultiplayerPlayerInfoManager::HasMostKills("first"));
  EXPECT_EQ(first.Kills(), 2);
  MultiplayerPlayerInfoManager::ResetKillCounts();
  EXPECT_EQ(first.Kills() + second.Kills(), 0);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayFabIDOfOtherPlayer("first"), "second");
}

TEST_F(MultiplayerPlayerInfoManagerTest, AnUnknownPlayerGivesTheNeutralAnswersAndWritesNothing) {
  Add("known", 0);
  // The empty id and an unregistered one must behave alike. Team index and upgrade level answer -1
  // because 0 is a real team index, while the counts can simply answer 0.
  for (const std::string& id : {std::string(), std::string("unknown")}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerInfoState(id), nullptr);
    EXPECT_EQ(MultiplayerPlayerInfoManager::GetTeamIndex(id), -1);
    EXPECT_EQ(MultiplayerPlayerInfoManager::GetKillCount(id), 0);
    EXPECT_EQ(MultiplayerPlayerInfoManager::GetSkillPoints(id), 0);
    EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerPlatform(id), 0);
    EXPECT_EQ(MultiplayerPlayerInfoManager::GetUgradeLevel(id, UpgradeType::SwordUnlock), -1);
    EXPECT_FALSE(MultiplayerPlayerInfoManager::HasConfirmedUpgrades(id));
    EXPECT_FALSE(MultiplayerPlayerInfoManager::IsConsolePlayer(id));
    // Both writes must be dropped without creating a record, which the size of 1 after the loop
    // confirms.
    MultiplayerPlayerInfoManager::IncreaseKillCount(id);
    MultiplayerPlayerInfoManager::SetUpgradeLevel(id, UpgradeType::SwordUnlock, 1);
  }
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetAllPlayerInfoStates().size(), 1u);
  // The cast picks the overload that takes a connection, since a bare nullptr would not say which
  // one is meant.
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetTeamIndex(static_cast<const engine::net::NetConnection*>(nullptr)), -1);
}

TEST_F(MultiplayerPlayerInfoManagerTest, UpgradesAreWrittenAsANewTableAndDefaultsConfirmEveryoneWithPoints) {
  PlayerInfoState& player = Add("player", 0);
  PlayerInfoState& broke = Add("broke", 1);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetUgradeLevel("player", UpgradeType::SwordUnlock), -1);
  MultiplayerPlayerInfoManager::SetUpgradeLevel("player", UpgradeType::SwordUnlock, 1);
  const auto* first = MultiplayerPlayerInfoManager::GetUpgradeDictionary("player");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->size(), 1u);
  // Only the first table's address is kept: the next credit replaces the record's token, and the old table goes
  // with it.
  const auto firstAddress = reinterpret_cast<std::uintptr_t>(first);
  // The new table must carry over what the old one held: it has 2 entries afterwards, and
  // SwordUnlock still reads 1.
  MultiplayerPlayerInfoManager::SetUpgradeLevel("player", UpgradeType::KillsAbsorbsUpgrades, 2);
  const auto* second = MultiplayerPlayerInfoManager::GetUpgradeDictionary("player");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(reinterpret_cast<std::uintptr_t>(second), firstAddress) << "a credit writes a new table, never the old one";
  EXPECT_EQ(second->size(), 2u);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetUgradeLevel("player", UpgradeType::SwordUnlock), 1);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetUgradeLevel("player", UpgradeType::KillsAbsorbsUpgrades), 2);

  // Only "player" gets a point. The call below spends it and confirms him, while "broke" stays
  // unconfirmed and so holds back the answer for everyone.
  player.SetSkillPoints(1);
  MultiplayerPlayerInfoManager::GiveAllPlayersWithSkillPointsDefaultUpgradesAndSetConfirmed();
  EXPECT_EQ(player.SkillPoints(), 0);
  EXPECT_TRUE(player.HasConfirmedUpgrades());
  EXPECT_FALSE(broke.HasConfirmedUpgrades()) << "nobody without a point is touched";
  EXPECT_FALSE(MultiplayerPlayerInfoManager::HaveAllPlayersConfirmedUpgrades());
  // Confirming works without any points, and it is the last confirmation needed. The start time of
  // the selection reads -1 from then on.
  MultiplayerPlayerInfoManager::SetUpgradesSelected("broke");
  EXPECT_TRUE(MultiplayerPlayerInfoManager::HaveAllPlayersConfirmedUpgrades());
  EXPECT_EQ(broke.TimeStartedSelectingUpgrades(), -1.0f);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetTimeLeftForLocalPlayerToSelectUpgrades(), -1.0f) << "outside duels";
}

}  // namespace
