#pragma once
// Picks one of several alternatives with probability weight / total weight.

#include <vector>

#include "engine/math/Random.h"

// Anything that can be picked by weight.
class Weighted {
 public:
  virtual ~Weighted() = default;
  virtual int GetWeight() const = 0;
};

class WeightedRandomPicker {
 public:
  // Returns null for an empty list. An element of weight 0 is never picked,
  // except the first one when r * total is exactly 0.
  template <class T>
  static T* PickFromList(const std::vector<T*>& weightedAlternatives) {
    if (weightedAlternatives.empty()) return nullptr;
    int total = 0;
    for (const T* item : weightedAlternatives) total += item->GetWeight();
    const float r = engine::Random::Range(0.0f, 1.0f);
    const float target = r * static_cast<float>(total);
    int running = 0;
    for (T* item : weightedAlternatives) {
      running += item->GetWeight();
      if (target <= static_cast<float>(running)) return item;
    }
    return nullptr;  // only reachable with negative weights
  }
};
