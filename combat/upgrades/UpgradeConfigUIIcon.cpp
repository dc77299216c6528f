/*
 * Turns clicks on an upgrade icon into edits of the challenge open in the editor. Each query finds
 * that challenge through the editor's panel and gets pointers into its own lists, so an edit
 * changes the challenge directly, and null means there is nothing to edit. The state queries
 * combine the manager's PlayerStartUpgrades with the challenge's added and removed entries. A
 * click first reads that state, then rewrites the lists, has the panel save, and last announces
 * UpgradeCompleted.
 */
#include "combat/upgrades/UpgradeConfigUIIcon.h"

#include <algorithm>

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/ui/RectTransform.h"
#include "input/InputManager.h"
#include "ui/root/GameUIRoot.h"

namespace {

ChallengeConfigUI* configPanel() {
  const GameUIRoot* root = GameUIRoot::Instance();
  const LevelEditorUI* editor = root != nullptr ? root->LevelEditorUI.get() : nullptr;
  return editor != nullptr ? editor->ChallengeConfigUI.get() : nullptr;
}

bool anyMatch(const std::vector<UpgradeTypeAndLevel>* list, const UpgradeDescription* upgrade) {
  if (list == nullptr || upgrade == nullptr) return false;
  return std::any_of(list->begin(), list->end(), [upgrade](const UpgradeTypeAndLevel& entry) {
    return UpgradeManager::UpgradesMatch(entry, upgrade);
  });
}

bool anyOfType(const std::vector<UpgradeTypeAndLevel>* list, UpgradeType type) {
  if (list == nullptr) return false;
  return std::any_of(list->begin(), list->end(),
                     [type](const UpgradeTypeAndLevel& e) { return e.UpgradeType == type; });
}

bool isDisabledIn(const std::vector<UpgradeTypeAndLevel>* disabled, const UpgradeDescription* upgrade, int depth) {
  // The catalogue's requirement tree is acyclic; the depth guard keeps a broken one from looping.
  if (upgrade == nullptr || depth > 64) return false;
  // A match on the upgrade itself ends the search; otherwise either requirement can disable it.
  // With level 1 in the list, a level 2 that requires it counts as disabled without an entry of
  // its own.
  if (anyMatch(disabled, upgrade)) return true;
  return isDisabledIn(disabled, upgrade->Requirement.get(), depth + 1) ||
         isDisabledIn(disabled, upgrade->Requirement2.get(), depth + 1);
}

}  // namespace

LevelEditorChallengeData* UpgradeConfigUIIcon::GetChallengeData() {
  ChallengeConfigUI* panel = configPanel();
  return panel != nullptr ? panel->GetCurrentlyEditedChallenge().get() : nullptr;
}

std::vector<UpgradeTypeAndLevel>* UpgradeConfigUIIcon::GetAdditionalStartUpgrades() const {
  LevelEditorChallengeData* data = GetChallengeData();
  return data != nullptr ? &data->AdditionalStartUpgrades : nullptr;
}

std::vector<UpgradeTypeAndLevel>* UpgradeConfigUIIcon::RemovedFromStartUpgrades() const {
  LevelEditorChallengeData* data = GetChallengeData();
  return data != nullptr ? &data->RemovedFromStartUpgrades : nullptr;
}

std::vector<UpgradeTypeAndLevel>* UpgradeConfigUIIcon::GetDisabledUpgrades() const {
  LevelEditorChallengeData* data = GetChallengeData();
  return data != nullptr ? &data->DisabledUpgrades : nullptr;
}

bool UpgradeConfigUIIcon::IsInAdditionalStartUpgrades(const UpgradeDescription* upgrade) const {
  return anyMatch(GetAdditionalStartUpgrades(), upgrade);
}

// Compares the type alone, so icons for different levels of one start upgrade give the same
// answer.
bool UpgradeConfigUIIcon::IsInStartUpgrades() const {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (upgrades == nullptr || !_upgradeDescription) return false;
  return anyOfType(&upgrades->PlayerStartUpgrades, _upgradeDescription->UpgradeType);
}

bool UpgradeConfigUIIcon::IsInRemoveFromStartUpgrades() const {
  return _upgradeDescription && anyOfType(RemovedFromStartUpgrades(), _upgradeDescription->UpgradeType);
}

// With an added entry at level 3, the level 1 icon gives 3 > 1 and counts as included, while the
// level 3 icon gives 3 > 3 and does not.
bool UpgradeConfigUIIcon::IsLowerLevelThanIncludedStartUpgrade() const {
  const std::vector<UpgradeTypeAndLevel>* additional = GetAdditionalStartUpgrades();
  if (additional == nullptr || !_upgradeDescription) return false;
  const UpgradeDescription& upgrade = *_upgradeDescription;
  return std::any_of(additional->begin(), additional->end(), [&upgrade](const UpgradeTypeAndLevel& e) {
    return e.UpgradeType == upgrade.UpgradeType && e.Level > upgrade.Level;
  });
}

// With an added entry at level 2, the level 1 icon is unlocked but lower, so this is false and a
// left click replaces the entry with level 1; the level 2 icon gives true and a left click removes
// the entry.
bool UpgradeConfigUIIcon::IsHighestLevelInStartUpgrades() const {
  return GetAlreadyUnlocked(std::string()) && !IsLowerLevelThanIncludedStartUpgrade();
}

// A removal entry cancels only the manager's start list; an entry added by the challenge still
// unlocks the upgrade.
bool UpgradeConfigUIIcon::GetAlreadyUnlocked(const std::string& /*playFabID*/) const {
  return IsInAdditionalStartUpgrades(_upgradeDescription.get()) ||
         (IsInStartUpgrades() && !IsInRemoveFromStartUpgrades()) || IsLowerLevelThanIncludedStartUpgrade();
}

bool UpgradeConfigUIIcon::IsUpgradeDisabledForChallenge(const UpgradeDescription* upgrade) {
  LevelEditorChallengeData* data = GetChallengeData();
  return data != nullptr && isDisabledIn(&data->DisabledUpgrades, upgrade, 0);
}

bool UpgradeConfigUIIcon::GetIsDisabledForChallenge() const {
  return IsUpgradeDisabledForChallenge(_upgradeDescription.get());
}

int UpgradeConfigUIIcon::GetRepeatableUpgradeLevel() const {
  const std::vector<UpgradeTypeAndLevel>* additional = GetAdditionalStartUpgrades();
  if (additional == nullptr || !_upgradeDescription) return 0;
  const UpgradeDescription& upgrade = *_upgradeDescription;
  for (const UpgradeTypeAndLevel& entry : *additional) {
    // A repeatable entry's level is its count, so an entry of the type is enough; otherwise the
    // entry must match exactly and the icon's own level is returned.
    if (upgrade.IsRepeatable && entry.UpgradeType == upgrade.UpgradeType) return entry.Level;
    if (!upgrade.IsRepeatable && UpgradeManager::UpgradesMatch(entry, &upgrade)) return upgrade.Level;
  }
  return 0;
}

std::string UpgradeConfigUIIcon::GetUpgradeMaxRepetitions(const std::string& /*playFabID*/) const {
  return std::to_string(GetRepeatableUpgradeLevel()) + "/" + std::to_string(repeatLimit());
}

void UpgradeConfigUIIcon::RemoveFromDisabledUpgrades() {
  if (std::vector<UpgradeTypeAndLevel>* disabled = GetDisabledUpgrades(); disabled != nullptr && _upgradeDescription) {
    const UpgradeType type = _upgradeDescription->UpgradeType;
    std::erase_if(*disabled, [type](const UpgradeTypeAndLevel& e) { return e.UpgradeType == type; });
  }
}

// Unlike in the disabled list, a non-repeatable upgrade loses just the entry of its own level
// here. Without a description UpgradesMatch is false and nothing is erased.
void UpgradeConfigUIIcon::RemoveFromAdditionalStartUpgrades() {
  if (std::vector<UpgradeTypeAndLevel>* additional = GetAdditionalStartUpgrades(); additional != nullptr) {
    const UpgradeDescription* upgrade = _upgradeDescription.get();
    std::erase_if(*additional,
                  [upgrade](const UpgradeTypeAndLevel& e) { return UpgradeManager::UpgradesMatch(e, upgrade); });
  }
}

void UpgradeConfigUIIcon::RemoveFromAllSpecialLists() {
  RemoveFromDisabledUpgrades();
  RemoveFromAdditionalStartUpgrades();
}

void UpgradeConfigUIIcon::UnlockUpgrade() {
  std::vector<UpgradeTypeAndLevel>* additional = GetAdditionalStartUpgrades();
  if (additional == nullptr || !_upgradeDescription) return;
  const UpgradeType type = _upgradeDescription->UpgradeType;
  // Runs from the back, since erasing shifts later elements down and leaves the indices still to
  // be visited intact. Clearing the type first keeps one entry per type, so level 2 replaces level
  // 1 or 3.
  for (std::size_t i = additional->size(); i-- > 0;)
    if ((*additional)[i].UpgradeType == type) additional->erase(additional->begin() + static_cast<std::ptrdiff_t>(i));
  additional->push_back({type, _upgradeDescription->Level});
}

// The count steps 1, 2, ..., limit and back to none; an unlimited one toggles
// between none and one (only when it may be chosen for a challenge).
void UpgradeConfigUIIcon::ClickRepeatableUpgrade() {
  std::vector<UpgradeTypeAndLevel>* additional = GetAdditionalStartUpgrades();
  if (additional == nullptr || !_upgradeDescription) return;
  const UpgradeDescription& upgrade = *_upgradeDescription;
  auto found = std::find_if(additional->begin(), additional->end(),
                            [&upgrade](const UpgradeTypeAndLevel& e) { return e.UpgradeType == upgrade.UpgradeType; });
  const int count = found != additional->end() ? found->Level : 0;
  const int limit = repeatLimit();
  // With a limit of 3, successive clicks give 1, 2 and 3, and the fourth falls through to the
  // erase. With a limit of 0, 0 < 0 fails at once, so the entry is toggled below.
  if (count < limit) {
    if (found != additional->end()) {
      found->Level = count + 1;
    } else {
      additional->push_back({upgrade.UpgradeType, count + 1});
    }
    return;
  }
  if (found != additional->end()) {
    additional->erase(found);
  } else if (upgrade.ConsumableSelectableForChallenge) {
    additional->push_back({upgrade.UpgradeType, 1});
  }
}

void UpgradeConfigUIIcon::OnPointerClick(engine::PointerEventData& eventData) {
  using Button = engine::PointerEventData::InputButton;
  bool changed = false;
  if (eventData.button == Button::Left && _upgradeDescription) {
    // Both are read before the lists change: erasing the added entry further down can alter what
    // IsHighestLevelInStartUpgrades would answer.
    const bool highest = IsHighestLevelInStartUpgrades();
    const bool inStart = IsInStartUpgrades();
    RemoveFromDisabledUpgrades();
    // Tested first because a repeatable entry's level is a count: at count 3 the icon of level 1
    // would look like a lower level.
    if (_upgradeDescription->IsRepeatable) {
      ClickRepeatableUpgrade();
    } else if (!highest) {
      UnlockUpgrade();
    } else {
      RemoveFromAdditionalStartUpgrades();
      // The manager's PlayerStartUpgrades stays untouched; the challenge records the removal in
      // its own list instead.
      if (highest && inStart) {
        if (std::vector<UpgradeTypeAndLevel>* removed = RemovedFromStartUpgrades())
          removed->push_back({_upgradeDescription->UpgradeType, _upgradeDescription->Level});
      }
    }
    changed = true;
  } else if (eventData.button == Button::Right && _upgradeDescription) {
    // Must be read before the entry is erased, or the click could never switch the upgrade back to
    // allowed. It also counts requirements: an icon disabled only through one gets no entry of its
    // own.
    const bool wasDisabled = GetIsDisabledForChallenge();
    RemoveFromAdditionalStartUpgrades();
    RemoveFromDisabledUpgrades();
    if (!wasDisabled) {
      if (std::vector<UpgradeTypeAndLevel>* disabled = GetDisabledUpgrades())
        disabled->push_back({_upgradeDescription->UpgradeType, _upgradeDescription->Level});
    }
    changed = true;
  }
  if (changed) {
    if (ChallengeConfigUI* panel = configPanel()) {
      panel->BumpSavedVersionNumber();
      panel->SaveChallengeData();
    }
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch<UpgradeDescription*>(GlobalEvents::UpgradeCompleted, _upgradeDescription.get());
  }
  // Reached for any button, so the effect and the tooltip also follow a click that changed no
  // list.
  if (UpgradeUI* menu = Menu.get()) {
    if (const auto* rect = gameObject()->GetComponent<engine::RectTransform>())
      menu->CreateUpgradedVFX(rect->anchoredPosition());
  }
  if (InputManager::CurrentInterfaceMode() != InterfaceInputMode::TouchControls) ShowTooltip();
}
