#pragma once
// How the game knows a level it can play: its id, how to build it (a level
// template, a built-in level-editor resource or a level file), the enemies
// spawned at its spawn points, its tags, its endless tier and its place in
// the story. Made by the level tables, the workshop, playtests, hosted and
// streamed levels; shared by reference, never copied.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/EnemyType.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "core/persistence/records/MetagameData.h"
#include "flow/levels/LevelTags.h"
#include "platform/SteamWorkshopItem.h"

struct LevelDescription {
  std::string LevelID;
  // The level template, or the built-in level-editor resource when the level
  // carries the LevelEditor tag; also names the level's thumbnail.
  std::string TemplateName;
  // A level file on disk or in the level container; empty for table levels.
  std::string LevelJSONPath;
  std::shared_ptr<SteamWorkshopItem> WorkshopItem;
  std::vector<::EnemyCount> EnemyCounts;
  MetagameProgress ProgressTrigger = MetagameProgress::P0_None;
  std::vector<::LevelTags> LevelTags;  // duplicates allowed
  ::DifficultyTier DifficultyTier = ::DifficultyTier::None;
  MetagameProgress FirstLevelIfProgressReached = MetagameProgress::P0_None;
  // The level editor's difficulty configuration to use; -1 chooses it by tier.
  std::int32_t LevelEditorDifficultyIndex = 0;
  bool IsPlayfabHostedLevel = false;
  bool IsStreamedMultiplayerLevel = false;
  // The generated unique id of the level file's data: a second id by which the level is found.
  std::string GeneratedUniqueID;

  bool IsLevelEditorLevel() const { return !LevelJSONPath.empty(); }
  bool IsWorkshopLevel() const { return WorkshopItem != nullptr; }
  bool HasTag(::LevelTags tag) const {
    for (const ::LevelTags t : LevelTags)
      if (t == tag) return true;
    return false;
  }
};
