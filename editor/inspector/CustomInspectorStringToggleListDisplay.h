#pragma once
// The inspector's toggle-list row: a string value holding a comma-separated
// set of options, shown as one toggle per option the component offers. A
// switched toggle rebuilds the text: options switched on are appended, those
// switched off lose their first occurrence, and parts that are no option stay
// where they were.

#include <memory>
#include <string>
#include <vector>

#include "core/persistence/records/CustomInspectorValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

class CustomInspectorStringToggleListDisplay;

// One option of a toggle-list row.
class CustomInspectorStringToggleChild : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Label;
  engine::Ref<engine::Toggle> Toggle;

  static CustomInspectorStringToggleChild* Create(engine::RectTransform* parent);
  static constexpr float kMinHeight = 26.0f;

  void Initialize(CustomInspectorStringToggleListDisplay* owner, const std::string& value, const std::string& labelText,
                  bool isEnabled);
  void OnToggleChanged();
  const std::string& GetValue() const { return _value; }
  bool IsOn() const;

 private:
  engine::Ref<CustomInspectorStringToggleListDisplay> _owner;
  float _timeToListenToInspectorChanges = 0.0f;
  std::string _value;
};

class CustomInspectorStringToggleListDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> ToggleContainer;
  engine::Ref<engine::Text> Label;

  static CustomInspectorStringToggleListDisplay* Create(engine::RectTransform* parent);

  void Initialize(const std::shared_ptr<CustomInspectorValue>& value);
  // A child's change: the value rebuilt from the children, written and reported.
  void OnChildToggleChanged();
  const std::vector<engine::Ref<CustomInspectorStringToggleChild>>& GetChildToggles() const { return _childToggles; }

  // The text after the children's states: `value`'s parts (split at ",",
  // empty ones kept), each option switched on appended when missing, each
  // switched off losing its first occurrence, joined with "," where the text
  // so far is not empty.
  static std::string RebuildValue(const std::string& value,
                                  const std::vector<std::pair<std::string, bool>>& optionStates);

 private:
  std::shared_ptr<CustomInspectorStringValue> _value;
  std::vector<engine::Ref<CustomInspectorStringToggleChild>> _childToggles;
};
