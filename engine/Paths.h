#pragma once
// Where the game's files live.
//   - persistent data folder: saves, settings, preferences, logs. The first of:
//     the folder set by SetPersistentDataPath (tests), $VORNAK_DATA_DIR,
//     $XDG_DATA_HOME/vornak (an absolute XDG_DATA_HOME only), ~/.local/share/vornak.
//   - content folder (the application's data folder, data/ in the repository):
//     the folder set by SetContentPath, $VORNAK_CONTENT_DIR, else the folder
//     the build was configured with.
//   - temporary cache folder: files the game may lose (exports for playtests).
//     The first of: the folder set by SetTemporaryCachePath, $VORNAK_CACHE_DIR,
//     $XDG_CACHE_HOME/vornak (an absolute XDG_CACHE_HOME only), ~/.cache/vornak.
// The folders are not created here; writers create them as needed.

#include <string>
#include <string_view>

namespace engine {

class Paths {
 public:
  static std::string persistentDataPath();
  static std::string contentPath();
  // The application's data folder (the content folder).
  static std::string dataPath() { return contentPath(); }
  // Whether `path` is the content folder now (as contentPath gives it), told
  // without copying it: for caches of content that keep the folder they read.
  static bool IsContentPath(std::string_view path);
  static std::string temporaryCachePath();

  // Overrides for tests and tools; an empty path removes the override.
  static void SetPersistentDataPath(const std::string& path);
  static void SetContentPath(const std::string& path);
  static void SetTemporaryCachePath(const std::string& path);

  // a + "/" + b, with exactly one separator between them.
  static std::string Combine(const std::string& a, const std::string& b);
};

}  // namespace engine
