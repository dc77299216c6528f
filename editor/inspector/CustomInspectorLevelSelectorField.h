#pragma once
// The inspector's level-selector row for a string "LevelID" value: the chosen
// level's name beside a button that opens the level pick dialog. Only
// adventure levels may be chosen: picking another kind shows the unsupported
// message for 2 s and keeps the value. The value is the level's name and its
// generated id joined by LevelIDSeparator.

#include <memory>
#include <string>

#include "core/persistence/records/CustomInspectorValue.h"
#include "editor/files/LevelFileEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class CustomInspectorLevelSelectorField : public engine::Behaviour {
 public:
  static constexpr const char* LevelIDSeparator = "||SEP||";
  static constexpr float UnsupportedMessageSeconds = 2.0f;

  engine::Ref<engine::Text> Label;
  engine::Ref<engine::Text> LevelIDLabel;
  engine::Ref<engine::GameObject> UnsupportedErrorMessage;

  static CustomInspectorLevelSelectorField* Create(engine::RectTransform* parent);

  void Initialize(const std::shared_ptr<CustomInspectorValue>& value);
  void OnSelectLevelButtonClicked();
  void OnLevelSelected(LevelFileEntryPtr entry);
  // The level's name shown for a value: its white space removed, "-" unless
  // it splits into exactly a name and an id.
  static std::string LabelFor(const std::string& value);

 protected:
  void Update() override;

 private:
  void refreshLabel();

  std::shared_ptr<CustomInspectorStringValue> _value;
  float _hideErrorAt = -1.0f;
};
