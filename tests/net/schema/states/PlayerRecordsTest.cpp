// The registry of per-player records: a re-joining player keeps its record
// with both disconnect flags cleared, and only the host's connection counts as
// the host's.
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "online/MultiplayerPlayerInfoManager.h"

namespace {

class PlayerRecordsTest : public ::testing::Test {
 protected:
  void TearDown() override { MultiplayerPlayerInfoManager::Clear(); }
};

TEST_F(PlayerRecordsTest, ARejoiningPlayerKeepsItsRecordAndIsConnectedAgain) {
  PlayerInfoState first(PlayerInfoState_Meta::Instance()), again(PlayerInfoState_Meta::Instance());
  first.SetPlayFabID("A1");
  again.SetPlayFabID("A1");
  again.SetIsDisconnected(true);
  again.SetDisconnectedBeforeMatchStarted(true);
  MultiplayerPlayerInfoManager::AddPlayerInfoState(&first);
  engine::LogCapture capture(/*quiet=*/true);
  MultiplayerPlayerInfoManager::AddPlayerInfoState(&again);
  EXPECT_TRUE(capture.Contains("Already contained key A1, likely a re-connect."));
  EXPECT_FALSE(again.IsDisconnected());
  EXPECT_FALSE(again.DisconnectedBeforeMatchStarted());
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerInfoState("A1"), &again);

  PlayerInfoState nameless(PlayerInfoState_Meta::Instance());
  MultiplayerPlayerInfoManager::AddPlayerInfoState(&nameless);  // no id: not stored
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerInfoState(""), nullptr);
  EXPECT_EQ(MultiplayerPlayerInfoManager::IsHostConnection(nullptr), false);
}

}  // namespace
