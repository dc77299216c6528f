/*
 * Shows the state of one performance test that lives in AdaptivePerformanceManager, not in the
 * panel. Create builds the widgets and loads the configuration, then Start hooks the panel to the
 * test's two callbacks. After that the text changes through those callbacks or the timed refresh.
 * A click only asks the test to start; the button is disabled when the started callback arrives.
 */
#include "platform/DebugFPSMeasurementResultUIMenu.h"

#include <cmath>

#include "core/AdaptivePerformanceManager.h"
#include "engine/Format.h"
#include "engine/core/Time.h"
#include "platform/DebugPanelBuilder.h"
#include "ui/widgets/UIFactory.h"

PerformanceTest& DebugFPSMeasurementResultUIMenu::Test() { return AdaptivePerformanceManager::PerfTest; }

void DebugFPSMeasurementResultUIMenu::setText(const std::string& text) {
  if (_text) _text->SetText(text);
}

DebugFPSMeasurementResultUIMenu* DebugFPSMeasurementResultUIMenu::Create(engine::RectTransform* parent) {
  DebugPanelBuilder panel("DebugFPSMeasurementResultUIMenu", parent, "Performance test");
  engine::Text* text = panel.Label("ResultLabel", {}, DebugPanelBuilder::RowHeight * 8.0f);
  engine::Button* start = panel.Button("StartTestButton", "Start test");
  panel.Finish();
  return UIFactory::Make<DebugFPSMeasurementResultUIMenu>(panel.Screen(), [&](DebugFPSMeasurementResultUIMenu& m) {
    m._startTestButton = start;
    m._text = text;
    m._testConfiguration = PerformanceTestConfiguration::Load();
  });
}

void DebugFPSMeasurementResultUIMenu::Start() {
  PerformanceTest& test = Test();
  const engine::Ref<DebugFPSMeasurementResultUIMenu> self(this);
  // The callback holds a Ref and checks it on each call, so a menu that is gone is skipped.
  // Assigning replaces the handler set before, so the test serves one listener at a time.
  test.OnTestStarted = [self](PerformanceTest& t) {
    if (DebugFPSMeasurementResultUIMenu* menu = self.get()) menu->onTestStarted(t);
  };
  test.OnTestFinished = [self](PerformanceTest& t) {
    if (DebugFPSMeasurementResultUIMenu* menu = self.get()) menu->onTestFinished(t);
  };
  _subscribed = true;
  if (_startTestButton) {
    // A test may already be running by now, its started callback missed, so the button takes its
    // state from the test itself.
    _startTestButton->SetInteractable(!test.IsTesting);
    _startTestButton->onClick.AddListener(
        engine::Delegate<void()>::Bind(this, &DebugFPSMeasurementResultUIMenu::StartNewTest));
  }
  setText(test.HaveResults ? test.ResultText() : std::string());
}

void DebugFPSMeasurementResultUIMenu::OnEnable() {
  // Refreshes at once when the panel is shown again instead of waiting out the timer.
  if (Test().IsTesting) showProgress();
}

void DebugFPSMeasurementResultUIMenu::Update() {
  if (!Test().IsTesting) return;
  _textUpdateTimer -= engine::Time::deltaTime();
  if (_textUpdateTimer <= 0.0f) showProgress();
}

void DebugFPSMeasurementResultUIMenu::showProgress() {
  // Rearming here gives every caller a full interval until the next refresh: 3.0 at 0.5 seconds a
  // frame is six updates.
  _textUpdateTimer = _textUpdateInterval;
  const PerformanceTest& test = Test();
  // The completion value is scaled by 100 and rounded to the nearest whole number, so 0.256 shows
  // as 26%.
  setText(PerformanceTest::GetPerfTestState(test) +
          engine::Format("\nTestProgres:{}%", static_cast<int>(std::lround(test.CompletionPercentage * 100.0f))));
}

void DebugFPSMeasurementResultUIMenu::onTestStarted(PerformanceTest& test) {
  setText(PerformanceTest::GetPerfTestState(test));
  if (_startTestButton) _startTestButton->SetInteractable(false);
}

void DebugFPSMeasurementResultUIMenu::onTestFinished(PerformanceTest& test) {
  setText(test.ResultText());
  if (_startTestButton) _startTestButton->SetInteractable(true);
}

void DebugFPSMeasurementResultUIMenu::StartNewTest() {
  (void)Test().Start(_testConfiguration.PerformanceMeasurementDuration);
}

void DebugFPSMeasurementResultUIMenu::OnDestroy() {
  // A panel destroyed before its Start ran has set no callbacks, and clearing them would drop
  // those of another panel.
  if (!_subscribed) return;
  Test().OnTestStarted = nullptr;
  Test().OnTestFinished = nullptr;
}
