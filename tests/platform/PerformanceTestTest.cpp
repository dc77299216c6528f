/*
 * Checks frame-rate measurement and minute-and-second text without a running game or a real clock.
 * The performance test is fed frames by hand, each as an fps value and a length in seconds, and
 * its end is driven purely by the lengths adding up. The live fps meter reads nothing from its
 * caller: values are published to the profiler recorder first and each update then picks them up,
 * so publishing must come before the update.
 */
#include "platform/PerformanceTest.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ProfilerRecorder.h"
#include "platform/ArpuManager.h"
#include "platform/FPSMeasurements.h"

namespace {

TEST(PerformanceTestTest, ATestSamplesEveryFrameUntilItsDurationAndKeepsItsResults) {
  PerformanceTest test;
  int started = 0;
  int finished = 0;
  test.OnTestStarted = [&](PerformanceTest&) { ++started; };
  test.OnTestFinished = [&](PerformanceTest&) { ++finished; };
  const PerformanceTest::Awaitable running = test.Start(0.05f);
  EXPECT_TRUE(test.IsTesting);
  EXPECT_EQ(PerformanceTest::GetPerfTestState(test), PerformanceTest::PrefInProgress);
  // The lengths add up to 0.04 after two frames, still short of 0.05, and to 0.06 after the third,
  // which ends the test. That last frame is sampled too: 60, 59 and 58 give the average 59.0, min
  // 58 and max 60.
  for (int i = 0; i < 3; ++i) test.OnFrame(60.0 - i, 0.02f);
  EXPECT_TRUE(running.IsDone());
  EXPECT_FALSE(test.IsTesting);
  EXPECT_TRUE(test.HaveResults);
  EXPECT_EQ(test.PerformanceMetricSamples.frameTimes.size(), 3u);
  EXPECT_EQ(PerformanceTest::GetPerfTestState(test), PerformanceTest::PrefFinished);
  EXPECT_NE(test.ResultText().find("avgFPS:59.0, [min:58/max:60]"), std::string::npos) << test.ResultText();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);

  // A second start drops the earlier samples, so one sample is expected afterwards and not four.
  // The frame that overshoots the duration still counts, so even the shortest test has a result.
  const PerformanceTest::Awaitable once = test.Start(0.001f);  // shorter than a frame
  test.OnFrame(30.0, 0.016f);
  EXPECT_TRUE(once.IsDone());
  EXPECT_EQ(test.PerformanceMetricSamples.frameTimes.size(), 1u);
}

TEST(PerformanceTestTest, ANonPositiveDurationFailsAndGivesTheStartBack) {
  PerformanceTest test;
  bool buttonBack = false;
  test.OnTestFinished = [&](PerformanceTest&) { buttonBack = true; };
  // The refusal still runs OnTestFinished, so a caller that disabled its start button on starting
  // gets it back through the same path as after a real run.
  const PerformanceTest::Awaitable failed = test.Start(0.0f);
  EXPECT_TRUE(failed.IsDone());
  EXPECT_EQ(failed.Error(), "Test duration[0] is less than 0");
  EXPECT_FALSE(test.IsTesting);
  EXPECT_TRUE(buttonBack);
  EXPECT_FALSE(test.HaveResults);
}

TEST(PerformanceTestTest, LowsOfAThousandAndOneSamplesAverageTheLowestElevenAndTwo) {
  PerformanceMetricSamples samples;
  samples.collectFrames = true;
  // With 1001 samples both shares are fractional, which makes the rounding visible: rounded down,
  // the lowest 10 would average 4.5 and the lowest 1 would be 0.
  for (int i = 0; i < 1001; ++i) samples.AddFrame(static_cast<double>(i));
  EXPECT_DOUBLE_EQ(samples.Get1PercentLowFps(), 5.0) << "ceil(10.01) = 11 lowest: 0..10";
  EXPECT_DOUBLE_EQ(samples.Get0Point1PercentLowFps(), 0.5) << "ceil(1.001) = 2 lowest, though labelled 0.01 %";
}

TEST(FPSMeasurementsTest, TheAverageLeavesTheNewestSampleOutAndReportsEveryThirtyFrames) {
  FPSMeasurements fps;
  fps.OnEnable();
  EXPECT_TRUE(std::isinf(fps.GetFPS())) << "fewer than two samples after a clear";
  int reports = 0;
  fps.OnFPSValueUpdated = [&](double, double, int) { ++reports; };
  for (int i = 0; i < 31; ++i) {
    // Times are published in nanoseconds: 30 frames of 10 ms, then one of 40 ms. Were the newest
    // counted, the window would average (29 * 10 + 40) / 30 = 11 ms instead of 10.
    engine::ProfilerRecorder::Publish(engine::ProfilerRecorder::MainThread, i < 30 ? 10'000'000 : 40'000'000);
    engine::ProfilerRecorder::Publish(engine::ProfilerRecorder::DrawCallsCount, 7);
    fps.OnUpdate();
  }
  EXPECT_EQ(reports, 1);
  EXPECT_NEAR(fps.GetMs(), 10.0, 1e-9) << "the window holds frames 2..31; the slow newest one is left out";
  EXPECT_EQ(fps.GetDrawCalls(), 7);
  fps.Clear();
  EXPECT_TRUE(std::isinf(fps.GetFPS()));
}

TEST(ArpuTabletTest, TimesShowMinutesOnlyFromOneMinute) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Seconds are padded to two digits even when they stand alone, minutes are not padded, and a
  // negative time is shown as zero.
  for (const Case& c : {Case{725, "12:05"}, Case{187, "3:07"}, Case{7, "07"}, Case{600, "10:00"}, Case{660, "11:00"},
                        Case{59, "59"}, Case{-1, "00"}})
    EXPECT_EQ(ArpuTablet::ToTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
