/*
 * Shows a bool value as a check box and writes the user's changes back to the edited object.
 * Changes flow both ways: OnValueChangedFromInspector carries the box's state to the keyframe, the
 * value and the object, while showValue carries the value to the box when the row is set up or an
 * animation changes it. A short deadline after each showValue keeps the second path from setting
 * off the first.
 */
#include "editor/inspector/CustomInspectorCheckBox.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/StringUtils.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/inspector/InspectorRowParts.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/widgets/UIFactory.h"

CustomInspectorCheckBox* CustomInspectorCheckBox::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = InspectorRowParts::Row("CustomInspectorCheckBox", parent);
  auto* background = root->gameObject()->GetComponent<engine::Image>();
  engine::Text* label = UIFactory::Label("Label", root);
  engine::Toggle* toggle = UIFactory::MakeToggle("CheckBox", root);
  InspectorRowParts::PlaceLabelAndControl(*label->rectTransform(), *toggle->rectTransform());
  auto* row = UIFactory::Make<CustomInspectorCheckBox>(root, [&](CustomInspectorCheckBox& r) {
    r.Label = label;
    r.CheckBox = toggle;
    r.AnimatedImage = background;
  });
  // The passed state is not used; the handler reads the box itself.
  toggle->onValueChanged.AddListener(
      engine::Delegate<void(bool)>::Bind(row, [row](bool) { row->OnValueChangedFromInspector(); }));
  return row;
}

// A value of another kind still gives the row its label, but leaves _value null, and the box then
// does nothing. The check on _listenedObject keeps a second call from registering the listener
// twice.
void CustomInspectorCheckBox::Initialize(const std::shared_ptr<CustomInspectorValue>& value) {
  _value = std::dynamic_pointer_cast<CustomInspectorBoolValue>(value);
  if (value && Label) Label->SetText(StringUtils::AddSpacesToCamelCasedString(value->FieldName));
  showValue();
  if (_value && _value->CanBeAnimated() && !_listenedObject)
    if (ObjectPlacedInLevel* placed = _value->GetObjectPlacedInLevel()) {
      placed->AddBoolValueAnimationChangedListener(
          ObjectPlacedInLevel::FieldNameCallback::Bind(this, &CustomInspectorCheckBox::onAnimatedBoolChanged));
      _listenedObject = placed;
    }
}

// The field name is not compared, so a change to any animated bool of the object shows this row's
// value again.
void CustomInspectorCheckBox::onAnimatedBoolChanged(const std::string&) { showValue(); }

void CustomInspectorCheckBox::showValue() {
  // Set before SetIsOn, so a change event raised by that call is already ignored. Without it, a
  // value coming from an animation could be recorded as a new keyframe.
  _timeToListenToInspectorChanges = engine::Time::time() + InspectorRowParts::kSetUpEchoSeconds;
  if (_value && CheckBox) CheckBox->SetIsOn(_value->Value);
  refreshBackground();
}

void CustomInspectorCheckBox::refreshBackground() {
  if (!AnimatedImage) return;
  const LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  const bool animated =
      _value && animations != nullptr && animations->HasSelectedAnimationWithBoolTrackFor(_value.get());
  AnimatedImage->SetColor(animated ? AnimatedBackroundColor : NormalBackroundColor);
}

// The value is written to the object before the events go out, so listeners find the new state.
// The background is refreshed after the keyframe attempt, as that may have given the animation a
// track for this value.
void CustomInspectorCheckBox::OnValueChangedFromInspector() {
  if (!_value || !CheckBox || engine::Time::time() < _timeToListenToInspectorChanges) return;
  const bool state = CheckBox->isOn();
  _value->TryAddAnimationKeyFrame(state);
  _value->Value = state;
  _value->setValueOnObject();
  refreshBackground();
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorCheckboxChanged);
  InspectorRowParts::DispatchValueChanged(_value->ChangesFieldVisibility);
}

// The listener is removed through a delegate built from the same object and method as the one
// added, so both Bind calls must stay alike.
void CustomInspectorCheckBox::OnDestroy() {
  if (ObjectPlacedInLevel* placed = _listenedObject.get())
    placed->RemoveBoolValueAnimationChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &CustomInspectorCheckBox::onAnimatedBoolChanged));
  _listenedObject = nullptr;
}
