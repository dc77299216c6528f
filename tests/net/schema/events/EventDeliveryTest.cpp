// The damage events between a server and two clients over a loopback network:
// a client's cut reaches only the server, which relays it cleaned to both
// clients; server events arrive with their clamps and quantisation applied;
// each side is refused the events of the other.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ThreePeers.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/ClientLoadedLevelEvent.h"
#include "net/schema/events/HammerHitShieldEvent.h"
#include "online/VoxelPositionsToken.h"

using engine::Vector3;
using engine::net::GlobalTargets;
using engine::net::NetException;
using engine::net::NetworkId;

namespace {

// Valid indices run from 0 to 15, so in the cut sent below 15 is the highest index kept and 16 is
// refused.
constexpr int kPartVoxels = 16;

// The same type stands for the server and for both clients. It listens on its own session and
// records what arrives, so a test can check who did not get an event as well as who did.
struct Peer : engine::net::NetworkCallbacks,
              IBodyPartDamageEventListener,
              IBodyPartDamageClientEventListener,
              IClientLoadedLevelEventListener {
  engine::net::NetSession session;
  std::vector<std::string> damage;  // text forms of the received server events
  std::vector<std::vector<std::int32_t>> voxels;
  int reports = 0, loaded = 0;
  bool relay = false;  // the server relays every report it receives

  Peer() { session.AddGlobalListener(*this); }
  void OnEvent(BodyPartDamageEvent& e) override {
    damage.push_back(e.ToString());
    const auto* token = dynamic_cast<const VoxelPositionsToken*>(e.VoxelPositionsToken());
    // An event without a voxel token adds an empty list, so damage and voxels stay equally long
    // and one index means the same event in both.
    voxels.push_back(token ? token->VoxelPositions : std::vector<std::int32_t>{});
  }
  void OnEvent(BodyPartDamageClientEvent& report) override {
    ++reports;
    if (!relay) return;
    BodyPartDamageEvent* e = BodyPartDamageEvent::Create(GlobalTargets::AllClients);
    ASSERT_NE(e, nullptr);
    // The relay is filled from the report and its indices are checked against the part size before
    // Send, so the clients never see the refused ones.
    e->SetRelayOf(report, kPartVoxels);
    e->Send();
  }
  void OnEvent(ClientLoadedLevelEvent&) override { ++loaded; }
};

class EventDeliveryTest : public ThreePeers<Peer, 27131, 5> {
 protected:
  template <class F>
  static std::string MessageOf(F&& raise) {
    // Only NetException is caught. If the call is accepted, the fallback text makes the comparison
    // fail with a readable message.
    try {
      raise();
    } catch (const NetException& e) {
      return e.what();
    }
    return "no exception";
  }
};

TEST_F(EventDeliveryTest, AClientsCutIsRelayedCleanedToEveryClient) {
  host.relay = true;
  {
    // Post takes no session argument; the scope decides which peer is raising the event.
    engine::net::NetSession::Scope scope(a.session);
    // With 16 voxels, 16 and -4 lie outside and the second 3 is a repeat, which leaves 3, 15, 7 in
    // the order sent.
    const auto token = std::make_shared<VoxelPositionsToken>(std::vector<std::int32_t>{3, 15, 16, 3, -4, 7});
    ASSERT_TRUE(BodyPartDamageClientEvent::Post(GlobalTargets::OnlyServer, 4, "LeftLeg", NetworkId{1, 9}, token,
                                                Vector3(0.5f, -25.0f, 0.0f), 12, NetworkId{}, false, 12, true, 3,
                                                424242));
  }
  ASSERT_TRUE(PumpUntil([&] { return a.damage.size() == 1 && b.damage.size() == 1; }));
  EXPECT_EQ(host.reports, 1);
  EXPECT_EQ(a.reports + b.reports, 0);
  EXPECT_TRUE(host.damage.empty());  // all clients: the server applies its own copy directly
  for (Peer* p : {&a, &b}) {
    EXPECT_EQ(p->voxels.front(), (std::vector<std::int32_t>{3, 15, 7}));
    // OwnerID prints as one 64-bit number with the second part of the id in the high half: 9 *
    // 4294967296 + 1 = 38654705665. The y of -25 arrives as -20 and fire type 12 as 10, while 0.5
    // lies on a 0.01 step and survives unchanged.
    EXPECT_EQ(p->damage.front(),
              "[BodyPartDamageEvent BodyPartType=4 BodyPartName=LeftLeg OwnerID=38654705665 "
              "VoxelPositionsToken=[Token] ImpactDirection=(0.5, -20, 0) AttackID=12 DamageOriginID=0 "
              "KnockBack=False FireType=10 IsCuttingDamage=True DamageSourceType=3 OriginatedOnClient=True "
              "ClientEventID=424242]");
  }
}

TEST_F(EventDeliveryTest, EachSideIsRefusedTheOthersEvents) {
  {
    engine::net::NetSession::Scope scope(a.session);
    EXPECT_EQ(MessageOf([] { BodyPartDamageEvent::Create(GlobalTargets::AllClients); }),
              "You are not the server, you can not raise this event");
    EXPECT_EQ(MessageOf([] { HammerHitShieldEvent::Post(Vector3(), NetworkId{}); }),
              "You are not the server, you can not raise this event");
    // Raised in the same scope as the two refusals, which shows that the client can still send its
    // own events after an exception.
    ASSERT_TRUE(ClientLoadedLevelEvent::Post(GlobalTargets::OnlyServer));
  }
  {
    engine::net::NetSession::Scope scope(host.session);
    EXPECT_EQ(MessageOf([] { BodyPartDamageClientEvent::Create(GlobalTargets::OnlyServer); }),
              "You are not a client, you can not raise this event");
    EXPECT_EQ(MessageOf([] { ClientLoadedLevelEvent::Create(); }),
              "You are not a client, you can not raise this event");
  }
  ASSERT_TRUE(PumpUntil([&] { return host.loaded == 1; }));
  EXPECT_EQ(a.loaded + b.loaded, 0);
}

}  // namespace
