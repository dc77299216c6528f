#pragma once
// The difficulty configurations of the level being edited. It keeps the
// configuration being edited, tracks every enemy spawner alive in the editor,
// counts each configuration's enemies from them once per frame at most,
// turns their spawn costs into points and the points into a tier, refuses
// enemies beyond the per-configuration limit, and makes a configuration
// unbeaten again when a recount finds it harder.

#include <vector>

#include "ai/enemies/LevelEnemySpawner.h"
#include "core/Singleton.h"
#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/EnemyType.h"
#include "engine/core/Ref.h"

class EnemyCount;
class LevelEditorDifficultyData;

// A tier reached by every point count up to `MaxPoints`.
struct DifficultyPointLimit {
  ::DifficultyTier DifficultyTier = ::DifficultyTier::None;
  int MaxPoints = 0;
};

class LevelEditorDifficultyManager : public Singleton<LevelEditorDifficultyManager> {
 public:
  int MaxEnemiesInDifficulty = 20;
  // Ordered tier thresholds; must not be empty (the lookup falls back to the last).
  std::vector<DifficultyPointLimit> DifficultyPointLimits;

  // The point limits the game's scene uses, in spawn-cost units (a Sword1 costs
  // 100); every shipped level keeps its stored tiers with them.
  static std::vector<DifficultyPointLimit> ShippedPointLimits();

  // Current index 0 and the listeners (once; removed when destroyed).
  void Initialize();

  void TrackEnemySpawner(LevelEnemySpawner* spawner);
  void StopTrackingEnemySpawner(LevelEnemySpawner* spawner);

  int GetCurrentDifficultyIndex() const { return _currentDifficultyIndex; }
  // Stores the index, deselects the spawners of other configurations and
  // dispatches "LevelEditorCurrentDifficultyIndexChanged".
  void SetCurrentDifficultyIndex(int index);
  // The configuration being edited, or null without a level or configuration.
  LevelEditorDifficultyData* GetSelectedDifficultyData() const;
  // The enemies of the current configuration at the last recount.
  int GetCurrentEnemyCount() const;

  void AddNewDifficultyConfiguration();
  void DeleteCurrentDifficultyConfiguration();

  // The spawn cost of one enemy of the type; stationary bowmen cost as their
  // mobile kind. A type without a robot template, or whose robot carries no
  // cost (below 0), costs 0.
  int GetEnemyCost(EnemyType enemyType) const;
  int GetCostOfAllEnemies(const std::vector<EnemyCount>& enemies) const;
  ::DifficultyTier GetDifficultyTierForPoints(int points) const;

  // The current configuration holds its limit of enemies and the level shows
  // the arena (no level loaded: the arena counts as shown).
  bool IsAtEnemyLimit() const;

  void refreshEnemyPointsNextFrame() { _refreshPointsNextFrame = true; }
  // The recount itself, as the late phase runs it when one is due: each
  // configuration's enemies, points, tier and version from the spawners.
  void refreshEnemyPoints();

  const std::vector<engine::Ref<LevelEnemySpawner>>& GetTrackedEnemySpawners() const { return _enemySpawners; }

  // The index of the live manager, 0 without one.
  static int CurrentDifficultyIndexNow() {
    const LevelEditorDifficultyManager* manager = Instance();
    return manager != nullptr ? manager->GetCurrentDifficultyIndex() : 0;
  }
  static bool IsAtEnemyLimitNow() {
    const LevelEditorDifficultyManager* manager = Instance();
    return manager != nullptr && manager->IsAtEnemyLimit();
  }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void onLevelOpened();
  void appendNewConfiguration();

  int _currentDifficultyIndex = 0;
  bool _refreshPointsNextFrame = false;
  int _recountNotBeforeFrame = 0;
  std::vector<engine::Ref<LevelEnemySpawner>> _enemySpawners;
  bool _hasListeners = false;
};
