#pragma once
// The upgrade robot of the upgrade room. What is here so far: its co-op id,
// the armour-only flag and the repair state other subsystems ask about; the
// grab, the menu and the finishing animations come next.

#include "engine/core/Behaviour.h"

class UpgradeStation : public engine::Behaviour {
 public:
  // The id by which a co-op controller finds this station.
  int MultiplayerID = 0;
  // The station gives armour instead of opening the menu.
  bool IsArmorOnly = false;

  bool HasForceUpgrade() const { return IsArmorOnly; }
  // True while the station holds a robot being repaired.
  bool IsRepairInProgress() const { return _repairInProgress; }
  void SetRepairInProgress(bool inProgress) { _repairInProgress = inProgress; }
  bool RepairHadArmor() const { return _repairHadArmor; }
  void UnsetRepairHadArmor() { _repairHadArmor = false; }

 private:
  bool _repairInProgress = false;
  bool _repairHadArmor = false;
};
