// Reads arbitrary bytes as the store's latest-version answer and compares
// the version it names with the game's own. Nothing may crash, read out of
// bounds, allocate without bound or hit undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/VersionNumberManager.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  const std::string body(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> remote = VersionNumberManager::ParseRemoteVersion(body);
  if (!remote) return 0;
  const std::string version = VersionNumberManager::TrimVersionText(*remote);
  VersionNumberManager manager;
  manager.SetVersionString("1.4.12");
  if (manager.IsCurrentVersionNewerThan(version) && manager.IsCurrentVersionOlderThan(version)) __builtin_trap();
  return 0;
}
