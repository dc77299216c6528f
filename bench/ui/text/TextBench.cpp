// Reading a 5,000-line language sheet (target 3 ms) and breaking 2 KB of
// Japanese text into lines (target 1 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "ui/text/LocalizationManager.h"
#include "ui/text/Mikan.h"

namespace {

void BM_ParseFiveThousandLineSheet(benchmark::State& state) {
  std::string sheet = "# a sheet\n";
  for (int i = 0; i < 5000; ++i) {
    sheet += "Key Number " + std::to_string(i) + "\t  The text of line " + std::to_string(i) + "<br>with a break  \r\n";
  }
  for (auto _ : state) benchmark::DoNotOptimize(LocalizationManager::ParseSheet(sheet));
}
BENCHMARK(BM_ParseFiveThousandLineSheet)->Unit(benchmark::kMillisecond);

void BM_MikanTwoKilobytes(benchmark::State& state) {
  std::string text;
  while (text.size() < 2048) text += "私は学生です。「東京」へ行きました、そしてカメラを買いました！";
  for (auto _ : state) benchmark::DoNotOptimize(Mikan::InsertLineBreaks(text, 14));
}
BENCHMARK(BM_MikanTwoKilobytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
