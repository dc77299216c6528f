#pragma once
// What an animator reports about the state a layer plays (or fades into):
// hashes of its full path and short name, normalised time (whole cycles plus
// the fraction of the current one), the length of one cycle in seconds, speed
// and looping. A default info names no state: IsName is false for every name.

#include <string_view>

#include "engine/animation/AnimatorHash.h"

namespace engine {

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  int layerPathHash = 0;  // path within the layer ("Idle.Idle_Sword")
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 0.0f;
  float speedMultiplier = 1.0f;
  bool loop = false;
  bool valid = false;

  // True when `name` is the state's full path ("Base Layer.Idle.Idle_Sword"),
  // its path within the layer or its short name.
  bool IsName(std::string_view name) const {
    if (!valid) return false;
    const int hash = AnimatorStringToHash(name);
    return hash == fullPathHash || hash == layerPathHash || hash == shortNameHash;
  }
};

}  // namespace engine
