// The chain solver bends a chain so its tip reaches a reachable target, keeps
// every bone's length, stretches towards one out of reach, and leaves the
// bones alone while disabled or with no chain.
#include "engine/animation/ChainIKSolver.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

using engine::ChainIKSolver;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class ChainIKSolverTest : public engine::testing::EngineFixture {
 protected:
  // A leg of four bones of 1 m hanging straight down from (0, 4, 0).
  void SetUp() override {
    root = GameObject::Create("Leg")->transform();
    root->SetPosition({0, 4, 0});
    Transform* parent = root;
    for (int i = 0; i < 4; ++i) {
      Transform* bone = GameObject::Create("Bone", parent)->transform();
      bone->SetLocalPosition(i == 0 ? Vector3::zero() : Vector3{0, -1, 0});
      bones.push_back(bone);
      parent = bone;
    }
    solver = root->gameObject()->AddComponent<ChainIKSolver>();
    solver->SetChain(bones, root);
    target = GameObject::Create("Target")->transform();
    solver->Target = target;
  }
  float BoneLength(int i) const { return (bones[i + 1]->position() - bones[i]->position()).magnitude(); }

  Transform* root = nullptr;
  std::vector<Transform*> bones;
  Transform* target = nullptr;
  ChainIKSolver* solver = nullptr;
};

TEST_F(ChainIKSolverTest, TheTipReachesReachableTargetsAndBonesKeepTheirLength) {
  const Vector3 targets[] = {{1.5f, 2.0f, 0.0f}, {0.5f, 1.5f, 1.0f}, {-2.0f, 3.0f, -0.5f}, {0.0f, 1.2f, 0.0f}};
  for (const Vector3& at : targets) {
    target->SetPosition(at);
    step();
    EXPECT_LT((bones.back()->position() - at).magnitude(), 0.02f) << at.x << ", " << at.y << ", " << at.z;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(BoneLength(i), 1.0f, 1e-4f);
    EXPECT_EQ(bones.front()->position(), root->position()) << "the first bone stays at the root";
  }
}

TEST_F(ChainIKSolverTest, AnUnreachableTargetStretchesTheChainTowardsIt) {
  target->SetPosition({10, 4, 0});
  step();
  const Vector3 tip = bones.back()->position();
  EXPECT_NEAR((tip - root->position()).magnitude(), 3.0f, 0.05f);
  EXPECT_GT(tip.x, 2.9f);
}

TEST_F(ChainIKSolverTest, DisabledOrWithoutAChainTheBonesStayAsPosed) {
  target->SetPosition({1.5f, 2.0f, 0.0f});
  solver->SetEnabled(false);
  step();
  EXPECT_EQ(bones.back()->position(), Vector3(0, 1, 0));

  solver->SetEnabled(true);
  solver->SetChain({}, root);
  step();
  EXPECT_EQ(bones.back()->position(), Vector3(0, 1, 0));

  // A shorter chain (the foot re-hung from the knee) bends only its own bones.
  solver->SetChain({bones[0], bones[1], bones[2]}, root);
  target->SetPosition({1.0f, 2.5f, 0.0f});
  step();
  EXPECT_LT((bones[2]->position() - target->position()).magnitude(), 0.02f);
  ASSERT_EQ(solver->GetBones().size(), 3u);
  EXPECT_EQ(solver->GetRoot(), root);
}

}  // namespace

namespace {

TEST_F(ChainIKSolverTest, AStraightChainFoldsToANearerTargetInItsLine) {
  target->SetPosition({0, 2, 0});  // straight below the root, 1 m short of the straight tip
  step();
  EXPECT_LT((bones.back()->position() - target->position()).magnitude(), 0.02f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(BoneLength(i), 1.0f, 1e-4f);
}

}  // namespace
