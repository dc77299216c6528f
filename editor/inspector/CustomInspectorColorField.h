#pragma once
// The inspector's colour row: a preview box of a colour editable value that
// opens the editor's colour-picker pop-up beside the row. While attached, each
// colour picked is stored with alpha 1 and reported; colours make no
// keyframes. Only one pop-up exists; the editor's screen holds it. While it
// is open the shared material cache keeps none of the passing colours.

#include <memory>

#include "core/persistence/records/CustomInspectorValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class ColorPicker;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class CustomInspectorColorField : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> ColorPreviewBox;
  engine::Ref<engine::Text> Label;

  static CustomInspectorColorField* Create(engine::RectTransform* parent);
  // The pop-up window with its picker, made inside the holder (inactive parts none).
  static engine::GameObject* ColorPickerTemplate(engine::RectTransform* holder);

  void Initialize(const std::shared_ptr<CustomInspectorValue>& value);
  void OnColorClicked();
  void OnValueChangedFromInspector();
  void DetachFromPicker();

  // The editor screen holds a pop-up with a picker.
  static bool ColorPickerPopupExists();
  static void HideColorPicker();

 protected:
  void OnDestroy() override;

 private:
  static engine::ColorPicker* currentPicker();
  void attachToPicker();
  void onColorPicked(engine::Color color);

  std::shared_ptr<CustomInspectorColorValue> _value;
  engine::Ref<engine::ColorPicker> _attachedPicker;
  float _timeToListenToInspectorChanges = 0.0f;
};
