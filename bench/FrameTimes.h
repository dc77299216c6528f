#pragma once
// Whole frames timed one by one inside a Google Benchmark loop, for the
// frame benchmarks that have a target on the median and the slowest frames:
//
//   FrameTimes frames(state, g_allocations);
//   for (auto _ : state) frames.Time([&] { game.Frame(); });
//   frames.Report();
//
// Each iteration is one frame, timed by hand (the benchmark uses manual
// time), with the heap allocations made inside it counted by the
// executable's allocation counter. Report sets the counters: the median and
// the 99th percentile of the frame times in milliseconds, the allocations per
// frame over all frames and over the second half (the steady frames), and
// the share of frames that allocated at all.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <vector>

namespace benchframes {

class FrameTimes {
 public:
  FrameTimes(benchmark::State& state, const std::atomic<long long>& allocations)
      : _state(state), _allocations(allocations) {
    _seconds.reserve(static_cast<std::size_t>(state.max_iterations));
    _made.reserve(static_cast<std::size_t>(state.max_iterations));
  }

  template <class Frame>
  void Time(Frame&& frame) {
    const long long before = _allocations.load(std::memory_order_relaxed);
    const auto start = std::chrono::steady_clock::now();
    frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    _made.push_back(_allocations.load(std::memory_order_relaxed) - before);
    _seconds.push_back(seconds);
    _state.SetIterationTime(seconds);
  }

  void Report() {
    if (_seconds.empty()) return;
    std::vector<double> sorted = _seconds;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double share) {
      const std::size_t index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
      return sorted[std::min(index, sorted.size() - 1)] * 1e3;
    };
    long long all = 0, late = 0, allocating = 0;
    const std::size_t half = _made.size() / 2;
    for (std::size_t i = 0; i < _made.size(); ++i) {
      all += _made[i];
      if (i >= half) late += _made[i];
      allocating += _made[i] > 0 ? 1 : 0;
    }
    const double frames = static_cast<double>(_made.size());
    _state.counters["median_ms"] = at(0.5);
    _state.counters["p99_ms"] = at(0.99);
    _state.counters["max_ms"] = sorted.back() * 1e3;
    _state.counters["allocs_per_frame"] = static_cast<double>(all) / frames;
    _state.counters["allocs_per_steady_frame"] =
        static_cast<double>(late) / static_cast<double>(std::max<std::size_t>(_made.size() - half, 1));
    _state.counters["frames_allocating"] = static_cast<double>(allocating) / frames;
  }

 private:
  benchmark::State& _state;
  const std::atomic<long long>& _allocations;
  std::vector<double> _seconds;
  std::vector<long long> _made;
};

}  // namespace benchframes
