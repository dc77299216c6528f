#include "engine/math/Random.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/math/RandomSeed.h"

namespace engine {

namespace {

// Seeds the four words the way the classic Mersenne initialiser does, so
// nearby seeds give unrelated sequences and no state is all zero.
Random::State StateFromSeed(std::uint32_t seed) {
  Random::State s;
  s.s0 = seed;
  s.s1 = s.s0 * 1812433253u + 1u;
  s.s2 = s.s1 * 1812433253u + 1u;
  s.s3 = s.s2 * 1812433253u + 1u;
  return s;
}

// A draw is a few instructions and taken thousands of times a frame; the
// lock only guards the odd draw from another thread, so it spins.
class SpinLock {
 public:
  void lock() {
    while (_held.test_and_set(std::memory_order_acquire)) {
      while (_held.test(std::memory_order_relaxed)) {
      }
    }
  }
  void unlock() { _held.clear(std::memory_order_release); }

 private:
  std::atomic_flag _held = ATOMIC_FLAG_INIT;
};

struct Generator {
  SpinLock mutex;
  Random::State state = StateFromSeed(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^ 0x5DEECE66Dull));

  std::uint32_t Next() {
    std::lock_guard lock(mutex);
    std::uint32_t t = state.s0;
    t ^= t << 11;
    t ^= t >> 8;
    state.s0 = state.s1;
    state.s1 = state.s2;
    state.s2 = state.s3;
    state.s3 ^= (state.s3 >> 19) ^ t;
    return state.s3;
  }
};

Generator& Shared() {
  static Generator generator;
  return generator;
}

// Uniform in [0, 1], both ends included.
float UnitInclusive() { return static_cast<float>(Random::NextUInt() & 0x7FFFFFu) / 8388607.0f; }

}  // namespace

void Random::InitState(int seed) { SetState(StateFromSeed(static_cast<std::uint32_t>(seed))); }

Random::State Random::state() {
  Generator& g = Shared();
  std::lock_guard lock(g.mutex);
  return g.state;
}

void Random::SetState(const State& state) {
  Generator& g = Shared();
  std::lock_guard lock(g.mutex);
  g.state = state;
  // An all-zero state would only ever yield zeros.
  if (g.state.s0 == 0 && g.state.s1 == 0 && g.state.s2 == 0 && g.state.s3 == 0) {
    g.state = StateFromSeed(0);
  }
}

std::uint32_t SeedFromRandomState() {
  const Random::State s = Random::state();
  return s.s0 ^ (s.s1 * 0x9E3779B9u) ^ (s.s2 * 0x85EBCA6Bu) ^ (s.s3 * 0xC2B2AE35u);
}

std::uint32_t Random::NextUInt() { return Shared().Next(); }

int Random::Range(int min, int max) {
  if (min == max) return min;
  const bool ascending = min < max;
  const std::int64_t lo = ascending ? min : max;
  const std::int64_t hi = ascending ? max : min;
  const auto span = static_cast<std::uint64_t>(hi - lo);
  const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32);
  // Ascending: [min, max). Reversed: (max, min].
  return static_cast<int>(ascending ? lo + offset : hi - offset);
}

float Random::Range(float min, float max) { return min + (max - min) * UnitInclusive(); }

float Random::value() { return UnitInclusive(); }

Vector3 Random::insideUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float sq = p.sqrMagnitude();
    if (sq > 1e-4f) return p / std::sqrt(sq);
  }
}

Quaternion Random::rotation() {
  // Shoemake's method: uniform over the rotation group.
  const float u1 = value();
  const float u2 = value() * 2.0f * Mathf::PI;
  const float u3 = value() * 2.0f * Mathf::PI;
  const float a = std::sqrt(1.0f - u1);
  const float b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace engine
