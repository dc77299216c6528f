#pragma once
// A GoogleTest fixture that owns a fresh engine stepped by the headless
// runner: `step(frames)` runs whole frames in-process, each advancing time by
// one fixed step (1/60 s), so every frame runs exactly one fixed step.
//
//   class DoorTest : public engine::testing::EngineFixture {};
//   TEST_F(DoorTest, Opens) { auto* door = ...; step(10); EXPECT_TRUE(door->open()); }

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
 protected:
  // Objects are destroyed here, while the derived fixture's members still live.
  void TearDown() override { engine.Shutdown(); }

  // Runs `frames` frames of `frameSeconds` each.
  void step(int frames = 1) {
    runner.SetFrameSeconds(frameSeconds);
    runner.Step(frames);
  }
  // Runs frames until at least `seconds` have passed.
  void stepSeconds(double seconds) {
    runner.SetFrameSeconds(frameSeconds);
    runner.StepSeconds(seconds);
  }
  // One frame of an arbitrary length (a slow frame, a hitch).
  void stepFrame(double seconds) { runner.StepFrame(seconds); }

  Engine engine;
  HeadlessRunner runner{engine};
  double frameSeconds = 1.0 / 60.0;
};

}  // namespace engine::testing
