/*
 * Lets the user drag a number label to change the input beside it. Pressing the label reads the
 * input's text as the starting number; Update then adds each frame's pointer movement, rounds to
 * the input's content type and writes the text back until the button is released. Hover and drag
 * are tracked separately, because the pointer may leave the label during a drag.
 */
#include "editor/inspector/InspectorValueDragger.h"

#include <cmath>

#include "editor/inspector/InspectorNumbers.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

void InspectorValueDragger::Start() {
  if (Label) _originalColor = Label->color();
}

void InspectorValueDragger::OnPointerEnter(engine::PointerEventData&) { OnPointerEnter(); }
void InspectorValueDragger::OnPointerExit(engine::PointerEventData&) { OnPointerExit(); }
void InspectorValueDragger::OnPointerDown(engine::PointerEventData&) { OnPointerDown(); }

void InspectorValueDragger::OnPointerEnter() {
  _isPointerOver = true;
  if (!Label) return;
  Label->SetColor(MouseOverColor);
  Label->transform()->SetLocalScale({MouseOverScale, MouseOverScale, MouseOverScale});
}

void InspectorValueDragger::OnPointerExit() {
  _isPointerOver = false;
  // During a drag the highlight stays on; Update removes it on release if the pointer is elsewhere
  // by then.
  if (!_isDragging) showNormalLook();
}

void InspectorValueDragger::OnPointerDown() {
  _isDragging = true;
  _currentDragValue = 0.0f;
  // Empty or unreadable text starts the drag from 0.
  if (TargetInputField) _currentDragValue = InspectorNumbers::ParseFloat(TargetInputField->text()).value_or(0.0f);
}

void InspectorValueDragger::showNormalLook() {
  if (!Label) return;
  Label->SetColor(_originalColor);
  Label->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void InspectorValueDragger::Update() {
  if (!_isDragging) return;
  // The button is polled, since the release may happen away from the label. Movement in the
  // release frame is not applied.
  if (engine::Input::GetMouseButtonUp(0)) {
    _isDragging = false;
    if (!_isPointerOver) showNormalLook();
    return;
  }
  const engine::Vector2 movement = engine::Input::mousePositionDelta() * kMouseAxisPerPixel;
  // With both multipliers at their defaults, 20 pixels to the right make 2 axis units and add 0.2.
  _currentDragValue += (movement.x + movement.y) * _dragInputValueChangeMultiplier * ValueIncreasePerMouseDiff;
  engine::InputField* input = TargetInputField.get();
  if (input == nullptr) return;
  switch (input->contentType()) {
    case engine::InputField::ContentType::IntegerNumber: {
      // Rounding comes before the cast, which would otherwise cut 2.7 down to 2 instead of giving
      // 3.
      _currentDragValue = static_cast<float>(std::nearbyint(static_cast<double>(_currentDragValue)));
      const std::string text = InspectorNumbers::FormatInt(static_cast<std::int32_t>(_currentDragValue));
      if (text != input->text()) input->SetText(text);
      break;
    }
    case engine::InputField::ContentType::DecimalNumber: {
      _currentDragValue = InspectorNumbers::RoundToHundredths(_currentDragValue);
      const std::string text = InspectorNumbers::FormatHundredths(_currentDragValue);
      // Unchanged text is not written again, so holding the pointer still causes no change
      // reports.
      if (text != input->text()) input->SetText(text);
      break;
    }
    default: break;
  }
}
