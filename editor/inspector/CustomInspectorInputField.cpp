/*
 * Shows a float, int or string value in a text input and writes edits back to the object.
 * Initialize keeps the matching typed pointer, and the other methods test the three in the order
 * float, int, string. Text flows in through refreshInputContents, on set-up, on preview changes
 * and on animated float changes, and flows out through OnValueChangedFromInspector. The flag
 * _isRefreshingInputContents separates the two directions: while it is set, change events are
 * ignored.
 */
#include "editor/inspector/CustomInspectorInputField.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/StringUtils.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/inspector/InspectorNumbers.h"
#include "editor/inspector/InspectorRowParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/widgets/UIFactory.h"

CustomInspectorInputField* CustomInspectorInputField::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = InspectorRowParts::Row("CustomInspectorInputField", parent);
  engine::Text* label = UIFactory::Label("Label", root);
  engine::InputField* input = UIFactory::MakeInputField("InputField", root);
  InspectorRowParts::PlaceLabelAndControl(*label->rectTransform(), *input->rectTransform());
  auto* row = UIFactory::Make<CustomInspectorInputField>(root, [&](CustomInspectorInputField& r) {
    r.InputField = input;
    r.Label = label;
  });
  input->onValueChanged.AddListener(
      engine::Delegate<void(std::string)>::Bind(row, [row](std::string) { row->OnValueChangedFromInspector(); }));
  return row;
}

void CustomInspectorInputField::Initialize(const std::shared_ptr<CustomInspectorValue>& value) {
  _floatValue = std::dynamic_pointer_cast<CustomInspectorFloatValue>(value);
  _intValue = std::dynamic_pointer_cast<CustomInspectorIntValue>(value);
  _stringValue = std::dynamic_pointer_cast<CustomInspectorStringValue>(value);
  if (value && Label) Label->SetText(StringUtils::AddSpacesToCamelCasedString(value->FieldName));
  // Subscribes to the placed object only for floats that can be animated. _listenedObject both
  // prevents a second subscription and remembers where OnDestroy has to unsubscribe.
  if (_floatValue && _floatValue->CanBeAnimated() && !_listenedObject) {
    if (ObjectPlacedInLevel* placed = _floatValue->GetObjectPlacedInLevel()) {
      placed->AddFloatValueAnimationChangedListener(
          ObjectPlacedInLevel::FieldNameCallback::Bind(this, &CustomInspectorInputField::onAnimatedFloatChanged));
      _listenedObject = placed;
    }
  }
  if (!_hasAddedEventListeners) {
    _previewListener.Listen(GlobalEvents::LevelEditorAnimationPreviewInspectorValuesChanged,
                            GlobalEventManager::Callback::Bind(this, &CustomInspectorInputField::refreshInputContents));
    _hasAddedEventListeners = true;
  }
  // Runs last, once the typed pointers are set, so the input shows the newly bound value.
  refreshInputContents();
}

// The field name is ignored; any animated float change on the object simply redraws this row from
// its own value.
void CustomInspectorInputField::onAnimatedFloatChanged(const std::string&) { refreshInputContents(); }

void CustomInspectorInputField::refreshInputContents() {
  if (!InputField) return;
  // Without the flag, showing a value could write it back: a stored 1.234 is displayed as 1.23,
  // and the change handler would then store the rounded number and might add a keyframe.
  _isRefreshingInputContents = true;
  if (_floatValue) {
    InputField->SetContentType(engine::InputField::ContentType::DecimalNumber);
    InputField->SetText(InspectorNumbers::FormatHundredths(_floatValue->Value));
    refreshBackground();
  } else if (_intValue) {
    InputField->SetContentType(engine::InputField::ContentType::IntegerNumber);
    InputField->SetText(InspectorNumbers::FormatInt(_intValue->Value));
  } else if (_stringValue) {
    InputField->SetContentType(_stringValue->IsValidationDisabled() ? engine::InputField::ContentType::Standard
                                                                    : engine::InputField::ContentType::Alphanumeric);
    InputField->SetText(_stringValue->Value.value_or(""));
  }
  _isRefreshingInputContents = false;
}

// Picks the colour by whether the selected animation has a track for this float. With no animation
// manager the normal colour is used.
void CustomInspectorInputField::refreshBackground() {
  if (!_floatValue || !InputField) return;
  auto* background = InputField->gameObject()->GetComponent<engine::Image>();
  if (background == nullptr) return;
  const LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  const bool animated = animations != nullptr && animations->HasSelectedAnimationWithFloatTrackFor(_floatValue.get());
  background->SetColor(animated ? AnimatedBackroundColor : NormalBackroundColor);
}

// Checks the minimum and then the maximum, each only if the holder has one. With bounds 0 and 10,
// a typed 12.5 returns 10 and the text is replaced; a typed 7.125 is returned as it is and its
// text is left alone, so typing inside the bounds is never reformatted.
template <class Holder, class Number>
Number CustomInspectorInputField::clampIntoText(const Holder& holder, Number number, std::string (*format)(Number)) {
  const Number typed = number;
  if (holder.HasMinValue() && number < holder.GetMinValue()) number = holder.GetMinValue();
  if (holder.HasMaxValue() && number > holder.GetMaxValue()) number = holder.GetMaxValue();
  if (number != typed) {
    // Raised again here because this runs inside the change handler, and SetText could otherwise
    // enter that handler a second time.
    _isRefreshingInputContents = true;
    InputField->SetText(format(number));
    _isRefreshingInputContents = false;
  }
  return number;
}

void CustomInspectorInputField::OnValueChangedFromInspector() {
  if (_isRefreshingInputContents || !InputField) return;
  const std::string text = InputField->text();
  if (_floatValue) {
    const std::optional<float> parsed = InspectorNumbers::ParseFloat(text);
    // Text that does not parse stays in the input, while the stored value, the keyframes and the
    // level's changed state are left as they were.
    if (!parsed) return;
    const float number = clampIntoText(*_floatValue, *parsed, &InspectorNumbers::FormatHundredths);
    // The clamped number goes to the animation first; during this call the holder still has its
    // previous Value.
    _floatValue->TryAddAnimationKeyFrame(number);
    _floatValue->Value = number;
    _floatValue->setValueOnObject();
    // The edit may have given the animation a track for this value, so the background is worked
    // out again.
    refreshBackground();
  } else if (_intValue) {
    const std::optional<std::int32_t> parsed = InspectorNumbers::ParseInt(text);
    if (!parsed) return;
    const std::int32_t number = clampIntoText(*_intValue, *parsed, &InspectorNumbers::FormatInt);
    _intValue->Value = number;
    _intValue->setValueOnObject();
  } else if (_stringValue) {
    _stringValue->Value = text;
    _stringValue->setValueOnObject();
  } else {
    // No typed value is bound, so there is nothing to store and no change to report.
    return;
  }
  dispatchChanged();
}

void CustomInspectorInputField::dispatchChanged() const {
  // Tests the pointers in the same order as the change handler, so the visibility flag comes from
  // the value just written.
  const CustomInspectorValue* value = _floatValue ? static_cast<const CustomInspectorValue*>(_floatValue.get())
                                      : _intValue ? static_cast<const CustomInspectorValue*>(_intValue.get())
                                                  : _stringValue.get();
  InspectorRowParts::DispatchValueChanged(value != nullptr && value->ChangesFieldVisibility);
}

void CustomInspectorInputField::OnDestroy() {
  _previewListener.Stop();
  // Removal binds the same object and method as the subscription in Initialize, which is how the
  // callback is identified; the two must be changed together.
  if (ObjectPlacedInLevel* placed = _listenedObject.get())
    placed->RemoveFloatValueAnimationChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &CustomInspectorInputField::onAnimatedFloatChanged));
  _listenedObject = nullptr;
}
