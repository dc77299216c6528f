// Reads arbitrary bytes as every saved input map (the player's key rebinds)
// over the maps of the game's input configuration. Each input starts from
// the configuration's defaults. Nothing may crash, read out of bounds,
// allocate without bound or hit undefined behaviour; a map that cannot be
// read keeps its default.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/input/mapping/InputMapping.h"
#include "input/InputManager.h"

namespace {

// Every key holds the input's text.
class FuzzStore final : public engine::mapping::UserDataStore {
 public:
  std::string text;
  void SetString(const std::string&, const std::string&) override {}
  std::string GetString(const std::string&) override { return text; }
  bool HasKey(const std::string&) override { return true; }
  void CommitSave() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::mapping::InputMapping;
  static const std::optional<std::string> configuration = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    return engine::Resources::TryLoadText(InputManager::INPUT_CONFIGURATION_PATH);
  }();
  if (!configuration) __builtin_trap();  // the game's configuration must be there
  InputMapping::Initialize(*configuration);
  FuzzStore store;
  store.text.assign(reinterpret_cast<const char*>(data), size);
  store.Load();
  InputMapping::Shutdown();
  return 0;
}
