// Writes seeds for the cloud save target made by the real writer: the payload
// of a new save container and of one with a few records filled in.
//   platform_fuzz_seeds <corpus root>   (writes <root>/fuzz_cloud_save)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/GooglePlayCloudSave.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: platform_fuzz_seeds <corpus root>\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "fuzz_cloud_save";
  std::filesystem::create_directories(dir);
  std::vector<GooglePlayCloudSave> payloads;
  payloads.emplace_back(SaveDataContainer{});
  SaveDataContainer filled;
  filled.SetGameData("StoryModeData", GameData{});
  filled.SetHighScoreData("EndlessHighScores", {HighScoreData{}, HighScoreData{}});
  filled.SetSettingsData(std::make_shared<SettingsData>());
  payloads.emplace_back(filled);
  int n = 0;
  for (const GooglePlayCloudSave& payload : payloads) {
    const std::vector<std::uint8_t> bytes = *GooglePlayCloudSave::ToByteArray(&payload);
    std::ofstream(dir / ("seed-" + std::to_string(n++)), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::printf("platform_fuzz_seeds: %d cloud save inputs\n", n);
  return 0;
}
