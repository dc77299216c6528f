#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsScene.h"
#include "engine/core/Template.h"
#include "engine/physics/MeshCollider.h"

namespace engine::testing {
namespace {

class PhysicsWorldTest : public EngineFixture {
 protected:
  // A trigger volume at the origin and a kinematic body that moves through it.
  void MakeTriggerPass() {
    pad = MakeBox({0, 0, 0}, {2, 2, 2}, 0, "Pad");
    pad->SetIsTrigger(true);
    padRecorder = pad->gameObject()->AddComponent<PhysicsRecorder>();
    mover = MakeBody({-5, 0, 0}, {1, 1, 1});
    mover->gameObject()->SetName("Mover");
    mover->SetIsKinematic(true);
    moverRecorder = mover->gameObject()->AddComponent<PhysicsRecorder>();
  }
  void MoveTo(float x) {
    mover->MovePosition({x, 0, 0});
    step(1);
  }
  BoxCollider* pad = nullptr;
  PhysicsRecorder* padRecorder = nullptr;
  Rigidbody* mover = nullptr;
  PhysicsRecorder* moverRecorder = nullptr;
};

TEST_F(PhysicsWorldTest, TriggerReportsEnterOnceStayAndExitOnce) {
  MakeTriggerPass();
  step(2);
  EXPECT_TRUE(padRecorder->events.empty());
  for (float x = -5; x <= 5; x += 0.5f) MoveTo(x);
  step(3);
  EXPECT_EQ(padRecorder->events, (std::vector<std::string>{"trigger-enter:Mover", "trigger-exit:Mover"}));
  EXPECT_EQ(moverRecorder->events, (std::vector<std::string>{"trigger-enter:Pad", "trigger-exit:Pad"}));
  EXPECT_GT(padRecorder->stays, 0);
}

TEST_F(PhysicsWorldTest, TriggerExitsWhenEitherSideIsDisabledOrDestroyed) {
  MakeTriggerPass();
  MoveTo(0);
  step(1);
  ASSERT_EQ(padRecorder->Count("trigger-enter:Mover"), 1);
  mover->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(padRecorder->Count("trigger-exit:Mover"), 1);
  step(3);
  EXPECT_EQ(padRecorder->Count("trigger-exit:Mover"), 1);

  mover->GetComponent<BoxCollider>()->SetEnabled(true);
  step(1);
  EXPECT_EQ(padRecorder->Count("trigger-enter:Mover"), 2);
  DestroyImmediate(pad->gameObject());
  EXPECT_EQ(moverRecorder->Count("trigger-exit:Pad"), 2);
  step(3);
  EXPECT_EQ(moverRecorder->Count("trigger-exit:Pad"), 2);
}

TEST_F(PhysicsWorldTest, TriggerCallbacksReachDisabledBehaviours) {
  MakeTriggerPass();
  padRecorder->SetEnabled(false);
  MoveTo(0);
  step(1);
  EXPECT_EQ(padRecorder->Count("trigger-enter:Mover"), 1);
}

// A blade: a trigger box on a kinematic body carried by its parent's
// transform, swept into a robot's part: a static trigger mesh.
TEST_F(PhysicsWorldTest, AKinematicTriggerCarriedByItsParentEntersAStaticTriggerMesh) {
  GameObject* part = GameObject::Create("Part");
  auto* mesh = part->AddComponent<MeshCollider>();
  mesh->SetConvex(true);
  const std::vector<Vector3> corners = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                        {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  const std::vector<int> triangles = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                      3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
  ASSERT_TRUE(mesh->SetMesh(corners, triangles));
  mesh->SetIsTrigger(true);
  auto* partRecorder = part->AddComponent<PhysicsRecorder>();
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetPosition({-5, 0, 0});
  GameObject* blade = GameObject::Create("Blade", hand->transform());
  auto* box = blade->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({0.5f, 0.5f, 0.5f});
  auto* body = blade->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* bladeRecorder = blade->AddComponent<PhysicsRecorder>();
  step(2);
  for (float x = -5; x <= 0; x += 0.25f) {
    hand->transform()->SetPosition({x, 0, 0});
    step(1);
  }
  EXPECT_EQ(bladeRecorder->Count("trigger-enter:Part"), 1);
  EXPECT_EQ(partRecorder->Count("trigger-enter:Blade"), 1);
}

// A hull chunk: a trigger on a kinematic body carried by its parent's
// transform, flown through a trigger pad, with a query between each move and
// the step (a laser's ray) that brings its bounds up to date first. With the
// pair search once per step the pad meets it as it does with the search at
// every update, also when the last move before a step came before a query.
TEST_F(PhysicsWorldTest, PairsSearchedOncePerStepAreTheOnesEveryUpdateFinds) {
  struct Case {
    bool oncePerStep;
    bool queryBetween;
  };
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "once per step " << c.oncePerStep << ", query between " << c.queryBetween);
    PhysicsWorld& world = PhysicsWorld::Current();
    world.SearchPairsOncePerStep(c.oncePerStep);
    BoxCollider* pad = MakeBox({0, 0, 0}, {2, 2, 2}, 0, "Pad");
    pad->SetIsTrigger(true);
    auto* padRecorder = pad->gameObject()->AddComponent<PhysicsRecorder>();
    GameObject* ship = GameObject::Create("Ship");
    ship->transform()->SetPosition({-6, 0, 0});
    GameObject* chunk = GameObject::Create("Chunk", ship->transform());
    chunk->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* body = ship->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    step(2);
    RaycastHit hit;
    for (float x = -6.25f; x <= 6; x += 0.5f) {
      ship->transform()->SetPosition({x, 0, 0});
      if (c.queryBetween) Physics::Raycast({x, 10, 0}, Vector3::down(), hit, 20.0f);
      step(1);
      const bool inside = std::fabs(x) < 1.5f;
      EXPECT_EQ(padRecorder->Count("trigger-enter:Chunk") - padRecorder->Count("trigger-exit:Chunk"), inside ? 1 : 0)
          << "at " << x;
    }
    EXPECT_EQ(padRecorder->events, (std::vector<std::string>{"trigger-enter:Chunk", "trigger-exit:Chunk"}));
    world.SearchPairsOncePerStep(false);
    DestroyImmediate(pad->gameObject());
    DestroyImmediate(ship);
    step(1);
  }
}

// Turned off between steps, the search once per step still finds at the
// next step what moved while it was on; turning it on and off nests, and an
// unmatched off is ignored.
TEST_F(PhysicsWorldTest, TheSearchOncePerStepEndsOnlyAfterTheNextStep) {
  PhysicsWorld& world = PhysicsWorld::Current();
  world.SearchPairsOncePerStep(false);
  EXPECT_FALSE(world.searchesPairsOncePerStep());
  world.SearchPairsOncePerStep(true);
  world.SearchPairsOncePerStep(true);
  world.SearchPairsOncePerStep(false);
  EXPECT_TRUE(world.searchesPairsOncePerStep());

  MakeTriggerPass();
  step(2);
  // Moved into the pad and synced by a query while the search waits for the step.
  mover->transform()->SetPosition({0, 0, 0});
  RaycastHit hit;
  Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20.0f);
  world.SearchPairsOncePerStep(false);
  EXPECT_FALSE(world.searchesPairsOncePerStep());
  step(1);
  EXPECT_EQ(padRecorder->events, (std::vector<std::string>{"trigger-enter:Mover"}));
  mover->transform()->SetPosition({5, 0, 0});
  Physics::Raycast({5, 10, 0}, Vector3::down(), hit, 20.0f);
  step(1);
  EXPECT_EQ(padRecorder->events, (std::vector<std::string>{"trigger-enter:Mover", "trigger-exit:Mover"}));
}

// A body's collider that loses its shape (a mesh emptied by cuts) leaves the
// body; moving it afterwards, and the queries that sync poses, must not treat
// it as the body's child any more (they read a body it no longer has).
TEST_F(PhysicsWorldTest, AChildColliderThatLosesItsShapeLeavesItsBodyAndQueriesGoOn) {
  Rigidbody* body = MakeBody({0, 0, 0}, {1, 1, 1});
  body->SetIsKinematic(true);
  GameObject* part = GameObject::Create("Part", body->transform());
  auto* mesh = part->AddComponent<MeshCollider>();
  mesh->SetConvex(true);
  const std::vector<Vector3> corners = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                        {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  ASSERT_TRUE(mesh->SetMesh(corners, {}));
  step(1);
  ASSERT_TRUE(mesh->SetMesh({}, {}));
  part->transform()->SetLocalPosition({0, 3, 0});
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10));  // the body's own box
  part->transform()->SetLocalScale({2, 2, 2});
  step(1);
  ASSERT_TRUE(mesh->SetMesh(corners, {}));
  step(1);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), 6)) << "the shape is back on its body";
}

// A body and its parts moved again between queries, without a step: each
// query finds every part where its transform stands then, turned with its
// body, however many parts moved together.
TEST_F(PhysicsWorldTest, PartsOfABodyMovedBetweenQueriesAreMetWhereTheyStand) {
  Rigidbody* body = MakeBody({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  body->SetIsKinematic(true);
  std::vector<BoxCollider*> parts;
  for (int i = 0; i < 3; ++i) {
    GameObject* part = GameObject::Create("Part" + std::to_string(i), body->transform());
    part->transform()->SetLocalPosition({2.0f + 2.0f * static_cast<float>(i), 0, 0});
    auto* box = part->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    parts.push_back(box);
  }
  step(1);
  const auto expectMetWhereTheyStand = [&](const char* when) {
    for (BoxCollider* part : parts) {
      const Vector3 at = part->transform()->position();
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 5, 0), Vector3::down(), hit, 10.0f)) << when;
      EXPECT_EQ(hit.collider(), part) << when;
      EXPECT_NEAR(hit.point().y, at.y + 0.5f, 1e-3f) << when;
    }
  };
  expectMetWhereTheyStand("at the start");
  body->transform()->SetPositionAndRotation({10, 1, -4}, Quaternion::Euler(0, 90, 0));
  parts[0]->transform()->SetLocalPosition({3, 0, 0});
  expectMetWhereTheyStand("the body turned and moved, one part with it");
  body->transform()->SetPositionAndRotation({-6, 2, 3}, Quaternion::Euler(0, -45, 0));
  parts[2]->transform()->SetLocalPosition({7, 1, 0});
  expectMetWhereTheyStand("moved again before any step");
  parts[1]->transform()->SetLocalPosition({5, -1, 0});
  expectMetWhereTheyStand("one part moved alone");
  step(1);
  expectMetWhereTheyStand("after a step");
}

// Queries skip their scan while only transforms the world does not hold
// moved (a label, an effect); a collider under a plain parent that moves is
// still met where it stands, and one given back no longer counts.
TEST_F(PhysicsWorldTest, OnlyTransformsThePhysicsHoldsMakeItsQueriesScanAgain) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* plain = GameObject::Create("Plain", holder->transform());
  BoxCollider* box = plain->AddComponent<BoxCollider>();
  box->SetSize({1, 1, 1});
  GameObject* label = GameObject::Create("Label");
  step(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10.0f));

  const std::uint64_t before = Transform::physicsChangeCount();
  label->transform()->SetPosition({3, 0, 0});
  label->transform()->SetLocalScale({2, 2, 2});
  EXPECT_EQ(Transform::physicsChangeCount(), before) << "a transform without a collider or body";

  holder->transform()->SetPosition({30, 0, 0});
  EXPECT_GT(Transform::physicsChangeCount(), before) << "the collider moved with its grandparent";
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10.0f));
  ASSERT_TRUE(Physics::Raycast({30, 5, 0}, Vector3::down(), hit, 10.0f));
  EXPECT_EQ(hit.collider(), box);

  label->transform()->SetPosition({-3, 0, 0});
  holder->transform()->SetPosition({-30, 0, 0});
  ASSERT_TRUE(Physics::Raycast({-30, 5, 0}, Vector3::down(), hit, 10.0f)) << "moved again between two label moves";
  EXPECT_EQ(hit.collider(), box);

  box->SetEnabled(false);
  const std::uint64_t removed = Transform::physicsChangeCount();
  plain->transform()->SetPosition({5, 0, 0});
  EXPECT_EQ(Transform::physicsChangeCount(), removed) << "its collider left the world";
}

TEST_F(PhysicsWorldTest, StaticTriggerIgnoresStaticColliders) {
  MakeTriggerPass();
  MakeBox({0.5f, 0, 0}, {1, 1, 1}, 0, "Wall");
  step(3);
  EXPECT_EQ(padRecorder->Count("trigger-enter:Wall"), 0);
}

TEST_F(PhysicsWorldTest, CollisionCallbacksCarryTheOtherAndContacts) {
  BoxCollider* ground = MakeBox({0, -0.5f, 0}, {10, 1, 10}, 0, "Ground");
  auto* groundRecorder = ground->gameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody* body = MakeBody({0, 1.5f, 0}, {1, 1, 1});
  auto* recorder = body->gameObject()->AddComponent<PhysicsRecorder>();
  // The enter carries the speed of the impact: about sqrt(2 g h) after 1 m.
  while (recorder->events.empty() && Time::time() < 2.0f) step(1);
  ASSERT_EQ(recorder->events, std::vector<std::string>{"enter:Ground"});
  EXPECT_NEAR(recorder->lastCollision.relativeVelocity().y, -std::sqrt(2.0f * 9.81f * 1.0f), 0.5f);
  EXPECT_NEAR(groundRecorder->lastCollision.relativeVelocity().y, std::sqrt(2.0f * 9.81f * 1.0f), 0.5f);
  stepSeconds(1.5);
  EXPECT_EQ(recorder->Count("enter:Ground"), 1);
  EXPECT_EQ(groundRecorder->Count("enter:Body"), 1);
  EXPECT_GT(recorder->stays, 0);
  const Collision& c = recorder->lastCollision;
  EXPECT_EQ(c.collider(), ground);
  EXPECT_EQ(c.rigidbody(), nullptr);
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the ground towards the body
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_EQ(groundRecorder->lastCollision.rigidbody(), body);
  // Resting: the ground pushes the body up by its weight each step.
  EXPECT_NEAR(c.impulse().y, 9.81f / 60.0f, 0.05f);
  EXPECT_NEAR(groundRecorder->lastCollision.impulse().y, -9.81f / 60.0f, 0.05f);

  // Lifted off: one exit each.
  body->transform()->SetPosition({0, 5, 0});
  step(1);
  EXPECT_EQ(recorder->Count("exit:Ground"), 1);
  EXPECT_EQ(groundRecorder->Count("exit:Body"), 1);
}

// Static colliders that stood still through many steps and then move, or
// change size, are met where they are now: by a falling body, by a body a
// moved trigger now holds, and by rays.
TEST_F(PhysicsWorldTest, StaticCollidersThatStoodStillAreMetWhereTheyMoveTo) {
  BoxCollider* ledge = MakeBox({50, -0.5f, 0}, {4, 1, 4}, 0, "Ledge");
  BoxCollider* pad = MakeBox({-50, 0, 0}, {2, 2, 2}, 0, "Pad");
  pad->SetIsTrigger(true);
  auto* padRecorder = pad->gameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody* held = MakeBody({-20, 0, 0}, {1, 1, 1});
  held->gameObject()->SetName("Held");
  held->SetIsKinematic(true);
  stepSeconds(1.0);

  ledge->transform()->SetPosition({20, -0.5f, 0});
  pad->transform()->SetPosition({-20, 0, 0});
  Rigidbody* falling = MakeBody({20, 2, 0}, {1, 1, 1});
  falling->gameObject()->SetName("Falling");
  auto* fallingRecorder = falling->gameObject()->AddComponent<PhysicsRecorder>();
  stepSeconds(1.5);
  EXPECT_EQ(fallingRecorder->Count("enter:Ledge"), 1);
  EXPECT_NEAR(falling->transform()->position().y, 0.5f, 0.05f) << "rests on the moved ledge";
  EXPECT_EQ(padRecorder->Count("trigger-enter:Held"), 1) << "the moved trigger holds the still body";

  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({50, 5, 0}, Vector3::down(), hit, 10.0f)) << "nothing left where the ledge was";
  ASSERT_TRUE(Physics::Raycast({21.5f, 5, 0}, Vector3::down(), hit, 10.0f));
  EXPECT_EQ(hit.collider(), ledge);
  EXPECT_NEAR(hit.point().y, 0.0f, 1e-3f);
  // Grown after standing still again: its new top is where bodies stop.
  stepSeconds(1.0);
  ledge->SetSize({4, 3, 4});
  ASSERT_TRUE(Physics::Raycast({21.5f, 5, 0}, Vector3::down(), hit, 10.0f));
  EXPECT_NEAR(hit.point().y, 1.0f, 1e-3f);
  stepSeconds(1.0);
  EXPECT_GT(falling->transform()->position().y, 0.9f) << "pushed up out of the grown ledge";
}

TEST_F(PhysicsWorldTest, LayerMatrixAndIgnoredPairsFilterContacts) {
  MakeBox({0, -0.5f, 0}, {10, 1, 10}, 8, "Ground");
  Rigidbody* passes = MakeBody({-2, 1, 0}, {1, 1, 1});
  passes->gameObject()->SetLayer(9);
  Rigidbody* ignored = MakeBody({2, 1, 0}, {1, 1, 1});
  Rigidbody* lands = MakeBody({0, 1, 2}, {1, 1, 1});
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  auto* groundCollider = GameObject::Find("Ground")->GetComponent<Collider>();
  Physics::IgnoreCollision(ignored->GetComponent<Collider>(), groundCollider);
  EXPECT_TRUE(Physics::GetIgnoreCollision(groundCollider, ignored->GetComponent<Collider>()));
  stepSeconds(1.0);
  EXPECT_LT(passes->transform()->position().y, -1.0f);
  EXPECT_LT(ignored->transform()->position().y, -1.0f);
  EXPECT_NEAR(lands->transform()->position().y, 0.5f, 0.05f);
  // Queries ignore the matrix: it is for contacts.
  EXPECT_TRUE(Physics::Raycast({0, 5, -3}, Vector3::down(), 10, 1 << 8));
  // Moving a resting body to an ignored layer drops it through.
  lands->gameObject()->SetLayer(9);
  stepSeconds(1.0);
  EXPECT_LT(lands->transform()->position().y, -1.0f);
}

// Behaviours that hear no contacts, or only some, for the trigger pairs that
// the step leaves out when no behaviour on either side would hear them.
class Quiet : public Behaviour {
 protected:
  void Update() override {}
};
class HearsExitOnly : public Behaviour {
 public:
  int exits = 0;

 private:
  void OnTriggerExit(Collider&) override { ++exits; }
};
class RecorderKind : public PhysicsRecorder {};
class HearsCollisionsOnly : public Behaviour {
 public:
  int enters = 0;

 private:
  void OnCollisionEnter(const Collision&) override { ++enters; }
};

TEST_F(PhysicsWorldTest, AnObjectHearsContactsWhileABehaviourOfAHearingClassIsOnIt) {
  GameObject* object = GameObject::Create("Object");
  EXPECT_FALSE(object->hearsContacts());
  object->AddComponent<BoxCollider>();
  object->AddComponent<Quiet>();
  EXPECT_FALSE(object->hearsContacts());
  auto* exitOnly = object->AddComponent<HearsExitOnly>();
  EXPECT_TRUE(object->hearsContacts());
  auto* inherited = object->AddComponent<RecorderKind>();
  DestroyImmediate(exitOnly);
  EXPECT_TRUE(object->hearsContacts());
  GameObject* copy = Instantiate(*object, nullptr);
  EXPECT_TRUE(copy->hearsContacts());
  DestroyImmediate(inherited);
  EXPECT_FALSE(object->hearsContacts());
  EXPECT_TRUE(copy->hearsContacts());
}

TEST_F(PhysicsWorldTest, AnObjectHearsTriggersOnlyWhileABehaviourWithTriggerCallbacksIsOnIt) {
  GameObject* object = GameObject::Create("Object");
  auto* collisions = object->AddComponent<HearsCollisionsOnly>();
  EXPECT_TRUE(object->hearsContacts());
  EXPECT_FALSE(object->hearsTriggers());
  auto* exitOnly = object->AddComponent<HearsExitOnly>();
  EXPECT_TRUE(object->hearsTriggers());
  GameObject* copy = Instantiate(*object, nullptr);
  EXPECT_TRUE(copy->hearsTriggers());
  DestroyImmediate(exitOnly);
  EXPECT_FALSE(object->hearsTriggers());
  EXPECT_TRUE(object->hearsContacts());
  DestroyImmediate(collisions);
  EXPECT_FALSE(object->hearsContacts());
  EXPECT_TRUE(copy->hearsTriggers());
}

// Wherever the one listener sits, a trigger pair it would hear is still
// computed: on the trigger's object, on the body passing through, on one of
// that body's child colliders, or on the body that carries the trigger.
TEST_F(PhysicsWorldTest, ATriggerPairIsHeardWhereverItsOnlyListenerSits) {
  enum class Listener { OnTrigger, OnPassingBody, OnPassingBodysChild, OnTriggersBody };
  for (const Listener where :
       {Listener::OnTrigger, Listener::OnPassingBody, Listener::OnPassingBodysChild, Listener::OnTriggersBody}) {
    SCOPED_TRACE(static_cast<int>(where));
    // The trigger rides a kinematic body of its own at the origin.
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->AddComponent<Quiet>();
    auto* carrierBody = carrier->AddComponent<Rigidbody>();
    carrierBody->SetIsKinematic(true);
    carrierBody->SetUseGravity(false);
    GameObject* padObject = GameObject::Create("Pad", carrier->transform());
    auto* padBox = padObject->AddComponent<BoxCollider>();
    padBox->SetSize({2, 2, 2});
    padBox->SetIsTrigger(true);
    padObject->AddComponent<Quiet>();
    // The passing body: a box of its own and a child box.
    Rigidbody* passing = MakeBody({-5, 0, 0}, {1, 1, 1});
    passing->SetIsKinematic(true);
    GameObject* child = GameObject::Create("Child", passing->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    child->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    GameObject* listenerObject = where == Listener::OnTrigger             ? padObject
                                 : where == Listener::OnPassingBody       ? passing->gameObject()
                                 : where == Listener::OnPassingBodysChild ? child
                                                                          : carrier;
    auto* recorder = listenerObject->AddComponent<PhysicsRecorder>();
    step(2);
    for (float x = -5; x <= 5; x += 0.5f) {
      passing->MovePosition({x, 0, 0});
      step(1);
    }
    step(2);
    ASSERT_FALSE(recorder->events.empty());
    EXPECT_EQ(recorder->events.front().rfind("trigger-enter:", 0), 0u) << recorder->events.front();
    EXPECT_EQ(recorder->events.back().rfind("trigger-exit:", 0), 0u) << recorder->events.back();
    EXPECT_GT(recorder->stays, 0);
    DestroyImmediate(carrier);
    DestroyImmediate(passing->gameObject());
  }
}

// A pair that nobody heard while it began is heard from the step its first
// listener joins: that listener's first call is an enter, then stays, then
// the exit; a listener that hears only exits gets its exit.
TEST_F(PhysicsWorldTest, AnUnheardTriggerPairIsHeardFromTheStepItsFirstListenerJoins) {
  BoxCollider* pad = MakeBox({0, 0, 0}, {2, 2, 2}, 0, "Pad");
  pad->SetIsTrigger(true);
  Rigidbody* mover = MakeBody({0, 0, 0}, {1, 1, 1});
  mover->gameObject()->SetName("Mover");
  mover->SetIsKinematic(true);
  step(3);
  auto* recorder = pad->gameObject()->AddComponent<PhysicsRecorder>();
  auto* exitOnly = mover->gameObject()->AddComponent<HearsExitOnly>();
  step(3);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"trigger-enter:Mover"}));
  EXPECT_GT(recorder->stays, 0);
  mover->MovePosition({5, 0, 0});
  step(2);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"trigger-enter:Mover", "trigger-exit:Mover"}));
  EXPECT_EQ(exitOnly->exits, 1);
}

// A behaviour that hears only collisions leaves a trigger pair as unheard as
// no behaviour at all: a trigger listener joining later starts with an enter.
TEST_F(PhysicsWorldTest, ACollisionListenerLeavesATriggerPairUnheard) {
  BoxCollider* pad = MakeBox({0, 0, 0}, {2, 2, 2}, 0, "Pad");
  pad->SetIsTrigger(true);
  Rigidbody* mover = MakeBody({0, 0, 0}, {1, 1, 1});
  mover->gameObject()->SetName("Mover");
  mover->SetIsKinematic(true);
  auto* collisions = mover->gameObject()->AddComponent<HearsCollisionsOnly>();
  step(3);
  auto* recorder = pad->gameObject()->AddComponent<PhysicsRecorder>();
  step(2);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"trigger-enter:Mover"}));
  EXPECT_EQ(collisions->enters, 0);
}

// A trigger whose own object passes over what it touches is worked out only
// where the other side hears it: alone it hears nothing, and heard again what
// it overlaps enters anew; with a listener on the passing body both sides are
// called as before.
TEST_F(PhysicsWorldTest, ATriggerUnheardByItsOwnObjectIsWorkedOutOnlyForTheOtherSide) {
  MakeTriggerPass();
  DestroyImmediate(moverRecorder);
  PhysicsWorld::Current().SetTriggerUnheardByOwnObject(*pad, true);
  MoveTo(0);
  step(2);
  EXPECT_TRUE(padRecorder->events.empty());
  EXPECT_EQ(padRecorder->stays, 0);
  PhysicsWorld::Current().SetTriggerUnheardByOwnObject(*pad, false);
  step(2);
  EXPECT_EQ(padRecorder->events, (std::vector<std::string>{"trigger-enter:Mover"}));
  EXPECT_GT(padRecorder->stays, 0);

  PhysicsWorld::Current().SetTriggerUnheardByOwnObject(*pad, true);
  MoveTo(5);
  step(2);
  EXPECT_EQ(padRecorder->events, (std::vector<std::string>{"trigger-enter:Mover", "trigger-exit:Mover"}));
  auto* listener = mover->gameObject()->AddComponent<PhysicsRecorder>();
  MoveTo(0);
  step(2);
  EXPECT_EQ(listener->events, (std::vector<std::string>{"trigger-enter:Pad"}));
  EXPECT_EQ(padRecorder->events.back(), "trigger-enter:Mover");
}

// A body without gravity on `object`, kinematic or not, in contact group `group`.
Rigidbody* AddGroupBody(GameObject* object, int group, bool kinematic = true) {
  auto* body = object->AddComponent<Rigidbody>();
  body->SetIsKinematic(kinematic);
  body->SetUseGravity(false);
  body->SetContactGroup(group);
  return body;
}

// A robot (a kinematic body with a solid hit box and a trigger part) and a
// guard (a trigger on a kinematic body of its own, its listener beside it)
// placed across it. Kinematic group mates make no contacts, though the guard
// listens; other groups, no group and a body that is not kinematic do; a
// trigger on its own object below the body with a listener there still hears
// its mates; a change of group takes effect at the next step, with the exits
// of the pairs it ends.
TEST_F(PhysicsWorldTest, KinematicBodiesOfOneContactGroupNeverMeet) {
  struct Case {
    const char* name;
    int robotGroup;
    int guardGroup;
    bool robotKinematic;
    bool guardHears;
  };
  const Case cases[] = {
      {"one group", 1, 1, true, false},           {"guard in no group", 1, 0, true, true},
      {"robot in no group", 0, 1, true, true},    {"two groups", 1, 2, true, true},
      {"robot not kinematic", 1, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* robot = GameObject::Create("Robot");
    AddGroupBody(robot, c.robotGroup, c.robotKinematic);
    GameObject* hitbox = GameObject::Create("Hitbox", robot->transform());
    hitbox->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    GameObject* part = GameObject::Create("Part", robot->transform());
    part->transform()->SetLocalPosition({0, 1, 0});
    auto* partBox = part->AddComponent<BoxCollider>();
    partBox->SetIsTrigger(true);
    // A listening trigger of the robot's own, as a pusher the player carries.
    GameObject* pusher = GameObject::Create("Pusher", robot->transform());
    auto* pusherBox = pusher->AddComponent<BoxCollider>();
    pusherBox->SetIsTrigger(true);
    auto* pusherRecorder = pusher->AddComponent<PhysicsRecorder>();
    GameObject* guard = GameObject::Create("Guard");
    guard->transform()->SetPosition({0.5f, 0.5f, 0});
    Rigidbody* guardBody = AddGroupBody(guard, c.guardGroup);
    auto* guardBox = guard->AddComponent<BoxCollider>();
    guardBox->SetIsTrigger(true);
    guardBox->SetSize({2, 3, 2});
    auto* guardRecorder = guard->AddComponent<PhysicsRecorder>();
    step(3);
    const std::vector<std::string> met = {"trigger-enter:Hitbox", "trigger-enter:Part"};
    std::vector<std::string> heard = guardRecorder->events;
    std::sort(heard.begin(), heard.end());
    // The pusher is met in every case.
    const auto pusherAt = std::find(heard.begin(), heard.end(), "trigger-enter:Pusher");
    ASSERT_NE(pusherAt, heard.end());
    heard.erase(pusherAt);
    EXPECT_EQ(heard, c.guardHears ? met : std::vector<std::string>{});
    EXPECT_EQ(pusherRecorder->events, (std::vector<std::string>{"trigger-enter:Guard"}));

    // The guard joins the robot's group, or leaves it for none.
    guardRecorder->events.clear();
    const bool apartAfter = c.robotKinematic && c.robotGroup != 0 && c.guardGroup != c.robotGroup;
    guardBody->SetContactGroup(c.guardGroup == c.robotGroup ? 0 : c.robotGroup);
    step(2);
    heard = guardRecorder->events;
    std::sort(heard.begin(), heard.end());
    if (apartAfter) {
      EXPECT_EQ(heard, (std::vector<std::string>{"trigger-exit:Hitbox", "trigger-exit:Part"}));
    } else if (!c.guardHears) {
      EXPECT_EQ(heard, met);
    } else {
      EXPECT_TRUE(heard.empty());
    }
    EXPECT_EQ(pusherRecorder->events, (std::vector<std::string>{"trigger-enter:Guard"}));
    DestroyImmediate(robot);
    DestroyImmediate(guard);
  }
}

// A robot of the group that stops being kinematic (a wreck falling) meets its
// mates from the next step; kinematic again, it parts from them.
TEST_F(PhysicsWorldTest, ABodyLeavingKinematicMeetsItsContactGroupMates) {
  GameObject* robot = GameObject::Create("Robot");
  Rigidbody* robotBody = AddGroupBody(robot, 1);
  GameObject* part = GameObject::Create("Part", robot->transform());
  part->AddComponent<BoxCollider>()->SetIsTrigger(true);
  BoxCollider* guardBox = MakeBox({0.5f, 0, 0}, {1, 1, 1}, 0, "Guard");
  guardBox->SetIsTrigger(true);
  AddGroupBody(guardBox->gameObject(), 1);
  auto* recorder = guardBox->gameObject()->AddComponent<PhysicsRecorder>();
  step(2);
  EXPECT_TRUE(recorder->events.empty());
  robotBody->SetIsKinematic(false);
  step(2);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"trigger-enter:Part"}));
  robotBody->SetIsKinematic(true);
  step(2);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"trigger-enter:Part", "trigger-exit:Part"}));
}

// Logs the collisions of its object, "self>other" after the kind.
class CallLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;

 private:
  void note(const char* kind, const Collision& c) {
    log->push_back(std::string(kind) + gameObject()->name() + ">" + c.gameObject()->name());
  }
  void OnCollisionEnter(const Collision& c) override { note("enter:", c); }
  void OnCollisionStay(const Collision& c) override { note("stay:", c); }
  void OnCollisionExit(const Collision& c) override { note("exit:", c); }
};

// Crates falling on a floor and coming to rest against each other, beside a
// robot's part and a guard that meet, part and meet again: whether the two are
// group mates or not, the crates take the same course and are called in the
// same order (the mates' pair keeps its place among the manifolds, which is
// the order of the solver's rows and of the callbacks).
TEST_F(PhysicsWorldTest, GroupMatesLeaveTheCourseOfEverythingElseAsItWas) {
  struct Course {
    std::vector<std::string> calls;
    std::vector<float> poses;
    std::size_t guardHeard = 0;
  };
  const auto run = [](int guardGroup) {
    Course course;
    Engine world;
    HeadlessRunner runner{world};
    runner.SetFrameSeconds(1.0 / 60.0);
    MakeBox({0, -0.5f, 0}, {30, 1, 30}, 0, "Floor");
    GameObject* robot = GameObject::Create("Robot");
    robot->transform()->SetPosition({10, 1, 0});
    AddGroupBody(robot, 1);
    GameObject* part = GameObject::Create("Part", robot->transform());
    part->AddComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* guard = GameObject::Create("Guard");
    guard->transform()->SetPosition({10.5f, 1, 0});
    Rigidbody* guardBody = AddGroupBody(guard, guardGroup);
    guard->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* guardRecorder = guard->AddComponent<PhysicsRecorder>();
    std::vector<Rigidbody*> crates;
    const auto drop = [&](float x, float y) {
      Rigidbody* crate = MakeBody({x, y, 0}, {1, 1, 1});
      crate->gameObject()->SetName("Crate" + std::to_string(crates.size()));
      crate->gameObject()->AddComponent<CallLog>()->log = &course.calls;
      crates.push_back(crate);
    };
    // Two crates stacked and one beside them, resting from the start; one
    // more falls beside them later, its manifolds the newest when the guard
    // first parts from the robot.
    drop(0, 0.5f);
    drop(0.2f, 1.5f);
    drop(3, 0.5f);
    for (int frame = 0; frame < 150; ++frame) {
      if (frame == 30) drop(6, 0.8f);
      if (frame == 60 || frame == 120) guardBody->MovePosition({10, 1, 5});
      if (frame == 90) guardBody->MovePosition({10.5f, 1, 0});
      course.calls.push_back("step");
      runner.Step(1);
    }
    for (const Rigidbody* crate : crates) {
      const Vector3 p = crate->transform()->position();
      const Quaternion q = crate->transform()->rotation();
      course.poses.insert(course.poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    course.guardHeard = guardRecorder->events.size();
    world.Shutdown();
    return course;
  };
  const Course mates = run(1);
  const Course strangers = run(2);
  EXPECT_EQ(mates.guardHeard, 0u);
  EXPECT_GT(strangers.guardHeard, 0u);
  ASSERT_GT(mates.calls.size(), 300u);
  EXPECT_EQ(mates.calls, strangers.calls);
  EXPECT_EQ(mates.poses, strangers.poses);
}

TEST_F(PhysicsWorldTest, ObjectsOfADestroyedEngineLeaveNoWorldBehind) {
  MakeBox(Vector3::zero(), Vector3::one());
  EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 1u);
  DestroyImmediate(GameObject::Find("Box"));
  EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
