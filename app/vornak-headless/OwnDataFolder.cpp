#include "OwnDataFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace vornak::headless {
namespace {

std::string g_dataFolder;
bool g_keepsData = false;

}  // namespace

void UseOwnDataFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  g_dataFolder = pattern;
  // A data folder the caller names is the run's own already, and what the
  // run saves there stays for the caller's next run.
  const char* named = std::getenv("VORNAK_DATA_DIR");
  g_keepsData = named != nullptr && *named != '\0';
  if (!g_keepsData) {
    engine::Paths::SetPersistentDataPath(g_dataFolder + "/data");
    engine::Files::CreateDirectory(g_dataFolder + "/data");
  }
  engine::Paths::SetTemporaryCachePath(g_dataFolder + "/cache");
  engine::Files::CreateDirectory(g_dataFolder + "/cache");
  engine::Preferences::Reload();
}

void LeaveOwnDataFolder() {
  if (g_dataFolder.empty()) return;
  if (!g_keepsData) engine::Paths::SetPersistentDataPath("");
  engine::Paths::SetTemporaryCachePath("");
  std::error_code ignored;
  std::filesystem::remove_all(g_dataFolder, ignored);
  g_dataFolder.clear();
}

}  // namespace vornak::headless
