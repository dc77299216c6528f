// What carries things that platforms and belts move by position: the trigger
// tracker's entries per collider, the platform's garbage carrier, the belts'
// multipliers and what they carry, and the carriers a move group's member
// gets beside its solid colliders.
#include <gtest/gtest.h>

#include "arena/ConveyorBelt.h"
#include "arena/MovingPlatform.h"
#include "arena/platforms/MoveGroup.h"
#include "arena/platforms/MovingPlatformCharacterPusher.h"
#include "arena/platforms/MovingPlatformManager.h"
#include "arena/platforms/PlatformMoveArea.h"
#include "core/CacheManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/arena/ArenaTestScene.h"

using engine::LifecycleAccess;
using engine::Vector3;

namespace {

// Checks carrying by feeding trigger enters and exits straight to a component through
// LifecycleAccess, so nothing has to overlap, and then letting step() or a direct call do the
// per-step work. Results are read back from positions, counts and multipliers. Round state and
// global events come through the flow and events members, and a change to either is made by the
// test itself. The last three tests leave triggers aside and look at the hierarchy, names and
// identities that move groups produce.
class Marker : public engine::Behaviour {};

// Counts how often each marker is acted on.
class CountingTracker : public PerformActionOnEachObjectThatIsInsideTrigger<Marker> {
 public:
  // Null for a collider whose object has no Marker; the wall in the tracker test relies on this to
  // produce an entry with nothing to act on.
  Marker* GetObjectFromCollider(engine::Collider& collider) override { return collider.GetComponent<Marker>(); }
  // Ignores which marker it was given: two calls for the same marker count as two, which is what
  // the tracker test needs to see.
  void ActionOnEachObject(Marker*) override { ++acted; }
  int acted = 0;
};

class CarriersTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
  }
  // Keeps the collider's default shape. The tests that use it call the trigger handlers by hand,
  // so size and place play no part.
  engine::Collider* Box(engine::GameObject* on) {
    auto* box = on->AddComponent<engine::BoxCollider>();
    return box;
  }
  // A piece of garbage: a rigid body with `colliders` child colliders.
  GarbageTarget* Garbage(int colliders, std::vector<engine::Collider*>& out) {
    engine::GameObject* object = engine::GameObject::Create("Garbage");
    // Kinematic, so gravity does not pull the piece and any displacement measured comes from the
    // carrier.
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* garbage = object->AddComponent<GarbageTarget>();
    // A state in which carriers move the piece; the platform test changes it later to see the
    // carrying stop.
    garbage->State = GarbageState::ReadyToCollect;
    for (int i = 0; i < colliders; ++i) {
      // The colliders sit on children while GarbageTarget sits on the root, so a carrier has to
      // find the piece from a part's collider. With three parts it arrives at the same piece three
      // times.
      engine::GameObject* part = engine::GameObject::Create("Part", object->transform());
      out.push_back(Box(part));
    }
    return garbage;
  }
};

// Entries are kept per collider, not per object. The count goes 2 after the first pass, 3 after
// one exit, and stays 3 once the tracker has been switched off and on.
TEST_F(CarriersTest, TheTrackerActsOncePerColliderInsideAndForgetsOnReEnable) {
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CountingTracker>();
  engine::GameObject* robot = engine::GameObject::Create("Robot");
  robot->AddComponent<Marker>();
  engine::Collider* first = Box(robot);
  engine::Collider* second = robot->AddComponent<engine::SphereCollider>();
  engine::Collider* unmarked = Box(engine::GameObject::Create("Wall"));
  step();
  LifecycleAccess::OnTriggerEnter(*tracker, *first);
  LifecycleAccess::OnTriggerEnter(*tracker, *second);
  LifecycleAccess::OnTriggerEnter(*tracker, *unmarked);
  // Three colliders have entered but only two lead to a marker, so this pass acts twice and leaves
  // two entries behind.
  tracker->ActionOnEachFixedUpdate();
  EXPECT_EQ(tracker->acted, 2) << "two colliders inside: acted on twice";
  EXPECT_EQ(tracker->listOfObjects.size(), 2u) << "the empty entry is dropped";
  LifecycleAccess::OnTriggerExit(*tracker, *first);
  tracker->ActionOnEachFixedUpdate();
  EXPECT_EQ(tracker->acted, 3) << "one collider left: once";
  // The second collider never sends an exit, so only the switch off and on can have emptied the
  // list; a kept entry would raise the count to 4.
  tracker->SetEnabled(false);
  tracker->SetEnabled(true);
  tracker->ActionOnEachFixedUpdate();
  EXPECT_EQ(tracker->acted, 3);
}

// The opposite rule to the plain tracker's: several colliders of one piece must still give one
// displacement per step.
TEST_F(CarriersTest, GarbageOnAMovingPlatformMovesOncePerStepAndNotWhileBeingSorted) {
  auto* platform = engine::GameObject::Create("Platform")->AddComponent<MovingPlatform>();
  platform->TravelX = 8.0f;
  platform->TimeToTravel = 4.0f;
  auto* area = engine::GameObject::Create("Area")->AddComponent<PlatformMoveArea>();
  area->MovingPlatform = platform;
  std::vector<engine::Collider*> colliders;
  GarbageTarget* garbage = Garbage(3, colliders);
  step();
  // Each part enters separately, giving the area three chances to move the same garbage in one
  // step.
  for (engine::Collider* collider : colliders) LifecycleAccess::OnTriggerEnter(*area, *collider);
  platform->ActivateFromTrigger("zone");
  ASSERT_TRUE(platform->IsCurrentlyMoving());
  // Gets the platform under way first, so that the single step measured next is a real movement.
  step(30);
  const Vector3 before = garbage->transform()->position();
  step();
  // Asked after the step, at the current server time, so it is the displacement the platform made
  // in the step just taken.
  const Vector3 delta = platform->GetMoveVelocityPerFrameDelta(TimeManager::GetNetworkServerTime());
  // Guards the comparison below: with a platform at rest the delta would be zero and garbage that
  // is never carried would pass too.
  ASSERT_GT(delta.magnitude(), 0.0f);
  // Moving once per collider would put the garbage at before + 3 * delta, two deltas too far.
  EXPECT_LT(Vector3::Distance(garbage->transform()->position(), before + delta), 1e-3f)
      << "three colliders inside, one displacement";

  // No exit is sent and the platform is not stopped, so the state alone has to hold the garbage.
  // The position must match exactly, with no tolerance.
  garbage->State = GarbageState::BeingSorted;
  const Vector3 held = garbage->transform()->position();
  step(5);
  EXPECT_EQ(garbage->transform()->position(), held);
}

TEST_F(CarriersTest, ABeltsMultiplierFollowsItsDefaultTheRoundAndTheWin) {
  struct Case {
    float defaultMultiplier;
    bool reverse, stopWhenWon;
    // The multiplier expected on the area at three moments: before the round, once it has started
    // and after the win.
    float beforeRound, inRound, afterWin;
  };
  // With reverse on, only the size of the default counts and the phase picks the sign: 2.5 gives
  // -2.5 and then 2.5, and -1 gives -1 and then 1. A default of 0 is taken as 1. With reverse off
  // the default is used as it is, and the win brings 0 only where stopWhenWon is set.
  const Case cases[] = {
      {-1.0f, true, false, -1.0f, 1.0f, 1.0f}, {0.0f, true, false, -1.0f, 1.0f, 1.0f},
      {2.5f, true, true, -2.5f, 2.5f, 0.0f},   {2.0f, false, true, 2.0f, 2.0f, 0.0f},
      {3.0f, false, false, 3.0f, 3.0f, 3.0f},  // left as set
  };
  for (const Case& c : cases) {
    // The previous row leaves both flags true, so they are cleared before the next belt starts.
    flow->SetHasRoundStarted(false);
    flow->SetHasWonRound(false);
    engine::GameObject* object = engine::GameObject::Create("Belt");
    auto* belt = object->AddComponent<ConveyorBelt>();
    auto* area = engine::GameObject::Create("BeltArea", object->transform())->AddComponent<ConveyorMoveArea>();
    area->MoveSpeed = 2.0f;
    belt->MoveArea = area;
    belt->DefaultSpeedMultiplier = c.defaultMultiplier;
    belt->ReverseDirectionWhileCombatNotActive = c.reverse;
    belt->StopWhenWonLevel = c.stopWhenWon;
    // The belt takes its first step with all its settings in place. Below, too, the multiplier is
    // read only after a step has followed the change of flow.
    step();
    EXPECT_FLOAT_EQ(area->GetSpeedMultiplier(), c.beforeRound) << c.defaultMultiplier;
    flow->SetHasRoundStarted(true);
    step();
    EXPECT_FLOAT_EQ(area->GetSpeedMultiplier(), c.inRound) << c.defaultMultiplier;
    flow->SetHasWonRound(true);
    step();
    EXPECT_FLOAT_EQ(area->GetSpeedMultiplier(), c.afterWin) << c.defaultMultiplier;
    // A belt stopped by the win reports no speed and its area's object is inactive; the multiplier
    // can still be read from the inactive area.
    if (c.stopWhenWon) {
      EXPECT_EQ(belt->GetCurrentMoveSpeed(), Vector3::zero());
      EXPECT_FALSE(area->gameObject()->activeSelf());
    }
    // The area is a child of this object, so it goes together with its belt.
    engine::Destroy(object);
  }
}

TEST_F(CarriersTest, ABeltCarriesGarbageAndDeadRobotsButNotLivingRobots) {
  auto* area = engine::GameObject::Create("BeltArea")->AddComponent<ConveyorMoveArea>();
  area->MoveSpeed = 3.0f;  // along +z
  std::vector<engine::Collider*> colliders;
  GarbageTarget* garbage = Garbage(1, colliders);
  Character* living = Player(Vector3(5, 0, 0));
  engine::GameObject* livingBody = living->gameObject();
  // The living robot gets a body and a GarbageTarget just as garbage has, so being alive is what
  // must keep it off the belt's list.
  livingBody->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  livingBody->AddComponent<GarbageTarget>();
  engine::Collider* livingCollider = Box(livingBody);
  step();
  LifecycleAccess::OnTriggerEnter(*area, *colliders[0]);
  // The same collider enters a second time; the piece must still be listed once, or the belt would
  // have two entries for it.
  LifecycleAccess::OnTriggerEnter(*area, *colliders[0]);
  LifecycleAccess::OnTriggerEnter(*area, *livingCollider);
  EXPECT_EQ(area->GetCarriedCount(), 1u) << "listed once; the living robot walks";
  const Vector3 start = garbage->transform()->position();
  // 3 units per second for one second gives 3 units along z; the tolerance leaves room for a step
  // more or less.
  stepSeconds(1.0);
  EXPECT_NEAR(garbage->transform()->position().z - start.z, 3.0f, 0.1f);

  // No trigger exit is sent here: the event, with the piece as its payload, must take it off the
  // list by itself.
  events->Dispatch<GarbageTarget*>(GlobalEvents::GarbageDestroyedOrDeactivated, garbage);
  EXPECT_EQ(area->GetCarriedCount(), 0u);
}

TEST_F(CarriersTest, AMembersSolidCollidersGetOneTwinWithAnEnclosingBoxAndTriggersGetNone) {
  auto* platform = engine::GameObject::Create("Platform")->AddComponent<MovingPlatform>();
  engine::GameObject* parent = engine::GameObject::Create("Group");
  engine::GameObject* member = engine::GameObject::Create("Member", parent->transform());
  member->transform()->SetLocalPosition(Vector3(1, 2, 3));
  auto* left = member->AddComponent<engine::BoxCollider>();
  left->SetCenter(Vector3(0, 0, 0));
  left->SetSize(Vector3(2, 1, 1));  // x from -1 to 1
  auto* right = member->AddComponent<engine::BoxCollider>();
  right->SetCenter(Vector3(1.75f, 0, 0));
  right->SetSize(Vector3(2.5f, 1, 1));  // x from 0.5 to 3
  // A trigger with a solid object below it: the walk through the children must make no twin for
  // the trigger, yet still go on into its children.
  engine::GameObject* triggerOnly = engine::GameObject::Create("Trigger", member->transform());
  triggerOnly->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  engine::GameObject* solidChild = engine::GameObject::Create("Solid", triggerOnly->transform());
  solidChild->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);

  MoveGroupMember::addObjectPushersMatchingChildren(member->transform(), platform);

  // The member and its twin. The twin is a sibling rather than a child, so it is found at index 1,
  // after the member.
  ASSERT_EQ(parent->transform()->childCount(), 2);
  const engine::Transform* twin = parent->transform()->GetChild(1);
  EXPECT_EQ(twin->localPosition(), Vector3(1, 2, 3));
  const auto* pusher = twin->gameObject()->GetComponent<MovingPlatformCharacterPusher>();
  ASSERT_NE(pusher, nullptr);
  // The pusher keeps a link to the member it was made for, since the hierarchy does not give one.
  EXPECT_EQ(pusher->GetOwnerTransform(), member->transform());
  EXPECT_EQ(twin->gameObject()->GetComponent<PlatformMoveArea>()->MovingPlatform.get(), platform);
  std::vector<engine::BoxCollider*> boxes;
  twin->gameObject()->GetComponents<engine::BoxCollider>(boxes);
  // The member's two solid boxes become one trigger box on the twin.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0]->isTrigger());
  // The boxes span -1 to 1 and 0.5 to 3 in x, so the enclosing box runs from -1 to 3: centre 1,
  // size 4.
  EXPECT_NEAR(boxes[0]->center().x, 1.0f, 1e-5f);
  EXPECT_NEAR(boxes[0]->size().x, 4.0f, 1e-5f);

  // The trigger-only child has no twin; its solid child has one beside it.
  EXPECT_EQ(triggerOnly->transform()->childCount(), 2);
  // Still just the trigger child: a twin for that trigger would have made this 2.
  EXPECT_EQ(member->transform()->childCount(), 1);
  const engine::Transform* sphereTwin = triggerOnly->transform()->GetChild(1);
  // A sphere is copied as a sphere; it is not replaced by an enclosing box.
  EXPECT_NE(sphereTwin->gameObject()->GetComponent<engine::SphereCollider>(), nullptr);
  EXPECT_TRUE(sphereTwin->gameObject()->GetComponent<engine::SphereCollider>()->isTrigger());
}

TEST_F(CarriersTest, MembersJoinTheirGroupAtTheFirstLevelSpawnOnly) {
  engine::GameObject::Create("Platforms")->AddComponent<MovingPlatformManager>();
  auto* group = engine::GameObject::Create("Group")->AddComponent<MoveGroup>();
  group->GroupID = "g-1";
  group->DisplayName = "M1";
  auto* member = engine::GameObject::Create("Member")->AddComponent<MoveGroupMember>();
  // A member names its group by GroupID, not by the display name.
  member->MoveGroup = "g-1";
  auto* stray = engine::GameObject::Create("Stray")->AddComponent<MoveGroupMember>();
  stray->MoveGroup = "nothing";
  // Lets the group and the members start before the event asks them to find each other.
  step();
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_EQ(member->transform()->parent(), group->transform());
  EXPECT_EQ(stray->transform()->parent(), nullptr);
  EXPECT_FALSE(member->CanParentToNewGroup());

  // The group g-2 exists and the member now names it, so staying under the first group is due to
  // the earlier join and not to a failed lookup.
  auto* second = engine::GameObject::Create("Second")->AddComponent<MoveGroup>();
  second->GroupID = "g-2";
  second->DisplayName = "M2";
  member->MoveGroup = "g-2";
  step();
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_EQ(member->transform()->parent(), group->transform()) << "a member joins once";

  const DropdownOptionList options = stray->GetDropdownOptions("MoveGroup");
  // "None" and one option for each of the two groups. An option shows the DisplayName but carries
  // the GroupID, which is the value a member stores.
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[0]->text, "None");
  EXPECT_EQ(static_cast<const DropdownStringOptionData&>(*options[0]).StringValue, "");
  EXPECT_EQ(options[1]->text, "M1");
  EXPECT_EQ(static_cast<const DropdownStringOptionData&>(*options[1]).StringValue, "g-1");
}

TEST_F(CarriersTest, ANewGroupInTheEditorTakesTheFirstFreeNameAndAFreshIdentity) {
  engine::GameObject::Create("Platforms")->AddComponent<MovingPlatformManager>();
  // M1 and M3 are taken, which leaves a gap at M2: the new group has to fill it rather than
  // continue with M4.
  for (const char* name : {"M1", "M3"}) {
    auto* group = engine::GameObject::Create(name)->AddComponent<MoveGroup>();
    group->DisplayName = name;
    group->GroupID = std::string("id-") + name;
  }
  step();
  // Switched only after the two groups have started, so that just the group placed next starts in
  // the editor.
  flow->SetCurrentGameMode(GameMode::LevelEditor);
  auto* placed = engine::GameObject::Create("New")->AddComponent<MoveGroup>();
  placed->DisplayName = "M1";  // a copy of M1
  placed->GroupID = "id-M1";
  step();
  EXPECT_EQ(placed->DisplayName, "M2");
  // The identity differs from run to run, so only its length and its difference from the copied
  // one can be checked.
  EXPECT_EQ(placed->GroupID.size(), 36u);
  EXPECT_NE(placed->GroupID, "id-M1");
  flow->SetCurrentGameMode(GameMode::Endless);
}

}  // namespace
