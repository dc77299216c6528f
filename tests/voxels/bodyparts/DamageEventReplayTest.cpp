/*
 * Feeds network damage events to body parts and checks what they strike, then checks what a server
 * sends out for a stab. The replay tests fill a pooled event by hand and pass it to the part,
 * whose grid limits which received positions count. The network test runs a server and a client
 * over loopback, stabs inside the server's session scope and pumps both until the client's watcher
 * has been told.
 */
#include <gtest/gtest.h>

#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/HammerImpactEvent.h"
#include "online/VoxelPositionsToken.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"

using bodypartstest::BodyPartFixture;

namespace {

class DamageEventReplayTest : public BodyPartFixture {
 protected:
  // Meta has to be the descriptor of Event, since the cast is not checked. The pair is remembered
  // so that TearDown can give the object back to the descriptor that made it.
  template <class Event, class Meta>
  Event* Make() {
    engine::net::NetObject* object = Meta::Instance().Create();
    made.push_back({&Meta::Instance(), object});
    return static_cast<Event*>(object);
  }
  void TearDown() override {
    for (auto& [meta, object] : made) meta->Return(object);
    BodyPartFixture::TearDown();
  }
  std::vector<std::pair<const engine::net::TypeDescriptor*, engine::net::NetObject*>> made;
};

TEST_F(DamageEventReplayTest, ReceivedCutStrikesOnlyIndicesInsideThePart) {
  MechBodyPart* part = MakePart(4, 4, 4);
  auto* e = Make<BodyPartDamageEvent, BodyPartDamageEvent_Meta>();
  // A 4 by 4 by 4 part has indices 0 to 63. So -1, 64 and 1 << 30 are dropped without stopping the
  // replay, and 2 and 63 are struck.
  e->SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(std::vector<std::int32_t>{-1, 2, 64, 63, 1 << 30}));
  e->SetAttackID(12);
  e->SetIsCuttingDamage(true);
  part->ProcessDamageEvent(*e, nullptr);
  ASSERT_EQ(part->lastStruckPositions().size(), 2u);
  EXPECT_TRUE(part->IsVoxelWaitingToBeDestroyed(FrameOf(part).GetVoxelArrayPosition(2)));
  EXPECT_TRUE(part->IsVoxelWaitingToBeDestroyed(FrameOf(part).GetVoxelArrayPosition(63)));
  EXPECT_EQ(part->GetLastDamageByAttackID(), 12);
}

// Notes, when its weapon sound plays, whether the replayed voxels were
// already struck.
class ListeningAttacker : public FirstPersonMover {
 public:
  // Must be set before the replay, because the sound callback reads it without a null check.
  MechBodyPart* watched = nullptr;
  int watchedIndex = 0;
  std::vector<bool> struckWhenSoundPlayed;
  void TryPlayImpactSoundForCurrentWeapon(int, BaseBodyPart*) override {
    // Takes the place of playing a sound and samples the voxel at that very moment, which is how
    // the test can see the order of the two.
    struckWhenSoundPlayed.push_back(watched->IsVoxelWaitingToBeDestroyed(
        watched->GetMyVolume()->GetCurrentFrame().GetVoxelArrayPosition(watchedIndex)));
  }
};

TEST_F(DamageEventReplayTest, ReplayedCutPlaysTheAttackersSoundAfterTheStrikes) {
  MechBodyPart* part = MakePart(4, 4, 4);
  auto* attacker = engine::GameObject::Create("Attacker")->AddComponent<ListeningAttacker>();
  attacker->watched = part;
  attacker->watchedIndex = 5;
  auto* e = Make<BodyPartDamageEvent, BodyPartDamageEvent_Meta>();
  e->SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(std::vector<std::int32_t>{5}));
  e->SetIsCuttingDamage(true);
  e->SetDamageSourceType(static_cast<int>(DamageSourceType::Sword));
  part->ProcessDamageEvent(*e, attacker);
  // One entry that is true means one sound, played after the strike. Sound first would give false,
  // and a second sound a second entry.
  EXPECT_EQ(attacker->struckWhenSoundPlayed, std::vector<bool>{true});
}

TEST_F(DamageEventReplayTest, ReceivedCrackStartingOutsideThePartCracksNothing) {
  MechBodyPart* part = MakePart(4, 4, 4);
  auto* e = Make<HammerImpactEvent, HammerImpactEvent_Meta>();
  // Valid x values are 0 to 3, so 4 is the first one outside. The same event is then reused with x
  // 3, which makes the start point the only difference.
  e->SetImpactPointX(4);
  e->SetNumPieces(3);
  part->ProcessHammerImpactEvent(*e, nullptr);
  EXPECT_EQ(part->GetNumTimesCut(), 0);
  e->SetImpactPointX(3);
  part->ProcessHammerImpactEvent(*e, nullptr);
  EXPECT_EQ(part->GetNumTimesCut(), 1);
}

}  // namespace

namespace {

// Notes the damage events a client is told about.
struct DamageWatcher : engine::net::NetworkCallbacks, IBodyPartDamageEventListener {
  std::vector<std::pair<int, std::size_t>> attacksAndVoxelCounts;
  void OnEvent(BodyPartDamageEvent& e) override {
    attacksAndVoxelCounts.emplace_back(e.AttackID(), e.VoxelIndices().size());
  }
};

class StabNetworkTest : public BodyPartFixture {
 protected:
  void SetUp() override {
    // Registered before the peers start, so no event can arrive ahead of the listener.
    peers.client.AddGlobalListener(client);
    ASSERT_TRUE(peers.Start(true));
    robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
    // The robot is attached on the server as a network object, since its stabs are to reach the
    // client.
    ASSERT_NE(engine::net::AttachObject(peers.server, NetTemplates::Mech_Player, *robot->gameObject()), nullptr);
  }
  void TearDown() override {
    // The connection is closed before the base fixture clears up.
    peers.Stop();
    BodyPartFixture::TearDown();
  }
  // Declared before the peers and so destroyed after them, which keeps the listener alive for as
  // long as they exist.
  DamageWatcher client;
  onlinetest::LoopbackPeers peers{27151};
  Character* robot = nullptr;
};

// A stab on the server is told to the clients even when the path met no voxel,
// also on a part that has no frame to strike.
TEST_F(StabNetworkTest, ServerSendsAStabThatMetNothingEvenWithoutAFrame) {
  engine::GameObject* holder = engine::GameObject::Create("Arm", robot->transform());
  // The object gets no volume, so the part has no frame. It still hangs under the networked robot.
  auto* frameless = engine::GameObject::Create("Part", holder->transform())->AddComponent<MechBodyPart>();
  {
    // The server's session is current only within this block; the pumping afterwards runs outside
    // it.
    engine::net::NetSession::Scope scope(peers.server);
    EXPECT_FALSE(frameless->TryStabVolume(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 1), 31, 1, nullptr,
                                          FireType::None, false, DamageSourceType::Spear));
  }
  ASSERT_TRUE(peers.Pump([&] { return !client.attacksAndVoxelCounts.empty(); }));
  // The attack ID travels with an empty voxel list, so the client learns of a stab that struck
  // nothing.
  EXPECT_EQ(client.attacksAndVoxelCounts, (std::vector<std::pair<int, std::size_t>>{{31, 0u}}));
}

}  // namespace
