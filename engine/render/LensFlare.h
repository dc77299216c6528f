#pragma once
// Lens flares: a LensFlare marks a bright point whose flare is drawn over the
// frame; a LensFlareBatch draws every enabled flare of the scene in one pass
// through a flare camera of its own, which follows a given camera (its
// viewport rectangle included). A flare in front of that camera and inside
// its viewport is a glow at the point and ghosts along the line from it
// through the viewport's centre, tinted by its colour and scaled by its
// brightness; the batch draws them as screen overlays after the cameras
// (under the null back end they are built and counted, not shown).

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;
class RenderModule;
class SpriteBatch;

class LensFlare : public Behaviour {
 public:
  float brightness() const { return _brightness; }
  void SetBrightness(float brightness) { _brightness = brightness < 0.0f ? 0.0f : brightness; }
  Color color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }

  // The flares enabled in the scene, in the order they were enabled.
  static const std::vector<LensFlare*>& Enabled() { return s_enabled; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<LensFlare*> s_enabled;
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

  // One piece of a flare on screen: a rectangle in pixels (top-left origin of
  // a screen `screenHeight` pixels high) and its tint.
  struct Element {
    Rect rect;
    Color color;
  };
  // The glow is this part of the viewport's height at brightness 1; each
  // ghost sits at its fraction of the way from the flare through the centre
  // and beyond, with its share of the glow's size and alpha.
  static constexpr float kGlowSize = 0.12f;
  static constexpr float kGhostOffsets[] = {0.6f, 1.3f, 1.8f};
  static constexpr float kGhostSizes[] = {0.35f, 0.2f, 0.5f};
  static constexpr float kGhostAlphas[] = {0.45f, 0.3f, 0.2f};

  // The pieces of every enabled flare the followed camera sees, built again
  // into `out` (kept between frames, so a steady frame allocates nothing).
  void BuildElements(float screenHeight, std::vector<Element>& out);
  // Draws the pieces over the followed camera's viewport (the batch's screen overlay).
  void Draw(SpriteBatch& batch, float screenHeight);
  // Pieces drawn in the last overlay pass.
  std::size_t lastDrawnElements() const { return _elements.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Ref<Camera> _followed;
  Ref<Camera> _flareCamera;
  std::vector<Element> _elements;
  RenderModule* _overlayModule = nullptr;
  int _overlayId = 0;
};

}  // namespace engine
