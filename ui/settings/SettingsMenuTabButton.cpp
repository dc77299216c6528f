/*
 * Selecting a tab recolours and shifts its button, then rewires gamepad navigation. SetSelected
 * passes the first control of the tab's group to the shared setter, which points the down link of
 * the active tab buttons at it, and then ties the group back to this button. InitializeSetter has
 * to run before a selection for the down links to change, because it hands the buttons their
 * setter.
 */
#include "ui/settings/SettingsMenuTabButton.h"

#include "ui/settings/SettingsGroup.h"
#include "ui/settings/SettingsMenu.h"

void SettingsMenuTabButton::Awake() {
  _rectTransform = GetComponent<engine::RectTransform>();
  _thisSelectable = GetComponent<engine::Selectable>();
}

void SettingsMenuTabButton::OnTabButtonClicked() {
  if (SettingsMenu) SettingsMenu->ShowContentsForTab(this);
}

void SettingsMenuTabButton::SetSelected(bool selected) {
  // A button inactive in the hierarchy keeps its old look and its old IsSelected value.
  if (!gameObject()->activeInHierarchy()) return;
  _isSelected = selected;
  if (BGImage) BGImage->SetColor(selected ? SelectedColor : UnselectedColor);
  if (_rectTransform) {
    _rectTransform->SetAnchoredPosition({_rectTransform->anchoredPosition().x, selected ? SelectedOffsetY : 0.0f});
  }
  if (!selected || !_thisSelectable) return;
  if (_tabNavigationController) {
    _tabNavigationController->UpdateTabButtonsState(SettingsGroupTarget ? SettingsGroupTarget->GetFirstSelectable()
                                                                        : nullptr);
  }
  if (SettingsGroupTarget) SettingsGroupTarget->ConnectToTabButton(_thisSelectable.get());
}

void SettingsControllerTabNavigationSetter::InitializeSetter() {
  if (TabButtons.empty()) {
    for (SettingsMenuTabButton* button : gameObject()->GetComponentsInChildren<SettingsMenuTabButton>(true))
      TabButtons.emplace_back(button);
  }
  for (const engine::Ref<SettingsMenuTabButton>& button : TabButtons)
    if (button) button->SetTabNavigationController(this);
}

void SettingsControllerTabNavigationSetter::UpdateTabButtonsState(engine::Selectable* target) {
  if (target == nullptr) return;
  for (const engine::Ref<SettingsMenuTabButton>& button : TabButtons) {
    if (!button || !button->gameObject()->activeInHierarchy()) continue;
    engine::Selectable* selectable = button->ThisSelectable();
    if (selectable == nullptr) continue;
    // The navigation is copied, changed and written back, so the other neighbours stay as they
    // were.
    engine::Navigation navigation = selectable->navigation();
    navigation.selectOnDown = target;
    selectable->SetNavigation(navigation);
  }
}
