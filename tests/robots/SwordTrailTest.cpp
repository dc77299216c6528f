// Sword trails: which line an attack gets, how a segment is laid and how the
// line collapses and frees itself.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/LineRenderer.h"
#include "robots/SwordLineRenderManager.h"

using engine::Vector3;

namespace {

// Two lines are enough to have one attack on each and then a third attack that finds none free.
class SwordTrailTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    manager = engine::GameObject::Create("Trails")->AddComponent<SwordLineRenderManager>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Trail", manager->transform());
      // The LineRenderer goes on first, since the SwordLineRenderer draws through the one on its
      // own object.
      object->AddComponent<engine::LineRenderer>();
      manager->Renderers.emplace_back(object->AddComponent<SwordLineRenderer>());
    }
  }
  SwordLineRenderer* Line(int i) { return manager->Renderers[static_cast<std::size_t>(i)].get(); }
  SwordLineRenderManager* manager = nullptr;
};

TEST_F(SwordTrailTest, AnAttackKeepsItsLineTheFirstAttackIncludedAndTheNewestTakesOverTheFirstLine) {
  // Zero is a real attack number, so it cannot double as the mark of a free line.
  manager->AddPoints(0, {0, 0, 0}, {0, 1, 0});  // a scene's first attack
  manager->AddPoints(7, {0, 0, 0}, {0, 1, 0});
  EXPECT_EQ(Line(0)->AttackID, 0);
  EXPECT_EQ(Line(1)->AttackID, 7);
  manager->AddPoints(0, {1, 0, 0}, {1, 1, 0});
  EXPECT_EQ(Line(0)->GetWorldPositions().size(), 4u) << "attack 0 keeps extending its own line";
  manager->AddPoints(9, {2, 0, 0}, {2, 1, 0});  // no line free
  EXPECT_EQ(Line(0)->AttackID, 9);
  EXPECT_EQ(Line(0)->GetWorldPositions().size(), 6u) << "the newest attack takes the first line over";
}

TEST_F(SwordTrailTest, SegmentsAlternateWhichEdgeComesFirst) {
  SwordLineRenderer* line = Line(0);
  line->AddPoints({0, 0, 0}, {0, 1, 0});
  line->AddPoints({1, 0, 0}, {1, 1, 0});
  // The first pair is stored swapped and the second as given, so the line goes down one segment,
  // across, and up the next instead of cutting diagonally between them.
  EXPECT_EQ(line->GetWorldPositions(), (std::vector<Vector3>{{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
}

TEST_F(SwordTrailTest, PairsCollapseToTheirMiddleAndTheEmptyLineIsFree) {
  SwordLineRenderer* line = Line(0);
  line->AttackID = 3;
  line->AddPoints({0, 0, 0}, {0, 4, 0});     // long: keeps its shape a while
  line->AddPoints({1, 0, 0}, {1, 0.2f, 0});  // short: gone within the first frame
  step(1);
  ASSERT_EQ(line->GetWorldPositions().size(), 2u);
  EXPECT_EQ(line->GetComponent<engine::LineRenderer>()->positionCount(), 2);
  // Index 0 holds the (0, 4, 0) end because the first pair is stored swapped. One frame at one
  // unit a second takes 1/60 off its height.
  const float moved = line->GetWorldPositions()[0].y;
  EXPECT_NEAR(moved, 4.0f - 1.0f / 60.0f, 1e-4f) << "one unit a second toward the middle";
  // Each end is 2 units from the middle and needs about 2 s to get there, so 2.5 s leaves some
  // margin.
  stepSeconds(2.5);
  EXPECT_TRUE(line->GetWorldPositions().empty());
  EXPECT_EQ(line->GetComponent<engine::LineRenderer>()->positionCount(), 0);
  EXPECT_TRUE(line->IsFree());
}

}  // namespace
