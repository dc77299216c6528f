/*
 * Tests objects whose transform is a subclass of Transform. GripTransform adds a value of its own
 * and counts changes of parent; an object gets it either at creation or through AddComponent,
 * which puts it in the place of the plain transform. The tests check that hierarchy, pose and
 * sibling order survive the exchange, that the replaced transform has no more effect, and that
 * copies keep the kind, its value and the handles to it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/LogCapture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine::testing {
namespace {

// A transform kind with a value of its own and a count of parent changes.
class GripTransform final : public Transform {
 public:
  float grip = 0.0f;
  int parentChanges = 0;

 protected:
  std::unique_ptr<Transform> NewOfSameKind(GameObject* owner) const override {
    // Uses new because the constructor is private and make_unique could not reach it. Only grip is
    // carried over here; the pose and the parent are not set in this method, and the count of
    // parent changes starts at zero.
    auto copy = std::unique_ptr<GripTransform>(new GripTransform(owner));
    copy->grip = grip;
    return copy;
  }
  void OnParentChanged() override { ++parentChanges; }

 private:
  // With the constructor private, GameObject is the one class outside this one that can create the
  // kind, so a test has to go through Create or AddComponent.
  friend class engine::GameObject;
  explicit GripTransform(GameObject* owner) : Transform(owner) {}
};

// Holds a handle to its object's transform, to see it follow a copy.
class Holder : public Behaviour {
 public:
  Ref<Transform> held;
};

class TransformKindTest : public EngineFixture {};

TEST_F(TransformKindTest, AnObjectMadeWithAKindHasItAsItsOnlyTransform) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* object = GameObject::Create<GripTransform>("Hand", parent->transform());
  auto* grip = dynamic_cast<GripTransform*>(object->transform());
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(object->componentCount(), 1u);
  EXPECT_EQ(object->GetComponent<Transform>(), grip);
  EXPECT_EQ(object->GetComponent<GripTransform>(), grip);
  EXPECT_EQ(grip->parent(), parent->transform());
  grip->SetLocalPosition({1, 2, 3});
  // The parent stands at x = 10 and the local x is 1, which makes 11.
  EXPECT_EQ(grip->position(), (Vector3{11, 2, 3}));
  EXPECT_EQ(grip->localToWorldMatrix().GetPosition(), (Vector3{11, 2, 3}));
  // The kind is for that object only.
  EXPECT_EQ(dynamic_cast<GripTransform*>(GameObject::Create("Plain")->transform()), nullptr);

  grip->SetParent(nullptr);
  // Being created under a parent did not count as a change; the one call to SetParent did. The
  // world position stays the same when the object is detached.
  EXPECT_EQ(grip->parentChanges, 1);
  EXPECT_EQ(grip->position(), (Vector3{11, 2, 3}));
}

TEST_F(TransformKindTest, AddingAKindReplacesThePlainTransformInPlace) {
  GameObject* parent = GameObject::Create("Parent");
  // Before and After put Middle at index 1, so a replacement that was appended at the end would
  // show up as index 2.
  GameObject::Create("Before", parent->transform());
  GameObject* object = GameObject::Create("Middle", parent->transform());
  GameObject::Create("After", parent->transform());
  GameObject* child = GameObject::Create("Child", object->transform());
  parent->transform()->SetPosition({0, 5, 0});
  object->transform()->SetLocalPosition({1, 0, 0});
  object->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({1, 0, 0});
  const Ref<Transform> old = object->transform();

  GripTransform* grip = object->AddComponent<GripTransform>();
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(object->transform(), grip);
  // Handles to the old transform read null instead of moving over to the new one.
  EXPECT_FALSE(old);
  EXPECT_EQ(object->componentCount(), 1u);
  EXPECT_EQ(grip->GetSiblingIndex(), 1);
  EXPECT_EQ(parent->transform()->GetChild(1), grip);
  EXPECT_EQ(child->transform()->parent(), grip);
  EXPECT_EQ(grip->localScale(), (Vector3{2, 2, 2}));
  // The parent gives (0, 5, 0), Middle adds (1, 0, 0), and its scale of 2 turns the child's local
  // x of 1 into 2: together (3, 5, 0). This fails if the new transform loses its position or
  // scale.
  EXPECT_EQ(child->transform()->position(), (Vector3{3, 5, 0}));
  EXPECT_EQ(object->transform()->Find("Child"), child->transform());
  // Asked again, the object keeps the one it has.
  EXPECT_EQ(object->AddComponent<GripTransform>(), grip);
}

TEST_F(TransformKindTest, AReplacedTransformCannotMoveItsObjectAnyMore) {
  GameObject* root = GameObject::Create("Root");
  GameObject* other = GameObject::Create("Other");
  Transform* stale = root->transform();
  GripTransform* grip = root->AddComponent<GripTransform>();
  {
    LogCapture capture(true);
    // Both calls go through the replaced transform. They are refused with an error in the log and
    // must leave the hierarchy as it was.
    stale->SetParent(other->transform());
    stale->SetSiblingIndex(1);
    EXPECT_TRUE(capture.Contains(LogType::Error, "has a new transform"));
  }
  EXPECT_EQ(grip->parent(), nullptr);
  EXPECT_EQ(grip->GetSiblingIndex(), 0);
  EXPECT_EQ(other->transform()->childCount(), 0);
  // Root is still the first root object. Had SetSiblingIndex(1) taken effect, it would now come
  // after Other.
  EXPECT_EQ(root->scene()->GetRootGameObjects().front(), root);
}

TEST_F(TransformKindTest, CopiesKeepTheKindItsValuesAndHandlesToIt) {
  GameObject* source = GameObject::Create<GripTransform>("Hand");
  static_cast<GripTransform*>(source->transform())->grip = 0.75f;
  source->transform()->SetLocalScale({3, 3, 3});
  // The handle names the object's own transform, so in a copy it has to name the copy's transform
  // instead.
  source->AddComponent<Holder>()->held = source->transform();
  // The palm holds nothing but its transform.
  GameObject* palm = GameObject::Create<GripTransform>("Palm", source->transform());
  // Differs from the 0.75 on the root, so a copy that gave both the same value would be noticed.
  static_cast<GripTransform*>(palm->transform())->grip = 0.25f;
  GameObject* finger = GameObject::Create<GripTransform>("Finger", palm->transform());
  // This handle points one level up the tree. In a copy it has to find the copied palm, an object
  // that has no component besides its transform.
  finger->AddComponent<Holder>()->held = palm->transform();

  const Template stored = Template::FromObject(*source);
  // The first copy comes from the stored template with a pose of its own, the second straight from
  // the live object. Both must pass the same checks.
  GameObject* copies[] = {Instantiate(stored, Vector3{4, 0, 0}, Quaternion::identity()), Instantiate(*source)};
  for (GameObject* copy : copies) {
    ASSERT_NE(copy, nullptr);
    auto* grip = dynamic_cast<GripTransform*>(copy->transform());
    ASSERT_NE(grip, nullptr);
    EXPECT_FLOAT_EQ(grip->grip, 0.75f);
    EXPECT_EQ(grip->localScale(), (Vector3{3, 3, 3}));
    const Holder* holder = copy->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->held.get(), grip);
    auto* copiedPalm = dynamic_cast<GripTransform*>(grip->Find("Palm"));
    ASSERT_NE(copiedPalm, nullptr);
    EXPECT_FLOAT_EQ(copiedPalm->grip, 0.25f);
    // The copied palm must hang under the copied root, not under the source.
    EXPECT_EQ(copiedPalm->parent(), grip);
    Transform* copiedFinger = grip->Find("Palm/Finger");
    EXPECT_NE(dynamic_cast<GripTransform*>(copiedFinger), nullptr);
    ASSERT_NE(copiedFinger, nullptr);
    EXPECT_EQ(copiedFinger->parent(), copiedPalm);
    const Holder* fingerHolder = copiedFinger->GetComponent<Holder>();
    ASSERT_NE(fingerHolder, nullptr);
    EXPECT_EQ(fingerHolder->held.get(), copiedPalm);
  }
  EXPECT_EQ(copies[0]->transform()->position(), (Vector3{4, 0, 0}));
}

}  // namespace
}  // namespace engine::testing
