#pragma once
// Hides the settings a build flavour does not offer. A hidden object and
// everything beneath it get "[DISABLED]" before their names, so the
// settings groups' navigation skips them.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SettingsItemsVisibilityController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> HideForAllConsolesList;
  std::vector<engine::Ref<engine::GameObject>> HideForSteamList;
  std::vector<engine::Ref<engine::GameObject>> HideForSwitchList;
  std::vector<engine::Ref<engine::GameObject>> HideForXboxList;
  std::vector<engine::Ref<engine::GameObject>> HideForPS4List;
  std::vector<engine::Ref<engine::GameObject>> HideForMobileList;

  void SetVisibility();
  // Marks the object and its descendants hidden and deactivates them.
  static void HideItem(engine::GameObject& item);
};
