#pragma once
// The inspector's check-box row for a bool editable value. A change becomes a
// keyframe of the selected animation when the value can be animated, then is
// written and reported ("LevelEditorCheckboxChanged", "LevelEditorFileChanged"
// and, for a value that decides which fields show, the visibility event).
// While an animation sets the value the box follows it.

#include <memory>
#include <string>

#include "core/persistence/records/CustomInspectorValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

class ObjectPlacedInLevel;

class CustomInspectorCheckBox : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Label;
  engine::Ref<engine::Toggle> CheckBox;
  engine::Ref<engine::Image> AnimatedImage;
  engine::Color AnimatedBackroundColor{0.55f, 0.42f, 0.12f, 1.0f};
  engine::Color NormalBackroundColor{0.12f, 0.16f, 0.22f, 1.0f};

  static CustomInspectorCheckBox* Create(engine::RectTransform* parent);

  void Initialize(const std::shared_ptr<CustomInspectorValue>& value);
  void OnValueChangedFromInspector();

 protected:
  void OnDestroy() override;

 private:
  void showValue();
  void refreshBackground();
  void onAnimatedBoolChanged(const std::string& fieldName);

  std::shared_ptr<CustomInspectorBoolValue> _value;
  engine::Ref<ObjectPlacedInLevel> _listenedObject;
  float _timeToListenToInspectorChanges = 0.0f;
};
