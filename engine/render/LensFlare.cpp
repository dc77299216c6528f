/*
 * Turns the enabled flares into tinted quads on a screen overlay. Flares enter and leave a static
 * list as they are enabled and disabled; the batch registers an overlay callback, which rebuilds
 * the quads from that list and draws them clipped to the followed camera's viewport. LateUpdate
 * keeps the batch's own camera on the followed one's pose, and that camera projects the flares.
 */
#include "engine/render/LensFlare.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

void LensFlare::OnEnable() { s_enabled.push_back(this); }

void LensFlare::OnDisable() { std::erase(s_enabled, this); }

// A camera already on the object is taken over, and its clear flags and culling mask are
// overwritten.
Camera* LensFlareBatch::flareCamera() {
  if (!_flareCamera) {
    Camera* own = GetComponent<Camera>();
    _flareCamera = own != nullptr ? own : gameObject()->AddComponent<Camera>();
    // It draws only the flares, over what the followed camera drew.
    _flareCamera->SetClearFlags(CameraClearFlags::Nothing);
    // With no layer bit set, Graphics::CollectQueued skips every queued draw for this camera.
    _flareCamera->SetCullingMask(0);
  }
  return _flareCamera.get();
}

void LensFlareBatch::SetCameraToFollow(Camera* camera) {
  _followed = camera;
  if (camera == nullptr) return;
  Camera* own = flareCamera();
  own->SetRect(camera->rect());
  // One above the followed camera's depth, set only here, as the rectangle is; LateUpdate copies
  // just pose and field of view.
  own->SetDepth(camera->depth() + 1.0f);
}

void LensFlareBatch::LateUpdate() {
  const Camera* followed = _followed.get();
  if (followed == nullptr) return;
  Camera* own = flareCamera();
  own->transform()->SetPositionAndRotation(followed->transform()->position(), followed->transform()->rotation());
  own->SetFieldOfView(followed->fieldOfView());
}

void LensFlareBatch::OnEnable() {
  RenderModule* module = RenderModule::Active();
  // A batch that already holds an overlay must not add a second, or its flares would draw twice.
  if (module == nullptr || _overlayModule != nullptr) return;
  _overlayModule = module;
  _overlayId = module->AddOverlay([this](SpriteBatch& batch) {
    // The overlay covers the window the cameras drew into.
    int width = 0, height = 0;
    Graphics::device().DrawableSize(width, height);
    Draw(batch, static_cast<float>(height));
  });
}

void LensFlareBatch::OnDisable() {
  // The stored pointer is compared with the active module before use, so a module that is no
  // longer active is not called.
  if (_overlayModule != nullptr && RenderModule::Active() == _overlayModule) _overlayModule->RemoveOverlay(_overlayId);
  _overlayModule = nullptr;
  _elements.clear();
}

void LensFlareBatch::BuildElements(float screenHeight, std::vector<Element>& out) {
  out.clear();
  const Camera* followed = _followed.get();
  if (followed == nullptr) return;
  Camera* own = flareCamera();
  // The viewport in pixels, its origin moved to the top left as overlays have it.
  const Rect bottomUp = followed->pixelRect();
  // In a 600 pixel high screen, a viewport from y 100 to 400 counted upwards gets its top at 200.
  const Rect view(bottomUp.xMin(), screenHeight - bottomUp.yMax(), bottomUp.width(), bottomUp.height());
  const Vector2 centre(view.xMin() + view.width() * 0.5f, view.yMin() + view.height() * 0.5f);
  for (const LensFlare* flare : LensFlare::Enabled()) {
    if (!flare->isActiveAndEnabled() || flare->brightness() <= 0.0f) continue;
    const Vector3 at = own->WorldToViewportPoint(flare->transform()->position());
    if (at.z <= own->nearClipPlane() || at.x < 0.0f || at.x > 1.0f || at.y < 0.0f || at.y > 1.0f) continue;
    const Vector2 point(view.xMin() + at.x * view.width(), view.yMin() + (1.0f - at.y) * view.height());
    const float glow = kGlowSize * view.height() * flare->brightness();
    const Color tint = flare->color();
    out.push_back({Rect(point.x - glow * 0.5f, point.y - glow * 0.5f, glow, glow), tint});
    for (std::size_t i = 0; i < std::size(kGhostOffsets); ++i) {
      // With the flare at x 100 and the centre at 400, the ghosts land at 280, 490 and 640.
      const Vector2 ghost = point + (centre - point) * kGhostOffsets[i];
      const float size = glow * kGhostSizes[i];
      Color faded = tint;
      faded.a *= kGhostAlphas[i];
      out.push_back({Rect(ghost.x - size * 0.5f, ghost.y - size * 0.5f, size, size), faded});
    }
  }
}

void LensFlareBatch::Draw(SpriteBatch& batch, float screenHeight) {
  BuildElements(screenHeight, _elements);
  if (_elements.empty()) return;
  // A non-empty list means a camera is followed, so the reference can be used here.
  const Rect bottomUp = _followed->pixelRect();
  batch.PushClipRect(Rect(bottomUp.xMin(), screenHeight - bottomUp.yMax(), bottomUp.width(), bottomUp.height()));
  for (const Element& element : _elements) batch.DrawQuad(element.rect, element.color);
  batch.PopClipRect();
}

}  // namespace engine
