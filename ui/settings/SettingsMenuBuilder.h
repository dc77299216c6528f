#pragma once
// Builds the settings screen in code: the tab bar, one column of rows per
// tab (a label and its toggle, slider, drop-down or button), the groups that
// chain each tab's controls for a gamepad and the per-flavour hide lists;
// the look comes from data/ui/settings_menu.json.

#include "engine/ui/RectTransform.h"

class SettingsMenu;

class SettingsMenuBuilder {
 public:
  static SettingsMenu* Build(engine::RectTransform* parent);
};
