#pragma once
// A tab of the settings screen: its button shows the tab's content and
// hides the others' (one tab open at a time), takes the selected colour and
// offset, and links the gamepad's down from every tab button to the open
// tab's first control and that control's up back to this button.
// SettingsControllerTabNavigationSetter keeps the tab buttons' down links.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

class SettingsMenu;
class SettingsGroup;
class SettingsControllerTabNavigationSetter;

class SettingsMenuTabButton : public engine::Behaviour {
 public:
  engine::Ref<::SettingsMenu> SettingsMenu;
  engine::Ref<engine::GameObject> ContentToShow;
  engine::Color SelectedColor = engine::Color(0.91f, 0.64f, 0.23f, 1.0f);
  engine::Color UnselectedColor = engine::Color(0.16f, 0.21f, 0.27f, 0.95f);
  engine::Ref<engine::Image> BGImage;
  float SelectedOffsetY = 6.0f;
  engine::Ref<SettingsGroup> SettingsGroupTarget;

  void OnTabButtonClicked();
  bool IsSelected() const { return _isSelected; }
  void SetSelected(bool selected);
  void SetTabNavigationController(SettingsControllerTabNavigationSetter* setter) { _tabNavigationController = setter; }
  engine::Selectable* ThisSelectable() const { return _thisSelectable.get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<SettingsControllerTabNavigationSetter> _tabNavigationController;
  engine::Ref<engine::Selectable> _thisSelectable;
  engine::Ref<engine::RectTransform> _rectTransform;
  bool _isSelected = false;
};

class SettingsControllerTabNavigationSetter : public engine::Behaviour {
 public:
  // Every tab button beneath this object when left empty.
  std::vector<engine::Ref<SettingsMenuTabButton>> TabButtons;

  void InitializeSetter();
  // The down neighbour of every active tab button becomes `target`.
  void UpdateTabButtonsState(engine::Selectable* target);
};
