/*
 * Tests the build flavour against six independent lists of settings objects and hides the entries
 * of each list that applies, so one build can use several lists.
 */
#include "ui/settings/SettingsItemsVisibilityController.h"

#include <string>

#include "core/GameVersionManager.h"
#include "engine/core/Transform.h"

namespace {

void hideAll(const std::vector<engine::Ref<engine::GameObject>>& items) {
  for (const engine::Ref<engine::GameObject>& item : items)
    if (item) SettingsItemsVisibilityController::HideItem(*item);
}

}  // namespace

// Recurses through the child transforms, so a whole subtree is renamed and switched off. The
// prefix goes on at each call: an object reached twice carries it twice.
void SettingsItemsVisibilityController::HideItem(engine::GameObject& item) {
  item.SetName("[DISABLED]" + item.name());
  item.SetActive(false);
  for (engine::Transform* child : item.transform()->children()) HideItem(*child->gameObject());
}

void SettingsItemsVisibilityController::SetVisibility() {
  if (GameVersionManager::IsConsoleBuild()) hideAll(HideForAllConsolesList);
  if (GameVersionManager::IsSteamBuild()) hideAll(HideForSteamList);
  if (GameVersionManager::IsSwitchBuild()) hideAll(HideForSwitchList);
  if (GameVersionManager::IsXboxOneBuild()) hideAll(HideForXboxList);
  if (GameVersionManager::IsPS4Build()) hideAll(HideForPS4List);
  if (GameVersionManager::IsMobileBuild()) hideAll(HideForMobileList);
}
