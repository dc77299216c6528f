// Writes seeds for the save container target made by the real writer: a new
// save container and a new level container, and a save container with a few
// records filled in.
//   persistence_fuzz_seeds <corpus root>   (writes <root>/fuzz_save_container)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/persistence/SaveContainerReader.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: persistence_fuzz_seeds <corpus root>\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "fuzz_save_container";
  std::filesystem::create_directories(dir);
  std::vector<std::string> seeds;
  seeds.push_back(SaveContainerReader::Write(SaveDataContainer{}, {}));
  seeds.push_back(SaveContainerReader::Write(LevelDataContainer{}, {}));
  SaveDataContainer filled;
  filled.SetGameData("GameData", GameData{});
  filled.SetHighScoreData("Endless", {HighScoreData{}, HighScoreData{}});
  filled.SetTwitchWatcherInfo("watcher", TwitchWatcherInfo{});
  seeds.push_back(SaveContainerReader::Write(filled, {}));
  int n = 0;
  for (const std::string& seed : seeds) {
    std::ofstream(dir / ("seed-" + std::to_string(n++)), std::ios::binary) << seed;
  }
  std::printf("persistence_fuzz_seeds: %d save container inputs\n", n);
  return 0;
}
