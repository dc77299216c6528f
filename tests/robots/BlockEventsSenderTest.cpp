// The server alone tells of sword blocks and hammers on shields: the same
// events sent by a client (a forged sender that skips its own check) are
// dropped when they arrive, and the server's listeners never hear them.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "net/schema/events/BlockSwordEvent.h"
#include "net/schema/events/HammerHitShieldEvent.h"
#include "tests/online/LoopbackPeers.h"

namespace {

struct Listener : engine::net::NetworkCallbacks, IBlockSwordEventListener, IHammerHitShieldEventListener {
  int heard = 0;
  void OnEvent(BlockSwordEvent&) override { ++heard; }
  void OnEvent(HammerHitShieldEvent&) override { ++heard; }
};

// A client's copy of an event type without the sender rule, as a tampered
// client would send it.
template <class Event, class ListenerInterface, class Meta>
struct Forged : engine::net::EventMeta<Event, ListenerInterface> {
  explicit Forged(int id)
      : engine::net::EventMeta<Event, ListenerInterface>(engine::net::TypeKind::Event, id, Meta::Instance().typeKey(),
                                                         Meta::Instance().name()) {
    for (const auto& p : Meta::Instance().properties()) this->AddProperty(p);
  }
};

template <class ForgedMeta>
void ExpectDroppedFromClient(const ForgedMeta& forged, const std::string& name) {
  onlinetest::LoopbackPeers peers(27341);
  ASSERT_TRUE(peers.Start(true));
  Listener onServer;
  peers.server.AddGlobalListener(onServer);
  peers.client.registry().Clear();
  ASSERT_TRUE(peers.client.RegisterType(forged));
  int dropped = 0;
  const auto hook = engine::Debug::AddLogHook([&](const engine::LogEntry& entry) {
    dropped += entry.message.find("dropped " + name + " from connection") != std::string::npos;
  });
  {
    engine::net::NetSession::Scope scope(peers.client);
    engine::net::NetEvent* e = engine::net::NetEvent::Create(forged, engine::net::GlobalTargets::Everyone, nullptr,
                                                             engine::net::Delivery::ReliableOrdered);
    ASSERT_NE(e, nullptr);
    e->Send();
  }
  EXPECT_TRUE(peers.Pump([&] { return dropped == 1; })) << name;
  peers.Settle();
  EXPECT_EQ(onServer.heard, 0) << name;
  engine::Debug::RemoveLogHook(hook);
  peers.server.RemoveGlobalListener(onServer);
  peers.Stop();
}

TEST(BlockEventsSenderTest, BlockAndHammerOnShieldEventsFromAClientAreDropped) {
  static const Forged<BlockSwordEvent, IBlockSwordEventListener, BlockSwordEvent_Meta> block(BlockSwordEvent_Meta::Id);
  static const Forged<HammerHitShieldEvent, IHammerHitShieldEventListener, HammerHitShieldEvent_Meta> hammer(
      HammerHitShieldEvent_Meta::Id);
  ExpectDroppedFromClient(block, "BlockSwordEvent");
  ExpectDroppedFromClient(hammer, "HammerHitShieldEvent");
}

}  // namespace
