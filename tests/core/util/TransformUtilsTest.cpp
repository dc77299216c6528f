/*
 * Pins down how the hierarchy helpers walk a tree: visiting order, name search, ancestry,
 * component search, and bulk hiding and destroying. The fixture builds the same five objects
 * afresh for each test, and the expected results follow from their depth and creation order.
 */
#include "core/util/TransformUtils.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

struct Marker : engine::Behaviour {};

class TransformUtilsTest : public engine::testing::EngineFixture {
 protected:
  // root ─┬─ a ─── a1
  //       └─ b ─── b1 (Marker)
  void SetUp() override {
    // Parents come first because each child is created with its parent's transform. Creating a
    // before b also fixes the sibling order that the depth-first expectations rely on.
    root = engine::GameObject::Create("root");
    a = engine::GameObject::Create("a", root->transform());
    a1 = engine::GameObject::Create("a1", a->transform());
    b = engine::GameObject::Create("b", root->transform());
    b1 = engine::GameObject::Create("b1", b->transform());
  }
  engine::GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr;
};

}  // namespace

TEST_F(TransformUtilsTest, DepthFirstPreOrderAndNamedSearch) {
  const auto all = TransformUtils::GetAllChildrenRecursive(root->transform());
  const std::vector<engine::Transform*> expected{root->transform(), a->transform(), a1->transform(), b->transform(),
                                                 b1->transform()};
  EXPECT_EQ(all, expected);
  // The search includes the transform it starts from. Names are case-sensitive, and a miss gives
  // null.
  EXPECT_EQ(TransformUtils::FindChildRecursive(root->transform(), "root"), root->transform());
  EXPECT_EQ(TransformUtils::FindChildRecursive(root->transform(), "b1"), b1->transform());
  EXPECT_EQ(TransformUtils::FindChildRecursive(root->transform(), "B1"), nullptr);
  TransformUtils::ChangeLayersRecursively(a->transform(), 9);
  // The layer reaches a1 through a, while the sibling branch under b keeps layer 0.
  EXPECT_EQ(a1->layer(), 9);
  EXPECT_EQ(b->layer(), 0);
}

TEST_F(TransformUtilsTest, Ancestry) {
  EXPECT_TRUE(TransformUtils::IsParentOf(a1->transform(), root->transform()));
  // The possible child is the first argument, the possible ancestor the second. A transform is not
  // its own ancestor. A null ancestor counts as above everything, but a null child has no
  // ancestor.
  EXPECT_FALSE(TransformUtils::IsParentOf(root->transform(), root->transform()));
  EXPECT_FALSE(TransformUtils::IsParentOf(a1->transform(), b->transform()));
  EXPECT_TRUE(TransformUtils::IsParentOf(root->transform(), nullptr));
  EXPECT_FALSE(TransformUtils::IsParentOf(nullptr, root->transform()));
}

TEST_F(TransformUtilsTest, ShallowestComponentAndSceneWideSearch) {
  // A depth-first search meets a1 first, at depth 2, yet b at depth 1 must win. This tells a
  // search by level from one that returns its first hit.
  Marker* deep = a1->AddComponent<Marker>();
  Marker* shallow = b->AddComponent<Marker>();
  EXPECT_EQ(TransformUtils::GetShallowestChildComponent<Marker>(root->transform()), shallow);
  b->SetActive(false);
  const auto found = TransformUtils::FindObjectsOfTypeAll<Marker>();
  EXPECT_EQ(found, (std::vector<Marker*>{deep, shallow}));  // inactive included, depth-first
}

TEST_F(TransformUtilsTest, ChildrenAreHiddenShownAndDestroyedAtFrameEnd) {
  TransformUtils::HideAllChildren(root->transform());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  TransformUtils::ShowAllChildren(root->transform());
  EXPECT_TRUE(a->activeSelf());
  // The reference turns false once its object is destroyed, so it can be tested after the frame,
  // when the raw pointer a may no longer be used.
  engine::Ref<engine::GameObject> refA(a);
  TransformUtils::DestroyAllChildren(root->transform());
  EXPECT_TRUE(refA);  // deferred to the end of the frame
  step();
  EXPECT_FALSE(refA);
  EXPECT_EQ(root->transform()->childCount(), 0);
}
