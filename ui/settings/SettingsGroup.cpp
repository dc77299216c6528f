/*
 * Filters a group's controls and links them for gamepad movement. Each operation first rebuilds
 * the shared list of active controls, so a control renamed as hidden drops out at the next call.
 * SetGroupNavigation must run before ConnectToTabButton, since it clears the first control's
 * upward link.
 */
#include "ui/settings/SettingsGroup.h"

#include "engine/core/GameObject.h"

// The returned reference is to a member that the next call refills; don't hold it across another
// call.
const std::vector<engine::Selectable*>& SettingsGroup::GetActiveSelectables() {
  _activeSelectables.clear();
  for (const engine::Ref<engine::Selectable>& selectable : GroupSelectables) {
    if (!selectable) continue;
    if (selectable->gameObject()->name().find("[DISABLED]") != std::string::npos) continue;
    _activeSelectables.push_back(selectable.get());
  }
  return _activeSelectables;
}

engine::Selectable* SettingsVerticalGroup::GetFirstSelectable() {
  const std::vector<engine::Selectable*>& active = GetActiveSelectables();
  if (active.empty()) return nullptr;
  for (engine::Selectable* selectable : active)
    if (selectable->gameObject()->activeInHierarchy()) return selectable;
  // When no control is visible in the hierarchy, the first one is still returned.
  return active.front();
}

void SettingsVerticalGroup::SetGroupNavigation() {
  const std::vector<engine::Selectable*>& active = GetActiveSelectables();
  if (!ModifySelectableNavigation || active.empty()) return;
  for (std::size_t i = 0; i < active.size(); ++i) {
    engine::Navigation navigation = active[i]->navigation();
    navigation.mode = engine::Navigation::Mode::Explicit;
    navigation.wrapAround = false;
    // For three controls, the middle one links to both others; the first has no upward link and
    // the last no downward one.
    navigation.selectOnUp = i > 0 ? active[i - 1] : nullptr;
    navigation.selectOnDown = i + 1 < active.size() ? active[i + 1] : nullptr;
    active[i]->SetNavigation(navigation);
  }
}

void SettingsVerticalGroup::ConnectToTabButton(engine::Selectable* tab) {
  const std::vector<engine::Selectable*>& active = GetActiveSelectables();
  if (active.empty()) return;
  // Copying the current navigation keeps the downward link and mode intact.
  engine::Navigation navigation = active.front()->navigation();
  navigation.selectOnUp = tab;
  active.front()->SetNavigation(navigation);
}
