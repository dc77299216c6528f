// The steady ticks of a connected server and client, counted by the
// program's allocation counter (this is the one file of the executable that
// includes it).

#include <gtest/gtest.h>

#include "PeerFixture.h"
#include "engine/core/testing/AllocationCounter.h"

namespace engine::net {
namespace {

using testing::kRobotTemplate;

class NetSessionSteadyTest : public testing::LoopbackPeers {};

// Each side's packets are noted in a ring of records, one slot a packet: the
// ticks after the first round of the ring allocate nothing more than the ticks
// of the first round did, on either side.
TEST_F(NetSessionSteadyTest, PacketRecordsTakeNoRoomAsTheirSlotsFirstComeRound) {
  StartServer();
  Connect(client);
  NetEntity* robot = server.session.Instantiate(kRobotTemplate, Vector3(0, 0, 0));
  ASSERT_NE(robot, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return client.session.FindEntity(robot->networkId()) != nullptr; }));
  Pump(60);
  const auto allocationsOver = [&](int ticks) {
    const long long before = g_allocations.load();
    Pump(ticks);
    return g_allocations.load() - before;
  };
  const long long firstRound = allocationsOver(900);
  const long long secondRound = allocationsOver(900);
  const NetConnection* toClient = server.session.connections()[0];
  EXPECT_GT(toClient->stats().packetsSent, 256u);
  EXPECT_GT(client.session.server()->stats().packetsSent, 256u);
  EXPECT_EQ(firstRound, secondRound);
}

}  // namespace
}  // namespace engine::net
