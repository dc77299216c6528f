/*
 * Runs a timed frame-rate measurement and reads the configuration that says what to play. Start
 * resets the state and hands out an Awaitable, OnFrame adds a sample per call until the elapsed
 * time reaches the duration, and onEnd logs the figures, marks the shared state done and calls the
 * finish callback. The configuration's Load and LoadLevel do not start a measurement themselves.
 */
#include "platform/PerformanceTest.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/AdaptivePerformanceManager.h"
#include "core/util/StringUtils.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/ChallengeManager.h"

const std::string PerformanceTest::PrefInProgress =
    StringUtils::AddColor("PerfTest InProgress ", engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
const std::string PerformanceTest::PrefFinished =
    StringUtils::AddColor("PerfTest Result Ready ", engine::Color(0.0f, 1.0f, 0.0f, 1.0f));

AdaptivePerformanceManager* PerformanceTest::Performance() { return AdaptivePerformanceManager::Instance(); }

PerformanceTest::Awaitable PerformanceTest::Start(float duration) {
  PerformanceMetricSamples.Clear();
  IsTesting = true;
  HaveResults = false;
  CompletionPercentage = 0.0f;
  // Fires before the duration is checked, so a rejected run still reports both a start and a
  // finish.
  if (OnTestStarted) OnTestStarted(*this);
  // Each run gets its own state. Copies of an Awaitable share it through the pointer, so the
  // caller's copy sees done change, and one from an earlier run keeps its own outcome.
  _running = Awaitable{};
  // Zero is turned away as well, because OnFrame divides by the duration.
  if (duration <= 0.0f) {
    _running.state->error = engine::Format("Test duration[{}] is less than 0", duration);
    _running.state->done = true;
    engine::Debug::LogException(std::out_of_range(_running.state->error));
    // The start is given back so another test can run.
    IsTesting = false;
    // HaveResults is still false here, which tells a listener that this run measured nothing.
    if (OnTestFinished) OnTestFinished(*this);
    return _running;
  }
  _duration = duration;
  _elapsed = 0.0f;
  return _running;
}

void PerformanceTest::OnFrame(double recentFrameRate, float unscaledDeltaTime) {
  if (!IsTesting || _running.state->done) return;
  PerformanceMetricSamples.AddFrame(recentFrameRate);
  _elapsed += unscaledDeltaTime;
  // A fraction, not a percentage: 15 of 60 seconds gives 0.25. The last frame usually overshoots,
  // so the final value can lie slightly above 1.
  CompletionPercentage = _elapsed / _duration;
  if (_elapsed >= _duration) onEnd();
}

void PerformanceTest::onEnd() {
  const ::PerformanceMetricSamples& s = PerformanceMetricSamples;
  engine::Debug::Log(engine::Format("Measurement results:\nFps:{}[{}/{}]\n Low1%:{} / low0.01%:{}", s.GetAvgFps(),
                                    s.Min, s.Max, s.Get1PercentLowFps(), s.Get0Point1PercentLowFps()));
  // The flags change before the callback runs, so OnTestFinished can already call ResultText for
  // the figures or Start for another run.
  IsTesting = false;
  HaveResults = true;
  _running.state->done = true;
  if (OnTestFinished) OnTestFinished(*this);
}

std::string PerformanceTest::GetPerfTestState(const PerformanceTest& test) {
  // A running test takes precedence; before the first run, and after a rejected one, the text is
  // empty.
  if (test.IsTesting) return PrefInProgress;
  if (test.HaveResults) return PrefFinished;
  return {};
}

std::string PerformanceTest::ResultText() const {
  // With no recorded frames there is nothing to average, so only the state text is returned.
  if (!HaveResults || PerformanceMetricSamples.frameTimes.empty()) return GetPerfTestState(*this);
  const ::PerformanceMetricSamples& s = PerformanceMetricSamples;
  return GetPerfTestState(*this) + "\n" +
         engine::Format("avgFPS:{:.1f}, [min:{:.0f}/max:{:.0f}]\n1%low:\t[{:.1f}]\n0.01%low\t[{:.1f}]", s.GetAvgFps(),
                        s.Min, s.Max, s.Get1PercentLowFps(), s.Get0Point1PercentLowFps());
}

void PerformanceTestConfiguration::LoadLevel() const {
  GameFlowManager* flow = GameFlowManager::Instance();
  // Story and endless return quietly without a flow manager, whereas the challenge case throws
  // when its definition cannot be had.
  switch (ModeToLoadInto) {
    case GameModes::StoryMode:
      if (flow != nullptr) flow->StartStoryModeGame(false);
      return;
    case GameModes::Endless:
      if (flow != nullptr) flow->StartEndlessModeGame();
      return;
    case GameModes::Challange: {
      ChallengeManager* challenges = ChallengeManager::Instance();
      const ChallengeDefinition* definition =
          challenges != nullptr ? challenges->GetChallengeDefinition(ChallengeID) : nullptr;
      // A missing challenge manager ends here too, since it leaves the definition null; past this
      // test challenges is known to be non-null.
      if (definition == nullptr)
        throw std::runtime_error("Incorrect ChallengeID => " + ChallengeID + ", it was not found");
      challenges->StartChallenge(*definition, true);
      return;
    }
  }
  // Reached for a number outside the enum, which Load can produce because it casts the file's
  // value unchecked.
  throw std::logic_error(engine::Format("{} is not implemented", static_cast<int>(ModeToLoadInto)));
}

PerformanceTestConfiguration PerformanceTestConfiguration::Load() {
  PerformanceTestConfiguration configuration;
  const std::optional<std::string> text = engine::Resources::TryLoadText(DefaultPath);
  if (!text) return configuration;
  // With the last argument false, malformed text gives a discarded value instead of an exception.
  // That value is not an object, so it falls back to the defaults just as a valid array would.
  const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
  if (!data.is_object()) {
    engine::Debug::LogWarning("\"{}\" is not a JSON object; the test keeps its defaults", DefaultPath);
    return configuration;
  }
  // A missing key keeps its default, so a partial file is fine; a key whose type cannot be
  // converted makes value() throw.
  configuration.DisableTest = data.value("DisableTest", configuration.DisableTest);
  // The fallback 2 is Challange and has to agree with the default of the field.
  configuration.ModeToLoadInto = static_cast<GameModes>(data.value("ModeToLoadInto", 2));
  configuration.ChallengeID = data.value("ChallengeID", configuration.ChallengeID);
  configuration.PerformanceMeasurementDuration =
      data.value("PerformanceMeasurementDuration", configuration.PerformanceMeasurementDuration);
  configuration.DoPerfromanceTest = data.value("DoPerfromanceTest", configuration.DoPerfromanceTest);
  return configuration;
}
