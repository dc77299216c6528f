// Streams arbitrary bytes into the level streaming of online play, as a
// client receives a level: the chunk bounds, the rebuilt transfer, the gzip
// unpacker and the level file's JSON reader. Each input uses a new streaming
// manager. The first byte picks the form of the rest:
//   odd:  the rest is a level file's text; it is packed and streamed in the
//         chunks a sender makes (reaches the JSON reader with every input);
//   even: the rest is a run of chunks as they arrive, each written as flags
//         (bit 0: the last chunk), chunk size, chunk index and total size
//         (32-bit little-endian each), a 16-bit length and the chunk's bytes.
// Nothing may crash, read out of bounds, allocate without bound or hit
// undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/util/StringUtils.h"
#include "engine/Log.h"
#include "online/MultiplayerLevelStreamingManager.h"

namespace {

std::int32_t ReadInt32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Manager = MultiplayerLevelStreamingManager;
  static const bool configured = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    // Small bounds keep every input fast; the checks against them are the same.
    Manager::SetMaxTransferBytes(64 * 1024);
    StringUtils::SetMaxUnzippedBytes(1024 * 1024);
    return true;
  }();
  (void)configured;
  if (size == 0) return 0;
  const auto manager = std::make_unique<Manager>();
  if (data[0] & 1) {
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const auto& c : Manager::Chunkify(StringUtils::Zip(text)))
      manager->ReceiveChunk(nullptr, c.ChunkSize, c.ChunkIndex, c.TotalSize, c.Complete, &c.Bytes);
    return 0;
  }
  constexpr std::size_t kHeader = 1 + 4 + 4 + 4 + 2;
  std::size_t at = 1;
  std::vector<std::uint8_t> bytes;
  while (size - at >= kHeader) {
    const bool complete = (data[at] & 1) != 0;
    const std::int32_t chunkSize = ReadInt32(data + at + 1);
    const std::int32_t chunkIndex = ReadInt32(data + at + 5);
    const std::int32_t totalSize = ReadInt32(data + at + 9);
    std::size_t length = data[at + 13] | (std::size_t{data[at + 14]} << 8);
    at += kHeader;
    if (length > size - at) length = size - at;
    bytes.assign(data + at, data + at + length);
    at += length;
    manager->ReceiveChunk(nullptr, chunkSize, chunkIndex, totalSize, complete, &bytes);
  }
  return 0;
}
