#pragma once
// The developers' timed frame-rate test: for a set duration it records the
// adaptive performance manager's recent frame rate every frame, then logs the
// average, the extremes and the 1 % and 0.1 % lows. One test for the process.

#include <functional>
#include <memory>
#include <string>

#include "core/PerformanceMetricSamples.h"

class AdaptivePerformanceManager;

class PerformanceTest {
 public:
  // What Start hands back: done once the test ended, with the error of a
  // test that could not run.
  struct Awaitable {
    struct State {
      bool done = false;
      std::string error;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    bool IsDone() const { return state->done; }
    const std::string& Error() const { return state->error; }
  };

  static const std::string PrefInProgress;
  static const std::string PrefFinished;

  PerformanceTest() { PerformanceMetricSamples.collectFrames = true; }

  bool IsTesting = false;
  bool HaveResults = false;
  float CompletionPercentage = 0.0f;
  ::PerformanceMetricSamples PerformanceMetricSamples;
  std::function<void(PerformanceTest&)> OnTestStarted;
  std::function<void(PerformanceTest&)> OnTestFinished;

  // A duration of 0 or less fails the test at once ("Test duration[{0}] is
  // less than 0") and gives the start back.
  Awaitable Start(float duration);
  // One frame of a running test: the recent frame rate and the frame's
  // unscaled length.
  void OnFrame(double recentFrameRate, float unscaledDeltaTime);
  static std::string GetPerfTestState(const PerformanceTest& test);
  static AdaptivePerformanceManager* Performance();
  // "avgFPS:..." with the lows, after the state text.
  std::string ResultText() const;

 private:
  void onEnd();

  float _duration = 0.0f;
  float _elapsed = 0.0f;
  Awaitable _running;
};

// What a performance test plays and for how long (data/perf/PerformanceTestConfiguration.json).
struct PerformanceTestConfiguration {
  enum class GameModes { StoryMode = 0, Endless = 1, Challange = 2 };

  static constexpr const char* DefaultPath = "perf/PerformanceTestConfiguration.json";

  bool DisableTest = false;
  GameModes ModeToLoadInto = GameModes::Challange;
  std::string ChallengeID = "BowOnlyChallenge";
  float PerformanceMeasurementDuration = 60.0f;
  bool DoPerfromanceTest = true;

  // Starts the configured game; throws for a challenge that does not exist.
  void LoadLevel() const;
  // The shipped configuration (the defaults where the file is missing).
  static PerformanceTestConfiguration Load();
};
