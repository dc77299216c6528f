// Reads arbitrary bytes as the feature flag configuration and chooses the
// configuration of a few game versions from it. Nothing may crash, read out
// of bounds, allocate without bound or hit undefined behaviour; text of
// another shape is refused with std::invalid_argument.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/persistence/ClientFeatureFlagSettings.h"
#include "core/persistence/FeatureFlagConfig.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  FeatureFlagConfig config;
  try {
    config = FeatureFlagConfig::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::invalid_argument&) {
    return 0;
  }
  for (const char* version : {"", "1.2.3", ClientFeatureFlagSettings::DefaultGameVersionName}) {
    if (const auto chosen = ClientFeatureFlagSettings::ChooseConfig(config, version)) {
      if (*chosen >= config.Configs.size()) __builtin_trap();
    }
  }
  return 0;
}
