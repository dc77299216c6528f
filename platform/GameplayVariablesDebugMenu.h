#pragma once
// The phone edition's tuning panel of the touch aim assist: labelled sliders
// and toggles that write straight into the aim-assist tuning record, which
// the aim assist reads live. Each slider row is a SliderDebugUI.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

struct GameplayVariablesData;

namespace MobileDebug {

class SliderDebugUI : public engine::Behaviour {
 public:
  static constexpr const char* PERCENTAGE_FORMAT = "p0";

  engine::Ref<engine::Text> _textLabel;
  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::Text> _valueLabel;
  std::string _stringFormat = PERCENTAGE_FORMAT;

  void SetUp(const std::string& label, std::function<void(float)> call, float value, float min, float max,
             const std::string& format);
  void ChangeDefaultStringFormat(const std::string& format) { _stringFormat = format; }
  void SetSliderInternalPercentageValue(engine::Text* text, float value) const;
  void OnPreviewTargetingRangeChanged(float value) { SetSliderInternalPercentageValue(_valueLabel.get(), value); }
  void OnDestroyed();
  // "p0" 25%, "0.0" one decimal, "0" whole, "0.00" two decimals.
  static std::string FormatValue(float value, const std::string& format);

 private:
  std::function<void(float)> _call;
};

class GameplayVariablesDebugMenu : public engine::Behaviour {
 public:
  GameplayVariablesData* _gameVarData = nullptr;
  engine::Ref<SliderDebugUI> _rangeTargetSlider;
  engine::Ref<SliderDebugUI> _timeSlowOnTargetingPowerSlider;
  engine::Ref<SliderDebugUI> _bowRangeTargetSlider;
  engine::Ref<SliderDebugUI> _bowAimLockedTargetTimeSlider;
  engine::Ref<engine::Toggle> _timeSlowOnTargetingToggle;
  engine::Ref<engine::Toggle> _allowCameraXMovementOnLockedTarget;
  engine::Ref<SliderDebugUI> _maxLookingDownCameraAngleSlider;
  engine::Ref<SliderDebugUI> _maxLookingUpCameraAngleSlider;
  engine::Ref<SliderDebugUI> _tapTargetingSlider;
  engine::Ref<engine::Toggle> _EnableTTIfAutoIsOnToggle;
  engine::Ref<engine::Toggle> _EnableTTIfAutoIsOffToggle;
  engine::Ref<engine::Toggle> _EnableCTIfAutoIsOnToggle;
  engine::Ref<engine::Toggle> _EnableCTIfAutoIsOffToggle;

  // The panel (hidden) under the debug menu: a row per tuned variable, on the shared tuning record.
  static GameplayVariablesDebugMenu* Create(engine::RectTransform* parent);

  // Sets every control from the record and links it to its variable.
  void SetUpControls();

 protected:
  void Start() override { SetUpControls(); }
  void OnDestroy() override;

 private:
  static void SetToggle(engine::Toggle* toggle, bool& variable);
};

}  // namespace MobileDebug
