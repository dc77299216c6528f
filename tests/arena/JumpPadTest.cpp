// Jump pads: a launch's velocity, garbage flung with its spread and the
// effect only for a stream, the identity of a pad placed without a level
// object, the spawner's copied values and the pads the AIs may seek.
#include <gtest/gtest.h>

#include "arena/JumpPad.h"
#include "combat/melee/AttackManager.h"
#include "core/CacheManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "robots/FirstPersonMover.h"
#include "tests/arena/ArenaTestScene.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::LifecycleAccess;
using engine::Vector3;

namespace {

// The tests set a pad's public fields and hand colliders straight to its trigger callback, so a
// contact needs no real overlap and happens at a chosen moment. Pad and Garbage build the two
// sides of a contact, and Effects reads the attack manager's pool to tell whether the pad showed
// anything. Tests of ids, the spawner and the search let frames pass first, so that new pads have
// started before they are asked about. The search itself goes through the scene's level manager,
// which has to follow pads being switched off and destroyed.
class JumpPadTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    // The template builds an empty object, which is enough for the pool to have something to
    // count.
    attacks->JumpPadFlatVFXPool.Template =
        engine::Template("JumpPadVFX", [](engine::GameObject&, const engine::TemplateValues&) {});
  }
  JumpPad* Pad(const Vector3& at, float velocity = 20.0f) {
    auto* pad = engine::GameObject::Create("Pad")->AddComponent<JumpPad>();
    pad->transform()->SetPosition(at);
    pad->VelocityMagnitude = velocity;
    return pad;
  }
  // A loose piece of garbage whose collider touches the pad.
  engine::Collider* Garbage(engine::Rigidbody*& body) {
    // The trigger takes the collider while the result shows on the body, so the body is passed out
    // by reference and the collider returned.
    engine::GameObject* object = engine::GameObject::Create("Garbage");
    body = object->AddComponent<engine::Rigidbody>();
    object->AddComponent<GarbageTarget>()->State = GarbageState::ReadyToCollect;
    return object->AddComponent<engine::BoxCollider>();
  }
  int Effects() { return attacks->JumpPadFlatVFXPool.GetNumActiveObjects(); }

  AttackManager* attacks = nullptr;
};

TEST_F(JumpPadTest, GarbageLeavesAlongTheLaunchWithASmallSpreadAndAStreamShowsTheEffect) {
  JumpPad* pad = Pad(Vector3(0, 0, 0));
  stepSeconds(1.5);  // well after the game's start, which counts as the last launch
  engine::Rigidbody* first = nullptr;
  LifecycleAccess::OnTriggerEnter(*pad, *Garbage(first));
  // Dividing by the pad's speed of 20 and taking away the upward direction leaves the spread
  // alone: a velocity of (2, 22, -4) would give (0.1, 0.1, -0.2).
  const Vector3 spread = first->velocity() / 20.0f - Vector3(0, 1, 0);
  for (const float axis : {spread.x, spread.y, spread.z}) {
    EXPECT_GE(axis, -0.2f - 1e-5f);
    EXPECT_LE(axis, 0.2f + 1e-5f);
  }
  EXPECT_EQ(Effects(), 0) << "a lone piece shows no effect";
  // Half a second after the first piece still counts as a stream, while the 1.5 s before it did
  // not.
  stepSeconds(0.5);
  engine::Rigidbody* second = nullptr;
  LifecycleAccess::OnTriggerEnter(*pad, *Garbage(second));
  EXPECT_EQ(Effects(), 1) << "the second of a stream does";

  engine::Rigidbody* held = nullptr;
  engine::Collider* heldCollider = Garbage(held);
  // The body is made kinematic before the contact, since the pad decides at that moment whether to
  // fling it.
  held->SetIsKinematic(true);
  LifecycleAccess::OnTriggerEnter(*pad, *heldCollider);
  EXPECT_EQ(held->velocity(), Vector3::zero()) << "kinematic garbage stays";
}

TEST_F(JumpPadTest, APadWithoutALevelObjectTakesANegativeIdFromWhereItStands) {
  // The shared place has a fraction and a negative coordinate, so both pass through the making of
  // the id.
  JumpPad* a = Pad(Vector3(1.5f, 0, -3));
  JumpPad* b = Pad(Vector3(1.5f, 0, -3));
  JumpPad* c = Pad(Vector3(4, 0, 2));
  step();
  EXPECT_LT(a->GetUniqueSceneIndex(), 0);
  EXPECT_EQ(a->GetUniqueSceneIndex(), b->GetUniqueSceneIndex()) << "the same place gives the same id on every peer";
  EXPECT_NE(a->GetUniqueSceneIndex(), c->GetUniqueSceneIndex());
}

TEST_F(JumpPadTest, TheSpawnerCopiesItsValuesIntoThePadItPlaces) {
  // The spawner holds a pointer to this template, so it must outlive the spawner; being static
  // ensures that. The pad is a child of the model's root, and it is the root that takes the
  // spawner's position.
  static const engine::Template padTemplate("PadModel", [](engine::GameObject& root, const engine::TemplateValues&) {
    engine::GameObject::Create("Pad", root.transform())->AddComponent<JumpPad>();
  });
  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<JumpPadSpawner>();
  spawner->Template = &padTemplate;
  spawner->VelocityMagnitude = 35.0f;
  spawner->AIMaxSeekDistance = 12.0f;
  spawner->transform()->SetPosition(Vector3(2, 3, 4));
  step(2);
  auto* pad = engine::FindObjectOfType<JumpPad>();
  ASSERT_NE(pad, nullptr);
  EXPECT_FLOAT_EQ(pad->VelocityMagnitude, 35.0f);
  EXPECT_FLOAT_EQ(pad->AIMaxSeekDistance, 12.0f);
  EXPECT_EQ(pad->transform()->parent()->position(), Vector3(2, 3, 4));
  EXPECT_EQ(engine::FindObjectOfType<JumpPadSpawner>(), nullptr) << "the placeholder is gone";
}

TEST_F(JumpPadTest, AIsSeekTheNearestActivePadBelowTheLineWithinItsSeekDistance) {
  JumpPad* near = Pad(Vector3(2, 0, 0));
  JumpPad* far = Pad(Vector3(10, 0, 0));
  JumpPad* high = Pad(Vector3(1, 8, 0));
  step();
  EXPECT_EQ(levels->GetClosestJumppadTransformsBelowY(Vector3::zero(), 5.0f), near->transform());
  // The pad is 2 away, so a seek distance of 1 rules it out and the one 10 away is next.
  near->AIMaxSeekDistance = 1.0f;
  EXPECT_EQ(levels->GetClosestJumppadTransformsBelowY(Vector3::zero(), 5.0f), far->transform());
  far->gameObject()->SetActive(false);
  // Each pad now fails for its own reason: near is out of its seek distance, far is inactive and
  // high stands at y = 8, above the line of 5. Raising the line to 9 lets high in.
  EXPECT_EQ(levels->GetClosestJumppadTransformsBelowY(Vector3::zero(), 5.0f), nullptr);
  EXPECT_EQ(levels->GetClosestJumppadTransformsBelowY(Vector3::zero(), 9.0f), high->transform());
  // A destroyed pad must leave the search as well, or the AIs would be given a dead transform.
  engine::Destroy(high->gameObject());
  step();
  EXPECT_EQ(levels->GetClosestJumppadTransformsBelowY(Vector3::zero(), 9.0f), nullptr);

  auto* hazard = engine::GameObject::Create("Hazard")->AddComponent<LevelHazard>();
  step();
  EXPECT_EQ(levels->GetClosestLevelHazard(Vector3(3, 0, 0)), hazard);
}

}  // namespace
