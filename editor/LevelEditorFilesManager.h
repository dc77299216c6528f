#pragma once
// The level editor's tree of local level files.
//
// What is here so far: the levels folder and the default level path, the
// paths of a level, whether a level exists and the listing of the levels; the
// tree screen, renames and moves come with the level editor. In container
// mode (console and phone builds) the levels live in the level container, and
// existence and listing look there.

#include <string>
#include <string_view>
#include <vector>

class LevelEditorFilesManager {
 public:
  // The levels folder under the data root, ending in "/".
  static inline std::string LocalLevelsFolder = "LevelEditorLevels/";
  // The path of the default level under the levels folder.
  static inline std::string DefaultLevelBasePath = "MyLevel";
  // What separates a new file's name from its number ("MyLevel_2").
  static inline std::string NewFileNumberSeparator = "_";

  struct LevelFileEntry {
    std::string PathUnderLevelsFolder;  // without extension
  };

  // Levels folder + path: the level's save name.
  static std::string SavePathForLevel(const std::string& path) { return LocalLevelsFolder + path; }
  // Data root + "/" + levels folder + path, with ".json" when asked.
  static std::string FullPathForLevel(const std::string& path, bool withExtension = true);
  static bool LevelFileExists(const std::string& path);
  // The level files under the levels folder (no folders), sorted by path.
  static std::vector<LevelFileEntry> GetLevelFiles();
  // The default level path, or it with the separator and n (n from 2) for
  // the first path not in use.
  static std::string GetUnusedNewFilename();
  // Whether the path lies in the folder: it is the folder's path followed by "/".
  static bool IsParentOf(std::string_view folderPath, std::string_view path);
};
