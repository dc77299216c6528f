#pragma once
// The inspector's text row: a float, int or string editable value shown in a
// text input and written back on every change. Floats show rounded to
// hundredths and are kept inside their bounds (a clamped number is written
// back into the text); while an animation is selected a float change becomes
// a keyframe and the input shows the animated background when the animation
// has a track for the value. Strings take letters and digits only, unless the
// value turns validation off.

#include <memory>
#include <string>

#include "core/persistence/records/CustomInspectorValue.h"
#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

class ObjectPlacedInLevel;

class CustomInspectorInputField : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> InputField;
  engine::Ref<engine::Text> Label;
  engine::Color NormalBackroundColor{0.12f, 0.16f, 0.22f, 1.0f};
  engine::Color AnimatedBackroundColor{0.55f, 0.42f, 0.12f, 1.0f};

  // A row with its label and input under the parent.
  static CustomInspectorInputField* Create(engine::RectTransform* parent);

  void Initialize(const std::shared_ptr<CustomInspectorValue>& value);
  void OnValueChangedFromInspector();

 protected:
  void OnDestroy() override;

 private:
  void refreshInputContents();
  void refreshBackground();
  void onAnimatedFloatChanged(const std::string& fieldName);
  void dispatchChanged() const;
  // The number inside the holder's bounds; a clamped one is written into the text.
  template <class Holder, class Number>
  Number clampIntoText(const Holder& holder, Number number, std::string (*format)(Number));

  std::shared_ptr<CustomInspectorFloatValue> _floatValue;
  std::shared_ptr<CustomInspectorIntValue> _intValue;
  std::shared_ptr<CustomInspectorStringValue> _stringValue;
  engine::Ref<ObjectPlacedInLevel> _listenedObject;
  LevelEditorEventListener _previewListener;
  bool _hasAddedEventListeners = false;
  bool _isRefreshingInputContents = false;
};
