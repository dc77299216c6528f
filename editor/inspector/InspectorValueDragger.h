#pragma once
// A label beside a number input that changes the input's number while the
// pointer, pressed on the label, moves over the screen: right and up add,
// left and down take away. Integer inputs change in whole steps, decimal
// ones in hundredths; the rounded number is kept, so a movement of less than
// half a step in one frame is lost. Writing the text makes the input report
// a change, which the row or panel owning the input applies.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class InspectorValueDragger : public engine::Behaviour,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler,
                              public engine::IPointerDownHandler {
 public:
  engine::Color MouseOverColor{1.0f, 0.78f, 0.3f, 1.0f};
  engine::Ref<engine::Text> Label;
  float MouseOverScale = 1.15f;
  float ValueIncreasePerMouseDiff = 0.1f;
  engine::Ref<engine::InputField> TargetInputField;
  // The engine's mouse axes: pointer pixels to axis units.
  static constexpr float kMouseAxisPerPixel = 0.1f;

  void SetValueChangeMultiplier(float multiplier) { _dragInputValueChangeMultiplier = multiplier; }
  bool IsDragging() const { return _isDragging; }

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerEnter();
  void OnPointerExit();
  void OnPointerDown();

 protected:
  void Start() override;
  void Update() override;

 private:
  void showNormalLook();

  engine::Color _originalColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool _isDragging = false;
  bool _isPointerOver = false;
  float _dragInputValueChangeMultiplier = 1.0f;
  float _currentDragValue = 0.0f;
};
