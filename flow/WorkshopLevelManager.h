#pragma once
// Workshop levels in play. What is here so far: the playtest flag, the skip
// of the current workshop level and the playtest's spawn-point override;
// downloading and choosing levels come with the workshop code.

#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "flow/GameModeManager.h"
#include "levels/objects/LevelEditorPlaytestSpawnpoint.h"

class WorkshopLevelManager {
 public:
  static bool IsPlaytestActive() { return _isPlaytestActive; }
  static void SetPlaytestActive(bool active) { _isPlaytestActive = active; }
  // Skips to the next level through the upgrade room.
  static void SkipCurrentWorkshopLevel() {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch("LevelSkipped");
  }
  // During an editor playtest: the first playtest spawn point of the scene
  // that is switched on, else none.
  static LevelEditorPlaytestSpawnpoint* GetPlaytestOverrideSpawnPoint() {
    if (!_isPlaytestActive && !GameModeManager::IsLevelPlaytest()) return nullptr;
    for (LevelEditorPlaytestSpawnpoint* point : engine::FindObjectsOfType<LevelEditorPlaytestSpawnpoint>()) {
      if (point->IsActivated) return point;
    }
    return nullptr;
  }

 private:
  static inline bool _isPlaytestActive = false;
};
