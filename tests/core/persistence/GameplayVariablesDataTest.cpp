/*
 * Checks the tuning record for targeting: the screen area computed from a range, the reading of
 * values from JSON, and access to the shared record through the branch manager. Reading either
 * succeeds and replaces the named values, or fails with a warning and leaves the record as it was.
 */
#include "core/persistence/GameplayVariablesData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/LogCapture.h"
#include "tests/TestPaths.h"

namespace {

TEST(GameplayVariablesDataTest, RangeRectIsACentredSquareInViewportUnits) {
  struct Case {
    float range;
    int width, height;
    float x, y, w, h;
  };
  // The range is a share of the screen width, and the square has that side in pixels. At 1280x720
  // a range of 0.5 gives 640 pixels, so the height is 640 / 720 = 0.888889 and y is half the rest,
  // 0.055556.
  const Case cases[] = {
      {0.5f, 1280, 720, 0.25f, 0.055556f, 0.5f, 0.888889f},
      {0.4f, 1000, 1000, 0.3f, 0.3f, 0.4f, 0.4f},
      {0.4f, 720, 1280, 0.3f, 0.3875f, 0.4f, 0.225f},
  };
  for (const Case& c : cases) {
    const engine::Rect rect = GameplayVariablesData::RecalculateRangeRect(c.range, c.width, c.height);
    EXPECT_NEAR(rect.x(), c.x, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(rect.y(), c.y, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(rect.width(), c.w, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(rect.height(), c.h, 1e-5f) << c.width << "x" << c.height;
  }
  GameplayVariablesData data;
  data.PreviewTargetSelectRange = 0.5f;
  data.BowTargetSelectRange = 0.4f;
  EXPECT_NEAR(data.RecalculateTargetSelectRangeRect(1280, 720).height(), 0.888889f, 1e-5f);
  EXPECT_NEAR(data.RecalculateBowTargetSelectRangeRect(1280, 720).width(), 0.4f, 1e-5f);
}

TEST(GameplayVariablesDataTest, ReadingOverridesOnlyTheNamedValuesAndABrokenTextChangesNothing) {
  GameplayVariablesData data;
  ASSERT_TRUE(data.ReadFrom(R"({"MaxDetectionDistance": 30, "NumberOfTapsToTarget": 2})", "tuning.json"));
  EXPECT_FLOAT_EQ(data.MaxDetectionDistance, 30.0f);
  EXPECT_EQ(data.NumberOfTapsToTarget, 2);
  EXPECT_FLOAT_EQ(data.MaxBowTargetingDistance, 100.0f);
  EXPECT_FLOAT_EQ(data.HoldToClearTargetTime, 0.3f);

  engine::LogCapture capture(/*quiet=*/true);
  // The texts fail in different ways: cut short, a word for a number, and a list instead of an
  // object. The record still holds 30 and 2 from the first read, so a partial change would show.
  for (const char* broken : {R"({"MaxDetectionDistance": )", R"({"MaxDetectionDistance": "far"})", "[1, 2]"}) {
    EXPECT_FALSE(data.ReadFrom(broken, "broken.json")) << broken;
    EXPECT_FLOAT_EQ(data.MaxDetectionDistance, 30.0f) << broken;
    EXPECT_EQ(data.NumberOfTapsToTarget, 2) << broken;
  }
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "broken.json"));
}

TEST(GameplayVariablesDataTest, TheShippedTuningFileIsAReadableRecord) {
  std::ifstream file(std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/templates/GameplayVariablesData.json");
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  GameplayVariablesData data;
  engine::LogCapture capture(/*quiet=*/true);
  EXPECT_TRUE(data.ReadFrom(text.str(), "GameplayVariablesData.json"));
  EXPECT_EQ(capture.Count(engine::LogType::Warning), 0u);
}

TEST(GameplayVariablesDataTest, TheBranchManagerAnswersTheSharedRecordWithoutAnInstance) {
  // The fallback is used only while no manager exists. The addresses are compared because it must
  // be the same record, not an equal copy.
  ASSERT_EQ(ExperimentalBranchManager::Instance(), nullptr);
  EXPECT_EQ(&ExperimentalBranchManager::GameVarData(), &GameplayVariablesData::Shared());
}

TEST(GameplayVariablesDataTest, SlowMotionOnAttackStaysSwitchedOff) {
  GameplayVariablesData data;
  // The setter is called with true, yet both questions still answer false, whether auto targeting
  // is on or off.
  data.SetSlowMoOnAttack(true);
  EXPECT_FALSE(data.AutoTarOn_SlowMoOnAttack());
  EXPECT_FALSE(data.AutoTarOff_SlowMoOnAttack());
}

}  // namespace
