#pragma once
// The inspector's dropdown row for an int or string editable value whose
// component offers options. Options carrying values select and store their
// value; plain options stand for their position (int values only). A value
// no option carries leaves the selection as it was; an empty option list
// makes a row that writes nothing.

#include <memory>

#include "core/persistence/records/CustomInspectorValue.h"
#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "levels/objects/InspectorOptions.h"

namespace engine {
class Dropdown;
class RectTransform;
class Text;
}  // namespace engine

class CustomInspectorDropdownField : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> DropdownField;
  engine::Ref<engine::Text> Label;

  static CustomInspectorDropdownField* Create(engine::RectTransform* parent);

  void Initialize(const std::shared_ptr<CustomInspectorValue>& value);
  void OnValueChangedFromInspector();

 protected:
  void OnDestroy() override;

 private:
  void fill();

  std::shared_ptr<CustomInspectorIntValue> _intValue;
  std::shared_ptr<CustomInspectorStringValue> _stringValue;
  DropdownOptionList _options;
  LevelEditorEventListener _previewListener;
  float _timeToListenToInspectorChanges = 0.0f;
  bool _hasAddedEventListeners = false;
};
