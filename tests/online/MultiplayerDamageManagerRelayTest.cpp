// The damage authority taking the hits peers report, over a loopback server
// and client: the server checks a client's cut, crack or armour hit against
// who controls the robots, applies it and relays it; clients replay what they
// did not compute; armour-applied news waits for its robot.
//
// Both peers run in one process and so share the robots; a robot notes which
// peer (server or client) was active when something happened to it, and its
// "local control" flag stands for the client's view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/upgrades/UpgradeCollection.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/AllArmorDestroyedFromEMPEvent.h"
#include "net/schema/events/ArmorAppliedEvent.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "net/schema/events/ClientThinksEnemyDiedEvent.h"
#include "net/schema/events/DestroyArmorPieceClientEvent.h"
#include "net/schema/events/DestroyArmorPieceEvent.h"
#include "net/schema/events/HammerImpactClientEvent.h"
#include "online/MultiplayerDamageManager.h"
#include "online/VoxelPositionsToken.h"
#include "robots/FirstPersonMover.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/voxels/bodyparts/ArmorFixture.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;
using engine::net::GlobalTargets;
using engine::net::Network;
using engine::net::NetworkId;

namespace {

// "server" or "client": the peer whose session is delivering now.
std::string Peer() { return Network::IsServer() ? "server" : "client"; }

// A humanoid robot that notes its hits, falls and weapon recoils by peer.
class RelayTestRobot : public FirstPersonMover {
 public:
  // Each list gets one entry per call, naming the active peer. {"server", "client"} therefore
  // means that the server acted first and the client replayed, even though both share this one
  // robot.
  std::vector<std::string> damaged, falls, recoils;
  Vector3 fallDirection, recoilDirection;
  float fallPower = 0, fallStayDown = 0, fallVertical = 0;
  // Starts as the robot itself, so that a later nullptr proves SendFalling was called without a
  // kicker, not that it was never called.
  Character* fallKicker = this;
  int armourPlacements = 0;

  void OnBodyPartsDamaged(BaseBodyPart* part, const std::vector<BaseBodyPart*>& disconnected,
                          const Vector3& impactDirection, int attackID, bool knockback, Character* origin,
                          DamageSourceType source) override {
    damaged.push_back(Peer());
    // The base class still handles the damage, unlike in the two overrides below, which only take
    // notes and so keep the robot from really falling or recoiling.
    FirstPersonMover::OnBodyPartsDamaged(part, disconnected, impactDirection, attackID, knockback, origin, source);
  }
  void SendFalling(const Vector3& direction, float power, float stayDown, float vertical, Character* kicker) override {
    falls.push_back(Peer());
    fallDirection = direction;
    fallPower = power;
    fallStayDown = stayDown;
    fallVertical = vertical;
    fallKicker = kicker;
  }
  void OnWeaponCollidedWithArmor(const Vector3& impactDirection) override {
    recoils.push_back(Peer());
    recoilDirection = impactDirection;
  }
  void OnAttemptedToAddArmorPieces() override { ++armourPlacements; }
};

// What reaches the client from the server.
struct ClientWatcher : engine::net::NetworkCallbacks,
                       IBodyPartDamageEventListener,
                       IHammerImpactEventListener,
                       IDestroyArmorPieceEventListener {
  struct Cut {
    int fireType;
    Vector3 direction;
    bool originatedOnClient;
    int clientEventID;
    std::vector<std::int32_t> voxels;
  };
  std::vector<Cut> cuts;
  std::vector<Vector3> crackDirections;
  struct ArmourBreak {
    Vector3 direction;
    NetworkId attacker;
  };
  std::vector<ArmourBreak> armour;

  void OnEvent(BodyPartDamageEvent& e) override {
    // A missing token becomes an empty voxel list. The size of each list matters to the tests,
    // because a piece with fewer voxels than the maximum marks the end of a cut.
    const auto* token = dynamic_cast<const VoxelPositionsToken*>(e.VoxelPositionsToken());
    cuts.push_back({e.FireType(), e.ImpactDirection(), e.OriginatedOnClient(), e.ClientEventID(),
                    token ? token->VoxelPositions : std::vector<std::int32_t>{}});
  }
  void OnEvent(HammerImpactEvent& e) override { crackDirections.push_back(e.ImpactDirection()); }
  void OnEvent(DestroyArmorPieceEvent& e) override {
    armour.push_back({e.ImpactDirection(), e.MeleeAttackerNetworkID()});
  }
};

class MultiplayerDamageManagerRelayTest : public bodypartstest::ArmorFixture {
 protected:
  void SetUp() override {
    ArmorFixture::SetUp();
    engine::GameObject::Create("Damage")->AddComponent<MultiplayerDamageManager>();
    peers.client.AddGlobalListener(watcher);
    ASSERT_TRUE(peers.Start(true));
    // MakeNetworkedRobot gives control to connections()[0], so there must be exactly one client
    // before any robot is made.
    ASSERT_EQ(peers.server.connections().size(), 1u);
  }
  void TearDown() override {
    // The sessions stop first, while the robots attached to them still exist. The base fixture
    // cleans up after that.
    peers.Stop();
    ArmorFixture::TearDown();
  }

  // A robot with a 4x4x4 left arm (or one of the size asked) on the server's
  // network, whose entity the client controls (or the server): a human
  // player's robot, or else a computer robot (AI-controlled in its state
  // unless asked otherwise).
  RelayTestRobot* MakeNetworkedRobot(bool controlledByClient, bool player = true, bool aiControlled = true,
                                     int armSize = 4) {
    engine::GameObject* object = engine::GameObject::Create("Robot");
    object->AddComponent<PreconfiguredUpgradeCollection>();  // a robot starts once it has its upgrades
    auto* robot = object->AddComponent<RelayTestRobot>();
    MechBodyPart* arm = MakePart(armSize, armSize, armSize, "Arm", MechBodyPartType::LeftArm);
    // The parent of the part is moved under the robot, not the part alone. Passing false keeps the
    // local placement, so the arm takes its position from the robot.
    arm->transform()->parent()->SetParent(robot->transform(), false);
    robot->IsPlayerTeam = player;
    // The scope lasts to the end of the function, so attaching, assigning control and the first
    // step all run with the server active.
    engine::net::NetSession::Scope scope(peers.server);
    engine::net::NetEntity* entity =
        engine::net::AttachObject(peers.server, NetTemplates::Mech_Player, *robot->gameObject());
    EXPECT_NE(entity, nullptr);
    // A player's robot is never marked as AI-controlled, whatever aiControlled says. Only a
    // computer robot can be made a puppet by passing false.
    robot->state()->SetIsAIControlled(!player && aiControlled);
    if (controlledByClient) entity->AssignControl(*peers.server.connections()[0]);
    parts[robot] = arm;
    step(1);  // the robot starts: only a started robot takes armour
    return robot;
  }
  // The id the reports name for the robot.
  NetworkId IdOf(const Character* robot) const {
    // An entry in ids overrides the robot's own id. Tests use it to report a robot that has been
    // detached, or an id that belongs to no robot.
    const auto named = ids.find(robot);
    return named != ids.end() ? named->second : robot->GetNetworkID();
  }
  // This client's view of who controls the robot.
  static void SeenAsControlledHere(Character* robot, bool here) {
    // This is separate from AssignControl, which decides what the server accepts from the client.
    // Tests can make the two disagree, to play a client that did not compute the hit it receives.
    if (here)
      robot->ControlGained();
    else
      robot->ControlLost();
  }
  void KillOnServer(Character* robot) {
    engine::net::NetSession::Scope scope(peers.server);
    robot->Kill(nullptr, DamageSourceType::None, -1);
  }

  // Sends an event from the client to the server only. The values are passed on in order to the
  // event, so their order and types must match what that event takes. A failed assertion ends this
  // helper but not the test that called it.
  template <class TEvent, class... Values>
  void ClientSends(Values&&... values) {
    engine::net::NetSession::Scope scope(peers.client);
    ASSERT_TRUE(NetEventPosting::Send(TEvent::Create(GlobalTargets::OnlyServer), std::forward<Values>(values)...));
  }
  // Reports a cut of the left arm. Reports that share a clientEventID can be pieces of one cut: a
  // piece with the maximum number of voxels means more will follow, and a shorter one ends it. The
  // default two voxels are thus a complete report.
  void Cut(const Character* victim, NetworkId attacker, int fireType, const Vector3& direction, int clientEventID,
           std::vector<std::int32_t> voxels = {1, 2}) {
    ClientSends<BodyPartDamageClientEvent>(static_cast<int>(MechBodyPartType::LeftArm), std::string("Arm"),
                                           IdOf(victim), std::make_shared<VoxelPositionsToken>(std::move(voxels)),
                                           direction, 7, attacker, false, fireType, true, 0, clientEventID);
  }
  void Crack(const Character* victim, const Vector3& direction) {
    ClientSends<HammerImpactClientEvent>(static_cast<int>(MechBodyPartType::LeftArm), std::string("Arm"), IdOf(victim),
                                         direction, 9, NetworkId{}, 1, 1, 1, 2, 0, -1, Vector3{}, 0, 55);
  }
  void ArmourHit(const Character* victim, NetworkId attacker, const Vector3& direction, bool fall) {
    ClientSends<DestroyArmorPieceClientEvent>(direction, IdOf(victim), std::string("Arm"),
                                              static_cast<int>(MechBodyPartType::LeftArm), attacker, fall);
  }
  // Counts the voxels lost from a 4x4x4 arm, hence 64. Tests that ask for an arm of size 10 must
  // subtract from 1000 themselves.
  int Struck(Character* robot) { return 64 - LiveCount(parts[robot]); }

  onlinetest::LoopbackPeers peers{27161};
  ClientWatcher watcher;
  std::map<Character*, MechBodyPart*> parts;
  std::map<const Character*, NetworkId> ids;
};

TEST_F(MultiplayerDamageManagerRelayTest, AnAllowedCutIsAppliedOnTheServerThenRelayedClampedWithTheClientsId) {
  RelayTestRobot* victim = MakeNetworkedRobot(true);
  SeenAsControlledHere(victim, true);  // the client that computed the hit
  // Every value here is beyond a limit: fire type 12, a direction of length 25, and voxel 500 in
  // an arm that has only 64.
  Cut(victim, NetworkId{}, 12, Vector3(0, -25, 0), 4242, {1, 2, 500});
  peers.Settle();

  ASSERT_EQ(watcher.cuts.size(), 1u);
  const ClientWatcher::Cut& relayed = watcher.cuts[0];
  // Fire type 12 comes back as 10, and below the direction (0, -25, 0) comes back as (0, -20, 0).
  // Out-of-range values are pulled to the limit and the report is still accepted.
  EXPECT_EQ(relayed.fireType, 10);
  EXPECT_EQ(relayed.direction, Vector3(0, -20, 0));
  EXPECT_TRUE(relayed.originatedOnClient);
  EXPECT_EQ(relayed.clientEventID, 4242);
  EXPECT_EQ(relayed.voxels, (std::vector<std::int32_t>{1, 2})) << "an index outside the part is not relayed";
  // Only voxels 1 and 2 are gone. Voxel 500 was skipped without spoiling the rest of the cut.
  EXPECT_EQ(Struck(victim), 2);
  EXPECT_EQ(victim->damaged, (std::vector<std::string>{"server"})) << "the computing client does not replay";
}

// A cut the server computed of more voxels than one event carries reaches a
// client whole: its events hold the voxels in cut order, and the client
// replays the cut once, when the last one comes (an empty last one when the
// cut fills whole events).
TEST_F(MultiplayerDamageManagerRelayTest, ACutOfMoreVoxelsThanOneEventCarriesIsReplayedWholeOnce) {
  constexpr int kFull = BodyPartDamageEvent::MaxVoxelsPerEvent;
  const struct {
    // The cases sit around the limit, which the totals of 1175 for five pieces and 470 for two
    // further down put at 235. 234 voxels fit one event; 235 need a second, empty one, since a
    // full event never ends a cut; 1000 split into four of 235 and one of 60.
    int voxels;
    std::vector<std::size_t> perEvent;
  } cases[] = {{kFull - 1, {kFull - 1}}, {kFull, {kFull, 0}}, {1000, {kFull, kFull, kFull, kFull, 1000 - 4 * kFull}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voxels);
    watcher.cuts.clear();
    RelayTestRobot* victim = MakeNetworkedRobot(false, true, true, 10);  // 1,000 voxels
    std::vector<std::int32_t> voxels;
    // 37 shares no factor with 1000, so all indices are distinct: 0, 37, 74 and so on, wrapping to
    // 36 at i = 28. The shuffled order would show if a sender or receiver sorted the voxels.
    for (int i = 0; i < c.voxels; ++i) voxels.push_back((i * 37) % 1000);  // not in index order
    {
      engine::net::NetSession::Scope scope(peers.server);
      BodyPartDamageEvent* cut = BodyPartDamageEvent::Create(GlobalTargets::AllClients);
      ASSERT_NE(cut, nullptr);
      cut->SetProperties(static_cast<int>(MechBodyPartType::LeftArm), "Arm", victim->GetNetworkID(),
                         std::make_shared<VoxelPositionsToken>(voxels), Vector3(1, 0, 0), 7, NetworkId{}, false, 0,
                         true, 0, false, 0);
      // The event is sent without the server applying the cut, so every voxel lost below was
      // removed by the client's replay.
      cut->SendToAllClients();
    }
    // Pump returns once the expected number of events is in. Settle then lets any surplus event
    // arrive, so that the exact comparison below would catch it.
    ASSERT_TRUE(peers.Pump([&] { return watcher.cuts.size() >= c.perEvent.size(); }));
    peers.Settle();

    std::vector<std::size_t> perEvent;
    std::vector<std::int32_t> sent;
    for (const auto& e : watcher.cuts) {
      perEvent.push_back(e.voxels.size());
      sent.insert(sent.end(), e.voxels.begin(), e.voxels.end());
    }
    EXPECT_EQ(perEvent, c.perEvent);
    EXPECT_EQ(sent, voxels);
    // A single entry shows that the client gathered all pieces before replaying. Replaying each
    // piece would give five entries in the 1,000-voxel case.
    EXPECT_EQ(victim->damaged, (std::vector<std::string>{"client"})) << "one replay of the whole cut";
    EXPECT_EQ(1000 - LiveCount(parts[victim]), c.voxels);
  }
}

// A client's report of more voxels than one event carries goes to the server
// as consecutive events of one report: the server applies the whole cut once
// and relays it, and the client's wait for its answer ends.
TEST_F(MultiplayerDamageManagerRelayTest, AClientsReportOfMoreVoxelsThanOneEventCarriesIsAppliedWholeOnce) {
  constexpr int kFull = BodyPartDamageEvent::MaxVoxelsPerEvent;
  // The exact maximum is tested as well because it needs an empty closing piece, without which the
  // server would go on waiting.
  for (const int count : {kFull, 1000}) {
    SCOPED_TRACE(count);
    watcher.cuts.clear();
    RelayTestRobot* victim = MakeNetworkedRobot(true, true, true, 10);  // 1,000 voxels
    SeenAsControlledHere(victim, true);                                 // the client that computed the hit
    std::vector<std::int32_t> voxels;
    for (int i = 0; i < count; ++i) voxels.push_back((i * 37) % 1000);  // not in index order
    // The two passes use ids 9235 and 10000, so an answer to one report cannot end the wait of the
    // other.
    const int id = 9000 + count;
    {
      engine::net::NetSession::Scope scope(peers.client);
      BodyPartDamageClientEvent* report = BodyPartDamageClientEvent::Create(GlobalTargets::OnlyServer);
      ASSERT_NE(report, nullptr);
      report->SetProperties(static_cast<int>(MechBodyPartType::LeftArm), "Arm", victim->GetNetworkID(),
                            std::make_shared<VoxelPositionsToken>(voxels), Vector3(1, 0, 0), 7, NetworkId{}, false, 0,
                            true, 0, id);
      // The wait is registered before the report is sent, so it already exists when the server's
      // answer comes to clear it.
      MultiplayerDamageManager::TrackClientDamageEventWaitingToBeProcessed(*report);
      report->SendToServer();
    }
    // The relay is complete when its latest event is not full: an empty one for 235 voxels, one of
    // 60 for 1000.
    ASSERT_TRUE(peers.Pump([&] { return !watcher.cuts.empty() && watcher.cuts.back().voxels.size() < kFull; }));
    peers.Settle();

    EXPECT_EQ(1000 - LiveCount(parts[victim]), count);
    EXPECT_EQ(victim->damaged, (std::vector<std::string>{"server"}))
        << "applied once; the computing client does not replay";
    std::vector<std::int32_t> relayed;
    for (const auto& e : watcher.cuts) {
      EXPECT_TRUE(e.originatedOnClient);
      EXPECT_EQ(e.clientEventID, id);
      // Joining the pieces in order of arrival must give the reported list exactly, since the
      // server relays the cut in the client's voxel order.
      relayed.insert(relayed.end(), e.voxels.begin(), e.voxels.end());
    }
    EXPECT_EQ(relayed, voxels);
    // The wait must end with the relay, although this client skips the replay itself.
    EXPECT_FALSE(MultiplayerDamageManager::IsClientDamageEventWaiting(id));
  }
}

// What a modified client sends as pieces of a report is bounded: pieces that
// never end are dropped, with a warning, once they hold more voxels than the
// part has, or when anything else interrupts them; nothing of them is applied.
TEST_F(MultiplayerDamageManagerRelayTest, PiecesOfAReportThatNeverEndsAreBoundedAndDroppedWithAWarning) {
  constexpr int kFull = BodyPartDamageEvent::MaxVoxelsPerEvent;
  std::vector<std::string> warnings;
  // The hook stores only the warnings about unfinished reports, so unrelated log lines cannot
  // upset the exact counts below.
  const auto hook = engine::Debug::AddLogHook([&](const engine::LogEntry& entry) {
    if (entry.type == engine::LogType::Warning &&
        entry.message.find("of a report that never ended") != std::string::npos)
      warnings.push_back(entry.message);
  });
  const auto warned = [&](const std::string& text) {
    return std::count_if(warnings.begin(), warnings.end(),
                         [&](const std::string& w) { return w.find(text) != std::string::npos; });
  };
  std::vector<std::int32_t> full(kFull);
  for (int i = 0; i < kFull; ++i) full[static_cast<std::size_t>(i)] = i;

  {
    SCOPED_TRACE("endless pieces");
    RelayTestRobot* victim = MakeNetworkedRobot(true, true, true, 10);  // 1,000 voxels: five pieces pass it
    // Each piece is full, so the report never ends. The fifth brings the total to 5 x 235 = 1175,
    // more than the arm's 1000, and everything held is dropped. Counting then starts again, so 20
    // pieces give four warnings with nothing left over.
    for (int i = 0; i < 20; ++i) Cut(victim, NetworkId{}, 0, Vector3(1, 0, 0), 66, full);
    ASSERT_TRUE(peers.Pump([&] { return warnings.size() >= 4; }));
    peers.Settle();
    EXPECT_EQ(warned("dropped 1175 voxels of a report that never ended (more voxels than its part has)"), 4);
    EXPECT_EQ(warnings.size(), 4u);
    EXPECT_TRUE(watcher.cuts.empty());
    // The indices were all valid, so an arm still whole shows that pieces are held back, not
    // applied as they arrive.
    EXPECT_EQ(LiveCount(parts[victim]), 1000);
  }

  // Two pieces of report 67, then something else from the same client.
  const struct {
    const char* what;
    std::function<void(RelayTestRobot*)> interrupt;
    int struck;  // -1: a crack, whose voxels this test does not count
    std::size_t cutsRelayed, cracksRelayed;
  } cases[] = {
      {"another report came",
       [&](RelayTestRobot* v) {
         // Report 68 is complete by itself with two voxels. It must be applied and relayed
         // normally while the held pieces of 67 are dropped, hence two struck voxels and one
         // relayed cut.
         Cut(v, NetworkId{}, 0, Vector3(1, 0, 0), 68, {1, 2});
       },
       2, 1, 0},
      {"another report came", [&](RelayTestRobot* v) { Crack(v, Vector3(1, 0, 0)); }, -1, 0, 1},
      {"a refused report came",
       [&](RelayTestRobot* v) {
         // This report carries the same id, 67, as the held pieces. Being refused, it must neither
         // join them nor leave them waiting.
         ClientSends<BodyPartDamageClientEvent>(static_cast<int>(MechBodyPartType::LeftArm), std::string("Arm"),
                                                IdOf(v), std::make_shared<VoxelPositionsToken>(full), Vector3(1, 0, 0),
                                                7, NetworkId{}, false, 0, true, 30, 67);  // no such damage source
       },
       0, 0, 0},
      {"its connection ended",
       [&](RelayTestRobot*) {
         // This case has to stay last, because it closes the only client connection and no later
         // case could send anything.
         engine::net::NetSession::Scope scope(peers.client);
         peers.client.Disconnect(*peers.client.server());
       },
       0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    warnings.clear();
    watcher.cuts.clear();
    watcher.crackDirections.clear();
    RelayTestRobot* victim = MakeNetworkedRobot(true, true, true, 10);
    SeenAsControlledHere(victim, true);
    Cut(victim, NetworkId{}, 0, Vector3(1, 0, 0), 67, full);
    // Both pieces are full and share id 67, so after them the server still expects more.
    Cut(victim, NetworkId{}, 0, Vector3(1, 0, 0), 67, full);
    peers.Settle();
    c.interrupt(victim);
    peers.Settle();
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warned("BodyPartDamageClientEvent 67 for Arm from connection"), 1);
    // Two pieces of 235 voxels give the 470 in the warning, and the reason in brackets must match
    // the interruption.
    EXPECT_EQ(warned("dropped 470 voxels of a report that never ended (" + std::string(c.what) + ")"), 1);
    if (c.struck >= 0) EXPECT_EQ(1000 - LiveCount(parts[victim]), c.struck);
    EXPECT_EQ(watcher.cuts.size(), c.cutsRelayed);
    EXPECT_EQ(watcher.crackDirections.size(), c.cracksRelayed);
    // Any cut that was relayed holds only the interrupting report's two voxels, so nothing of
    // report 67 leaked into it.
    for (const auto& e : watcher.cuts) EXPECT_EQ(e.voxels, (std::vector<std::int32_t>{1, 2}));
  }
  // The hook refers to local variables of this test and must be gone before they are.
  engine::Debug::RemoveLogHook(hook);
}

TEST_F(MultiplayerDamageManagerRelayTest, ClientsThatDidNotComputeTheHitReplayIt) {
  // The attacker is a player the client controls, hitting a player the
  // client does not: outside co-op only the victim's controller computes.
  RelayTestRobot* victim = MakeNetworkedRobot(true);
  RelayTestRobot* attacker = MakeNetworkedRobot(false);
  SeenAsControlledHere(attacker, true);
  SeenAsControlledHere(victim, false);  // this client's view: someone else's robot
  // The server accepts the report because the victim's entity is controlled by the client. The
  // client's own view says otherwise, so it takes the relayed cut as one it did not compute.
  // Controlling the attacker does not change that here.
  Cut(victim, attacker->GetNetworkID(), 0, Vector3(1, 0, 0), 17);
  peers.Settle();
  ASSERT_EQ(watcher.cuts.size(), 1u);
  // The order matters as well: the server applies the cut before it relays it.
  EXPECT_EQ(victim->damaged, (std::vector<std::string>{"server", "client"}));
}

TEST_F(MultiplayerDamageManagerRelayTest, InCoopTheAttackersControllerComputesAHitOnARobotAndDoesNotReplayIt) {
  // This mode moves the right to compute a hit on a computer robot from the victim's controller to
  // the attacker's.
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::EndlessCoop);
  for (const bool attackerHere : {true, false}) {
    SCOPED_TRACE(attackerHere ? "the client that controls the attacker" : "another client");
    RelayTestRobot* victim = MakeNetworkedRobot(false, false);
    // On the server the client controls the attacker in both passes, so the report is always
    // accepted. Only the client's own view, set on the next line, differs.
    RelayTestRobot* attacker = MakeNetworkedRobot(true);
    SeenAsControlledHere(attacker, attackerHere);
    Cut(victim, attacker->GetNetworkID(), 0, Vector3(1, 0, 0), 23);
    peers.Settle();
    // One entry is the server's alone. The second appears when the client, not seeing the attacker
    // as its own, replays the cut.
    EXPECT_EQ(victim->damaged.size(), attackerHere ? 1u : 2u);
    EXPECT_EQ(victim->damaged.front(), "server");
  }
}

TEST_F(MultiplayerDamageManagerRelayTest, ReportsTheSenderMayNotComputeOrWhoseRobotIsGoneAreDropped) {
  struct Case {
    const char* what;
    bool controlledByClient, victimPlayer, alive, detached, unknownRobot;
  };
  // Each case departs in one way from a report that would be accepted: a living, attached player
  // robot that the client controls and the report names correctly.
  for (const Case c :
       {Case{"victim the client does not control", false, true, true, false, false},
        Case{"two robots, none a player", true, false, true, false, false},
        Case{"dead victim", true, true, false, false, false}, Case{"detached victim", true, true, true, true, false},
        Case{"no such robot", true, true, true, false, true}}) {
    SCOPED_TRACE(c.what);
    RelayTestRobot* victim = MakeNetworkedRobot(c.controlledByClient, c.victimPlayer);
    if (!c.alive) KillOnServer(victim);
    if (c.detached) {
      ids[victim] = victim->GetNetworkID();  // the report still names the robot it knew
      peers.server.Detach(victim->entity());
    }
    if (c.unknownRobot) ids[victim] = NetworkId{9, 999};
    Cut(victim, NetworkId{}, 0, Vector3(1, 0, 0), 5);
    // The cut and the crack are separate events, so both are sent to show that the same conditions
    // guard each of them.
    Crack(victim, Vector3(1, 0, 0));
    peers.Settle();
    EXPECT_TRUE(watcher.cuts.empty());
    EXPECT_TRUE(watcher.crackDirections.empty());
    EXPECT_EQ(Struck(victim), 0);
    // The watcher shows that nothing was relayed; this and the voxel count show that the server
    // did not apply it quietly either.
    EXPECT_TRUE(victim->damaged.empty());
  }
}

TEST_F(MultiplayerDamageManagerRelayTest, TheServersAnswerEndsTheClientsWaitEvenWhenTheRobotIsGone) {
  MultiplayerDamageManager::TrackClientDamageEventWaitingToBeProcessed(31);
  MultiplayerDamageManager::TrackClientHammerEventWaitingToBeProcessed(32);
  // The events are taken from their Meta objects and handed straight to the manager, without a
  // trip over the network. They must therefore be returned by hand at the end.
  auto* cut = static_cast<BodyPartDamageEvent*>(BodyPartDamageEvent_Meta::Instance().Create());
  auto* crack = static_cast<HammerImpactEvent*>(HammerImpactEvent_Meta::Instance().Create());
  // No robot has the id 9, 404, so there is nothing to replay on. If the wait ended only after a
  // robot was found, it would stay open here.
  cut->SetProperties(0, "Arm", NetworkId{9, 404}, nullptr, Vector3{}, 1, NetworkId{}, false, 0, true, 0, true, 31);
  crack->SetOwnerID(NetworkId{9, 404});
  crack->SetOriginatedOnClient(true);
  crack->SetClientEventID(32);
  {
    // With the client's session active, the manager treats both events as answers from the server.
    engine::net::NetSession::Scope scope(peers.client);
    MultiplayerDamageManager::Instance()->OnEvent(*cut);
    MultiplayerDamageManager::Instance()->OnEvent(*crack);
  }
  EXPECT_FALSE(MultiplayerDamageManager::IsClientDamageEventWaiting(31));
  EXPECT_FALSE(MultiplayerDamageManager::IsClientHammerEventWaiting(32));
  BodyPartDamageEvent_Meta::Instance().Return(cut);
  HammerImpactEvent_Meta::Instance().Return(crack);
}

TEST_F(MultiplayerDamageManagerRelayTest, ACrackIsRelayedWithItsDirectionNormalised) {
  RelayTestRobot* victim = MakeNetworkedRobot(true);
  SeenAsControlledHere(victim, true);
  Crack(victim, Vector3(0, 0, 0));
  Crack(victim, Vector3(3, 0, 4));
  peers.Settle();
  ASSERT_EQ(watcher.crackDirections.size(), 2u);
  // A zero vector has no direction to normalise and must stay zero, not turn into invalid numbers.
  // The second, (3, 0, 4), has length 5 and becomes (0.6, 0, 0.8).
  EXPECT_EQ(watcher.crackDirections[0], Vector3::zero());
  EXPECT_NEAR(watcher.crackDirections[1].x, 0.6f, 1e-5f);
  EXPECT_NEAR(watcher.crackDirections[1].z, 0.8f, 1e-5f);
  EXPECT_EQ(victim->damaged.front(), "server");
  EXPECT_GT(Struck(victim), 0) << "the server cracked its own copy";
}

TEST_F(MultiplayerDamageManagerRelayTest, ArmourHitWithoutAttackerIsJudgedByTheVictimAndFallsOnlyOnTheServer) {
  RelayTestRobot* victim = MakeNetworkedRobot(true);
  ArmorPiece* worn = Wear(parts[victim], victim, MechBodyPartType::LeftArm);
  // With no attacker named, the right to report rests on the victim alone, and this client
  // controls it.
  ArmourHit(victim, NetworkId{}, Vector3(0, 0, 5), true);
  peers.Settle();

  ASSERT_EQ(watcher.armour.size(), 1u);
  EXPECT_TRUE(watcher.armour[0].attacker.IsZero());
  EXPECT_EQ(watcher.armour[0].direction, Vector3(0, 0, 1));
  EXPECT_TRUE(worn->HasBeenDestroyed());
  // The client receives the relayed break too, but must not start a second fall.
  EXPECT_EQ(victim->falls, (std::vector<std::string>{"server"}));
  // The reported (0, 0, 5) is first normalised to (0, 0, 1), then doubled for the fall, so the
  // sender's length has no influence on it.
  EXPECT_EQ(victim->fallDirection, Vector3(0, 0, 2));
  EXPECT_EQ(victim->fallPower, 1.0f);
  EXPECT_EQ(victim->fallStayDown, 1.0f);
  EXPECT_EQ(victim->fallVertical, 0.5f);
  EXPECT_EQ(victim->fallKicker, nullptr);
  EXPECT_TRUE(victim->recoils.empty()) << "no attacker reacts";
}

TEST_F(MultiplayerDamageManagerRelayTest, ALivingAttackersWeaponRecoilsFromArmourOnServerAndClients) {
  // A robot's blow on the client's own player: the client computes it.
  RelayTestRobot* victim = MakeNetworkedRobot(true);
  RelayTestRobot* attacker = MakeNetworkedRobot(false, false);
  ArmourHit(victim, attacker->GetNetworkID(), Vector3(4, 0, 0), false);
  peers.Settle();
  EXPECT_TRUE(victim->falls.empty());
  // The server makes the weapon recoil when it applies the hit, and the client when the relayed
  // event arrives, so each peer adds one entry.
  EXPECT_EQ(attacker->recoils, (std::vector<std::string>{"server", "client"}));
  EXPECT_EQ(attacker->recoilDirection, Vector3(1, 0, 0));

  KillOnServer(attacker);  // still on the network for a while
  ArmourHit(victim, attacker->GetNetworkID(), Vector3(4, 0, 0), false);
  peers.Settle();
  // The second hit is still relayed, making two breaks. The attacker's death stops only its own
  // recoil, so that count stays at two.
  EXPECT_EQ(watcher.armour.size(), 2u);
  EXPECT_EQ(attacker->recoils.size(), 2u) << "a dead attacker does not react";
}

TEST_F(MultiplayerDamageManagerRelayTest, AnArmourHitTheSenderMayNotComputeIsDropped) {
  RelayTestRobot* victim = MakeNetworkedRobot(false);
  // No attacker is named and the server controls the victim, so the client has no claim to this
  // hit.
  ArmourHit(victim, NetworkId{}, Vector3(1, 0, 0), true);
  peers.Settle();
  EXPECT_TRUE(watcher.armour.empty());
  EXPECT_TRUE(victim->falls.empty());
}

TEST_F(MultiplayerDamageManagerRelayTest, AnEmpStripOnAClientBreaksEveryPieceAndTheAttackerRecoils) {
  RelayTestRobot* victim = MakeNetworkedRobot(false, false);
  RelayTestRobot* attacker = MakeNetworkedRobot(true);
  Wear(parts[victim], victim, MechBodyPartType::LeftArm);
  {
    engine::net::NetSession::Scope scope(peers.server);
    // The server only sends the event here and strips nothing itself, so the bare arm and the
    // recoil below come from the client.
    ASSERT_TRUE(NetEventPosting::Send(AllArmorDestroyedFromEMPEvent::Create(GlobalTargets::AllClients),
                                      Vector3(0, 1, 0), victim->GetNetworkID(), attacker->GetNetworkID(),
                                      Vector3(1, 2, 3)));
  }
  peers.Settle();
  EXPECT_FALSE(parts[victim]->IsProtectedByArmor());
  EXPECT_EQ(Effects<bodypartstest::EmpBlastEffect>().size(), 1u);
  EXPECT_EQ(attacker->recoils, (std::vector<std::string>{"client"}));
}

TEST_F(MultiplayerDamageManagerRelayTest, ArmourAppliedForARobotNotYetThereWaitsUntilItIsAliveThenAppliesOnce) {
  engine::GameObject::Create("Armour")->AddComponent<ArmorManager>();
  {
    engine::net::NetSession::Scope scope(peers.server);
    // The news goes to both peers, which share one manager in this process. It names the player by
    // PlayFab id and gives no network id, so it can wait for a robot that does not exist yet.
    ASSERT_TRUE(
        NetEventPosting::Send(ArmorAppliedEvent::Create(GlobalTargets::Everyone), std::string("PF-1"), NetworkId{}));
  }
  peers.Settle();
  EXPECT_EQ(MultiplayerDamageManager::GetNumArmorAppliedEventsWaiting(), 1u) << "both peers' copies wait as one";

  RelayTestRobot* dead = MakeNetworkedRobot(true);
  dead->state()->SetPlayFabID("PF-1");
  KillOnServer(dead);
  // A robot with the right id now exists but is dead. The news must neither be used up on it nor
  // be thrown away.
  MultiplayerDamageManager::Tick(engine::Time::time());
  EXPECT_EQ(dead->armourPlacements, 0) << "not while dead";

  RelayTestRobot* robot = MakeNetworkedRobot(true);  // the player's next robot
  robot->state()->SetPlayFabID("PF-1");
  MultiplayerDamageManager::Tick(engine::Time::time());
  EXPECT_EQ(dead->armourPlacements, 0);
  EXPECT_GT(robot->armourPlacements, 0);
  // The number of placement attempts per application is not fixed by this test, so it is
  // remembered and compared after another tick to show that the news was used only once.
  const int placements = robot->armourPlacements;
  EXPECT_EQ(MultiplayerDamageManager::GetNumArmorAppliedEventsWaiting(), 0u);
  MultiplayerDamageManager::Tick(engine::Time::time());
  EXPECT_EQ(robot->armourPlacements, placements);
}

TEST_F(MultiplayerDamageManagerRelayTest, ArmourAppliedByNetworkIdReachesAReadyRobotAtOnce) {
  engine::GameObject::Create("Armour")->AddComponent<ArmorManager>();
  RelayTestRobot* robot = MakeNetworkedRobot(true);
  {
    engine::net::NetSession::Scope scope(peers.server);
    ASSERT_TRUE(NetEventPosting::Send(ArmorAppliedEvent::Create(GlobalTargets::Everyone), std::string(),
                                      robot->GetNetworkID()));
  }
  peers.Settle();
  // The robot was found by its network id, alive and started, so the news was applied on arrival
  // and needed no tick.
  EXPECT_EQ(MultiplayerDamageManager::GetNumArmorAppliedEventsWaiting(), 0u);
  EXPECT_GT(robot->armourPlacements, 0);
}

// Counts what the bus announces.
struct BusCounter : engine::Behaviour {
  int armourApplied = 0;
  void OnArmourApplied() { ++armourApplied; }
};

TEST_F(MultiplayerDamageManagerRelayTest, AppliedArmourIsAnnouncedOnTheBusOnceAtOnceOrFromTheWaitingList) {
  engine::GameObject::Create("Armour")->AddComponent<ArmorManager>();
  auto* bus = engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
  auto* counter = engine::GameObject::Create("Counter")->AddComponent<BusCounter>();
  // The counter hears the announcement through the bus, as any other listener would, so it counts
  // what is announced and not what is placed.
  bus->AddEventListener(GlobalEvents::MultiplayerArmorApplied,
                        GlobalEventManager::Callback::Bind(counter, &BusCounter::OnArmourApplied));
  MultiplayerDamageManager* manager = MultiplayerDamageManager::Instance();
  // One event object serves for all the news, refilled by SetProperties. It is handed to the
  // manager directly, because sending it to everyone would deliver a copy per peer and blur the
  // exact counts.
  auto* news = static_cast<ArmorAppliedEvent*>(ArmorAppliedEvent_Meta::Instance().Create());

  RelayTestRobot* ready = MakeNetworkedRobot(true);
  news->SetProperties(std::string(), ready->GetNetworkID());
  manager->OnEvent(*news);
  EXPECT_GT(ready->armourPlacements, 0);
  EXPECT_EQ(counter->armourApplied, 1) << "applied at once";
  MultiplayerDamageManager::Tick(engine::Time::time());
  EXPECT_EQ(counter->armourApplied, 1);

  RelayTestRobot* dead = MakeNetworkedRobot(true);
  dead->state()->SetPlayFabID("PF-2");
  KillOnServer(dead);
  news->SetProperties(std::string("PF-2"), engine::net::NetworkId{});
  manager->OnEvent(*news);
  manager->OnEvent(*news);  // the same news twice waits as one
  MultiplayerDamageManager::Tick(engine::Time::time());
  EXPECT_EQ(counter->armourApplied, 1) << "nothing while the robot is dead";
  RelayTestRobot* later = MakeNetworkedRobot(true);  // the player's next robot
  later->state()->SetPlayFabID("PF-2");
  MultiplayerDamageManager::Tick(engine::Time::time());
  EXPECT_GT(later->armourPlacements, 0);
  // The news was delivered twice but waited as one entry, so the count goes from 1 to 2, not to 3.
  EXPECT_EQ(counter->armourApplied, 2) << "applied from the waiting list";
  MultiplayerDamageManager::Tick(engine::Time::time());
  EXPECT_EQ(counter->armourApplied, 2);
  ArmorAppliedEvent_Meta::Instance().Return(news);
}

TEST_F(MultiplayerDamageManagerRelayTest, AClientsReportOfADeadEnemyKillsItOnlyWhereClientsComputeSuchHits) {
  for (const bool coop : {false, true}) {
    SCOPED_TRACE(coop ? "co-op" : "duel");
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(
        coop ? GameMode::EndlessCoop : GameMode::MultiplayerDuel);
    RelayTestRobot* player = MakeNetworkedRobot(true);  // the reporting client's own robot
    RelayTestRobot* enemy = MakeNetworkedRobot(false, false);
    RelayTestRobot* puppet = MakeNetworkedRobot(false, false, false);  // not AI-controlled: not the client's to end
    // Both robots are hit first, since a reported death needs recent damage. In co-op the server
    // accepts these cuts from the attacker's controller; in a duel it drops them, as the client
    // does not control the victims. The puppet is hit as well, so only its missing AI control can
    // save it in co-op.
    for (Character* robot : {static_cast<Character*>(enemy), static_cast<Character*>(puppet)})
      Cut(robot, player->GetNetworkID(), 0, Vector3(1, 0, 0), 61);
    peers.Settle();
    ClientSends<ClientThinksEnemyDiedEvent>(enemy->GetNetworkID());
    ClientSends<ClientThinksEnemyDiedEvent>(puppet->GetNetworkID());
    peers.Settle();
    EXPECT_EQ(enemy->IsAlive(), !coop);
    EXPECT_TRUE(puppet->IsAlive());
  }
}

// A client's word alone kills nothing: the server ends only a computer robot
// that this client's reports hurt within the last two seconds.
TEST_F(MultiplayerDamageManagerRelayTest, AReportedDeathNeedsRecentDamageFromTheSameClient) {
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::EndlessCoop);
  RelayTestRobot* player = MakeNetworkedRobot(true);
  std::vector<std::string> warnings;
  const auto hook = engine::Debug::AddLogHook([&](const engine::LogEntry& entry) {
    if (entry.type == engine::LogType::Warning && entry.message.starts_with("ClientThinksEnemyDiedEvent"))
      warnings.push_back(entry.message);
  });
  struct Case {
    const char* what;
    bool hurt;
    double secondsSinceHurt;
    bool dies;
  };
  // The accepted window is two seconds, so damage 2.5 s old is too late. Each case makes a fresh
  // enemy, so hits from an earlier case cannot count for it.
  for (const Case c : {Case{"never hurt by this client", false, 0.0, false}, Case{"hurt 2.5 s ago", true, 2.5, false},
                       Case{"hurt just now", true, 0.0, true}}) {
    SCOPED_TRACE(c.what);
    RelayTestRobot* enemy = MakeNetworkedRobot(false, false);
    if (c.hurt) {
      Cut(enemy, player->GetNetworkID(), 0, Vector3(1, 0, 0), 62);
      peers.Settle();
      // Makes sure the hit really landed on the server. Otherwise the 2.5 s case would pass merely
      // because there was no damage at all.
      ASSERT_EQ(enemy->damaged.front(), "server");
    }
    stepSeconds(c.secondsSinceHurt);
    const std::size_t warned = warnings.size();
    ClientSends<ClientThinksEnemyDiedEvent>(enemy->GetNetworkID());
    peers.Settle();
    EXPECT_EQ(enemy->IsAlive(), !c.dies);
    // A refused report adds exactly one warning and an accepted one adds none, so a refusal is
    // never silent.
    EXPECT_EQ(warnings.size(), warned + (c.dies ? 0u : 1u));
  }
  engine::Debug::RemoveLogHook(hook);
}

// What the server hears of enemy deaths.
struct DeathReports : engine::net::NetworkCallbacks, IClientThinksEnemyDiedEventListener {
  std::vector<NetworkId> reported;
  void OnEvent(ClientThinksEnemyDiedEvent& e) override { reported.push_back(e.DeadRobotNetworkID()); }
};

TEST_F(MultiplayerDamageManagerRelayTest, AClientTellsTheServerOfADeadEnemyThreeTimesAfterHalfASecond) {
  engine::GameObject::Create("Transitions")->AddComponent<SceneTransitionManager>();
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::EndlessCoop);
  DeathReports reports;
  peers.server.AddGlobalListener(reports);
  RelayTestRobot* killer = MakeNetworkedRobot(true);
  // The client reports deaths caused by a robot it sees as its own, so the killer is marked that
  // way.
  SeenAsControlledHere(killer, true);
  RelayTestRobot* enemy = MakeNetworkedRobot(false, false);
  const NetworkId enemyID = enemy->GetNetworkID();

  // SetActive is used in place of a scope because the client has to stay active over many frames,
  // not just for one call.
  engine::net::NetSession::SetActive(&peers.client);  // the frames below run on the client
  enemy->Kill(killer, DamageSourceType::Sword, 4);
  const auto after = [&](double seconds) {
    // Sets the client active again before every step, so the frames run as the client's whatever
    // session was active after the last Settle.
    engine::net::NetSession::SetActive(&peers.client);
    stepSeconds(seconds);
    peers.Settle();
    return reports.reported.size();
  };
  // The steps add up: nothing at 0.4 s, one report by 0.6, still one at 2.4, two by 2.8, three by
  // 4.8, and no more at 9.8. That fits a first report after half a second and repeats about two
  // seconds apart.
  EXPECT_EQ(after(0.4), 0u);
  EXPECT_EQ(after(0.2), 1u);
  EXPECT_EQ(after(1.8), 1u);
  EXPECT_EQ(after(0.4), 2u);
  EXPECT_EQ(after(2.0), 3u);
  EXPECT_EQ(after(5.0), 3u);
  EXPECT_EQ(reports.reported.front(), enemyID);
  // The listener is a local variable and would be destroyed before TearDown stops the server, so
  // it must be taken off first.
  peers.server.RemoveGlobalListener(reports);
}

}  // namespace
