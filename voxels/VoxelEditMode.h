#pragma once
// Whether voxel objects are being edited (the content tool) rather than played.
// Editing writes frames' stored form on save; play never does.

namespace Cubrix {

class VoxelEditMode {
 public:
  static bool Active() { return _active; }
  static void SetActive(bool active) { _active = active; }

 private:
  static inline bool _active = false;
};

}  // namespace Cubrix
