#pragma once
// The desktop store's connection. This edition never starts it: the manager
// reports itself not initialised for the whole run, and the pieces built on
// it (achievements, the workshop) stay inert but answer their questions.

#include <string>

#include "core/Singleton.h"

class SteamManager : public Singleton<SteamManager> {
 public:
  // The instance's flag; false while no instance exists.
  static bool Initialized() {
    const SteamManager* manager = Instance();
    return manager != nullptr && manager->_hasBeenInitialized;
  }
  // Whether the store's service came up (only a store build sets it; tests too).
  void SetInitialized(bool initialized) { _hasBeenInitialized = initialized; }

 private:
  bool _hasBeenInitialized = false;
};

// The store's achievements: a given achievement marks the statistics for
// storing at the next physics step (the store is absent here, so nothing is marked).
class SteamAchievementsManager : public Singleton<SteamAchievementsManager> {
 public:
  void Initialize() {}
  void GiveAchievement(const std::string& steamAchievementID);
  bool NeedsToStoreStats() const { return _needsToStoreStats; }

 protected:
  void FixedUpdate() override {
    if (_needsToStoreStats) _needsToStoreStats = false;  // storing with the store is empty here
  }

 private:
  bool _needsToStoreStats = false;
};

// The store's workshop queries and uploads: absent in this edition.
class SteamWorkshopManager : public Singleton<SteamWorkshopManager> {};
