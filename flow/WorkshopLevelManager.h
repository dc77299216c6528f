#pragma once
// Workshop levels in play. What is here so far: the playtest flag and the
// skip of the current workshop level; downloading and choosing levels come
// with the workshop code.

#include "core/GlobalEventManager.h"

class WorkshopLevelManager {
 public:
  static bool IsPlaytestActive() { return _isPlaytestActive; }
  static void SetPlaytestActive(bool active) { _isPlaytestActive = active; }
  // Skips to the next level through the upgrade room.
  static void SkipCurrentWorkshopLevel() {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch("LevelSkipped");
  }

 private:
  static inline bool _isPlaytestActive = false;
};
