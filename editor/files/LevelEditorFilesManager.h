#pragma once
// The level editor's tree of local level files: the one place that turns a
// level's path under the levels folder into file-system paths and back, lists
// the tree, finds unused names for new, copied and moved entries, and
// creates, renames, moves, copies and deletes levels and folders.
//
// Every path below the levels folder follows one rule before anything touches
// the disk (typed names, stored level paths, the editor settings' paths and
// picks alike): "/"-separated parts, none empty, "." or "..", none ending in
// a blank or "."; no \ : < > " | ? * or control characters; and the full
// path, links resolved, lies inside the levels folder. A refused path does
// nothing and is warned about once.
//
// A level's ".bak" copy travels with it: moved with it, deleted with it (the
// level reader falls back to the copy, so an orphan would bring a deleted
// level back). In container mode (console and phone builds) the levels are
// the level container's keys; the folders are the disk folders plus those
// the keys imply, and every operation acts on the keys, so existence,
// listing and validation see what is stored.
//
// The four settings are static: play reads the paths without the editor's
// scene object; the object's template sets them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "editor/files/LevelFileEntry.h"

namespace engine {
class Template;
}

class LevelEditorFilesManager : public Singleton<LevelEditorFilesManager> {
 public:
  // The levels folder under the data root, ending in "/".
  static inline std::string LocalLevelsFolder = "LevelEditorLevels/";
  // The path of a new level, and of a new folder.
  static inline std::string DefaultLevelBasePath = "MyLevel";
  static inline std::string DefaultFolderBasePath = "MyFolder";
  // What separates a name from the number that makes it unused ("MyLevel_2").
  static inline std::string FileNumberSeparator = "_";

  // The manager's scene object, its settings read from its template's values.
  static engine::Template MakeTemplate();

  // ---- path forms

  static std::string GetRootDataPath();
  // Root + "/" + levels folder + path, with ".json" when asked.
  static std::string FullPathForLevel(const std::string& levelPathFromLevelsDir, bool includeExtension = true);
  // Root + "/" + levels folder + path + ("" for the empty path, "/" for a folder, ".json" for a level).
  static std::string FullPathFor(const std::string& path, bool isFolder);
  static std::string FullPathForLevelFolderPath(const LevelFileEntry& entry) {
    return FullPathFor(entry.PathUnderLevelsFolder, entry.IsFolder);
  }
  // Levels folder + path: the level's save name (the level container's key).
  static std::string SavePathForLevel(const std::string& levelPathFromLevelsDir) {
    return LocalLevelsFolder + levelPathFromLevelsDir;
  }
  static std::string FullPathToPathUnderLevelsFolder(const std::string& fullPath);
  static std::string FullPathToPathUnderLevelsFolderForFile(const std::string& fullPath);
  static std::string FolderNameForEntry(const LevelFileEntry& entry) { return entry.GetLevelName(); }
  static std::string GetFileOrDirName(const std::string& fullPath);
  // Number of "/"-separated parts: 1 for the empty path and for a top-level name.
  static int GetPathDepth(const std::string& path);
  // Whether destination lies below the folder potentialParent, part by part
  // ("A" holds "A/x", not "AB/x" nor "A" itself); the empty folder holds every
  // non-empty path.
  static bool IsParentOf(std::string_view potentialParent, std::string_view destination);

  // ---- the path rule

  // Whether a path under the levels folder keeps the rule's text form (the
  // empty path, the levels folder, only when allowed).
  static bool IsValidPathUnderLevelsFolder(std::string_view path, bool allowEmpty = false);
  // Whether a name is one valid part of such a path.
  static bool IsValidName(std::string_view name) {
    return name.find('/') == std::string_view::npos && IsValidPathUnderLevelsFolder(name);
  }
  // The level file's full path (with ".json") when the path keeps the rule
  // and lies inside the levels folder; none (warned once) otherwise.
  static std::optional<std::string> TryGetLevelFilePath(const std::string& levelPathFromLevelsDir);
  // Whether a full path lies inside the levels folder, links resolved (the
  // levels folder itself only when allowed).
  static bool IsInsideLevelsFolder(const std::string& fullPath, bool allowLevelsFolderItself = false);

  // ---- queries

  static bool LevelFileExists(const std::string& levelPathFromLevelsDir);
  static std::string GetDefaultLevelFilename() { return DefaultLevelBasePath; }
  // Levels first, then (when asked) folders; disk order, callers sort.
  static std::vector<LevelFileEntryPtr> GetLevelFilesAndFolders(bool includeFolders);
  static std::vector<LevelFileEntryPtr> GetLevelFiles() { return GetLevelFilesAndFolders(false); }
  static std::string GetUnusedNewFilename();
  static std::string GetUnusedNewFolderName();
  // Full paths in and out: the first folder / level file path, numbered after
  // the separator, at which nothing exists.
  static std::string GetUnusedPathForDirectory(const std::string& filePath);
  static std::string GetUnusedPathForFullPath(const std::string& filePath);

  // ---- changes

  void CreateNewFolder();
  void RenameFile(LevelFileEntry& item, const std::string& inputValue);
  void RenameFolder(LevelFileEntry& item, const std::string& inputValue);
  void MoveIntoDirectory(const std::vector<LevelFileEntryPtr>& selectedFileItems, const LevelFileEntry& item);
  void DuplicateAll(const std::vector<LevelFileEntryPtr>& selectedFileItems);
  void DeleteAll(const std::vector<LevelFileEntryPtr>& selectedFileItems);

 private:
  static void warnRefused(const std::string& what);
};
