#pragma once
// The game's one shared random generator (xorshift128). Game code never
// seeds it; tests call InitState for repeatable runs, and State/SetState save
// and restore a sequence. Safe to call from any thread.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
 public:
  struct State {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(int seed);
  static State state();
  static void SetState(const State& state);

  // min <= result < max; min when they are equal; max < result <= min when
  // given the wrong way round.
  static int Range(int min, int max);
  // min <= result <= max (both ends can come up).
  static float Range(float min, float max);
  // 0 <= result <= 1.
  static float value();

  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  // A uniformly distributed rotation.
  static Quaternion rotation();
  static Quaternion rotationUniform() { return rotation(); }

  // The next raw 32 random bits.
  static std::uint32_t NextUInt();
};

}  // namespace engine
