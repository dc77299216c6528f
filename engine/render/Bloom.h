#pragma once
// The bloom image effect of the camera on the same object: bright parts of
// the frame bleed light around them by `intensity`, from a brightness of
// `threshold` up; `quality` 0 is the cheap form. Its values are held for the
// device's post pass.

#include "engine/core/Behaviour.h"

namespace engine {

class Bloom : public Behaviour {
 public:
  int quality() const { return _quality; }
  void SetQuality(int quality) { _quality = quality < 0 ? 0 : quality; }
  float intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity < 0.0f ? 0.0f : intensity; }
  float threshold() const { return _threshold; }
  void SetThreshold(float threshold) { _threshold = threshold < 0.0f ? 0.0f : threshold; }

 private:
  int _quality = 1;
  float _intensity = 1.0f;
  float _threshold = 0.9f;
};

}  // namespace engine
