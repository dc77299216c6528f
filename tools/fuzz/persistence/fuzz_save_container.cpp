// Reads arbitrary bytes as the save container and as the level container,
// record by record, and writes back what was read, as the data repository does
// with a file from disk. Nothing may crash, read out of bounds, allocate
// without bound or hit undefined behaviour; a damaged record is reported, not
// thrown past the reader.
#include <cstddef>
#include <cstdint>

#include "core/persistence/SaveContainerReader.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  SaveContainerReader::ReadForFuzzing(data, size);
  return 0;
}
