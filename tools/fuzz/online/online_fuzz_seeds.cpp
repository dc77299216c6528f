// Writes seeds for the level streaming target made by the real packer and
// chunker: level files as text, and the chunks a sender makes of them.
//   online_fuzz_seeds <corpus root>   (writes <root>/fuzz_level_streaming)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/util/StringUtils.h"
#include "online/MultiplayerLevelStreamingManager.h"

namespace {

// Appends the low byte first, the order the target's ReadInt32 expects: 258 becomes 2, 1, 0, 0.
// The unsigned copy gives negative values a plain bit pattern, so -1 becomes four bytes of 255.
void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Builds the JSON by joining text without escaping, so uploadID must hold no quotes or
// backslashes; the generated title has only the letters a to z.
std::string Level(const std::string& uploadID, int levelType, int titleLength) {
  std::string title;
  // The fixed start makes titles identical on every run, and a short title is a prefix of a longer
  // one. Varied letters also pack less tightly than one repeated letter would.
  std::uint32_t x = 12345;
  for (int i = 0; i < titleLength; ++i) {
    x = x * 1103515245u + 12345u;
    title += static_cast<char>('a' + (x >> 16) % 26);
  }
  return R"({"WorkshopUploadID":")" + uploadID + R"(","Title":")" + title +
         R"(","GeneratedUniqueID":"gen-1","LevelType":)" + std::to_string(levelType) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: online_fuzz_seeds <corpus root>\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "fuzz_level_streaming";
  std::filesystem::create_directories(dir);
  const std::vector<std::string> levels = {Level("123456789012", 1, 8), Level("42", 0, 3), Level("987654321", 1, 2000)};
  int n = 0;
  // Both input forms share the counter n, which ends up as the total that is printed.
  const auto write = [&](const std::vector<std::uint8_t>& seed) {
    std::ofstream file(dir / ("seed-" + std::to_string(n++)), std::ios::binary);
    file.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
  };
  for (const std::string& level : levels) {
    // An odd first byte makes the target take the rest as level text.
    std::vector<std::uint8_t> text{1};
    text.insert(text.end(), level.begin(), level.end());
    write(text);
    // An even first byte selects the chunk form; each record below has a 15-byte header (1 + 4 + 4
    // + 4 + 2) ahead of its bytes.
    std::vector<std::uint8_t> chunks{0};
    for (const auto& c : MultiplayerLevelStreamingManager::Chunkify(StringUtils::Zip(level))) {
      chunks.push_back(c.Complete ? 1 : 0);
      AppendInt32(chunks, c.ChunkSize);
      AppendInt32(chunks, c.ChunkIndex);
      AppendInt32(chunks, c.TotalSize);
      // The length is two bytes, low one first, so a chunk may hold at most 65535 bytes: 300 is
      // written as 44, 1.
      chunks.push_back(static_cast<std::uint8_t>(c.Bytes.size() & 0xff));
      chunks.push_back(static_cast<std::uint8_t>(c.Bytes.size() >> 8));
      chunks.insert(chunks.end(), c.Bytes.begin(), c.Bytes.end());
    }
    write(chunks);
  }
  std::printf("online_fuzz_seeds: %d level streaming inputs\n", n);
  return 0;
}
