// The catalogue picture tool's last step for one template: the picture with
// transparency recovered from its two 128 x 128 renderings, over white and
// over black. The pair is an object of soft edges on both backgrounds, so
// every kind of pixel (clear, partly covered, solid) is met. Target: at most
// 0.1 ms a picture.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/math/Color32.h"

namespace {

void BM_TransparentPicture128(benchmark::State& state) {
  constexpr int size = 128;
  std::vector<engine::Color32> overWhite(size * size), overBlack(size * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Coverage falls from the middle outwards; the object is orange.
      const int dx = x - size / 2, dy = y - size / 2;
      const int distance = dx * dx + dy * dy;
      const float coverage = distance < 900 ? 1.0f : (distance > 3600 ? 0.0f : (3600.0f - distance) / 2700.0f);
      const engine::Color object{0.9f, 0.5f, 0.1f, 1.0f};
      const auto over = [&](float background) {
        return engine::Color{object.r * coverage + background * (1.0f - coverage),
                             object.g * coverage + background * (1.0f - coverage),
                             object.b * coverage + background * (1.0f - coverage), 1.0f};
      };
      const std::size_t at = static_cast<std::size_t>(y * size + x);
      overWhite[at] = over(1.0f);
      overBlack[at] = over(0.0f);
    }
  std::size_t seen = 0;
  for (auto _ : state) {
    const std::vector<engine::Color32> picture = LevelEditorScreenshotManager::TransparentPixels(overWhite, overBlack);
    seen += picture.size();
    benchmark::DoNotOptimize(picture.data());
  }
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_TransparentPicture128)->Unit(benchmark::kMicrosecond);

}  // namespace
