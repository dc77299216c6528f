#pragma once
// The owner of the level being played: which level was spawned last.
//
// What is here so far: the last spawned level (its id and tags), whether the
// current level is being spawned, and the fixed melee areas of its objects by
// placed-object index; spawning, clean-up and
// the level tables come with the level-flow code.

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "combat/MeleeImpactArea.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flow/LevelDescription.h"

class LevelManager : public Singleton<LevelManager> {
 public:
  // The id of the last spawned level; empty before any.
  const std::string& GetLastSpawnedLevelID() const {
    static const std::string kNone;
    return _lastSpawnedLevel ? _lastSpawnedLevel->LevelID : kNone;
  }
  // Noted when a level has been spawned.
  void SetLastSpawnedLevel(const LevelDescription& level) { _lastSpawnedLevel = level; }
  // False while no spawned level is known, else whether its tags hold the tag.
  bool LastSpawnedLevelHasTag(LevelTags tag) const {
    if (!_lastSpawnedLevel) return false;
    const std::vector<LevelTags>& tags = _lastSpawnedLevel->LevelTags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  }

  // The current level is being spawned (robots attached meanwhile wait for it).
  bool IsSpawningCurrentLevel() const { return _isSpawningCurrentLevel; }
  void SetIsSpawningCurrentLevel(bool spawning) { _isSpawningCurrentLevel = spawning; }
  // The description of the current level; none before a level is spawned.
  const LevelDescription* GetCurrentLevelDescription() const {
    return _lastSpawnedLevel ? &*_lastSpawnedLevel : nullptr;
  }
  // The current level was built from a level file.
  bool IsWorkshopLevel() const { return _isWorkshopLevel; }
  void SetIsWorkshopLevel(bool workshop) { _isWorkshopLevel = workshop; }

  // Whether the current level hides the arena around it; set when a level is
  // spawned.
  bool IsCurrentLevelHidingTheArena() const { return _currentLevelHidesArena; }
  void SetCurrentLevelHidingTheArena(bool hides) { _currentLevelHidesArena = hides; }

  // The level root of the current level (none before a level is spawned).
  engine::Transform* GetCurrentLevelRoot() const { return _currentLevelRoot.get(); }
  void SetCurrentLevelRoot(engine::Transform* root) { _currentLevelRoot = root; }
  // Whether the transform lies under the current level root (true while no
  // level root is known).
  static bool IsChildOfPrimaryLevelRoot(const engine::Transform* transform) {
    const LevelManager* levels = Instance();
    const engine::Transform* root = levels != nullptr ? levels->_currentLevelRoot.get() : nullptr;
    return root == nullptr || (transform != nullptr && transform->IsChildOf(root));
  }
  // Old level roots still waiting to be destroyed after a swap-in.
  bool HasLevelRootsWaitingForDestruction() const {
    for (const auto& root : _levelRootsWaitingForDestruction)
      if (root) return true;
    return false;
  }
  void AddLevelRootWaitingForDestruction(engine::Transform* root) {
    _levelRootsWaitingForDestruction.emplace_back(root);
  }

  // The difficulty configuration of the level being played (0 for levels
  // without configurations); set when a level is spawned.
  int GetCurrentWorkshopLevelDifficultyIndex() const { return _currentWorkshopLevelDifficultyIndex; }
  void SetCurrentWorkshopLevelDifficultyIndex(int index) { _currentWorkshopLevelDifficultyIndex = index; }

  // The melee area of the level object placed with that unique index; none
  // for an index the level does not know (or whose area is gone).
  MeleeImpactArea* GetNonMovingMeleeImpactAreaWithID(int environmentMeleeAreaID) const {
    const auto it = _nonMovingMeleeImpactAreas.find(environmentMeleeAreaID);
    return it == _nonMovingMeleeImpactAreas.end() ? nullptr : it->second.get();
  }
  // Noted by the spawning of a level object that carries a melee area.
  void TrackNonMovingMeleeImpactArea(int uniqueIndex, MeleeImpactArea* area) {
    _nonMovingMeleeImpactAreas[uniqueIndex] = area;
  }
  // Forgotten again when that object's area reference is switched off.
  void UnTrackNonMovingMeleeImpactArea(int uniqueIndex, const MeleeImpactArea* area) {
    const auto it = _nonMovingMeleeImpactAreas.find(uniqueIndex);
    if (it != _nonMovingMeleeImpactAreas.end() && it->second.get() == area) _nonMovingMeleeImpactAreas.erase(it);
  }

 private:
  std::optional<LevelDescription> _lastSpawnedLevel;
  bool _isSpawningCurrentLevel = false;
  bool _currentLevelHidesArena = false;
  int _currentWorkshopLevelDifficultyIndex = 0;
  bool _isWorkshopLevel = false;
  engine::Ref<engine::Transform> _currentLevelRoot;
  std::vector<engine::Ref<engine::Transform>> _levelRootsWaitingForDestruction;
  std::unordered_map<int, engine::Ref<MeleeImpactArea>> _nonMovingMeleeImpactAreas;
};
