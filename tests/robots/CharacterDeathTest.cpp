// A robot's death in its fixed order, its listeners, who is credited with the
// kill, the first-hit reactions of an attack and the scripted explosions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/CameraShaker.h"
#include "arena/FireManager.h"
#include "arena/PlayerCameraManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/core/Time.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/arena/FireTables.h"
#include "tests/voxels/bodyparts/ArmorFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/bodyparts/DamageSourceType.h"

using bodypartstest::ArmourTestRobot;
using engine::Vector3;

namespace {

// Adds a global event manager to the armour fixture, whose own set-up runs first. Deaths and
// damage are announced through that manager, so tests can listen for them.
class CharacterDeathTest : public bodypartstest::ArmorFixture {
 protected:
  void SetUp() override {
    ArmorFixture::SetUp();
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  }
  GlobalEventManager* events = nullptr;
};

// Remembers the order in which it was told of a death.
struct DeathLog : engine::Behaviour {
  // Both pointers are borrowed and used unchecked, so they must be set before the robot dies.
  std::vector<std::string>* log = nullptr;
  Character* robot = nullptr;
  void First() {
    log->push_back("first");
    // A listener added during the run is run in the same run.
    robot->AddDeathListener(engine::Delegate<void()>::Bind(this, &DeathLog::Added));
  }
  void Added() { log->push_back("added"); }
};

TEST_F(CharacterDeathTest, CharacterKilledSeesTheKillerWhileArmourIsWornAndNoDeathListenerHasRun) {
  ArmourTestRobot* robot = MakeRobot();
  ArmourTestRobot* killer = MakeRobot("Killer");
  MechBodyPart* arm = MakePartUnder(robot->transform(), "Arm", MechBodyPartType::LeftArm);
  Wear(arm, robot, MechBodyPartType::LeftArm);
  std::vector<std::string> log;
  auto* listener = robot->gameObject()->AddComponent<DeathLog>();
  listener->log = &log;
  listener->robot = robot;
  robot->AddDeathListener(engine::Delegate<void()>::Bind(listener, &DeathLog::First));
  step();  // started: registered as living
  // The checks sit inside the listener because they concern the moment of the event: by the time
  // Kill returns, the armour is gone. Should the event not come at all, the missing "killed" in
  // the log makes the test fail.
  events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, [&](Character* dead) {
    log.push_back("killed");
    EXPECT_EQ(dead, robot);
    EXPECT_EQ(dead->GetKiller(), killer);
    EXPECT_EQ(dead->GetKilledByAttackID(), 12);
    EXPECT_EQ(dead->GetKilledByDamageSourceType(), DamageSourceType::Sword);
    EXPECT_FALSE(dead->GetBodyPartTypesCoveredByArmor().empty()) << "the armour is still worn";
  });
  robot->Kill(killer, DamageSourceType::Sword, 12);
  // Killing a dead robot must do nothing: the log holds each entry once, and this null killer must
  // not replace the one recorded by the first call.
  robot->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_EQ(log, (std::vector<std::string>{"killed", "first", "added"}));
  EXPECT_TRUE(robot->GetBodyPartTypesCoveredByArmor().empty()) << "shattered after the news";
  EXPECT_FALSE(robot->IsAlive());
  EXPECT_EQ(robot->GetLastCharacterWhoDamagedUs(), killer);
}

// A rider gets the credit for its mount's kill only when it has a backend id. With an empty id the
// kill stays with the mount itself.
TEST_F(CharacterDeathTest, AKillByARiddenMountGoesToARiderWithABackendId) {
  auto* mount = engine::GameObject::Create("Mount")->AddComponent<FirstPersonMover>();
  auto* rider = engine::GameObject::Create("Rider")->AddComponent<FirstPersonMover>();
  // The id is kept in the rider's network state, so the rider is attached before state() is used.
  AttachToNetwork(rider);
  for (const bool riderHasId : {false, true}) {
    rider->state()->SetPlayFabID(riderHasId ? "PF-3" : "");
    mount->characterRidingUs = rider;
    // Each pass needs a fresh victim, since a robot that is already dead would ignore the second
    // kill.
    ArmourTestRobot* victim = MakeRobot();
    victim->Kill(mount, DamageSourceType::Sword, 1);
    EXPECT_EQ(victim->GetKiller(), riderHasId ? static_cast<Character*>(rider) : mount) << riderHasId;
  }
}

// A robot with a camera holder of its own, so that shakes reach its camera.
class CameraTestRobot : public ArmourTestRobot {
 public:
  const engine::Template* GetCameraHolderTemplate() const override {
    // The template is a static member, so the pointer stays valid however long the robot lives.
    return &PlayerCameraManager::MechCameraTransformTemplate;
  }
  void MakeCamera() { createPlayerCamera(true); }
};

// The player stands at the origin, so a position's length is its distance: 25 is too far to slow
// time, 19 is near enough. With no registered player there is no distance to judge by, and time
// slows even for a hit 500 away.
TEST_F(CharacterDeathTest, TheFirstHitOfAnAttackSlowsTimeOnlyNearThePlayerOrWithoutOne) {
  auto* time = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
  engine::GameObject::Create("Cameras")->AddComponent<PlayerCameraManager>();
  auto* player = engine::GameObject::Create("Player")->AddComponent<CameraTestRobot>();
  player->MakeCamera();
  ASSERT_NE(player->GetCameraShaker(), nullptr);
  tracker->SetPlayer(player);
  struct Case {
    const char* what;
    Vector3 position;
    bool withPlayer;
    bool slowed;
  };
  int damaged = 0;
  events->AddEventListener<Character*>(GlobalEvents::CharacterDamaged, [&damaged](Character*) { ++damaged; });
  for (const Case& c : {Case{"25 m off", {25, 0, 0}, true, false}, Case{"19 m off", {19, 0, 0}, true, true},
                        Case{"no player", {500, 0, 0}, false, true}}) {
    tracker->SetPlayer(c.withPlayer ? player : nullptr);
    // The slowdown of one case would otherwise still be on in the next and pass for its own.
    time->RestoreTimeScale();
    damaged = 0;
    ArmourTestRobot* robot = MakeRobot();
    robot->transform()->SetPosition(c.position);
    // A shake is recognised by its start time changing, so the old value is noted before the hit.
    // The camera robot itself exists in every case, even in the one where it is not registered as
    // the player.
    const float shakeBefore = player->GetCameraShaker()->GetShakeStartTime();
    // Moves the clock on, so that a new shake gets a start time different from the last one; at an
    // unchanged time the two could not be told apart.
    stepFrame(0.01);
    // The same attack id arrives twice, as when one swing touches a robot in two frames, and only
    // the first may announce damage. The id 9 serves all three cases because what has already hit
    // is remembered per robot, and each case makes a new one.
    robot->OnBodyPartsDamaged(nullptr, {}, Vector3(), 9, false, nullptr, DamageSourceType::Sword);
    robot->OnBodyPartsDamaged(nullptr, {}, Vector3(), 9, false, nullptr, DamageSourceType::Sword);
    EXPECT_EQ(damaged, 1) << c.what;
    EXPECT_EQ(time->hasDistortedTimeScale(), c.slowed) << c.what;
    // The shake goes to the player's camera, so only a registered player's shakes.
    EXPECT_EQ(player->GetCameraShaker()->GetShakeStartTime() != shakeBefore, c.slowed && c.withPlayer) << c.what;
  }
}

TEST_F(CharacterDeathTest, ExplodingARobotBurnsEveryJointAndCracksEveryPartButNotWhenDead) {
  FireSpreadDefinition nonSpreading;
  // The long wait keeps burning voxels from being destroyed while the test looks at them, and the
  // probabilities of 1 take chance out of the spreading.
  nonSpreading.WaitBeforeDestroy = 100.0f;
  nonSpreading.StartSpreadProbability = 1.0f;
  nonSpreading.MinSpreadProbability = 1.0f;
  firetest::Use(FireType::NonSpreading, nonSpreading);
  ArmourTestRobot* robot = MakeRobot();
  MechBodyPart* torso = MakePart(3, 3, 3, "Torso", MechBodyPartType::Torso);
  MechBodyPart* arm = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
  // A part made by MakePart hangs under a parent object of its own, so that parent is what gets
  // moved. Passing false keeps the local pose. The result is a chain from robot to torso to arm.
  torso->transform()->parent()->SetParent(robot->transform(), false);
  arm->transform()->parent()->SetParent(torso->transform(), false);
  bodypartstest::JoinParts(torso, arm, 0);
  AttachToNetwork(robot);

  // Fire starts at the joint between a part and its parent part. The arm is joined to the torso
  // and catches fire; the torso is the root of the chain and has no such joint.
  robot->ExplodeCharacter();
  EXPECT_TRUE(arm->HasVoxelsToSetOnFire()) << "the arm's joint burns";
  EXPECT_FALSE(torso->HasVoxelsToSetOnFire()) << "the torso has no parent to burn loose from";

  // Built with the same parts and joint as the living robot, so the Kill below is the one
  // difference that can explain why nothing burns.
  ArmourTestRobot* dead = MakeRobot("Dead");
  MechBodyPart* deadArm = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
  MechBodyPart* deadTorso = MakePart(3, 3, 3, "Torso", MechBodyPartType::Torso);
  deadTorso->transform()->parent()->SetParent(dead->transform(), false);
  deadArm->transform()->parent()->SetParent(deadTorso->transform(), false);
  bodypartstest::JoinParts(deadTorso, deadArm, 0);
  AttachToNetwork(dead);
  dead->Kill(nullptr, DamageSourceType::None, -1);
  dead->ExplodeCharacter();
  dead->ExplodeAllBodyParts();
  EXPECT_FALSE(deadArm->HasVoxelsToSetOnFire());
  // The torso has 3 * 3 * 3 = 27 voxels; all of them still being there shows that
  // ExplodeAllBodyParts did nothing to the dead robot.
  EXPECT_EQ(LiveCount(deadTorso), 27);
  // The fire definition lives in a table outside this test, so it is taken out again to keep later
  // tests from burning by these values.
  firetest::Remove(FireType::NonSpreading);
}

}  // namespace
