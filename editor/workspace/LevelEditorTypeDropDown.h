#pragma once
// The toolbar's choice of the open level's type: arena level, last bot
// standing or adventure, in that order. Choosing a type other than arena
// level hides the arena; the choice follows the level that is opened.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
class RectTransform;
}  // namespace engine

class LevelEditorTypeDropDown : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> ModeDropdown;

  static LevelEditorTypeDropDown* Create(engine::RectTransform* parent);

  // Once per setup of the editor's screen: translates the options the first
  // time, follows opened levels and shows the open level's type.
  void Initialize();
  void OnDropdownValueChanged();

 protected:
  void OnDestroy() override;

 private:
  void refreshSelection();

  bool _isRefreshingValue = false;
  bool _hasBeenTranslated = false;
  bool _isListening = false;
};
