#pragma once
// A tuned range of floats (waits, speeds, sizes) with a random pick inside it.

#include "engine/math/Random.h"

struct MinMaxRange {
  float Min = 0.0f;
  float Max = 0.0f;

  // A random float in [Min, Max], both ends included.
  float GetRandomValue() const { return engine::Random::Range(Min, Max); }
};
