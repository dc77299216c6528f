#pragma once
// Colour replacement in voxel volumes: one colour in one volume (within a
// small tolerance, alpha ignored), or a list of exact colour pairs in every
// volume below an object, where the last matching pair wins and replacements
// never chain.
#include <vector>

#include "core/util/ColorPair.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Cubrix {
class Volume;
}
namespace engine {
class Transform;
}
class ReplaceVoxelColorOnDeath;

class ReplaceVoxelColor : public engine::Behaviour {
 public:
  engine::Color Old;
  engine::Color New;
  bool ReplaceColorOnStart = true;

  // Takes Old, New and ReplaceColorOnStart from an eye recolourer (a severed
  // copy of the eyes keeps their colours).
  void CopyValuesFrom(const ReplaceVoxelColorOnDeath& existingDeathReplacer);

  // Returns whether any voxel changed.
  static bool ReplaceColors(Cubrix::Volume& volume, const engine::Color& oldColor, const engine::Color& newColor,
                            bool replaceImmediately);

 protected:
  void Start() override;
};

class ReplaceVoxelColorsInChildren : public engine::Behaviour {
 public:
  std::vector<ColorPair> ColorsToReplace;

  void ReplaceColors();
  static void ReplaceColorsStatic(engine::Transform* rootTransform, const std::vector<ColorPair>& colorsToReplace);
  // Gives every pair's New the hue of newColor; each keeps its own
  // saturation, brightness and alpha.
  void HueShiftTargetColorsTo(const engine::Color& newColor);

 protected:
  void Start() override { ReplaceColors(); }
};
