#pragma once
// Lens flares: a LensFlare marks a bright point whose flare is drawn over the
// frame; a LensFlareBatch draws every flare of the scene in one pass through
// a flare camera of its own, which follows a given camera (its viewport
// rectangle included). Their values are held for the device's flare pass;
// under the null back end nothing is drawn.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class Camera;

class LensFlare : public Behaviour {
 public:
  float brightness() const { return _brightness; }
  void SetBrightness(float brightness) { _brightness = brightness < 0.0f ? 0.0f : brightness; }
  Color color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }

 private:
  float _brightness = 1.0f;
  Color _color{1.0f, 1.0f, 1.0f, 1.0f};
};

class LensFlareBatch : public Behaviour {
 public:
  // The camera whose view the flares are drawn over; the flare camera takes
  // its viewport rectangle. Null stops following.
  void SetCameraToFollow(Camera* camera);
  Camera* cameraToFollow() const { return _followed.get(); }
  // The batch's own camera (on its object, made on first use).
  Camera* flareCamera();

 protected:
  void LateUpdate() override;

 private:
  Ref<Camera> _followed;
  Ref<Camera> _flareCamera;
};

}  // namespace engine
