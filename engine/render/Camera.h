#pragma once
// A view into the world: perspective or orthographic projection, clear colour,
// culling mask by layer, depth order among cameras, a normalised viewport rect
// and an optional render-texture target, plus the conversions between world,
// viewport (0..1 from the bottom left, z = distance in front of the camera)
// and screen (pixels from the bottom left) coordinates.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  // The enabled camera tagged "MainCamera" (the first found), or null.
  static Camera* main();
  // Every enabled camera, in drawing order (depth, then creation).
  static int allCamerasCount();

  bool orthographic() const { return _orthographic; }
  void SetOrthographic(bool on) { _orthographic = on; }
  float fieldOfView() const { return _fov; }  // vertical, degrees
  void SetFieldOfView(float degrees) { _fov = degrees; }
  float orthographicSize() const { return _orthoSize; }  // half the view height in world units
  void SetOrthographicSize(float size) { _orthoSize = size; }
  float nearClipPlane() const { return _near; }
  void SetNearClipPlane(float d) { _near = d; }
  float farClipPlane() const { return _far; }
  void SetFarClipPlane(float d) { _far = d; }

  CameraClearFlags clearFlags() const { return _clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
  Color backgroundColor() const { return _background; }
  void SetBackgroundColor(const Color& color) { _background = color; }
  int cullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }
  float depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }

  // Normalised viewport: (0, 0, 1, 1) is the whole target.
  Rect rect() const { return _rect; }
  void SetRect(const Rect& rect) { _rect = rect; }
  // The viewport in pixels of the target.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the viewport, unless set.
  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect = 0; }

  RenderTexture* targetTexture() const { return _target.get(); }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }

  // World to camera space (camera looks down -z there, as the GPU expects).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  // Rays start on the near plane and point away from the camera.
  Ray ViewportPointToRay(const Vector3& position) const;
  Ray ScreenPointToRay(const Vector3& position) const;

  // Whether a world box may be seen (frustum test on the current pose).
  bool IsVisible(const Bounds& bounds) const;
  // Caches the pose-derived values for this frame's draw (called by the renderer).
  void PrepareFrame();
  int registryIndex() const { return _registryIndex; }
  std::uint64_t order() const { return _order; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  int TargetWidth() const;
  int TargetHeight() const;

  bool _orthographic = false;
  float _fov = 60.0f;
  float _orthoSize = 5.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  float _aspect = 0.0f;
  CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
  Color _background{0.19f, 0.3f, 0.47f, 1.0f};
  int _cullingMask = -1;
  float _depth = 0.0f;
  Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<RenderTexture> _target;
  Vector4 _planes[6];
  int _registryIndex = -1;
  std::uint64_t _order = 0;
};

}  // namespace engine
