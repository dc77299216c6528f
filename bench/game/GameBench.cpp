// The whole game, headless. Targets: start-up (splash, saved data, gameplay
// scene with the title) at most 1.5 s of wall time; the peak memory of the
// process reported beside it (a headless main-road run stays under 400 MB).
// Each iteration is a fresh engine on a fresh, empty data folder, so it is
// a first start, as a new player would see it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/common/GameRun.h"
#include "core/StartupScenes.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "flow/GameFlowManager.h"

namespace {

// A fresh data folder for one start, removed afterwards.
class FreshDataFolder {
 public:
  FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    setenv("VORNAK_DATA_DIR", _path.c_str(), 1);
  }
  ~FreshDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;

 private:
  std::string _path;
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_StartupToTitle(benchmark::State& state) {
  long long frames = 0;
  bool reached = true;
  for (auto _ : state) {
    state.PauseTiming();
    FreshDataFolder data;
    const std::unique_ptr<engine::InputModule> input = engine::InputModule::CreateHeadless({}, nullptr);
    const std::unique_ptr<engine::RenderModule> render = engine::RenderModule::CreateHeadless();
    const std::unique_ptr<engine::AudioModule> audio = engine::AudioModule::CreateNull();
    {
      engine::Engine engine;
      engine::HeadlessRunner runner(engine);
      engine.RegisterModule(*input, -100);
      engine.RegisterModule(*audio, 900);
      engine.RegisterModule(*render, 1000);
      const int startsBefore = GameFlowManager::StartupCount;
      state.ResumeTiming();
      vornak::app::StartGame();
      // Ten seconds of game time is far more than the start-up needs.
      int frame = 0;
      while (GameFlowManager::StartupCount == startsBefore && frame < 600) {
        runner.Step(1);
        ++frame;
      }
      state.PauseTiming();
      frames += frame;
      reached = reached && GameFlowManager::StartupCount != startsBefore;
      engine.Shutdown();
    }
    state.ResumeTiming();
  }
  if (!reached) state.SkipWithError("the start-up never reached the gameplay scene");
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
