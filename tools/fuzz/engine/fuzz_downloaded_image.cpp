// Decodes arbitrary bytes as an image downloaded for the title screen (a
// stream's preview, a social card). Nothing may crash, read out of bounds,
// allocate without bound or hit undefined behaviour; bytes that are not an
// image are refused with a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Log.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  engine::Texture2D texture(32, 32);
  std::string error;
  if (!texture.LoadImage(std::span<const std::uint8_t>(data, size), "fuzz", error) && error.empty()) __builtin_trap();
  return 0;
}
