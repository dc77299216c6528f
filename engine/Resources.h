#pragma once
// Read-only game content under the content folder (data/, see Paths). A path
// is relative to that folder and may leave out the file's extension, as text
// resources are named ("version", "Data/ControllerIcons/Keyboard"): when no
// file has the exact name, the file in that folder with that name and any
// extension is used (the first by name if several). Paths that are absolute
// or climb out of the content folder with ".." are refused.
//
//   std::string version = Resources::LoadText("version");
//   auto table = Resources::TryLoadText("levels/story");  // nullopt when missing

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A missing or refused resource; the message names the path.
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A loaded content file.
struct TextAsset {
  std::string name;  // the file name without folder and extension
  std::string path;  // the full path of the file read
  std::vector<std::uint8_t> bytes;

  // The bytes as UTF-8 text without a leading byte-order mark.
  std::string text() const;
};

class Resources {
 public:
  static TextAsset Load(const std::string& path);
  static std::string LoadText(const std::string& path);
  static std::vector<std::uint8_t> LoadBytes(const std::string& path);
  static std::optional<std::string> TryLoadText(const std::string& path);
  static std::optional<std::vector<std::uint8_t>> TryLoadBytes(const std::string& path);
  static bool Exists(const std::string& path);

  // The full path of the file a resource path names, or nullopt when there is
  // none. Throws ResourceError for a path outside the content folder.
  static std::optional<std::string> Resolve(const std::string& path);

  // Drops the loaded content that only a cache still holds, nothing else
  // referring to it, and returns how many entries went. Each cache of loaded
  // content joins once with AddUnusedAssetCache.
  static std::size_t UnloadUnusedAssets();
  using UnusedAssetDropper = std::size_t (*)();
  static void AddUnusedAssetCache(UnusedAssetDropper drop);
};

}  // namespace engine
