/*
 * Lists, names, creates, renames, moves, copies and deletes levels and their folders, either as
 * files on disk or as keys in a level container. Callers pass paths relative to the levels folder,
 * with "/" between parts and no extension; the helpers turn them into full paths or container
 * keys. Changes first check the path text and where it leads once links are resolved, then change
 * the storage, then tell the level data manager about renames and moves. The folder name, default
 * names and number separator are static settings shared by all of these steps.
 */
#include "editor/files/LevelEditorFilesManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "levels/data/LevelEditorDataManager.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".json";
constexpr std::string_view kBackupSuffix = ".bak";

LevelEditorDataManager* levelData() { return LevelEditorDataManager::Instance(); }

// Without a level data manager the answer is false, so the root path can be asked for before one
// exists.
bool usingResourcesFolder() {
  const LevelEditorDataManager* manager = levelData();
  return manager != nullptr && manager->IsUsingResourcesFolder();
}

void dispatchTreeChanged() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorFileTreeChanged);
}

// Root + "/" + levels folder, without the trailing "/".
std::string levelsFolderFullPath() {
  // The slash is dropped here because the callers compare this path with others or add their own
  // "/".
  std::string folder = LevelEditorFilesManager::GetRootDataPath() + "/" + LevelEditorFilesManager::LocalLevelsFolder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

// An empty folder stands for the levels folder itself; joining without a slash avoids "/name",
// which the path rule refuses for its empty first part.
std::string joinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

// "a/b/c" gives "a/b", and "a" gives "", the levels folder. Loops that climb to the top rely on
// that empty result to stop.
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// ---------------------------------------------------------------- moving and copying on disk

// Moves a file or folder (a link as the link) to a path where nothing is yet.
void moveOnDisk(const std::string& from, const std::string& to) {
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // something that can be moved or that blocks the target.
  std::error_code error;
  if (!fs::exists(fs::symlink_status(from, error))) throw engine::FileError(from, "nothing to move");
  // A plain rename may silently replace an existing file, so an occupied target has to be caught
  // beforehand.
  if (fs::exists(fs::symlink_status(to, error))) throw engine::FileError(to, "the target exists");
  fs::rename(from, to, error);
  if (error) throw engine::FileError(from, "cannot move to " + to + ": " + error.message());
}

// Whether inner is outer or lies below it, compared part by part.
bool isSameOrBelow(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;
    // Comparing whole parts keeps "a/b2" from counting as below "a/b", which a plain text prefix
    // test would accept.
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Copies one folder level and calls itself for each subfolder. Links are neither folders nor
// regular files by symlink_status, so they match no branch and are left out. Files already at the
// destination are overwritten. The first failure throws, and what was copied until then stays.
void copyTree(const fs::path& source, const fs::path& destination) {
  std::error_code error;
  fs::create_directories(destination, error);
  if (!fs::is_directory(destination, error))
    throw engine::FileError(destination.string(), "the folder could not be created");
  for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    const fs::path target = destination / it->path().filename();
    if (fs::is_directory(status)) {
      copyTree(it->path(), target);
    } else if (fs::is_regular_file(status)) {
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, error);
      if (error) throw engine::FileError(it->path().string(), "cannot copy: " + error.message());
    }
  }
  // A listing error ends the loop just as reaching the last entry does; this check tells the two
  // apart.
  if (error) throw engine::FileError(source.string(), "cannot list the folder: " + error.message());
}

// Copies the plain files and folders below source (links skipped), never into source itself.
void directoryCopy(const std::string& source, const std::string& destination) {
  std::error_code error;
  const fs::path from = fs::weakly_canonical(source, error);
  const fs::path to = fs::weakly_canonical(destination, error);
  // With the destination inside the source, the walk would meet the folders it is creating and
  // keep descending into them. Both paths are canonical by now, so a link cannot hide that case.
  if (isSameOrBelow(to, from)) throw engine::FileError(destination, "cannot copy a folder into itself");
  copyTree(from, to);
}

// Removes a level from the container (the container has no removal of its own).
bool removeFromContainer(LevelDataContainer& levels, const std::string& key) {
  // Works on a copy of the whole map and puts it back, so callers collect their keys in a list
  // first and do not iterate over the live map while removing. Nothing is saved here; callers
  // follow up with saveContainer.
  LevelDataContainer::LevelMap map = levels.GetLevelEditorLevelDatas();
  if (map.erase(key) == 0) return false;
  levels.SetLevelEditorLevelDatas(std::move(map));
  return true;
}

// ---------------------------------------------------------------- where levels live
//
// On disk a level is "<path>.json" (with its "<path>.json.bak"); in container
// mode it is the container key "<levels folder><path>", and a folder exists on
// disk or through the keys below it.

std::shared_ptr<LevelDataContainer> container() {
  // Null outside container mode, so a plain test of the result also tells callers which storage to
  // work on.
  if (!DataRepository::IsUsingContainerMode()) return nullptr;
  const DataRepository* repository = DataRepository::Instance();
  return repository != nullptr ? repository->levelDataContainer : nullptr;
}

void saveContainer() {
  if (DataRepository* repository = DataRepository::Instance()) repository->SaveLevelData();
}

bool isLink(const std::string& fullPath) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(fullPath, error));
}

// Asks only the storage in use: in container mode a level file on disk does not count, and a
// missing container means no level exists.
bool levelExists(const std::string& path) {
  if (DataRepository::IsUsingContainerMode()) {
    const auto levels = container();
    return levels && levels->GetLevelEditorLevelDatas().count(LevelEditorFilesManager::SavePathForLevel(path)) != 0;
  }
  return engine::Files::Exists(LevelEditorFilesManager::FullPathForLevel(path, true));
}

// The keys of the container's levels below a folder (the levels folder: all).
std::vector<std::string> levelKeysBelow(const LevelDataContainer& levels, const std::string& folder) {
  // The added slash keeps a neighbour with a longer name out: folder "a" matches "a/x" but not
  // "ab/x".
  const std::string prefix = LevelEditorFilesManager::SavePathForLevel(folder.empty() ? "" : folder + "/");
  std::vector<std::string> keys;
  // The map is sorted by key, so all keys with the prefix stand side by side: start at the first
  // one not below the prefix and stop at the first that no longer has it. Keys are copied out,
  // which lets callers change the container while they go through the list.
  for (auto it = levels.GetLevelEditorLevelDatas().lower_bound(prefix);
       it != levels.GetLevelEditorLevelDatas().end() && it->first.starts_with(prefix); ++it)
    keys.push_back(it->first);
  return keys;
}

// The disk is asked in both modes, since a folder without levels has no key to show for it. The
// empty path is true only when the levels folder is on disk, whatever the container holds.
bool folderExists(const std::string& path) {
  if (engine::Files::DirectoryExists(LevelEditorFilesManager::FullPathForLevel(path, false))) return true;
  const auto levels = container();
  return levels && !path.empty() && !levelKeysBelow(*levels, path).empty();
}

// Removes a file or link at a full path; true when something was there.
bool removeFile(const std::string& fullPath) {
  // Having nothing to remove is no error: fs::remove then returns false and leaves the error code
  // clear. A link is removed itself, not its target.
  std::error_code error;
  const bool removed = fs::remove(fullPath, error);
  if (error) throw engine::FileError(fullPath, "cannot delete: " + error.message());
  return removed;
}

// Moves a level file and its backup copy; an orphan backup at the target
// (a level deleted before copies travelled with their level) goes first.
void moveLevelOnDisk(const std::string& from, const std::string& to) {
  const std::string source = LevelEditorFilesManager::FullPathForLevel(from, true);
  const std::string target = LevelEditorFilesManager::FullPathForLevel(to, true);
  // A rename does not create missing parent folders.
  DataRepository::EnsureDirectoryForFileCreated(target);
  const std::string backup(kBackupSuffix);
  // Has to come before the moves: a leftover backup at the target would make the last step throw
  // when the level itself had already moved.
  removeFile(target + backup);
  moveOnDisk(source, target);
  // The backup is optional, so it is moved only when there is one.
  if (fs::exists(fs::symlink_status(source + backup))) moveOnDisk(source + backup, target + backup);
}

// In container mode moving means storing the level under a new key. The data is fetched before the
// old key is removed, and a key that is not there ends the call with nothing changed. Callers make
// sure beforehand that the new path is free.
void moveLevel(const std::string& from, const std::string& to) {
  if (const auto levels = container()) {
    LevelEditorLevelData level;
    const std::string key = LevelEditorFilesManager::SavePathForLevel(from);
    if (!levels->TryGetLevelEditorLevelData(key, level)) return;
    removeFromContainer(*levels, key);
    levels->SetLevelEditorLevelData(LevelEditorFilesManager::SavePathForLevel(to), std::move(level));
    saveContainer();
    return;
  }
  moveLevelOnDisk(from, to);
}

void moveFolder(const std::string& from, const std::string& to) {
  const std::string source = LevelEditorFilesManager::FullPathForLevel(from, false);
  const std::string target = LevelEditorFilesManager::FullPathForLevel(to, false);
  // Both storages are handled in turn, because in container mode a folder can exist on disk,
  // through keys, or both.
  if (engine::Files::DirectoryExists(source)) {
    DataRepository::EnsureDirectoryForFileCreated(target);
    moveOnDisk(source, target);
  }
  if (const auto levels = container()) {
    const std::string oldPrefix = LevelEditorFilesManager::SavePathForLevel(from + "/");
    const std::string newPrefix = LevelEditorFilesManager::SavePathForLevel(to + "/");
    // The key list is taken before the first change. Each key swaps its prefix and keeps the rest:
    // moving "a" to "b/a" turns "<levels folder>a/x/y" into "<levels folder>b/a/x/y".
    for (const std::string& key : levelKeysBelow(*levels, from)) {
      LevelEditorLevelData level;
      levels->TryGetLevelEditorLevelData(key, level);
      removeFromContainer(*levels, key);
      levels->SetLevelEditorLevelData(newPrefix + key.substr(oldPrefix.size()), std::move(level));
    }
    // Saved once after all keys have moved, not once per level.
    saveContainer();
  }
}

// A copied level gets an identity of its own: a new generated id and no
// workshop item. The copy is read and written through the level data manager.
void resetUniqueLevelPropertiesOfCopy(const std::string& path) {
  LevelEditorDataManager* manager = levelData();
  if (manager == nullptr) {
    engine::Debug::LogWarning("[LevelEditorFilesManager] no level data manager: the copy \"{}\" keeps its ids", path);
    return;
  }
  LevelEditorLevelData level = manager->LoadLevelData(path);
  level.WorkshopUploadID = 0;
  level.AssignNewGeneratedUniqueID();
  manager->SaveLevelData(path, level);
}

// Changes only the container in memory; the caller saves when its whole batch is done. A source
// key that is not found is passed over.
void copyLevelInContainer(LevelDataContainer& levels, const std::string& from, const std::string& to) {
  LevelEditorLevelData level;
  if (!levels.TryGetLevelEditorLevelData(LevelEditorFilesManager::SavePathForLevel(from), level)) return;
  level.WorkshopUploadID = 0;
  level.AssignNewGeneratedUniqueID();
  levels.SetLevelEditorLevelData(LevelEditorFilesManager::SavePathForLevel(to), std::move(level));
}

// The level files (".json", no links) at all depths below a full folder path.
std::vector<std::string> levelFilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // The iterator does not enter linked folders by default, so files reached only through a link
  // stay out. An error ends the walk, and the files found so far are returned.
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    // Testing the very end of the name leaves out the ".json.bak" backups.
    if (fs::is_regular_file(status) && it->path().native().ends_with(kExtension)) files.push_back(it->path().string());
  }
  return files;
}

// Reads the digits that follow the separator at the end of text; 1 when
// there are none (or too many to be a count).
int trailingNumber(std::string_view text) {
  const std::string& separator = LevelEditorFilesManager::FileNumberSeparator;
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[text.size() - 1 - digits]))) ++digits;
  // Nine digits at most keep the number, and the number plus one, within an int.
  if (digits == 0 || digits > 9) return 1;
  const std::string_view head = text.substr(0, text.size() - digits);
  // Digits count only right after the separator S: "Cave" + S + "4" gives 4, while "Cave4" gives 1
  // unless S is empty.
  if (!head.ends_with(separator)) return 1;
  return std::stoi(std::string(text.substr(text.size() - digits)));
}

// The next name of a numbered series: "X" + S + n becomes "X" + S + (n + 1),
// any other text gets S + (n + 1) appended.
std::string nextNumbered(const std::string& text, int n) {
  const std::string ending = LevelEditorFilesManager::FileNumberSeparator + std::to_string(n);
  const std::string next = LevelEditorFilesManager::FileNumberSeparator + std::to_string(n + 1);
  // The old number is replaced only when the text really ends with it: "Cave" + S + "4" with n = 4
  // becomes "Cave" + S + "5", and "Cave" with n = 1 becomes "Cave" + S + "2".
  if (text.ends_with(ending)) return text.substr(0, text.size() - ending.size()) + next;
  return text + next;
}

// The plain name counts as the first of its series, so numbering starts at 2. The set is finite,
// so a free number is always reached.
std::string firstUnused(const std::string& base, const std::unordered_set<std::string>& used) {
  if (!used.contains(base)) return base;
  for (int n = 2;; ++n) {
    const std::string candidate = base + LevelEditorFilesManager::FileNumberSeparator + std::to_string(n);
    if (!used.contains(candidate)) return candidate;
  }
}

// The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there, test
// as below 0x20 and have accented names refused.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// Whether a full path names something strictly inside the levels folder,
// judged by its folder with links resolved and not by what a link at its end
// points to: deleting removes a link, never its target.
bool isDeletableInLevelsFolder(const std::string& fullPath) {
  std::string trimmed = fullPath;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const fs::path path(trimmed);
  const std::string name = path.filename().string();
  // For a path ending in ".." the parent could lie inside the levels folder while the path itself
  // leads out of it, so such endings are refused before the parent is checked.
  if (name.empty() || name == "." || name == "..") return false;
  // The levels folder is allowed as the parent here, since top-level entries lie directly in it.
  return LevelEditorFilesManager::IsInsideLevelsFolder(path.parent_path().string(), true);
}

}  // namespace

// ---------------------------------------------------------------- scene object

engine::Template LevelEditorFilesManager::MakeTemplate() {
  // Each setting passes its current value as the fallback and is replaced only if the result
  // passes its check, so a bad value leaves the former one in force. The settings are static: they
  // apply to every user of these functions, not just to the object being built.
  return engine::Template("editor/LevelEditorFilesManager", [](engine::GameObject& root,
                                                               const engine::TemplateValues& values) {
    root.AddComponent<LevelEditorFilesManager>();
    const std::string folder = values.GetString("LocalLevelsFolder", LocalLevelsFolder);
    // The closing "/" is required because paths are appended to this folder directly; it is cut
    // off for the check, which refuses an empty last part.
    if (!folder.empty() && folder.back() == '/' && IsValidPathUnderLevelsFolder(folder.substr(0, folder.size() - 1)))
      LocalLevelsFolder = folder;
    const std::string level = values.GetString("DefaultLevelBasePath", DefaultLevelBasePath);
    if (IsValidPathUnderLevelsFolder(level)) DefaultLevelBasePath = level;
    const std::string newFolder = values.GetString("DefaultFolderBasePath", DefaultFolderBasePath);
    if (IsValidName(newFolder)) DefaultFolderBasePath = newFolder;
    const std::string separator = values.GetString("FileNumberSeparator", FileNumberSeparator);
    // A "/" in the separator would turn a numbered name into a path inside another folder.
    if (separator.find('/') == std::string::npos) FileNumberSeparator = separator;
  });
}

void LevelEditorFilesManager::warnRefused(const std::string& what) {
  static std::mutex guard;
  static std::set<std::string> warned;
  const std::lock_guard lock(guard);
  // Each path is logged once while fewer than 256 are remembered. After that the set no longer
  // grows, and refusals are logged without looking for repeats. The lock guards the set when
  // several threads refuse paths at once.
  if (warned.size() < 256 && !warned.insert(what).second) return;
  engine::Debug::LogWarning(
      "[LevelEditorFilesManager] refused the path \"{}\": it leaves the levels folder or holds "
      "characters a file name may not",
      what);
}

// ---------------------------------------------------------------- path forms

std::string LevelEditorFilesManager::GetRootDataPath() {
  return DataRepository::GetRootDataPath(usingResourcesFolder());
}

std::string LevelEditorFilesManager::FullPathForLevel(const std::string& path, bool includeExtension) {
  // Joins text without checking it, so a path from outside must pass the path rule and
  // IsInsideLevelsFolder before the result is used for a change.
  return GetRootDataPath() + "/" + LocalLevelsFolder + path + (includeExtension ? std::string(kExtension) : "");
}

std::string LevelEditorFilesManager::FullPathFor(const std::string& path, bool isFolder) {
  // The empty path is the levels folder, whose name already ends in "/"; another slash or an
  // extension would spoil it.
  if (path.empty()) return FullPathForLevel(path, false);
  return FullPathForLevel(path, false) + (isFolder ? "/" : std::string(kExtension));
}

// With root "/d" and levels folder "Levels/", "/d/Levels/a/b" gives "a/b" and "/d/Levels" gives
// "". A path that lies elsewhere comes back whole, with only its separators changed, so the result
// alone does not prove that the path was inside.
std::string LevelEditorFilesManager::FullPathToPathUnderLevelsFolder(const std::string& fullPath) {
  std::string path = fullPath;
  std::replace(path.begin(), path.end(), static_cast<char>(fs::path::preferred_separator), '/');
  const std::string prefix = GetRootDataPath() + "/" + LocalLevelsFolder;
  if (path.starts_with(prefix)) return path.substr(prefix.size());
  if (path + "/" == prefix) return "";
  return path;
}

std::string LevelEditorFilesManager::FullPathToPathUnderLevelsFolderForFile(const std::string& fullPath) {
  std::string path = FullPathToPathUnderLevelsFolder(fullPath);
  if (path.ends_with(kExtension)) path.resize(path.size() - kExtension.size());
  return path;
}

// A trailing slash marks a folder and is kept: "a/b/" gives "b/", "a/b" gives "b", and "/" gives
// an empty name.
std::string LevelEditorFilesManager::GetFileOrDirName(const std::string& fullPath) {
  const bool folder = fullPath.ends_with('/');
  const std::string trimmed = folder ? fullPath.substr(0, fullPath.size() - 1) : fullPath;
  const std::size_t slash = trimmed.find_last_of('/');
  const std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
  return folder && !name.empty() ? name + "/" : name;
}

// Counts separators plus one: "a" is 1 and "a/b" is 2. The empty path also gives 1, and a trailing
// slash adds one.
int LevelEditorFilesManager::GetPathDepth(const std::string& path) {
  return 1 + static_cast<int>(std::count(path.begin(), path.end(), '/'));
}

bool LevelEditorFilesManager::IsParentOf(std::string_view potentialParent, std::string_view destination) {
  while (potentialParent.ends_with('/')) potentialParent.remove_suffix(1);
  // An empty parent is the levels folder, which holds every path but the empty one.
  if (potentialParent.empty()) return !destination.empty();
  // The character after the parent's name must be a slash and something must follow it: "a" is a
  // parent of "a/b", but not of "a", "a/" or "ab/c".
  return destination.size() > potentialParent.size() + 1 && destination.starts_with(potentialParent) &&
         destination[potentialParent.size()] == '/';
}

// ---------------------------------------------------------------- the path rule

bool LevelEditorFilesManager::IsValidPathUnderLevelsFolder(std::string_view path, bool allowEmpty) {
  // The empty path names the levels folder itself, which only some callers accept, for example as
  // the target of a move.
  if (path.empty()) return allowEmpty;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // Empty parts cover a leading, trailing or doubled slash; "." and ".." would make one place
    // reachable under several names or lead out of the folder. Windows drops a space or dot at the
    // end of a name, so two different names could meet in one file there.
    if (part.empty() || part == "." || part == ".." || part.back() == ' ' || part.back() == '.') return false;
    for (const char c : part)
      if (isControl(c) || std::string_view("\\:<>\"|?*").find(c) != std::string_view::npos) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// Compares the paths with links resolved, part by part. weakly_canonical resolves the part that
// exists and keeps the rest, so this also works for a file or folder about to be created. If
// either path cannot be resolved, the answer is false.
bool LevelEditorFilesManager::IsInsideLevelsFolder(const std::string& fullPath, bool allowLevelsFolderItself) {
  std::error_code error;
  const fs::path root = fs::weakly_canonical(levelsFolderFullPath(), error);
  if (error) return false;
  std::string trimmed = fullPath;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const fs::path inner = fs::weakly_canonical(trimmed, error);
  if (error) return false;
  auto i = inner.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++i) {
    if (r->empty()) continue;
    if (i == inner.end() || *i != *r) return false;
  }
  while (i != inner.end() && i->empty()) ++i;
  // The root's parts have all matched by now. Parts left over mean the path lies below it; none
  // left means it is the levels folder itself.
  return allowLevelsFolderItself || i != inner.end();
}

std::optional<std::string> LevelEditorFilesManager::TryGetLevelFilePath(const std::string& path) {
  // The text rule goes first, as it needs no disk access; the second check catches a link inside
  // the levels folder that leads elsewhere.
  if (IsValidPathUnderLevelsFolder(path)) {
    std::string full = FullPathForLevel(path, true);
    if (IsInsideLevelsFolder(full)) return full;
  }
  warnRefused(path);
  return std::nullopt;
}

// ---------------------------------------------------------------- queries

bool LevelEditorFilesManager::LevelFileExists(const std::string& path) {
  // A malformed path simply does not exist: the answer is false and no warning is logged.
  return IsValidPathUnderLevelsFolder(path) && levelExists(path);
}

// Returns levels first, then folders, neither sorted. Folders on disk are listed in both modes,
// but levels come from the disk or from the container, never from both. Names that break the path
// rule are left out, so the list holds no entry that the changing methods would refuse for its
// text.
std::vector<LevelFileEntryPtr> LevelEditorFilesManager::GetLevelFilesAndFolders(bool includeFolders) {
  std::vector<LevelFileEntryPtr> levels;
  std::vector<LevelFileEntryPtr> folders;
  const std::string root = levelsFolderFullPath();
  const std::string prefix = root + "/";
  std::error_code error;
  if (fs::is_directory(root, error)) {
    // Links are neither listed nor followed: the tree holds what lies in it.
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
      const fs::file_status status = it->symlink_status(error);
      const std::string& full = it->path().native();
      if (!full.starts_with(prefix)) continue;
      if (fs::is_directory(status)) {
        if (!includeFolders) continue;
        std::string path = full.substr(prefix.size());
        if (IsValidPathUnderLevelsFolder(path)) folders.push_back(std::make_shared<LevelFileEntry>(path, true));
      } else if (fs::is_regular_file(status) && full.ends_with(kExtension) && !DataRepository::IsUsingContainerMode()) {
        // Cuts the prefix and the extension: "<root>/a/b.json" becomes "a/b".
        std::string path = full.substr(prefix.size(), full.size() - prefix.size() - kExtension.size());
        if (IsValidPathUnderLevelsFolder(path)) levels.push_back(std::make_shared<LevelFileEntry>(path, false));
      }
    }
  }
  if (const auto stored = container()) {
    // Starts with the folders found on disk, so one that also exists through its keys is listed
    // once.
    std::set<std::string> known;
    for (const LevelFileEntryPtr& folder : folders) known.insert(folder->PathUnderLevelsFolder);
    for (const std::string& key : levelKeysBelow(*stored, "")) {
      const std::string path = key.substr(LocalLevelsFolder.size());
      if (!IsValidPathUnderLevelsFolder(path)) continue;
      levels.push_back(std::make_shared<LevelFileEntry>(path, false));
      if (!includeFolders) continue;
      // The container stores no folders, so they are derived from each level's path: "a/b/c" adds
      // "a/b" and then "a".
      for (std::string folder = parentOf(path); !folder.empty(); folder = parentOf(folder))
        if (known.insert(folder).second) folders.push_back(std::make_shared<LevelFileEntry>(folder, true));
    }
  }
  levels.insert(levels.end(), folders.begin(), folders.end());
  return levels;
}

std::string LevelEditorFilesManager::GetUnusedNewFilename() {
  std::unordered_set<std::string> used;
  for (const LevelFileEntryPtr& entry : GetLevelFilesAndFolders(false)) used.insert(entry->PathUnderLevelsFolder);
  return firstUnused(DefaultLevelBasePath, used);
}

std::string LevelEditorFilesManager::GetUnusedNewFolderName() {
  std::unordered_set<std::string> used;
  // Levels are included too, so a new folder also avoids the names of existing levels.
  for (const LevelFileEntryPtr& entry : GetLevelFilesAndFolders(true)) used.insert(entry->PathUnderLevelsFolder);
  return firstUnused(DefaultFolderBasePath, used);
}

// Returns the path itself when it is free, otherwise the next free number in its series. n always
// matches the number the path ends with, so each round replaces the number instead of adding
// another: "Set", then "Set" + S + "2", then "Set" + S + "3".
std::string LevelEditorFilesManager::GetUnusedPathForDirectory(const std::string& filePath) {
  std::string path = filePath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  for (int n = trailingNumber(path); folderExists(FullPathToPathUnderLevelsFolder(path)); ++n)
    path = nextNumbered(path, n);
  return path;
}

std::string LevelEditorFilesManager::GetUnusedPathForFullPath(const std::string& filePath) {
  const bool hasExtension = filePath.ends_with(kExtension);
  // The extension is set aside so the number goes before it: "Cave.json" becomes "Cave" + S +
  // "2.json".
  std::string stem = hasExtension ? filePath.substr(0, filePath.size() - kExtension.size()) : filePath;
  const std::string extension = hasExtension ? std::string(kExtension) : "";
  for (int n = trailingNumber(stem); levelExists(FullPathToPathUnderLevelsFolderForFile(stem + extension)); ++n)
    stem = nextNumbered(stem, n);
  return stem + extension;
}

// ---------------------------------------------------------------- changes

void LevelEditorFilesManager::CreateNewFolder() {
  const std::string name = GetUnusedNewFolderName();
  // The folder is made on disk in container mode as well, because without levels it has no keys
  // that could show it.
  const std::string full = FullPathForLevel(name, false);
  if (!IsInsideLevelsFolder(full)) return warnRefused(name);
  if (!engine::Files::CreateDirectory(full)) throw engine::FileError(full, "the folder could not be created");
  dispatchTreeChanged();
}

void LevelEditorFilesManager::RenameFile(LevelFileEntry& item, const std::string& inputValue) {
  const std::string original = item.PathUnderLevelsFolder;
  const std::string renamed = joinPath(parentOf(original), inputValue);
  // An unchanged name is not an error. It leaves here, before the check for a taken target finds
  // the item's own file.
  if (renamed == original) return;
  if (!IsValidName(inputValue) || !TryGetLevelFilePath(original) || !TryGetLevelFilePath(renamed))
    return warnRefused(renamed);
  // A taken name or a vanished source ends the rename quietly; nothing is overwritten.
  if (levelExists(renamed) || !levelExists(original)) return;
  // The order matters: the save runs while the old path is still valid, then the storage moves,
  // then the entry takes its new path, and only then is the manager told. If the move throws, the
  // entry still names the place where the level is.
  if (LevelEditorDataManager* manager = levelData()) manager->SaveLevel();
  moveLevel(original, renamed);
  item.PathUnderLevelsFolder = renamed;
  if (LevelEditorDataManager* manager = levelData()) manager->OnFileMoved(original, renamed);
}

void LevelEditorFilesManager::RenameFolder(LevelFileEntry& item, const std::string& inputValue) {
  const std::string original = item.PathUnderLevelsFolder;
  const std::string renamed = joinPath(parentOf(original), inputValue);
  if (renamed == original) return;
  // The empty path is the levels folder itself, which cannot be renamed.
  if (original.empty() || !IsValidName(inputValue) || !IsValidPathUnderLevelsFolder(original) ||
      !IsInsideLevelsFolder(FullPathForLevel(original, false)) ||
      !IsInsideLevelsFolder(FullPathForLevel(renamed, false)))
    return warnRefused(renamed);
  if (folderExists(renamed) || !folderExists(original)) return;
  // Same order as for a single level: save under the old path, move, update the entry, notify. The
  // manager gets the folder's old and new path, not one call per level.
  if (LevelEditorDataManager* manager = levelData()) manager->SaveLevel();
  moveFolder(original, renamed);
  item.PathUnderLevelsFolder = renamed;
  if (LevelEditorDataManager* manager = levelData()) manager->OnFolderMoved(original, renamed);
  dispatchTreeChanged();
}

void LevelEditorFilesManager::MoveIntoDirectory(const std::vector<LevelFileEntryPtr>& selectedFileItems,
                                                const LevelFileEntry& item) {
  if (selectedFileItems.empty()) return;
  const std::string target = item.PathUnderLevelsFolder;
  if (!IsValidPathUnderLevelsFolder(target, true) || !IsInsideLevelsFolder(FullPathForLevel(target, false), true))
    return warnRefused(target);
  // The levels folder passes even when it is not on disk, as can happen when the levels live in
  // the container.
  if (!folderExists(target) && !target.empty()) return;
  bool movedAny = false;
  for (const LevelFileEntryPtr& entry : selectedFileItems) {
    if (entry == nullptr) continue;
    const std::string source = entry->PathUnderLevelsFolder;
    const std::string name = entry->GetLevelName();
    if (name.empty()) continue;
    const std::string destination = joinPath(target, name);
    // An item already in the target has to stop here; further on, its own path would count as
    // taken and it would come out renamed with a number.
    if (destination == source) continue;
    if (!IsValidPathUnderLevelsFolder(source) || !IsInsideLevelsFolder(FullPathFor(source, entry->IsFolder))) {
      warnRefused(source);
      continue;
    }
    if (entry->IsFolder) {
      // A folder never moves into itself or below itself.
      if (!folderExists(source) || target == source || IsParentOf(source, target)) continue;
      // A name clash in the target gives the moved folder a number instead of merging the two
      // folders.
      const std::string moved =
          FullPathToPathUnderLevelsFolder(GetUnusedPathForDirectory(FullPathForLevel(destination, false)));
      moveFolder(source, moved);
      if (LevelEditorDataManager* manager = levelData()) manager->OnFolderMoved(source, moved);
    } else {
      // Also covers a level selected along with its folder: if "a" has just moved to "b/a", the
      // level "a/x" went with it and is no longer found at its old path.
      if (!levelExists(source)) continue;
      const std::string moved =
          FullPathToPathUnderLevelsFolderForFile(GetUnusedPathForFullPath(FullPathForLevel(destination, true)));
      moveLevel(source, moved);
      if (LevelEditorDataManager* manager = levelData()) manager->OnFileMoved(source, moved);
    }
    movedAny = true;
  }
  // One event for the whole batch, sent only when something moved.
  if (movedAny) dispatchTreeChanged();
}

void LevelEditorFilesManager::DuplicateAll(const std::vector<LevelFileEntryPtr>& selectedFileItems) {
  for (const LevelFileEntryPtr& entry : selectedFileItems) {
    if (entry == nullptr) continue;
    const std::string source = entry->PathUnderLevelsFolder;
    if (!IsValidPathUnderLevelsFolder(source) || !IsInsideLevelsFolder(FullPathFor(source, entry->IsFolder))) {
      warnRefused(source);
      continue;
    }
    if (entry->IsFolder) {
      const std::string sourceFull = FullPathForLevel(source, false);
      // A missing folder throws and ends the batch, while a missing level further down is skipped.
      if (!folderExists(source))
        throw std::runtime_error("Source directory does not exist or could not be found: " + sourceFull);
      // The free name is chosen before anything is written; afterwards the copy itself would make
      // that name taken.
      const std::string copyFull = GetUnusedPathForDirectory(sourceFull);
      const std::string copy = FullPathToPathUnderLevelsFolder(copyFull);
      if (engine::Files::DirectoryExists(sourceFull) && !isLink(sourceFull)) {
        directoryCopy(sourceFull, copyFull);
        // In container mode the levels are not files, and copyLevelInContainer below gives the
        // copies their new ids.
        if (!DataRepository::IsUsingContainerMode())
          for (const std::string& file : levelFilesBelow(copyFull))
            resetUniqueLevelPropertiesOfCopy(FullPathToPathUnderLevelsFolderForFile(file));
      }
      if (const auto levels = container()) {
        // Makes the copy of a folder without levels visible, since no key would stand for it.
        engine::Files::CreateDirectory(copyFull);
        for (const std::string& key : levelKeysBelow(*levels, source)) {
          const std::string path = key.substr(LocalLevelsFolder.size());
          // The cut keeps the slash: copying "a" to "a" + S + "2" turns "a/x" into "a" + S + "2"
          // followed by "/x".
          copyLevelInContainer(*levels, path, copy + path.substr(source.size()));
        }
        saveContainer();
      }
    } else {
      if (!levelExists(source)) continue;
      const std::string copy =
          FullPathToPathUnderLevelsFolderForFile(GetUnusedPathForFullPath(FullPathForLevel(source, true)));
      if (const auto levels = container()) {
        copyLevelInContainer(*levels, source, copy);
        saveContainer();
      } else if (LevelEditorDataManager* manager = levelData()) {
        // The level is loaded and saved under the new path, not copied as a file, so the copy
        // never lies on disk with the original's ids.
        LevelEditorLevelData level = manager->LoadLevelData(source);
        level.WorkshopUploadID = 0;
        level.AssignNewGeneratedUniqueID();
        manager->SaveLevelData(copy, level);
      }
    }
  }
}

void LevelEditorFilesManager::DeleteAll(const std::vector<LevelFileEntryPtr>& selectedFileItems) {
  bool deletedAny = false;
  for (const LevelFileEntryPtr& entry : selectedFileItems) {
    if (entry == nullptr) continue;
    const std::string path = entry->PathUnderLevelsFolder;
    // This check comes before the path rule and throws, ending the batch; entries handled earlier
    // stay deleted. A path that only breaks the text rule is logged and skipped instead.
    const std::string full = FullPathForLevelFolderPath(*entry);
    // Never the levels folder itself, never anything outside it.
    if (!isDeletableInLevelsFolder(full))
      throw std::invalid_argument("Cannot delete file or folder not in persistent data path.");
    if (!IsValidPathUnderLevelsFolder(path)) {
      warnRefused(path);
      continue;
    }
    if (entry->IsFolder) {
      const std::string folder = FullPathForLevel(path, false);
      // The link test comes first so that only the link goes and the contents of the folder it
      // points to stay.
      if (isLink(folder)) {
        deletedAny |= removeFile(folder);
      } else if (engine::Files::DirectoryExists(folder)) {
        deletedAny |= engine::Files::DeleteDirectory(folder);
      }
      if (const auto levels = container()) {
        // The keys are listed before the first removal, because every removal replaces the
        // container's map.
        const std::vector<std::string> keys = levelKeysBelow(*levels, path);
        for (const std::string& key : keys) removeFromContainer(*levels, key);
        if (!keys.empty()) {
          deletedAny = true;
          saveContainer();
        }
      }
      continue;
    }
    if (const auto levels = container()) {
      if (removeFromContainer(*levels, SavePathForLevel(path))) {
        deletedAny = true;
        saveContainer();
      }
      // In container mode a level is only a key, so the file steps below do not apply.
      continue;
    }
    // A level that is already gone is skipped without an error.
    if (!fs::exists(fs::symlink_status(full))) continue;
    if (!full.ends_with(kExtension)) throw std::invalid_argument("Trying to delete file that does not end with .json");
    deletedAny |= removeFile(full);
    // The backup goes with its level, so a later level of the same name does not find a stranger's
    // backup. It may be absent, so the result is not used.
    removeFile(full + std::string(kBackupSuffix));
  }
  if (deletedAny) dispatchTreeChanged();
}
