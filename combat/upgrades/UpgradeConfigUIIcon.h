#pragma once
// An upgrade icon of the upgrade menu's configuration form in the challenge
// editor. Nothing is bought: a left click adds or removes a start upgrade of
// the challenge being edited (or steps the count of a repeatable one), a
// right click forbids or allows it, and every change is saved at once. The
// count of a repeatable start upgrade lives in the challenge's own entry,
// never in the catalogue, so the catalogue and every purchase see it
// unchanged.

#include <vector>

#include "combat/upgrades/UpgradeUIIcon.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"

struct LevelEditorChallengeData;

class UpgradeConfigUIIcon : public UpgradeUIIcon, public engine::IPointerClickHandler {
 public:
  bool GetAlreadyUnlocked(const std::string& playFabID) const override;
  bool GetCanUpgradeRightNow(const std::string& /*playFabID*/) const override { return true; }
  bool GetIsUnlocked(const std::string& /*playFabID*/) const override { return true; }
  bool GetIsDisabledForChallenge() const override;
  std::string GetUpgradeMaxRepetitions(const std::string& playFabID) const override;
  bool GetIsUpgradeLocked() const override { return false; }
  bool OnClickToUpgradeAbility(bool /*isRandomSelectionInput*/) override { return false; }
  virtual void OnPointerClick(engine::PointerEventData& eventData) override;

  // The challenge being edited (none outside the challenge editor).
  static LevelEditorChallengeData* GetChallengeData();
  std::vector<UpgradeTypeAndLevel>* GetAdditionalStartUpgrades() const;
  std::vector<UpgradeTypeAndLevel>* RemovedFromStartUpgrades() const;
  std::vector<UpgradeTypeAndLevel>* GetDisabledUpgrades() const;
  bool IsInAdditionalStartUpgrades(const UpgradeDescription* upgrade) const;
  bool IsInStartUpgrades() const;
  bool IsInRemoveFromStartUpgrades() const;
  bool IsLowerLevelThanIncludedStartUpgrade() const;
  bool IsHighestLevelInStartUpgrades() const;
  // Forbidden by the list, or a required upgrade is (recursively).
  static bool IsUpgradeDisabledForChallenge(const UpgradeDescription* upgrade);
  // The configured count: the level of the challenge's entry, 0 without one.
  int GetRepeatableUpgradeLevel() const;
  void RemoveFromDisabledUpgrades();
  void RemoveFromAdditionalStartUpgrades();
  void RemoveFromAllSpecialLists();
  void UnlockUpgrade();
  void ClickRepeatableUpgrade();
};
