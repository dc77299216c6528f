#pragma once
// The crowd's own random sequence: which spectator sits where, which motion
// a reaction picks, who flies or cheers. The crowd is dressing, so its
// choices never draw from the game's shared generator and cannot change
// what the robots do (a seeded run plays the same whatever the crowd does).
// Main thread only.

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
