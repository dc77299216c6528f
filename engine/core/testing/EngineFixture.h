#pragma once
// A GoogleTest fixture that owns a fresh engine driven by a manual clock:
// `step(frames)` runs whole frames in-process, each advancing time by one
// fixed step (1/60 s), so every frame runs exactly one fixed step.
//
//   class DoorTest : public engine::testing::EngineFixture {};
//   TEST_F(DoorTest, Opens) { auto* door = ...; step(10); EXPECT_TRUE(door->open()); }

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() { engine.SetTimeSource(&clock); }
  // Objects are destroyed here, while the derived fixture's members still live.
  void TearDown() override { engine.Shutdown(); }

  // Runs `frames` frames of `frameSeconds` each.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(frameSeconds);
      engine.RunFrame();
    }
  }
  // Runs frames until at least `seconds` of real time have passed.
  void stepSeconds(double seconds) {
    const double end = clock.Now() + seconds - 1e-9;
    while (clock.Now() < end) step(1);
  }
  // One frame of an arbitrary length (a slow frame, a hitch).
  void stepFrame(double seconds) {
    clock.Advance(seconds);
    engine.RunFrame();
  }

  ManualTimeSource clock;
  Engine engine;
  double frameSeconds = 1.0 / 60.0;
};

}  // namespace engine::testing
