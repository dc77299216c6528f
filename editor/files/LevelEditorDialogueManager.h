#pragma once
// The dialogue tags the level editor offers: short words that choose which
// intro speech the commentators give when a level starts ("LevelIntro-tag_"
// followed by the tag), grouped into named collections and read once from a
// tab-separated sheet. The first line is a header; column 1 opens a new
// collection when it is not empty, column 2 adds a tag to the current one.
// A tag before any collection is skipped with a warning.

#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"

// One named group of tags, in sheet order.
class LevelDialogueTagCollection {
 public:
  LevelDialogueTagCollection() = default;
  explicit LevelDialogueTagCollection(std::string collectionName) : CollectionName(std::move(collectionName)) {}

  std::string CollectionName;
  std::vector<std::string> Tags;
};

class LevelEditorDialogueManager : public Singleton<LevelEditorDialogueManager> {
 public:
  static constexpr const char* SpreadsheetPathUnderAssets = "Data/LevelEditorDialogueTags/Sheet1";

  // Reads the sheet and replaces the collections (none when it is missing).
  void Initialize();
  const std::vector<LevelDialogueTagCollection>& GetLevelDialogueTagCollections() const { return _tagCollections; }
  // One tag drawn uniformly from all collections; "" when there is none.
  std::string GetRandomTag() const;

  static std::vector<LevelDialogueTagCollection> ParseSpreadSheet(std::string_view text);

 private:
  std::vector<LevelDialogueTagCollection> _tagCollections;
};
