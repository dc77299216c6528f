#pragma once
// One entry of the level-file tree: a level or a folder below the levels
// folder. Entries are handed out as shared pointers and compared by identity:
// a row of the files panel and the editor's file selection hold the same
// entry until the tree is listed again.

#include <memory>
#include <string>

class LevelFileEntry {
 public:
  LevelFileEntry() = default;
  LevelFileEntry(std::string pathUnderLevelsFolder, bool isFolder)
      : PathUnderLevelsFolder(std::move(pathUnderLevelsFolder)), IsFolder(isFolder) {}

  // "/"-separated, no leading "/"; a level's path has no ".json", a folder's
  // no trailing "/"; the empty path is the levels folder itself.
  std::string PathUnderLevelsFolder;
  bool IsFolder = false;

  // The last part of the path (the whole path when it has no "/").
  std::string GetLevelName() const {
    const std::size_t slash = PathUnderLevelsFolder.find_last_of('/');
    return slash == std::string::npos ? PathUnderLevelsFolder : PathUnderLevelsFolder.substr(slash + 1);
  }
};

using LevelFileEntryPtr = std::shared_ptr<LevelFileEntry>;
