/*
 * Ties a panel of labelled sliders and toggles to the fields of one GameplayVariablesData record.
 * Create lays out the controls and hands them to the menu; SetUpControls, run from Start, then
 * loads each control from its field and adds listeners that write later changes straight back. The
 * listeners hold references into the record, so the record has to outlive the controls. Loading
 * comes before listening throughout, so filling the panel does not write to the record.
 */
#include "platform/GameplayVariablesDebugMenu.h"

#include <cmath>

#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/Format.h"
#include "platform/DebugPanelBuilder.h"
#include "ui/widgets/UIFactory.h"

namespace MobileDebug {

std::string SliderDebugUI::FormatValue(float value, const std::string& format) {
  // Rounds to a whole percent, halves away from zero: 0.256 becomes 25.6 and shows as "26%".
  if (format == "p0") return engine::Format("{}%", static_cast<long>(std::lround(value * 100.0f)));
  if (format == "0.0") return engine::Format("{:.1f}", value);
  if (format == "0.00") return engine::Format("{:.2f}", value);
  if (format == "0") return engine::Format("{}", static_cast<long>(std::lround(value)));
  // An unknown format gives an empty text, so the value label goes blank instead of failing.
  return {};
}

void SliderDebugUI::SetSliderInternalPercentageValue(engine::Text* text, float value) const {
  if (text != nullptr) text->SetText(FormatValue(value, _stringFormat));
}

void SliderDebugUI::SetUp(const std::string& label, std::function<void(float)> call, float value, float min, float max,
                          const std::string& format) {
  // Stored before anything is shown, because the value text below is formatted with this field.
  _stringFormat = format;
  if (!label.empty() && _textLabel) _textLabel->SetText(label);
  // A row without a slider still gets its label and format, but the action is dropped since
  // nothing could trigger it.
  if (!_slider) return;
  // The range goes in before the value, so that a value such as 300 for a 270 to 360 row is held
  // against its own range and not the slider's previous one.
  _slider->SetMinValue(min);
  _slider->SetMaxValue(max);
  _slider->SetValue(value);
  // Reads the value back from the slider instead of using the argument, so the text matches the
  // handle's position.
  SetSliderInternalPercentageValue(_valueLabel.get(), _slider->value());
  // The value text first, then the caller's action: a value outside the range
  // shows clamped while the record keeps its own until the slider moves.
  _call = std::move(call);
  _slider->onValueChanged.AddListener(
      engine::Delegate<void(float)>::Bind(this, &SliderDebugUI::OnPreviewTargetingRangeChanged));
  // Looks up _call at the time of the change; an empty function is allowed and leaves a row that
  // only updates its text.
  _slider->onValueChanged.AddListener(engine::Delegate<void(float)>::Bind(this, [this](float v) {
    if (_call) _call(v);
  }));
}

void SliderDebugUI::OnDestroyed() {
  if (_slider) _slider->onValueChanged.RemoveAllListeners();
}

// Sets the toggle silently, then links it. The listener keeps a reference to the caller's
// variable, so pass a field of the long-lived record, never a local. A null toggle is skipped.
void GameplayVariablesDebugMenu::SetToggle(engine::Toggle* toggle, bool& variable) {
  if (toggle == nullptr) return;
  toggle->SetIsOnWithoutNotify(variable);
  toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>([&variable](bool on) { variable = on; }));
}

// Rows appear in the order of these calls, which is independent of the order in SetUpControls. The
// lambda captures the locals by reference, so it is valid only while this call runs.
GameplayVariablesDebugMenu* GameplayVariablesDebugMenu::Create(engine::RectTransform* parent) {
  DebugPanelBuilder panel("GameplayVariablesDebugMenu", parent, "Gameplay variables");
  SliderDebugUI* range = panel.Slider("PreviewTargetSelectRange");
  SliderDebugUI* slowAmount = panel.Slider("SlowTimeAmountOnCameraTargeting");
  SliderDebugUI* bowRange = panel.Slider("BowTargetSelectRange");
  SliderDebugUI* bowTime = panel.Slider("TimeToTargetWhenBowNocked");
  engine::Toggle* slow = panel.Toggle("SlowTimeOnCameraTargeting", "SlowTimeOnCameraTargeting");
  engine::Toggle* cameraX = panel.Toggle("AllowCameraXMovementOnLockedTarget", "AllowCameraXMovementOnLockedTarget");
  SliderDebugUI* down = panel.Slider("MaxLookingDownCameraAngle");
  SliderDebugUI* up = panel.Slider("MaxLookingUpCameraAngle");
  SliderDebugUI* tap = panel.Slider("TapTargetingTouchRadius");
  engine::Toggle* tapOn = panel.Toggle("AutoTarOn_ActiveTapTargeting", "AutoTarOn_ActiveTapTargeting");
  engine::Toggle* tapOff = panel.Toggle("AutoTarOff_ActiveTapTargeting", "AutoTarOff_ActiveTapTargeting");
  engine::Toggle* aimOn = panel.Toggle("AutoTarOn_ActiveCameraAim", "AutoTarOn_ActiveCameraAim");
  engine::Toggle* aimOff = panel.Toggle("AutoTarOff_ActiveCameraAim", "AutoTarOff_ActiveCameraAim");
  panel.Finish();
  return UIFactory::Make<GameplayVariablesDebugMenu>(panel.Screen(), [&](GameplayVariablesDebugMenu& m) {
    m._rangeTargetSlider = range;
    m._timeSlowOnTargetingPowerSlider = slowAmount;
    m._bowRangeTargetSlider = bowRange;
    m._bowAimLockedTargetTimeSlider = bowTime;
    m._timeSlowOnTargetingToggle = slow;
    m._allowCameraXMovementOnLockedTarget = cameraX;
    m._maxLookingDownCameraAngleSlider = down;
    m._maxLookingUpCameraAngleSlider = up;
    m._tapTargetingSlider = tap;
    m._EnableTTIfAutoIsOnToggle = tapOn;
    m._EnableTTIfAutoIsOffToggle = tapOff;
    m._EnableCTIfAutoIsOnToggle = aimOn;
    m._EnableCTIfAutoIsOffToggle = aimOff;
  });
}

void GameplayVariablesDebugMenu::SetUpControls() {
  // A record assigned beforehand is kept; otherwise the shared one is used.
  if (_gameVarData == nullptr) _gameVarData = &ExperimentalBranchManager::GameVarData();
  GameplayVariablesData& d = *_gameVarData;
  // Passes the field twice: by value as the starting position and by reference for writing.
  // Capturing the reference parameter binds to the record's field itself, so the closure stays
  // valid after this helper returns.
  const auto slider = [](SliderDebugUI* row, const char* label, float& variable, float min, float max,
                         const char* format) {
    if (row != nullptr)
      row->SetUp(
          label, [&variable](float v) { variable = v; }, variable, min, max, format);
  };
  // The fraction is stored and only the text is a percentage: 0.25 in the record shows as "25%".
  // The lower bound of 0.01 keeps the slider from writing zero.
  slider(_rangeTargetSlider.get(), "PreviewTargetSelectRange", d.PreviewTargetSelectRange, 0.01f, 1.0f, "p0");
  slider(_timeSlowOnTargetingPowerSlider.get(), "SlowTimeAmountOnCameraTargeting", d.SlowTimeAmountOnCameraTargeting,
         0.01f, 1.0f, "p0");
  slider(_bowRangeTargetSlider.get(), "BowTargetSelectRange", d.BowTargetSelectRange, 0.01f, 1.0f, "p0");
  slider(_bowAimLockedTargetTimeSlider.get(), "TimeToTargetWhenBowNocked", d.TimeToTargetWhenBowNocked, 0.1f, 3.0f,
         "0.0");
  SetToggle(_timeSlowOnTargetingToggle.get(), d.SlowTimeOnCameraTargeting);
  SetToggle(_allowCameraXMovementOnLockedTarget.get(), d.AllowCameraXMovementOnLockedTarget);
  slider(_maxLookingDownCameraAngleSlider.get(), "MaxLookingDownCameraAngle", d.MaxLookingDownCameraAngle, 0.0f, 90.0f,
         "0");
  // This limit lies at the upper end of a full turn and not below zero: 30 degrees short of 360 is
  // entered as 330.
  slider(_maxLookingUpCameraAngleSlider.get(), "MaxLookingUpCameraAngle", d.MaxLookingUpCameraAngle, 270.0f, 360.0f,
         "0");
  slider(_tapTargetingSlider.get(), "TapTargetingTouchRadius", d.TapTargetingTouchRadius, 0.5f, 10.0f, "0.00");
  SetToggle(_EnableTTIfAutoIsOnToggle.get(), d.AutoTarOn_ActiveTapTargeting);
  SetToggle(_EnableTTIfAutoIsOffToggle.get(), d.AutoTarOff_ActiveTapTargeting);
  SetToggle(_EnableCTIfAutoIsOnToggle.get(), d.AutoTarOn_ActiveCameraAim);
  SetToggle(_EnableCTIfAutoIsOffToggle.get(), d.AutoTarOff_ActiveCameraAim);
}

void GameplayVariablesDebugMenu::OnDestroy() {
  for (SliderDebugUI* row :
       {_rangeTargetSlider.get(), _timeSlowOnTargetingPowerSlider.get(), _bowRangeTargetSlider.get()})
    if (row != nullptr) row->OnDestroyed();
  if (_timeSlowOnTargetingToggle) _timeSlowOnTargetingToggle->onValueChanged.RemoveAllListeners();
}

}  // namespace MobileDebug
