// Reads arbitrary bytes as the preferences file. Nothing may crash, read out
// of bounds, allocate without bound or hit undefined behaviour.
#include <cstddef>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  engine::Preferences::ReadForFuzzing(data, size);
  return 0;
}
