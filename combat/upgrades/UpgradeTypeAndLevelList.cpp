/*
 * Looks up each entry's description in the upgrade catalogue and asks it about the robot; an empty
 * group passes, while without a manager a group with entries fails.
 */
#include "combat/upgrades/UpgradeTypeAndLevelList.h"

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"

bool UpgradeTypeAndLevelList::AreAllUpgradesCompatible(FirstPersonMover* character) const {
  const UpgradeManager* manager = UpgradeManager::Instance();
  for (const UpgradeTypeAndLevel& entry : Upgrades) {
    const UpgradeDescription* upgrade =
        manager != nullptr ? manager->GetUpgrade(entry.UpgradeType, entry.Level) : nullptr;
    if (upgrade == nullptr || !upgrade->IsCompatibleWithCharacter(character)) return false;
  }
  return true;
}
