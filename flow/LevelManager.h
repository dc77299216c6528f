#pragma once
// The owner of the level being played: which level was spawned last.
//
// What is here so far: the last spawned level (its id and tags) and the fixed
// melee areas of its objects by placed-object index; spawning, clean-up and
// the level tables come with the level-flow code.

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "combat/MeleeImpactArea.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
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

 private:
  std::optional<LevelDescription> _lastSpawnedLevel;
  std::unordered_map<int, engine::Ref<MeleeImpactArea>> _nonMovingMeleeImpactAreas;
};
