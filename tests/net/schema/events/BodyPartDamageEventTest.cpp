// The damage events on receipt and on the server's relay of a client's
// report: voxel indices outside the part or repeated are dropped with a
// warning, the relayed values keep their clamps, and directions of cracks and
// armour hits are normalised.
#include "net/schema/events/BodyPartDamageEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EventLogCapture.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "net/schema/events/DestroyArmorPieceClientEvent.h"
#include "net/schema/events/DestroyArmorPieceEvent.h"
#include "net/schema/events/HammerImpactClientEvent.h"
#include "net/schema/events/HammerImpactEvent.h"
#include "online/MultiplayerDamageManager.h"
#include "online/VoxelPositionsToken.h"

using engine::Vector3;
using engine::net::NetworkId;

namespace {

// A pooled instance of an event type, returned to its pool at the end.
template <class TEvent, class TMeta>
struct Pooled {
  Pooled() : event(static_cast<TEvent*>(TMeta::Instance().Create())) {}
  ~Pooled() { TMeta::Instance().Return(event); }
  TEvent* operator->() const { return event; }
  TEvent& operator*() const { return *event; }
  TEvent* event;
};

std::vector<std::int32_t> Positions(const engine::net::IProtocolToken* token) {
  const auto* voxels = dynamic_cast<const VoxelPositionsToken*>(token);
  return voxels ? voxels->VoxelPositions : std::vector<std::int32_t>{};
}

TEST(BodyPartDamageEventTest, ReceivedIndicesOutsideThePartAreIgnoredWithAWarning) {
  struct Case {
    std::vector<std::int32_t> sent;
    int voxelCount;
    std::vector<std::int32_t> replayed;
    int warnings;
  };
  const Case cases[] = {
      {{5, 0, 63}, 64, {5, 0, 63}, 0},
      {{}, 64, {}, 0},  // a stab that destroyed nothing
      {{64, 3, -1, 2147483647, 7}, 64, {3, 7}, 1},
      {{0}, 0, {}, 1},  // the part has no voxels here
  };
  for (const Case& c : cases) {
    Pooled<BodyPartDamageEvent, BodyPartDamageEvent_Meta> e;
    const auto token = std::make_shared<VoxelPositionsToken>(c.sent);
    e->SetVoxelPositionsToken(token);
    EventLogCapture log;
    e->DropVoxelsOutside(c.voxelCount);
    EXPECT_EQ(Positions(e->VoxelPositionsToken()), c.replayed);
    // Read in place from then on: the replay sees the cleaned token itself.
    EXPECT_EQ(e->VoxelIndices().data(), token->VoxelPositions.data());
    EXPECT_EQ(std::vector<std::int32_t>(e->VoxelIndices().begin(), e->VoxelIndices().end()), c.replayed);
    EXPECT_EQ(log.warnings, c.warnings);
    EXPECT_EQ(log.errors, 0);
  }
  Pooled<BodyPartDamageEvent, BodyPartDamageEvent_Meta> noToken;
  EXPECT_EQ(noToken->DropVoxelsOutside(10), 0);
  EXPECT_TRUE(noToken->VoxelIndices().empty());
}

TEST(BodyPartDamageEventTest, RelayOfACutDropsBadIndicesAndKeepsTheClientsId) {
  Pooled<BodyPartDamageClientEvent, BodyPartDamageClientEvent_Meta> report;
  const auto token = std::make_shared<VoxelPositionsToken>(std::vector<std::int32_t>{4, 9, 4, 100, -3, 9, 0});
  report->SetProperties(2, "RightArm", NetworkId{1, 7}, token, Vector3(0.0f, -25.0f, 0.0f), 41, NetworkId{2, 3}, true,
                        12, true, 3, 777);
  Pooled<BodyPartDamageEvent, BodyPartDamageEvent_Meta> relay;
  EventLogCapture log;
  relay->SetRelayOf(*report, 10);
  EXPECT_EQ(log.warnings, 1);
  EXPECT_EQ(log.errors, 0);
  EXPECT_EQ(relay->VoxelPositionsToken(), token.get());  // the same token, cleaned
  EXPECT_EQ(Positions(relay->VoxelPositionsToken()), (std::vector<std::int32_t>{4, 9, 0}));
  EXPECT_EQ(relay->BodyPartType(), 2);
  EXPECT_EQ(relay->BodyPartName(), "RightArm");
  EXPECT_EQ(relay->OwnerID(), (NetworkId{1, 7}));
  EXPECT_EQ(relay->DamageOriginID(), (NetworkId{2, 3}));
  EXPECT_EQ(relay->ImpactDirection(), Vector3(0.0f, -20.0f, 0.0f));
  EXPECT_EQ(relay->AttackID(), 41);
  EXPECT_TRUE(relay->KnockBack());
  EXPECT_EQ(relay->FireType(), 10);  // reported as 12
  EXPECT_TRUE(relay->IsCuttingDamage());
  EXPECT_EQ(relay->DamageSourceType(), 3);
  EXPECT_TRUE(relay->OriginatedOnClient());
  EXPECT_EQ(relay->ClientEventID(), 777);
}

TEST(BodyPartDamageEventTest, ARelayedListNeverHoldsMoreVoxelsThanThePart) {
  Pooled<BodyPartDamageClientEvent, BodyPartDamageClientEvent_Meta> report;
  std::vector<std::int32_t> flood;
  for (int round = 0; round < 50; ++round)
    for (int i = 0; i < 8; ++i) flood.push_back(i);
  report->SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(flood));
  EventLogCapture log;
  EXPECT_EQ(report->DropVoxelsOutside(8), 392);
  EXPECT_EQ(Positions(report->VoxelPositionsToken()), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(report->DropVoxelsOutside(8), 0);  // a clean list is left alone, silently
  EXPECT_EQ(log.warnings, 1);
}

TEST(BodyPartDamageEventTest, RelayOfACrackNormalisesItsDirection) {
  struct Case {
    Vector3 reported;
    Vector3 relayed;
  };
  const Case cases[] = {
      {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)},
      {Vector3(0.0f, 0.000005f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)},
      {Vector3(3.0f, 0.0f, 4.0f), Vector3(0.6f, 0.0f, 0.8f)},
  };
  for (const Case& c : cases) {
    Pooled<HammerImpactClientEvent, HammerImpactClientEvent_Meta> report;
    report->SetProperties(1, "Torso", NetworkId{1, 2}, c.reported, 9, NetworkId{}, 3, 4, 5, 25, 0, -1,
                          Vector3(1.0f, 2.0f, 3.0f), 2, 55);
    Pooled<HammerImpactEvent, HammerImpactEvent_Meta> relay;
    relay->SetRelayOf(*report);
    EXPECT_NEAR(relay->ImpactDirection().x, c.relayed.x, 1e-6f);
    EXPECT_NEAR(relay->ImpactDirection().y, c.relayed.y, 1e-6f);
    EXPECT_NEAR(relay->ImpactDirection().z, c.relayed.z, 1e-6f);
    EXPECT_EQ(relay->NumPieces(), 20);
    EXPECT_EQ(relay->ImpactPointX(), 3);
    EXPECT_EQ(relay->ImpactPointY(), 4);
    EXPECT_EQ(relay->ImpactPointZ(), 5);
    EXPECT_EQ(relay->EnvironmentMeleeAreaID(), -1);
    EXPECT_EQ(relay->VFXImpactPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(relay->DamageOriginID(), NetworkId{});
    EXPECT_EQ(relay->DamageSourceType(), 2);
    EXPECT_TRUE(relay->OriginatedOnClient());
    EXPECT_EQ(relay->ClientEventID(), 55);
  }
}

TEST(BodyPartDamageEventTest, ACrackPointOutsideTheFrameIsRefusedWithAWarning) {
  struct Case {
    int x, y, z;
    bool within;
  };
  const Case cases[] = {{0, 0, 0, true},   {7, 3, 9, true},   {8, 0, 0, false},
                        {0, -1, 0, false}, {0, 0, 10, false}, {-2147483647 - 1, 0, 0, false}};
  for (const Case& c : cases) {
    Pooled<HammerImpactEvent, HammerImpactEvent_Meta> e;
    e->SetImpactPointX(c.x);
    e->SetImpactPointY(c.y);
    e->SetImpactPointZ(c.z);
    EventLogCapture log;
    EXPECT_EQ(e->ImpactPointWithin(8, 4, 10), c.within) << c.x << "," << c.y << "," << c.z;
    EXPECT_EQ(log.warnings, c.within ? 0 : 1);
    EXPECT_EQ(log.errors, 0);
  }
}

TEST(BodyPartDamageEventTest, RelayOfAnArmourHitNormalisesAndCarriesNoFall) {
  Pooled<DestroyArmorPieceClientEvent, DestroyArmorPieceClientEvent_Meta> report;
  report->SetProperties(Vector3(0.0f, 0.0f, -5.0f), NetworkId{1, 4}, "Head", 6, NetworkId{}, true);
  Pooled<DestroyArmorPieceEvent, DestroyArmorPieceEvent_Meta> relay;
  relay->SetRelayOf(*report);
  EXPECT_EQ(relay->ImpactDirection(), Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_EQ(relay->ArmorOwnerNetworkID(), (NetworkId{1, 4}));
  EXPECT_EQ(relay->BodyPartName(), "Head");
  EXPECT_EQ(relay->BodyPartType(), 6);
  EXPECT_EQ(relay->MeleeAttackerNetworkID(), NetworkId{});
  EXPECT_EQ(relay->meta().FindProperty("SendFallingFromHammer"), -1);

  report->SetImpactDirection(Vector3(0.0f, 0.0f, 0.0f));
  relay->SetRelayOf(*report);
  EXPECT_EQ(relay->ImpactDirection(), Vector3(0.0f, 0.0f, 0.0f));
}

// Who replays a received damage event outside co-op: the peer that computed
// relayed client damage (the one the damage rule let compute it) does not,
// having applied it already.
TEST(BodyPartDamageEventTest, ReplayRuleOnReceipt) {
  struct Case {
    bool ownerAlive, fromClient, attackerPlayer, victimPlayer, attackerHere, ownerHere;
    bool replay;
  };
  const Case cases[] = {
      {false, false, false, true, false, true, false},  // owner unknown or dead here
      {true, false, false, true, false, true, true},    // the server computed it, even on the owner's client
      {true, true, false, true, false, true, false},    // a robot's hit on this client's player: computed here
      {true, true, false, true, false, false, true},    // the same hit seen by any other client
      {true, true, true, true, true, false, true},      // player against player: the attacker's client replays
      {true, true, true, true, false, true, false},     // ... the victim's client computed it
      {true, true, true, false, true, false, true},     // a player's hit on a robot is the server's to compute
  };
  for (const Case& c : cases)
    EXPECT_EQ(MultiplayerDamageManager::ShouldReplayDamageEvent(c.ownerAlive, c.fromClient, c.attackerPlayer,
                                                                c.victimPlayer, c.attackerHere, c.ownerHere),
              c.replay)
        << c.ownerAlive << c.fromClient << c.attackerPlayer << c.victimPlayer << c.attackerHere << c.ownerHere;
}

}  // namespace
