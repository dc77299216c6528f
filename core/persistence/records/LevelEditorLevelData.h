#pragma once
// The root record of a level as the level files store it. What is here so
// far: its descriptive fields; the level objects come with the level code.

#include <string>

#include "core/persistence/JsonMapping.h"

struct LevelEditorLevelData {
  std::string WorkshopUploadID;
  std::string Title;
  std::string Description;
  std::string AuthorName;
  std::string DialogueTag;
  std::string ExportedByVersion;
  std::string GeneratedUniqueID;
  bool ArenaIsHidden = false;
  int LevelType = 0;
};

VORNAK_JSON_RECORD(LevelEditorLevelData, WorkshopUploadID, Title, Description, AuthorName, DialogueTag,
                   ExportedByVersion, GeneratedUniqueID, ArenaIsHidden, LevelType)
