// Reads arbitrary bytes as a level file, as the level editor and play do with
// a workshop or downloaded level, and writes back and reads again what was
// read. Nothing may crash, read out of bounds, allocate without bound or hit
// undefined behaviour; a text that is not a level is refused with a
// JsonReadError, and a level once read must read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/persistence/JsonMapping.h"
#include "levels/data/LevelEditorDataManager.h"
#include "tools/fuzz/JsonFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartJsonFuzzing();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelEditorLevelData level;
  try {
    level = LevelEditorDataManager::ParseLevelText(text);
  } catch (const JsonReadError&) {
    return 0;
  }
  const std::string written = LevelEditorDataManager::LevelText(level);
  (void)LevelEditorDataManager::ParseLevelText(written);
  return 0;
}
