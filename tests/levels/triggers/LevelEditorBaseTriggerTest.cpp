// Trigger zones: firing and the once-only spread over frames, receivers by
// priority, waiting robots, replication to clients, and zone naming.

#include "levels/triggers/LevelEditorBaseTrigger.h"

#include <gtest/gtest.h>

#include "ai/controllers/AIController.h"
#include "ai/controllers/AIManager.h"
#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "robots/Character.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/levels/TestLevelObjects.h"
#include "tests/online/LoopbackPeers.h"

using leveltests::Receiver;

namespace {

// Zones and receivers find each other by text id: a receiver lists the zone ids it answers to,
// separated by commas, in ActivationTriggers. The helpers only build objects, so a test must
// step() at least once before it fires a zone, or its receivers are not registered yet.
class LevelEditorBaseTriggerTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    leveltests::RegisterTestTemplates();
    // The log is static and outlives each test. Entries left by an earlier test would break the
    // exact comparisons below.
    Receiver::Log.clear();
  }
  // The id and the once-only flag are set right after AddComponent, before any frame runs, so
  // receivers that register on their first frame find the zone under its final id.
  LevelEditorBaseTrigger* Zone(const std::string& id, bool once = false) {
    auto* zone = engine::GameObject::Create("Zone " + id)->AddComponent<LevelEditorBaseTrigger>();
    zone->ZoneID = id;
    zone->OnlyTriggerOnce = once;
    return zone;
  }
  Receiver* MakeReceiver(const std::string& tag, const std::string& zones, int priority = 0) {
    auto* receiver = engine::GameObject::Create("Receiver " + tag)->AddComponent<Receiver>();
    receiver->Tag = tag;
    receiver->ActivationTriggers = zones;
    receiver->Priority = priority;
    return receiver;
  }
  // The controller starts disabled and marked as waiting, so a later enabled() shows that the zone
  // woke it. It is handed to the zone directly and needs no frame to be known there.
  AIController* WaitingRobot(LevelEditorBaseTrigger* zone) {
    auto* controller = engine::GameObject::Create("Robot")->AddComponent<AIController>();
    controller->SetEnabled(false);
    controller->SetWaitingOnTrigger(true);
    zone->AddControllerToActivate(controller);
    return controller;
  }
};

// Fires its zone from inside a frame, once.
class Firer : public engine::Behaviour {
 public:
  LevelEditorBaseTrigger* zone = nullptr;
  // Raised by the test once zone is set, because Update uses zone without a null check.
  bool armed = false;
  // Stays -1 until the firing. The once-only test counts its expected frames from this value.
  int firedInFrame = -1;

 protected:
  void Update() override {
    if (!armed) return;
    // Lowered before the firing, so later frames return at the check above and the zone is fired
    // once per arming.
    armed = false;
    firedInFrame = engine::Time::frameCount();
    zone->triggerAllReceiversAndEnemies(false);
  }
};

TEST_F(LevelEditorBaseTriggerTest, AOnceOnlyZoneWakesOneRobotAndThenOneReceiverPerFrameSkippingTheDestroyed) {
  StartSinglePlayer();
  LevelEditorBaseTrigger* zone = Zone("zone-a", true);
  MakeReceiver("first", "zone-a");
  Receiver* second = MakeReceiver("second", "zone-a");
  Receiver* third = MakeReceiver("third", "zone-a");
  AIController* robot1 = WaitingRobot(zone);
  AIController* robot2 = WaitingRobot(zone);
  AIController* robot3 = WaitingRobot(zone);
  step();  // receivers register with the zone on their first frame
  ASSERT_EQ(zone->ReceiverCount(), 3u);
  // Destroyed before the firing, so the wake-up has to pass over an entry whose robot is already
  // gone.
  engine::DestroyImmediate(robot2->gameObject());
  auto* firer = engine::GameObject::Create("Firer")->AddComponent<Firer>();
  firer->zone = zone;
  firer->armed = true;
  step();
  const int f = firer->firedInFrame;
  EXPECT_TRUE(robot1->enabled()) << "woken at the end of the firing frame";
  EXPECT_FALSE(robot1->IsWaitingOnTrigger());
  EXPECT_FALSE(robot3->enabled());
  step();
  EXPECT_TRUE(robot3->enabled()) << "the destroyed robot took no frame of its own";
  EXPECT_TRUE(Receiver::Log.empty());
  // Destroyed after the firing but before its turn, while the spread is still under way.
  engine::DestroyImmediate(second->gameObject());
  step(3);
  // With the firing in frame f, robot1 wakes in f and robot3 in f+1. The receivers follow: first
  // in f+2, the destroyed second leaves f+3 empty, and third runs in f+4. A destroyed receiver
  // therefore still uses up its frame, while a destroyed robot does not.
  EXPECT_EQ(Receiver::Log,
            (std::vector<std::string>{"first@" + std::to_string(f + 2), "third@" + std::to_string(f + 4)}))
      << "each receiver at the end of its own frame; a destroyed one is skipped in its turn";
  EXPECT_EQ(third->Activations, 1);
  // Fired once: a second firing does nothing.
  zone->triggerAllReceiversAndEnemies(false);
  step(4);
  EXPECT_EQ(Receiver::Log.size(), 2u);
}

TEST_F(LevelEditorBaseTriggerTest, ARepeatingZoneActivatesEveryTimeButWakesRobotsOnlyOnTheFirstFiringAfterBinding) {
  StartSinglePlayer();
  LevelEditorBaseTrigger* zone = Zone("zone-b");
  Receiver* receiver = MakeReceiver("r", "zone-b,zone-b");  // listed twice: activated twice
  step();
  AIController* robot = WaitingRobot(zone);
  zone->triggerAllReceiversAndEnemies(false);
  // No step() stands between firing and checking: a zone without OnlyTriggerOnce wakes its robots
  // and runs its receivers inside the call.
  EXPECT_TRUE(robot->enabled());
  EXPECT_EQ(receiver->Activations, 2);
  // Switched off by hand so that a second wake-up would show.
  robot->SetEnabled(false);
  zone->triggerAllReceiversAndEnemies(false);
  EXPECT_FALSE(robot->enabled()) << "the waiting list was emptied by the first firing";
  EXPECT_EQ(receiver->Activations, 4);
}

TEST_F(LevelEditorBaseTriggerTest, ReceiversRunByDescendingPriority) {
  StartSinglePlayer();
  LevelEditorBaseTrigger* zone = Zone("zone-c");
  // Created first and left at priority 0, so creation order alone would put it ahead of the
  // section at 1000.
  MakeReceiver("plain", "zone-c");
  MakeReceiver("section", "zone-c", 1000);
  step();
  zone->triggerAllReceiversAndEnemies(false);
  ASSERT_EQ(Receiver::Log.size(), 2u);
  // Log entries have the form tag@frame, so only the part before the frame number is compared.
  EXPECT_TRUE(Receiver::Log[0].starts_with("section@"));
}

TEST_F(LevelEditorBaseTriggerTest, WithoutBeingTheServerAZoneDecidedByTheServerDoesNotFire) {
  LevelEditorBaseTrigger* zone = Zone("zone-d");
  Receiver* receiver = MakeReceiver("r", "zone-d");
  step();
  // StartSinglePlayer is not called here, so this peer does not decide for the zone. Passing false
  // leaves that decision to the server and nothing runs; passing true fires the zone locally all
  // the same.
  zone->triggerAllReceiversAndEnemies(false);
  EXPECT_EQ(receiver->Activations, 0);
  zone->triggerAllReceiversAndEnemies(true);
  EXPECT_EQ(receiver->Activations, 1);
}

TEST_F(LevelEditorBaseTriggerTest, TheMindEnteringAWaitingRobotTakesItOffTheZonesList) {
  StartSinglePlayer();
  LevelEditorBaseTrigger* zone = Zone("zone-e");
  step();
  AIController* robot = WaitingRobot(zone);
  // The character sits on the robot's own object. The event carries only the character, yet the
  // zone has to drop the controller that belongs to it.
  auto* character = robot->gameObject()->AddComponent<Character>();
  events->Dispatch<Character*>(GlobalEvents::ConsciousnessTransferStartedForCharacter, character);
  EXPECT_EQ(zone->WaitingControllerCount(), 0u);
  zone->triggerAllReceiversAndEnemies(false);
  // Stays disabled because it left the waiting list before the firing, not because the firing was
  // refused.
  EXPECT_FALSE(robot->enabled());
}

TEST_F(LevelEditorBaseTriggerTest, NewZonesTakeTheFirstFreeNameCaseSensitivelyAndSavedZonesKeepTheirs) {
  SetMode(GameMode::LevelEditor);
  // These 31 names are all taken: 26 plain letters, three non-ASCII letters, then A1 and B1. The
  // search runs through the single letters first and then starts again with the suffix 1, so the
  // first free name is C1.
  const std::vector<std::string> letters = {"A", "B", "C", "D", "E",        "F",        "G",        "H",  "I", "J", "K",
                                            "L", "M", "N", "O", "P",        "Q",        "R",        "S",  "T", "U", "V",
                                            "W", "X", "Y", "Z", "\xC3\x85", "\xC3\x84", "\xC3\x96", "A1", "B1"};
  for (const std::string& letter : letters) Zone("id-" + letter)->DisplayName = letter;
  ObjectPlacedInLevel* placed = Place("Tests/AITriggerArea/Zone");
  step();
  auto* zone = placed->GetComponent<LevelEditorBaseTrigger>();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->DisplayName, "C1");
  // A GUID written out with its hyphens has 36 characters.
  EXPECT_EQ(zone->ZoneID.size(), 36u);
  EXPECT_EQ(placed->GetDisplayName(), "[C1]");
  for (const auto& holder : placed->GetCustomInspectorValues()) {
    if (holder->FieldName != "ZoneID") continue;
    const auto* stored = dynamic_cast<const CustomInspectorStringValue*>(holder.get());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Value, zone->ZoneID) << "the new id is stored with the level";
  }

  // Leaves only the placed zone, named C1, and the zone named A, so B becomes the first free name.
  for (LevelEditorBaseTrigger* other : LevelEditorBaseTrigger::ZonesInActiveScene())
    if (other != zone && other->DisplayName != "A") engine::DestroyImmediate(other->gameObject());
  Zone("lower")->DisplayName = "a";
  EXPECT_EQ(zone->getNextAvailableDisplayName(), "B") << "\"a\" does not take \"A\"";

  // A zone loaded from a level file keeps its id and name.
  ObjectPlacedInLevel* loaded = Place("Tests/AITriggerArea/Zone");
  // Must be set before the first frame, since that is when a new zone receives its id and name.
  // With the flag set, both values given below survive the step.
  loaded->SetLoadedFromSaveFile(true);
  auto* loadedZone = loaded->GetComponent<LevelEditorBaseTrigger>();
  loadedZone->ZoneID = "kept-id";
  loadedZone->DisplayName = "Q7";
  step();
  EXPECT_EQ(loadedZone->ZoneID, "kept-id");
  EXPECT_EQ(loadedZone->DisplayName, "Q7");
}

TEST_F(LevelEditorBaseTriggerTest, ThePickerListsEveryZoneByNameExceptTheOneLeftOut) {
  Zone("id-2")->DisplayName = "B";
  Zone("id-1")->DisplayName = "A";
  LevelEditorBaseTrigger* hidden = Zone("id-3");
  hidden->DisplayName = "C";
  hidden->gameObject()->SetActive(false);
  const std::string excluded = "id-2";
  // The zones were made in the order B, A, C. Leaving out id-2 drops B, and the rest come back
  // sorted by name: A, then C, whose option value is its zone id.
  const auto options = AIManager::GetEnableAIZoneIDOptions(&excluded);
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0].DisplayName, "A");
  EXPECT_EQ(options[1].Value, "id-3") << "inactive zones are listed";
}

TEST_F(LevelEditorBaseTriggerTest, OnlyTheServersEventFiresAClientsZoneAndOnlyOnce) {
  LevelEditorBaseTrigger* zone = Zone("net-zone");
  Receiver* receiver = MakeReceiver("r", "net-zone");
  step();
  onlinetest::LoopbackPeers peers(27311);
  ASSERT_TRUE(peers.Start(true));

  // An event this peer raised itself is not the server's word.
  auto* forged = static_cast<TriggerActivatedEvent*>(TriggerActivatedEvent_Meta::Instance().Create());
  forged->SetTriggerZoneID("net-zone");
  {
    // Makes the client the current session for this block, so the event is judged as one arriving
    // on a client.
    engine::net::NetSession::Scope scope(peers.client);
    engine::LogCapture log;
    zone->OnEvent(*forged);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "did not come from the server"));
  }
  // The event was taken from the meta's Create, so it is handed back through Return and not
  // deleted.
  TriggerActivatedEvent_Meta::Instance().Return(forged);
  EXPECT_EQ(receiver->Activations, 0);

  {
    // With the server as the current session, passing false is enough to fire the zone.
    engine::net::NetSession::Scope scope(peers.server);
    zone->triggerAllReceiversAndEnemies(false);
  }
  EXPECT_EQ(receiver->Activations, 1) << "the server fired";
  // Lets the event travel to the client. Both peers run in this process and share one zone and one
  // receiver, so the server's firing is counted in Activations and the client's in
  // ClientActivations.
  peers.Settle();
  EXPECT_EQ(receiver->ClientActivations, 1) << "the client's zone fired once on the server's event";
  peers.Stop();
}

}  // namespace
