/*
 * Maps level paths to save names and files, and answers which levels exist. Container mode looks
 * up keys in the level container, otherwise the disk is searched under the data root, which
 * depends on whether the data manager uses the resources folder. Callers use paths relative to the
 * levels folder without extension in both modes, so a listed path can be passed straight back to
 * the other methods.
 */
#include "editor/LevelEditorFilesManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/persistence/DataRepository.h"
#include "engine/Files.h"
#include "levels/data/LevelEditorDataManager.h"

namespace {

// Without a data manager the answer is false.
bool usingResourcesFolder() {
  const LevelEditorDataManager* manager = LevelEditorDataManager::Instance();
  return manager != nullptr && manager->IsUsingResourcesFolder();
}

std::string levelsRoot() {
  std::string folder = LevelEditorFilesManager::LocalLevelsFolder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return DataRepository::GetRootDataPath(usingResourcesFolder()) + "/" + folder;
}

}  // namespace

std::string LevelEditorFilesManager::FullPathForLevel(const std::string& path, bool withExtension) {
  return DataRepository::GetRootDataPath(usingResourcesFolder()) + "/" + LocalLevelsFolder + path +
         (withExtension ? ".json" : "");
}

bool LevelEditorFilesManager::LevelFileExists(const std::string& path) {
  // An empty path would otherwise ask for a file named just ".json".
  if (path.empty()) return false;
  if (DataRepository::IsUsingContainerMode()) {
    const DataRepository* repository = DataRepository::Instance();
    if (repository == nullptr || !repository->levelDataContainer) return false;
    // Container keys are save names, so "MyLevel" is looked up as "LevelEditorLevels/MyLevel".
    return repository->levelDataContainer->GetLevelEditorLevelDatas().count(SavePathForLevel(path)) != 0;
  }
  return engine::Files::Exists(FullPathForLevel(path));
}

std::vector<LevelEditorFilesManager::LevelFileEntry> LevelEditorFilesManager::GetLevelFiles() {
  std::vector<LevelFileEntry> files;
  if (DataRepository::IsUsingContainerMode()) {
    const DataRepository* repository = DataRepository::Instance();
    if (repository == nullptr || !repository->levelDataContainer) return files;
    for (const auto& [key, level] : repository->levelDataContainer->GetLevelEditorLevelDatas()) {
      if (key.starts_with(LocalLevelsFolder)) files.push_back({key.substr(LocalLevelsFolder.size())});
    }
    return files;
  }
  const std::filesystem::path root(levelsRoot());
  std::error_code error;
  // A missing levels folder gives an empty list; the error code overloads keep the file system
  // calls from throwing.
  if (!std::filesystem::is_directory(root, error)) return files;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
    // The generic form uses "/" on every platform, as level paths do. "Sub/MyLevel.json" becomes
    // "Sub/MyLevel" once the last five characters are cut.
    std::string relative = std::filesystem::relative(it->path(), root, error).generic_string();
    relative.resize(relative.size() - 5);  // ".json"
    files.push_back({relative});
  }
  std::sort(files.begin(), files.end(), [](const LevelFileEntry& a, const LevelFileEntry& b) {
    return a.PathUnderLevelsFolder < b.PathUnderLevelsFolder;
  });
  return files;
}

std::string LevelEditorFilesManager::GetUnusedNewFilename() {
  if (!LevelFileExists(DefaultLevelBasePath)) return DefaultLevelBasePath;
  // The first gap is taken: with "MyLevel" and "MyLevel_3" present, the result is "MyLevel_2".
  for (int n = 2;; ++n) {
    const std::string candidate = DefaultLevelBasePath + NewFileNumberSeparator + std::to_string(n);
    if (!LevelFileExists(candidate)) return candidate;
  }
}

bool LevelEditorFilesManager::IsParentOf(std::string_view folderPath, std::string_view path) {
  if (folderPath.empty()) return false;
  std::string folder(folderPath);
  // The closing slash keeps "Caves" from counting as the parent of "Caves2/Lake".
  if (folder.back() != '/') folder += '/';
  return path.starts_with(folder);
}
