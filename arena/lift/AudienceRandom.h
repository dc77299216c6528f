#pragma once
// The crowd's own random sequence for what happens during play: which motion
// a reaction picks, whom a spectator follows, who flies or cheers. Reactions
// are played in the middle of fights, so their choices never draw from the
// game's shared generator and cannot change what the robots do. (Seating a
// crowd when a level is spawned keeps drawing from the shared generator, as
// every seeded run was made with.) Main thread only.

#include <random>

class AudienceRandom {
 public:
  // min <= result < max; min when max <= min.
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator());
  }
  // min <= result <= max.
  static float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(generator());
  }

 private:
  static std::mt19937& generator() {
    static std::mt19937 sequence(0x5eedu);
    return sequence;
  }
};
