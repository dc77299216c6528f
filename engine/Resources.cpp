#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>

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
  const fs::path normal = p.lexically_normal();
  if (normal.empty() || *normal.begin() == "..") return std::nullopt;
  return normal;
}

std::string NotFound(const std::string& path) {
  return "Resource not found: \"" + path + "\" (looked in " + Paths::contentPath() + ")";
}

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
    const std::string stem = relative->filename().string();
    for (const std::string& candidate : Files::GetFiles(full.parent_path().string(), stem + ".*")) {
      if (fs::path(candidate).stem() == stem) return candidate;
    }
  }
  return std::nullopt;
}

namespace {

std::vector<Resources::UnusedAssetDropper>& unusedAssetCaches() {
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
