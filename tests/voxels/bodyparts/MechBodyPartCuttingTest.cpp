// Cuts on a voxel body part: exactly which voxels a blade sweep strikes, also
// on a part moved and turned away from the world origin; what the would-cut
// test answers; and the messages a server and a client send for a cut (none
// for a part without an owner, one for a client's cut that killed its robot).
#include <gtest/gtest.h>

#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "arena/FireManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "online/MultiplayerDamageManager.h"
#include "online/VoxelPositionsToken.h"
#include "robots/Character.h"
#include "tests/arena/FireTables.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;
using engine::Vector3;
using engine::net::NetworkId;

namespace {

// Orders by X, then Y, then Z, which gives std::sort a strict ordering and lets two voxel lists be
// compared without depending on the order a cut reports them in.
bool PointLess(const CubrixPoint& a, const CubrixPoint& b) { return std::tie(a.X, a.Y, a.Z) < std::tie(b.X, b.Y, b.Z); }

// Takes the list by value, so the part's own list of struck positions keeps its order. Duplicates
// are kept: a voxel reported twice would make the comparison with a Box fail.
std::vector<CubrixPoint> Sorted(std::vector<CubrixPoint> points) {
  std::sort(points.begin(), points.end(), PointLess);
  return points;
}

// Every voxel of the box from lo to hi, both included.
std::vector<CubrixPoint> Box(CubrixPoint lo, CubrixPoint hi) {
  // A corner pair such as (2, 2, 0) and (5, 2, 3) yields 4 * 1 * 4 = 16 points, because both ends
  // are included. If lo exceeds hi on an axis the list is empty.
  std::vector<CubrixPoint> points;
  for (int x = lo.X; x <= hi.X; ++x)
    for (int y = lo.Y; y <= hi.Y; ++y)
      for (int z = lo.Z; z <= hi.Z; ++z) points.emplace_back(x, y, z);
  return Sorted(points);
}

// World is how the sweep tests state blade edges in voxel units and still hand world positions to
// the part, wherever its holder stands.
class MechBodyPartCuttingTest : public BodyPartFixture {
 protected:
  // The world position of a point given in voxel units of the part's frame.
  static Vector3 World(MechBodyPart* part, const Vector3& voxelUnits) {
    // Scales by the voxel size first, giving a point local to the frame, then lets the frame's
    // transform add rotation and position. At size 0.25, 2.5 voxels become 0.625 local units. The
    // size and the holder's placement must therefore be set before this is called.
    return FrameOf(part).transform()->TransformPoint(voxelUnits * part->GetMyVolume()->VoxelSize);
  }
};

// Runs every case at every placement on a fresh part, 3 * 2 = 6 cuts, and expects the same struck
// voxels for a case at both placements.
TEST_F(MechBodyPartCuttingTest, ASweepStrikesExactlyTheVoxelsItPassesThrough) {
  // Blade edges in voxel units of an 8^3 part: last positions, then new ones.
  struct Case {
    const char* what;
    Vector3 l1, l2, n1, n2;
    std::vector<CubrixPoint> struck;
  };
  // Coordinates ending in .5 are voxel centres, so 2.5 lies in voxel 2. The first blade spans x 2
  // to 5 and sweeps z 0 to 3 at y 2, which is 16 voxels. The second moves towards lower x and
  // strikes 2 * 6 = 12. The third starts at x = -3, and only its part from voxel 0 to 2 counts,
  // over two rows: 6.
  const Case cases[] = {
      {"a flat sweep inside the part",
       {2.5f, 2.5f, 0.5f},
       {5.5f, 2.5f, 0.5f},
       {2.5f, 2.5f, 3.5f},
       {5.5f, 2.5f, 3.5f},
       Box({2, 2, 0}, {5, 2, 3})},
      {"an upright blade drawn along x at the far corner",
       {7.5f, 1.5f, 7.5f},
       {7.5f, 6.5f, 7.5f},
       {6.5f, 1.5f, 7.5f},
       {6.5f, 6.5f, 7.5f},
       Box({6, 1, 7}, {7, 6, 7})},
      {"a blade reaching in from outside strikes only inside",
       {-3.0f, 0.5f, 0.5f},
       {2.5f, 0.5f, 0.5f},
       {-3.0f, 1.5f, 0.5f},
       {2.5f, 1.5f, 0.5f},
       Box({0, 0, 0}, {2, 1, 0})},
  };
  struct Placement {
    const char* what;
    Vector3 position;
    Vector3 euler;
    float voxelSize;
  };
  // The second placement combines an offset, two rotations and a quarter voxel size. A cut that
  // left any of them out when turning world positions into voxels would pass at the origin and
  // fail here.
  const Placement placements[] = {
      {"at the origin", {0, 0, 0}, {0, 0, 0}, 1.0f},
      {"moved and turned away from it", {40.0f, -7.0f, 12.5f}, {0.0f, 90.0f, 30.0f}, 0.25f},
  };
  for (const Placement& at : placements) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + at.what);
      MechBodyPart* part = MakePart(8, 8, 8);
      // Size, position and rotation are set before World is called below, since World reads all
      // three.
      part->GetMyVolume()->VoxelSize = at.voxelSize;
      engine::Transform* holder = part->transform()->parent();
      holder->SetPosition(at.position);
      holder->SetRotation(engine::Quaternion::Euler(at.euler.x, at.euler.y, at.euler.z));
      EXPECT_TRUE(part->TryCutVolume(World(part, c.l1), World(part, c.l2), World(part, c.n1), World(part, c.n2), 5,
                                     false, nullptr, DamageSourceType::Sword, nullptr, false));
      const std::vector<CubrixPoint>& struck = part->lastStruckPositions();
      EXPECT_EQ(Sorted(struck), c.struck);
      // A struck voxel is only queued at this point: it waits to be destroyed and carries Value 1,
      // which already takes it out of the live count.
      for (const CubrixPoint& p : c.struck) {
        EXPECT_TRUE(part->IsVoxelWaitingToBeDestroyed(p));
        EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(p)->Value, 1);
      }
      // An 8^3 part has 512 voxels, so the three cases leave 496, 500 and 506 live.
      EXPECT_EQ(LiveCount(part), 512 - static_cast<int>(c.struck.size())) << "nothing else is touched";
      EXPECT_EQ(part->GetNumTimesCut(), 1);
      // Destroying the holder takes the part below it along, so no earlier part stands where the
      // next one is placed.
      engine::DestroyImmediate(holder->gameObject());
    }
  }
}

// WouldCutVolume and TryCutVolume get the same path but sample it at different distances, so they
// may disagree on thin targets. The samples at 0 and 0.067 fall in voxels 0 and 3, on either side
// of the live pair, while the one at 0.029 falls in voxel 1.
TEST_F(MechBodyPartCuttingTest, WouldCutSamplesThreeTimesFinerAndChangesNothing) {
  // A row of tiny voxels of which only 1 and 2 ([0.02, 0.06) on x) are live:
  // a point blade drawn along x samples at 0, 0.067, 0.133, 0.2 when cutting
  // and every 0.029 when only asking.
  MechBodyPart* part = MakePart(11, 1, 1);
  part->GetMyVolume()->VoxelSize = 0.02f;
  // Inactive voxels cannot be struck, so a hit can only come from a sample that lands in voxel 1
  // or 2.
  for (int x = 0; x < 11; ++x)
    if (x != 1 && x != 2) FrameOf(part).SetVoxelStateAtArrayPosition(x, 0, 0, Cubrix::VoxelState::Inactive);
  BaseBodyPart* asked = part;  // through the base, as the weapons ask
  const Vector3 from(0.0f, 0.01f, 0.01f), to(0.2f, 0.01f, 0.01f);
  // A full copy of the voxel array, so that a change to the state, value or colour of a voxel
  // would show in the comparisons below.
  const std::vector<Cubrix::Voxel> before = FrameOf(part).Voxels;

  EXPECT_TRUE(asked->WouldCutVolume(from, from, to, to));
  EXPECT_FALSE(asked->WouldCutVolume(from, from, from, from)) << "a blade that did not move";
  EXPECT_EQ(FrameOf(part).Voxels, before);
  EXPECT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 0);
  EXPECT_EQ(part->GetNumTimesCut(), 0);

  EXPECT_FALSE(part->TryCutVolume(from, from, to, to, 1, false, nullptr, DamageSourceType::Sword, nullptr, false))
      << "the coarser cut passes between the live voxels";
  EXPECT_EQ(FrameOf(part).Voxels, before);

  // Queued voxels count as gone.
  part->DestroyVoxelAfterWait({1, 0, 0}, nullptr);
  // Both live voxels are now queued but not yet hidden. The fine samples still land in them, and
  // the answer turns to false only because queued voxels are left out.
  part->DestroyVoxelAfterWait({2, 0, 0}, nullptr);
  EXPECT_FALSE(asked->WouldCutVolume(from, from, to, to));
}

// What the server's and a client's cuts tell the other peers.
struct CutListener : engine::net::NetworkCallbacks, IBodyPartDamageEventListener, IBodyPartDamageClientEventListener {
  // One record for both event types, so that a single set of checks serves server and client cuts;
  // kind tells which event it came from.
  struct Heard {
    std::string kind;
    int type = 0;
    std::string name;
    NetworkId owner, origin;
    std::vector<std::int32_t> voxels;
    Vector3 direction;
    int attack = 0, fireType = 0, source = 0, clientEventID = 0;
    bool knockBack = false, cutting = false, fromClient = false;
  };
  std::vector<Heard> heard;

  // A template because it reads the same getters from two event types. It leaves fromClient false,
  // as only the server's handler fills that in.
  template <class E>
  Heard Common(const E& e, const char* kind) {
    Heard h;
    h.kind = kind;
    h.type = e.BodyPartType();
    h.name = e.BodyPartName();
    h.owner = e.OwnerID();
    h.origin = e.DamageOriginID();
    // With no token, or one of another type, the list stays empty and the checks on the struck
    // voxels fail instead of dereferencing null.
    const auto* token = dynamic_cast<const VoxelPositionsToken*>(e.VoxelPositionsToken());
    if (token != nullptr) h.voxels = token->VoxelPositions;
    h.direction = e.ImpactDirection();
    h.attack = e.AttackID();
    h.fireType = e.FireType();
    h.source = e.DamageSourceType();
    h.clientEventID = e.ClientEventID();
    h.knockBack = e.KnockBack();
    h.cutting = e.IsCuttingDamage();
    return h;
  }
  void OnEvent(BodyPartDamageEvent& e) override {
    Heard h = Common(e, "server's");
    h.fromClient = e.OriginatedOnClient();
    heard.push_back(h);
  }
  void OnEvent(BodyPartDamageClientEvent& e) override { heard.push_back(Common(e, "client's")); }
};

// Server and client run in one process and share the scene, so both peers see the same robot,
// attacker and arm. Each peer has its own listener, which is how a test tells who received a
// message.
class CutMessagesTest : public BodyPartFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Damage")->AddComponent<MultiplayerDamageManager>();
    peers.server.AddGlobalListener(atServer);
    peers.client.AddGlobalListener(atClient);
    ASSERT_TRUE(peers.Start(true));
    robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
    attacker = engine::GameObject::Create("Attacker")->AddComponent<Character>();
    // Robot and attacker are attached on the server so that both have network ids; the messages
    // carry these as owner and damage origin.
    for (Character* c : {robot, attacker})
      ASSERT_NE(engine::net::AttachObject(peers.server, NetTemplates::Mech_Player, *c->gameObject()), nullptr);
    // The wait of 100 keeps burning voxels in place while messages travel. The definition is also
    // registered under Weapon2, the type number that the message carries.
    fire.FireType = FireType::Weapon2;
    fire.WaitBeforeDestroy = 100.0f;
    firetest::Use(FireType::Weapon2, fire);
  }
  // The listeners are taken off while the sessions still run, before the peers stop and the base
  // fixture clears up.
  void TearDown() override {
    peers.server.RemoveGlobalListener(atServer);
    peers.client.RemoveGlobalListener(atClient);
    peers.Stop();
    BodyPartFixture::TearDown();
  }
  // A 4^3 arm, under the robot when `owned`.
  MechBodyPart* Arm(bool owned) {
    MechBodyPart* part = MakePart(4, 4, 4, "LeftArm", MechBodyPartType::LeftArm);
    // The holder is what gets parented, and being below the robot is what gives the arm an owner.
    if (owned) part->transform()->parent()->SetParent(robot->transform());
    return part;
  }
  // A sweep along +z through the layer y = 1 of the arm's first two columns.
  bool CutOn(engine::net::NetSession& peer, MechBodyPart* part, const FireSpreadDefinition* fireDefinition) {
    // The scope makes the given peer the current one and, as a local, lasts until the cut has
    // returned. The same call thus acts as a server's or a client's cut.
    engine::net::NetSession::Scope scope(peer);
    // The blade covers x voxels 0 and 1 at y 1 and sweeps z 0 to 2, so 2 * 1 * 3 = 6 voxels are
    // struck. The 44 is the attack id that the message must repeat.
    return part->TryCutVolume({0.5f, 1.5f, 0.5f}, {1.5f, 1.5f, 0.5f}, {0.5f, 1.5f, 2.5f}, {1.5f, 1.5f, 2.5f}, 44, true,
                              attacker, DamageSourceType::Sword, fireDefinition, true);
  }
  // Flat array indices, the form in which the message carries voxels. They stay in the order of
  // the cut, so comparing them with the message checks the order too.
  static std::vector<std::int32_t> Indices(MechBodyPart* part) {
    std::vector<std::int32_t> indices;
    for (const CubrixPoint& p : part->lastStruckPositions()) indices.push_back(FrameOf(part).GetArrayIndex(p));
    return indices;
  }

  onlinetest::LoopbackPeers peers{27171};
  CutListener atServer, atClient;
  Character* robot = nullptr;
  Character* attacker = nullptr;
  FireSpreadDefinition fire;
};

TEST_F(CutMessagesTest, TheServerTellsEveryClientAndAClientTellsTheServerWithAnIdItWaitsOn) {
  struct Case {
    bool onServer;
    bool withFire;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.onServer ? "server" : "client") + (c.withFire ? ", fire" : ""));
    // The listeners live through all four cases; without clearing them, an earlier message would
    // end the pump at once and spoil the count of one.
    atServer.heard.clear();
    atClient.heard.clear();
    MechBodyPart* part = Arm(true);
    ASSERT_TRUE(CutOn(c.onServer ? peers.server : peers.client, part, c.withFire ? &fire : nullptr));
    // Taken now: both peers share the part here, and the client's replay of the server's cut is its own.
    const std::vector<std::int32_t> struck = Indices(part);
    CutListener& receiver = c.onServer ? atClient : atServer;
    // The pump stops at the first message. Settling afterwards gives a second copy, or an echo to
    // the sender, the chance to arrive before the counts are checked.
    ASSERT_TRUE(peers.Pump([&] { return !receiver.heard.empty(); }));
    peers.Settle();
    EXPECT_TRUE((c.onServer ? atServer : atClient).heard.empty()) << "the sender does not hear its own";
    ASSERT_EQ(receiver.heard.size(), 1u);
    const CutListener::Heard& h = receiver.heard[0];
    EXPECT_EQ(h.kind, c.onServer ? "server's" : "client's");
    EXPECT_EQ(h.type, static_cast<int>(MechBodyPartType::LeftArm));
    EXPECT_EQ(h.name, part->GetBodyPartID().Name);
    EXPECT_EQ(h.owner, robot->GetNetworkID());
    EXPECT_EQ(h.origin, attacker->GetNetworkID());
    EXPECT_EQ(h.voxels, struck);
    EXPECT_EQ(h.voxels.size(), 6u);
    EXPECT_NEAR(h.direction.z, 1.0f, 0.02f);
    EXPECT_NEAR(h.direction.x, 0.0f, 0.02f);
    EXPECT_EQ(h.attack, 44);
    EXPECT_TRUE(h.knockBack);
    // A cut without a fire definition is sent as fire type 0.
    EXPECT_EQ(h.fireType, c.withFire ? static_cast<int>(FireType::Weapon2) : 0);
    EXPECT_TRUE(h.cutting);
    EXPECT_EQ(h.source, static_cast<int>(DamageSourceType::Sword));
    EXPECT_FALSE(h.fromClient);
    if (c.onServer) {
      EXPECT_EQ(h.clientEventID, 0) << "not set by the server";
    } else {
      // Ids start at 1, which leaves 0 to mean that none was set, as in the server's message. The
      // client's id must also still be registered as waiting, since nothing here has answered it.
      EXPECT_GE(h.clientEventID, 1);
      EXPECT_LE(h.clientEventID, 999999);
      EXPECT_TRUE(MultiplayerDamageManager::IsClientDamageEventWaiting(h.clientEventID));
    }
    // Each case builds an arm with the same name and type under the same robot, so the old one has
    // to go first.
    engine::DestroyImmediate(part->transform()->parent()->gameObject());
  }
}

// A client that computes the cut which kills its robot leaves the network
// with that robot at once; the server still hears that cut, with the robot's
// id, or it would never learn of the death.
TEST_F(CutMessagesTest, AClientsKillingCutStillReachesTheServer) {
  MechBodyPart* part = Arm(true);
  // Read before the cut, because the robot is already detached from the network when the message
  // is compared.
  const NetworkId robotID = robot->GetNetworkID();
  // The listener kills the robot from inside the cut, as soon as its damage is reported. The
  // asserts right after CutOn, before any pumping, confirm that the death and the detaching
  // happened during that call.
  robot->AddDamagedListener(Character::DamagedListener::Bind(
      robot, [this](const std::vector<BaseBodyPart*>&) { robot->Kill(attacker, DamageSourceType::Sword, 44); }));
  ASSERT_TRUE(CutOn(peers.client, part, nullptr));
  ASSERT_FALSE(robot->IsAlive());
  ASSERT_TRUE(robot->IsDetached()) << "a client lets go of its dead robot at once";
  ASSERT_TRUE(peers.Pump([&] { return !atServer.heard.empty(); }));
  ASSERT_EQ(atServer.heard.size(), 1u);
  EXPECT_EQ(atServer.heard[0].kind, "client's");
  EXPECT_EQ(atServer.heard[0].owner, robotID);
  EXPECT_EQ(atServer.heard[0].voxels.size(), 6u);
}

// The arm has no robot above it and therefore no owner to name in a message. The cut itself must
// still succeed and queue its six voxels on either peer.
TEST_F(CutMessagesTest, APartWithoutAnOwnerCutsLocallyAndSendsNothing) {
  for (engine::net::NetSession* peer : {&peers.server, &peers.client}) {
    SCOPED_TRACE(peer == &peers.server ? "server" : "client");
    MechBodyPart* part = Arm(false);
    EXPECT_TRUE(CutOn(*peer, part, nullptr));
    EXPECT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 6);
    peers.Settle();
    EXPECT_TRUE(atServer.heard.empty());
    EXPECT_TRUE(atClient.heard.empty());
  }
}

}  // namespace
