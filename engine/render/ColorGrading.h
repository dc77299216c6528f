#pragma once
// Colour grading for the camera on the same object: the frame is remapped
// through a lookup texture (a strip of `size` slices of size x size texels,
// red along x within a slice, green along y, blue across the slices),
// blended with the ungraded frame by `contribution`. `exposure` scales the
// frame before the lookup; `qualityLevel` 0 is the cheap (mobile) form.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ColorGrading : public Behaviour {
 public:
  ColorGrading() = default;
  ColorGrading(const ColorGrading& other) = default;

  Texture2D* lookupTexture() const { return _lut.get(); }
  // False (and no change) when the texture is not a size*size by size strip.
  bool SetLookupTexture(std::shared_ptr<Texture2D> lut);
  float contribution() const { return _contribution; }
  void SetContribution(float amount);
  float exposure() const { return _exposure; }
  void SetExposure(float exposure) { _exposure = exposure < 0.0f ? 0.0f : exposure; }
  int qualityLevel() const { return _qualityLevel; }
  void SetQualityLevel(int level) { _qualityLevel = level < 0 ? 0 : level; }

  // The lookup strip that maps every colour to itself.
  static std::shared_ptr<Texture2D> CreateIdentityLut(int size = 16);

 private:
  std::shared_ptr<Texture2D> _lut;
  float _contribution = 1.0f;
  float _exposure = 1.0f;
  int _qualityLevel = 1;
};

}  // namespace engine
