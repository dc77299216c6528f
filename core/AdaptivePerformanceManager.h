#pragma once
// The performance budget for debris and burning: whether a hit may leave
// loose objects or set them on fire, and how often a burning volume may
// re-mesh. Without a budget in force everything is allowed and re-meshing is
// unlimited.
class Character;

class AdaptivePerformanceManager {
 public:
  static inline bool AllowGarbage = true;
  static inline bool AllowFireOnGarbage = true;

  template <class Part>
  static bool ShouldCreateGarbageFromVoxelDestruction(const Part*, const Character*, int) { return AllowGarbage; }
  template <class Part>
  static bool ShouldSetFireToGarbageFromWeaponImpact(const Part*, const Character*, int) { return AllowFireOnGarbage; }
  static float GetMinWaitBetweenChunkUpdatesWhileOnFire(int /*voxelCount*/, const Character*) { return -1.0f; }
};
