#pragma once
// The shared values of attacks that body parts read: how long a struck voxel
// stays visible, the strike and fire colours, the darkening next to fire, the
// pace of fire particles and the spread timing offset drawn once a frame.
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"

class AttackManager {
 public:
  static inline float VoxelCutDuration = 0.3f;
  static inline float TimeBetweenFireParticles = 0.4f;
  static inline engine::Color HitColor{1.0f, 1.0f, 1.0f, 1.0f};
  static inline engine::Color BodyOnFireColor{1.0f, 0.45f, 0.0f, 1.0f};
  static inline float FireBurnColorMultiplier = 0.8f;
  static inline float NoDamageBurnColorMultiplier = 0.6f;
  static inline float NoDamageBurnColorMultiplierWeak = 0.85f;

  // Uniform in [-1, 1], drawn anew once per frame and shared by every fire
  // record made in that frame.
  static float GetFireSpreadTimingOffset() {
    const int frame = engine::Time::frameCount();
    if (frame != _offsetFrame) {
      _offsetFrame = frame;
      _fireSpreadTimingOffset = engine::Random::Range(-1.0f, 1.0f);
    }
    return _fireSpreadTimingOffset;
  }

 private:
  static inline int _offsetFrame = -1;
  static inline float _fireSpreadTimingOffset = 0.0f;
};
