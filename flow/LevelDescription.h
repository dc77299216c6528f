#pragma once
// How the game names a level it can play: its id, where its file lies, whether
// it came streamed from the match server, its tags, its generated unique id and
// the difficulty the level editor gave it.
//
// What is here so far: the fields a streamed level fills; the level tables and
// their loading come with the level-flow code.

#include <string>
#include <vector>

#include "flow/LevelTags.h"

struct LevelDescription {
  std::string LevelID;
  std::string LevelJSONPath;
  bool IsStreamedMultiplayerLevel = false;
  std::vector<::LevelTags> LevelTags;  // duplicates allowed
  std::string GeneratedUniqueID;
  int LevelEditorDifficultyIndex = 0;
};
