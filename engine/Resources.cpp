/*
 * Turns content-relative resource names into full file paths and reads those files. Loads and
 * existence checks go through Resources::Resolve, which refuses paths that leave the content
 * folder, tries the exact name, then asks a process-wide index of folder listings for a file with
 * that stem. The plain loads report failure by throwing ResourceError, while the Try loads and
 * Exists log a refused path and return an empty result. A separate registry of drop functions
 * serves UnloadUnusedAssets.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The path made relative and lexically normal, or nullopt when it leaves the folder.
std::optional<fs::path> Contained(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const fs::path p(path);
  if (p.is_absolute()) return std::nullopt;
  // Normalising first folds inner ".." parts: "a/../b" becomes "b" and passes, while "a/../../b"
  // becomes "../b" and is refused by its first part.
  const fs::path normal = p.lexically_normal();
  if (normal.empty() || *normal.begin() == "..") return std::nullopt;
  return normal;
}

std::string NotFound(const std::string& path) {
  return "Resource not found: \"" + path + "\" (looked in " + Paths::contentPath() + ")";
}

// The files of content folders by stem, for names given without their
// extension: each folder is listed once and listed again only when it has
// changed since (its modification time moved, or the listing was made so soon
// after a change that a later one could share its time).
class FolderIndexes {
 public:
  // The first file by name in `folder` whose stem is `stem`.
  std::optional<std::string> FirstWithStem(const std::string& folder, const std::string& stem) {
    std::error_code error;
    // The time is read before the listing, so a change made while the folder is being listed shows
    // as a newer time at the next lookup. A missing folder ends here and gets no index entry.
    const fs::file_time_type changed = fs::last_write_time(folder, error);
    if (error) return std::nullopt;
    std::lock_guard lock(_mutex);
    auto it = _folders.find(folder);
    if (it == _folders.end()) it = _folders.emplace(folder, Index{}).first;
    Index& index = it->second;
    if (!index.listed || index.changed != changed || !index.settled) List(folder, changed, index);
    const auto found = index.firstByStem.find(stem);
    if (found == index.firstByStem.end()) return std::nullopt;
    return found->second;
  }

 private:
  struct Index {
    bool listed = false;
    bool settled = false;
    fs::file_time_type changed;
    std::map<std::string, std::string, std::less<>> firstByStem;
  };

  static void List(const std::string& folder, const fs::file_time_type changed, Index& index) {
    index.firstByStem.clear();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const bool directory = it->is_directory(error);
      if (error) break;
      if (directory || !it->is_regular_file(error)) continue;
      const fs::path& file = it->path();
      // Resolve has already tried the exact name, so a file without an extension has nothing to
      // add here.
      if (!file.has_extension()) continue;
      std::string full = file.string();
      auto [entry, added] = index.firstByStem.try_emplace(file.stem().string(), full);
      // Directory order is unspecified, so the smaller full path is kept: of "icon.png" and
      // "icon.json" the second wins, whichever is met first.
      if (!added && full < entry->second) entry->second = std::move(full);
    }
    index.listed = true;
    index.changed = changed;
    // A folder changed at 10 s and listed at 11 s stays unsettled and is listed again at the next
    // lookup; a listing made at 12.5 s is kept until the folder's time moves.
    index.settled = fs::file_time_type::clock::now() - changed > std::chrono::seconds(2);
  }

  std::mutex _mutex;
  std::map<std::string, Index, std::less<>> _folders;
};

FolderIndexes& folderIndexes() {
  static auto* indexes = new FolderIndexes();  // outlives the static destructors that may still load
  return *indexes;
}

// A refused path becomes a warning and nullopt; a missing file gives nullopt without that warning.
std::optional<std::string> ResolveQuietly(const std::string& path) {
  try {
    return Resources::Resolve(path);
  } catch (const ResourceError& error) {
    Debug::LogWarning(error.what());
    return std::nullopt;
  }
}

}  // namespace

std::string TextAsset::text() const {
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
  return std::string(view);
}

std::optional<std::string> Resources::Resolve(const std::string& path) {
  const std::optional<fs::path> relative = Contained(path);
  if (!relative) {
    throw ResourceError("Resource path refused (outside the content folder): \"" + path + "\"");
  }
  const fs::path full = fs::path(Paths::contentPath()) / *relative;
  if (Files::Exists(full.string())) return full.string();
  // Named without its extension: any file of that folder with that stem.
  if (relative->has_filename()) {
    // The whole last part is matched as a stem, dots included: "a.b" finds "a.b.json" but not
    // "a.json".
    return folderIndexes().FirstWithStem(full.parent_path().string(), relative->filename().string());
  }
  return std::nullopt;
}

namespace {

std::vector<Resources::UnusedAssetDropper>& unusedAssetCaches() {
  // Built on first use, so a cache can join while other static objects are still being
  // constructed.
  static std::vector<Resources::UnusedAssetDropper> caches;
  return caches;
}

}  // namespace

void Resources::AddUnusedAssetCache(UnusedAssetDropper drop) {
  std::vector<UnusedAssetDropper>& caches = unusedAssetCaches();
  if (drop != nullptr && std::find(caches.begin(), caches.end(), drop) == caches.end()) caches.push_back(drop);
}

std::size_t Resources::UnloadUnusedAssets() {
  std::size_t dropped = 0;
  // This walks the live list, so a drop function must not add a cache: push_back could move the
  // storage under the loop.
  for (const UnusedAssetDropper drop : unusedAssetCaches()) dropped += drop();
  return dropped;
}

bool Resources::Exists(const std::string& path) { return ResolveQuietly(path).has_value(); }

TextAsset Resources::Load(const std::string& path) {
  const std::optional<std::string> file = Resolve(path);
  if (!file) throw ResourceError(NotFound(path));
  TextAsset asset;
  asset.name = fs::path(*file).stem().string();
  asset.path = *file;
  // A read failure is rethrown as ResourceError, so callers handle one type for refused, missing
  // and unreadable files.
  try {
    asset.bytes = Files::ReadAllBytes(*file);
  } catch (const FileError& error) {
    throw ResourceError("Resource unreadable: \"" + path + "\": " + error.what());
  }
  return asset;
}

std::string Resources::LoadText(const std::string& path) { return Load(path).text(); }

std::vector<std::uint8_t> Resources::LoadBytes(const std::string& path) { return Load(path).bytes; }

std::optional<std::string> Resources::TryLoadText(const std::string& path) {
  const std::optional<std::string> file = ResolveQuietly(path);
  if (!file) return std::nullopt;
  return Files::TryReadAllText(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::TryLoadBytes(const std::string& path) {
  const std::optional<std::string> file = ResolveQuietly(path);
  if (!file) return std::nullopt;
  return Files::TryReadAllBytes(*file);
}

}  // namespace engine
