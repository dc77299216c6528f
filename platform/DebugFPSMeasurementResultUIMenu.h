#pragma once
// The debug panel of the performance test: its button starts a test of the
// configured duration (and is usable only while none runs); the label shows
// the progress every few seconds and the results at the end.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/PerformanceTest.h"

class DebugFPSMeasurementResultUIMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _startTestButton;
  engine::Ref<engine::Text> _text;
  PerformanceTestConfiguration _testConfiguration;
  float _textUpdateInterval = 3.0f;
  float _textUpdateTimer = 3.0f;

  // The panel (hidden) under the debug menu: the result label and the start
  // button, with the shipped test configuration.
  static DebugFPSMeasurementResultUIMenu* Create(engine::RectTransform* parent);

  void StartNewTest();
  static PerformanceTest& Test();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void showProgress();
  void onTestStarted(PerformanceTest& test);
  void onTestFinished(PerformanceTest& test);
  void setText(const std::string& text);
  bool _subscribed = false;
};
