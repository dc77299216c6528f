// The garbage room's fixtures: the force field that knocks player robots back
// out of the shute while it repels, the sorter arm that takes chosen kinds of
// garbage one at a time and drops them on the other side, and the opened
// shute's belt that a robot walks along into the shute.
#include <gtest/gtest.h>

#include "arena/GarbageForceField.h"
#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "arena/hazards/GarbageRoom.h"
#include "arena/hazards/GarbageSorter.h"
#include "combat/melee/MeleeImpactArea.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/TestPaths.h"
#include "tests/robots/HumanoidFixture.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::LifecycleAccess;
using engine::Vector3;

namespace {

// The room the game ships, its shute opened: the belt slides out over the
// foot of the arena's wall, level with the arena's floor (here 0.64 m lower).
class OpenShuteTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    garbage = engine::GameObject::Create("Garbage")->AddComponent<GarbageManager>();
    // The content path must be set before BuildShipped, which builds the room from the shipped
    // content.
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    ASSERT_NE(GarbageRoom::BuildShipped(*garbage), nullptr);
    step();
    garbage->OpenGarbageShute();
    // Gives the belt time to slide out before a test reads its position.
    stepSeconds(1.2);
  }
  void TearDown() override {
    // The content path is static and outlives the fixture, so it is set back here and later tests
    // do not inherit it.
    engine::Paths::SetContentPath("");
    HumanoidFixture::TearDown();
  }
  GarbageManager* garbage = nullptr;
};

TEST_F(OpenShuteTest, ARobotOnTheSlidOutBeltStandsOnItAndWalksOn) {
  const engine::Transform* belt = garbage->Shute->ConveyorBeltMover->transform();
  // The belt's surface is taken as 0.15 above the mover's origin. The robot starts 0.05 higher
  // still, so it has to land on the belt rather than start inside it.
  const Vector3 top = belt->position() + Vector3(0, 0.15f, 0);
  FirstPersonMover* robot = Spawn(top + Vector3(0, 0.05f, 0));
  // A yaw of 90 turns forward from +z to +x, which is why progress is measured on x below.
  robot->transform()->SetEulerAngles(Vector3(0, 90, 0));  // facing into the shute, east
  stepSeconds(0.5);
  EXPECT_TRUE(robot->IsOnGround()) << "the belt is ground under its feet";
  // For comparison, half a second of free fall at 9.81 would give about -4.9, so -1 clearly tells
  // standing from dropping through.
  EXPECT_GT(robot->GetVelocity().y, -1.0f) << "it does not fall on the spot";
  const float startX = robot->transform()->position().x;
  robot->SetVerticalMovement(1.0f);
  stepSeconds(0.5);
  EXPECT_GT(robot->transform()->position().x, startX + 1.0f) << "it walks on along the belt";
}

class ForceFieldTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    field = engine::GameObject::Create("ForceField")->AddComponent<GarbageForceField>();
    // The push goes along -z, and Pushed() recognises it by a negative z velocity. Changing this
    // direction means changing that check too.
    field->RepulsionDirection = Vector3(0, 0, -1);
    visible = engine::GameObject::Create("FieldMesh");
    field->ForcefieldRenderers.emplace_back(visible);
    // The order matters: a reset switches repulsion off, so enabling it has to come second.
    field->ResetForcefield();
    field->SetRepulsionEnabled(true);
  }
  // A player-team robot with a body and a collider the field can meet.
  struct Walker {
    FirstPersonMover* robot;
    engine::Collider* collider;
  };
  // Builds a robot on the player's team. The clone flag is carried by IsNeutral, which the field
  // looks at when it repels only clones.
  Walker PlayerRobot(const Vector3& at, bool clone = false) {
    robotstest::HumanoidTuning tuning;
    tuning.IsPlayerTeam = true;
    FirstPersonMover* robot = Spawn(at, {}, tuning);
    robot->IsNeutral = clone;
    robot->KickedVelocityMagnitude = 10.0f;
    robot->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::Collider* collider = robot->gameObject()->AddComponent<engine::BoxCollider>();
    step();
    return {robot, collider};
  }
  // Enters the field and tells whether it was knocked down.
  bool Pushed(const Walker& walker, engine::Collider* through = nullptr) {
    // Velocity left from an earlier push would look like a new one, so it is cleared before each
    // entry.
    walker.robot->SetVelocity(Vector3::zero());
    LifecycleAccess::OnTriggerEnter(*field, through != nullptr ? *through : *walker.collider);
    return walker.robot->GetVelocity().z < -0.1f;
  }
  GarbageForceField* field = nullptr;
  engine::GameObject* visible = nullptr;
};

TEST_F(ForceFieldTest, TheSameRobotIsPushedOncePerSecondAndAnotherAtOnce) {
  const Walker first = PlayerRobot(Vector3(0, 0, 0));
  const Walker second = PlayerRobot(Vector3(3, 0, 0));
  EXPECT_TRUE(Pushed(first));
  // No time passes between these two entries. The second robot is still pushed right after, so the
  // wait is kept per robot and not for the whole field.
  EXPECT_FALSE(Pushed(first)) << "within a second of its push";
  EXPECT_TRUE(Pushed(second));
  stepSeconds(1.1);
  EXPECT_TRUE(Pushed(first)) << "more than a second later";
}

TEST_F(ForceFieldTest, AWeaponsHitAreaDoesNotPushItsRobotButItsBodyDoes) {
  const Walker walker = PlayerRobot(Vector3(0, 0, 0));
  // The sword hangs under the robot, so its collider belongs to the robot by hierarchy; the field
  // must tell it apart by the impact area on it.
  engine::GameObject* sword = engine::GameObject::Create("Sword", walker.robot->transform());
  sword->AddComponent<MeleeImpactArea>();
  engine::Collider* blade = sword->AddComponent<engine::BoxCollider>();
  step();
  // The blade goes first: after a push by the body, the one-second wait alone would explain a
  // refusal.
  EXPECT_FALSE(Pushed(walker, blade));
  EXPECT_TRUE(Pushed(walker));
}

TEST_F(ForceFieldTest, OnlyClonesArePushedWhenSoSetAndNothingAfterAReset) {
  field->RepulseOnlyClones = true;
  const Walker player = PlayerRobot(Vector3(0, 0, 0));
  const Walker clone = PlayerRobot(Vector3(3, 0, 0), true);
  EXPECT_FALSE(Pushed(player));
  EXPECT_TRUE(Pushed(clone));

  // The clone filter is lifted, so that the refusals below can only come from the reset.
  field->RepulseOnlyClones = false;
  field->ResetForcefield();
  // The clone was pushed a moment ago, so its one-second wait has to run out before a refusal
  // means anything.
  stepSeconds(1.1);
  EXPECT_FALSE(Pushed(player)) << "reset: shown, but not repelling until the shute opens";
  EXPECT_FALSE(Pushed(clone));
  EXPECT_TRUE(visible->activeSelf());
}

TEST_F(ForceFieldTest, DismantlingHidesTheFieldAfterFiveSecondsAndAResetShowsItAgain) {
  field->DisableForcefieldWithAnimation();
  EXPECT_FALSE(field->IsRepulsionEnabled());
  // Checks at 4.5 s and 5.5 s bracket the five seconds, leaving half a second either way.
  // Repulsion itself has already stopped at the call.
  stepSeconds(4.5);
  EXPECT_TRUE(visible->activeSelf()) << "the overload plays first";
  stepSeconds(1.0);
  EXPECT_FALSE(visible->activeSelf());
  field->ResetForcefield();
  EXPECT_TRUE(visible->activeSelf());
}

// ---- the sorter

class GarbageSorterTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    // Dropped pieces are put under this root, so it must exist before the sorter releases one.
    engine::GameObject::Create("GarbageRoom")->AddComponent<GarbageWorldRoot>();
    sorter = engine::GameObject::Create("Sorter")->AddComponent<GarbageSorter>();
    sorter->SortingArm = engine::GameObject::Create("Arm", sorter->transform())->transform();
    sorter->SortingArmGripTarget = engine::GameObject::Create("Grip", sorter->SortingArm.get())->transform();
    sorter->SortingArmGripTarget->SetLocalPosition(Vector3(0, 2, 0));
    sorter->SortWeaponTypes = {WeaponType::Sword};
    sorter->SortBodyPartTypes = {MechBodyPartType::Head};
    sorter->GarbageMoveSpeed = 100.0f;
    // At 60 frames a second this turns 60 degrees a frame, so tests that do not look at the motion
    // need few steps. Tests that do set a slower speed.
    sorter->RotationSpeed = 3600.0f;
    step();
  }
  struct Piece {
    GarbageTarget* garbage;
    engine::Collider* collider;
  };
  // Makes a loose piece near the sorter, without gravity so that it does not fall while it waits
  // its turn. The state is written after the step, so nothing done in the piece's first frame can
  // replace it.
  Piece MakePiece(WeaponType weapon, MechBodyPartType part, GarbageState state = GarbageState::ReadyToCollect) {
    engine::GameObject* object = engine::GameObject::Create("Piece");
    object->transform()->SetPosition(Vector3(0, 0.5f, 1));
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    engine::Collider* collider = object->AddComponent<engine::BoxCollider>();
    auto* garbage = object->AddComponent<GarbageTarget>();
    garbage->SortingWeaponType = weapon;
    garbage->SortingBodyPartType = part;
    step();
    garbage->State = state;
    return {garbage, collider};
  }
  // Hands the piece straight to the sorter's trigger handler, so the order and number of offers do
  // not depend on physics contacts.
  void Offer(const Piece& piece) { sorter->OnSomethingEnteredTrigger(*piece.collider); }
  // The angle is read from the sorter's own transform, as the whole sorter turns and the arm is
  // carried along as its child.
  float ArmY() { return sorter->transform()->localEulerAngles().y; }

  GlobalEventManager* events = nullptr;
  GarbageSorter* sorter = nullptr;
};

TEST_F(GarbageSorterTest, ItTakesPiecesOfItsKindsOnly) {
  struct Case {
    const char* name;
    WeaponType weapon;
    MechBodyPartType part;
    GarbageState state;
    bool taken;
  };
  const Case cases[] = {
      {"a listed weapon with an unlisted part", WeaponType::Sword, MechBodyPartType::LeftLeg,
       GarbageState::ReadyToCollect, true},
      {"a listed part", WeaponType::None, MechBodyPartType::Head, GarbageState::ReadyToCollect, true},
      {"neither listed", WeaponType::Bow, MechBodyPartType::LeftLeg, GarbageState::ReadyToCollect, false},
      {"already sorted", WeaponType::Sword, MechBodyPartType::Head, GarbageState::Sorted, false},
      {"being sorted", WeaponType::Sword, MechBodyPartType::Head, GarbageState::BeingSorted, false},
  };
  for (const Case& c : cases) {
    // Empties the sorter's hand and queue, otherwise the piece taken in the previous case would
    // keep it busy and the next one would only be queued.
    events->Dispatch(GlobalEvents::AllGarbageDestroyed);
    const Piece piece = MakePiece(c.weapon, c.part, c.state);
    Offer(piece);
    // For a refused piece this compares unequal because the sorter holds nothing.
    EXPECT_EQ(sorter->GetCurrentGarbage() == piece.garbage->transform(), c.taken) << c.name;
    if (c.taken) EXPECT_EQ(piece.garbage->State, GarbageState::BeingSorted) << c.name;
  }
}

TEST_F(GarbageSorterTest, ASecondPieceWaitsUntilTheArmIsBackAtRest) {
  sorter->TargetDropRotationY = 90.0f;
  sorter->RotationSpeed = 360.0f;
  // Awake is run again because the rest angle is worked out there from the drop angle: 90 + 180 =
  // 270.
  LifecycleAccess::Awake(*sorter);
  EXPECT_FLOAT_EQ(sorter->GetTargetRotationY(), 270.0f);
  // No turn is longer than 180 degrees, which takes 0.5 s at 360 degrees a second.
  stepSeconds(1.0);
  EXPECT_NEAR(ArmY(), 270.0f, 1.0f) << "rests opposite the drop direction";

  const Piece first = MakePiece(WeaponType::Sword, MechBodyPartType::None);
  const Piece second = MakePiece(WeaponType::Sword, MechBodyPartType::None);
  Offer(first);
  Offer(second);
  // Offered twice on purpose: a piece that is already waiting must not enter the queue again.
  Offer(second);
  EXPECT_EQ(sorter->GetQueuedCount(), 1u) << "queued once";
  bool sawDropAngle = false;
  // The frame limit, about 3.3 s, makes a stuck arm fail the test instead of hanging it. The angle
  // is sampled every frame because the arm is at the drop side only for a while.
  for (int frame = 0; frame < 200 && first.garbage->State != GarbageState::Sorted; ++frame) {
    step();
    if (std::fabs(engine::Mathf::DeltaAngle(ArmY(), 90.0f)) <= 1.0f) sawDropAngle = true;
  }
  EXPECT_TRUE(sawDropAngle);
  EXPECT_EQ(first.garbage->State, GarbageState::Sorted);
  EXPECT_EQ(first.garbage->transform()->parent(), GarbageWorldRoot::Instance()->transform());
  // Once released, the piece is moved by physics again.
  EXPECT_FALSE(first.garbage->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(second.garbage->State, GarbageState::ReadyToCollect) << "the arm has not come back yet";
  // The loop ends on the frame the second piece is taken, so the angle checked next is the arm's
  // angle at pickup.
  for (int frame = 0; frame < 200 && second.garbage->State == GarbageState::ReadyToCollect; ++frame) step();
  EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(ArmY(), 270.0f)), 0.0f, 1.0f) << "taken once back at rest";
  EXPECT_EQ(second.garbage->State, GarbageState::BeingSorted);
}

TEST_F(GarbageSorterTest, TheArmTurnsTheShortWayThroughZero) {
  sorter->TargetDropRotationY = 170.0f;  // rest at 350
  sorter->RotationSpeed = 60.0f;
  // From 10 to 350 the short way is 20 degrees through zero and the long way 340. At 60 degrees a
  // second the short way takes about 20 of the 60 frames.
  sorter->transform()->SetLocalEulerAngles(Vector3(0, 10, 0));
  LifecycleAccess::Awake(*sorter);
  float smallest = 360.0f;
  for (int frame = 0; frame < 60; ++frame) {
    step();
    const float y = ArmY();
    const float fromZero = std::fabs(engine::Mathf::DeltaAngle(0.0f, y));
    smallest = std::min(smallest, fromZero);
    // The path starts and ends 10 degrees from zero, and one degree is allowed as slack. A turn
    // the long way would break this within a few frames.
    EXPECT_LE(fromZero, 11.0f) << "never towards 180, frame " << frame;
  }
  // Proves that the arm really went through zero and did not stay near its starting angle.
  EXPECT_LE(smallest, 1.0f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(ArmY(), 350.0f), 0.0f, 1.0f);
}

TEST_F(GarbageSorterTest, AllGarbageDestroyedSendsTheArmBackToRest) {
  const Piece first = MakePiece(WeaponType::Sword, MechBodyPartType::None);
  const Piece second = MakePiece(WeaponType::Sword, MechBodyPartType::None);
  Offer(first);
  Offer(second);
  // At this point one piece is held and the other queued, so the event has to clear both.
  events->Dispatch(GlobalEvents::AllGarbageDestroyed);
  EXPECT_EQ(sorter->GetCurrentGarbage(), nullptr);
  EXPECT_EQ(sorter->GetQueuedCount(), 0u);
  // The drop angle is left as it was, so the rest angle is 180 here, opposite a drop at 0.
  EXPECT_FLOAT_EQ(sorter->GetTargetRotationY(), 180.0f);
}

}  // namespace
