#pragma once
// The station in the upgrade room that repairs the player's robot. So far only
// whether a repair is running.

class UpgradeStation {
 public:
  // True while the station holds a robot being repaired.
  bool IsRepairInProgress() const { return _repairInProgress; }
  void SetRepairInProgress(bool inProgress) { _repairInProgress = inProgress; }

 private:
  bool _repairInProgress = false;
};
