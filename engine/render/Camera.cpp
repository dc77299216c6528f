/*
 * Converts points between world, viewport and screen space, builds the camera matrices and tests
 * boxes against the view frustum. The conversions pass through the camera's local space, where z
 * is the distance along its forward axis, and the matrices flip that axis. Enabled cameras are
 * listed in RenderRegistry, from which main and allCamerasCount read. PrepareFrame must run after
 * the camera's pose or projection changes and before IsVisible, which reads the planes it stores.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenProjection.h"

namespace engine {
namespace {
// Numbers start at 1, leaving 0 for a camera that has not been enabled.
std::uint64_t NextOrder() {
  static std::uint64_t next = 0;
  return ++next;
}
// Keeps a divisor away from zero, keeping its sign.
float Guard(float d) { return std::fabs(d) < 1e-6f ? (d < 0 ? -1e-6f : 1e-6f) : d; }

// The size the camera draws into: its texture's, else the device's, asked of
// the device once (a query a frame can make thousands of times).
void TargetSize(const RenderTexture* target, float& width, float& height) {
  int w = 0, h = 0;
  if (target != nullptr) {
    w = target->width();
    h = target->height();
  } else {
    // The size starts at 0 x 0 and is filled in by the device.
    Graphics::device().DrawableSize(w, h);
  }
  width = static_cast<float>(w);
  height = static_cast<float>(h);
}

// The viewport rectangle in pixels of a target of that size.
Rect PixelRectIn(const Rect& viewport, float w, float h) {
  // Clamps the edges, not the width, so a part outside the target is cut off: x = -0.25 with width
  // 0.5 on 800 pixels gives 0 to 200.
  const float x0 = std::clamp(viewport.x(), 0.0f, 1.0f), y0 = std::clamp(viewport.y(), 0.0f, 1.0f);
  const float x1 = std::clamp(viewport.x() + viewport.width(), 0.0f, 1.0f),
              y1 = std::clamp(viewport.y() + viewport.height(), 0.0f, 1.0f);
  // A negative width or height becomes an empty rectangle.
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

// The width over the height a camera projects with: the one it was given,
// else its pixel rectangle's.
float AspectOf(float given, const Rect& pixels) {
  if (given > 0) return given;
  // An empty viewport gets aspect 1 instead of a division by zero.
  return pixels.height() > 0 ? pixels.width() / pixels.height() : 1.0f;
}

// A world point in the camera's viewport (0 to 1 across, depth in world
// units), for a projection of that aspect.
// `local` is the point in the camera's own space; `tan` that of half the
// vertical field of view (unused when orthographic).
Vector3 ViewportOfLocal(const Vector3& local, bool orthographic, float orthographicSize, float tan, float aspect) {
  float nx, ny;
  if (orthographic) {
    nx = local.x / Guard(orthographicSize * aspect);
    ny = local.y / Guard(orthographicSize);
  } else {
    // At depth z half the view height is z * tan, so the quotient runs from -1 to 1 across the
    // view. With a 90 degree field of view, y = 5 at z = 10 gives 0.5, which is 0.75 in the
    // viewport. Behind the camera z is negative and x and y come out mirrored, so callers must
    // check the sign of the returned z.
    nx = local.x / Guard(local.z * tan * aspect);
    ny = local.y / Guard(local.z * tan);
  }
  return Vector3(nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z);
}

float HalfFieldOfViewTan(const Camera& camera) { return std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad); }

Vector3 ViewportOf(const Camera& camera, const Vector3& position, float aspect) {
  const Transform& t = *camera.transform();
  // Undoes position and rotation only; the object's scale does not affect the view.
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (position - t.position());
  return ViewportOfLocal(local, camera.orthographic(), camera.orthographicSize(),
                         camera.orthographic() ? 0.0f : HalfFieldOfViewTan(camera), aspect);
}
}  // namespace

// The order, registry index and frustum planes are not copied, since they belong to the original's
// registration and frame; the copy gets an order when it is enabled. The render texture is shared,
// so both cameras target the same one.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      _orthographic(other._orthographic),
      _fov(other._fov),
      _orthoSize(other._orthoSize),
      _near(other._near),
      _far(other._far),
      _aspect(other._aspect),
      _clearFlags(other._clearFlags),
      _background(other._background),
      _cullingMask(other._cullingMask),
      _depth(other._depth),
      _rect(other._rect),
      _target(other._target) {}

// Runs for a camera that was never enabled or is already disabled too, so Remove has to accept one
// that is not listed.
Camera::~Camera() { RenderRegistry::Remove(this); }

void Camera::OnEnable() {
  // Each enabling takes a new number, so a camera switched off and on again moves behind the
  // others in this order.
  _order = NextOrder();
  RenderRegistry::Add(this);
}
void Camera::OnDisable() { RenderRegistry::Remove(this); }

Camera* Camera::main() {
  Camera* best = nullptr;
  // The lowest order wins, so among several tagged cameras it is the one enabled longest ago,
  // whatever its place in the registry.
  for (Camera* c : RenderRegistry::cameras())
    if (c->gameObject()->CompareTag("MainCamera") && (!best || c->_order < best->_order)) best = c;
  return best;
}

int Camera::allCamerasCount() { return static_cast<int>(RenderRegistry::cameras().size()); }

int Camera::TargetWidth() const {
  if (_target) return _target->width();
  int w = 0, h = 0;
  Graphics::device().DrawableSize(w, h);
  return w;
}

int Camera::TargetHeight() const {
  if (_target) return _target->height();
  int w = 0, h = 0;
  Graphics::device().DrawableSize(w, h);
  return h;
}

Rect Camera::pixelRect() const {
  float w = 0, h = 0;
  TargetSize(_target.get(), w, h);
  return PixelRectIn(_rect, w, h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width())); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height())); }

float Camera::aspect() const { return _aspect > 0 ? _aspect : AspectOf(0, pixelRect()); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // The flip makes the camera look down -z: a point 5 units ahead has z = -5 in camera space, and
  // this turns it back into +5 along forward.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()) *
         Matrix4x4::Scale(Vector3(1, 1, -1));
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
  if (_orthographic) {
    // The orthographic size is half the height, so size 5 at aspect 2 covers 20 x 10 units.
    const float h = _orthoSize, w = _orthoSize * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, _near, _far);
  }
  return Matrix4x4::Perspective(_fov, aspect(), _near, _far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const { return ViewportOf(*this, position, aspect()); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  // Inverse of ViewportOf: 0 to 1 becomes -1 to 1, then is scaled by the half size of the view at
  // that depth. A perspective point with z = 0 therefore lands on the camera's position, whatever
  // its x and y.
  const float nx = position.x * 2 - 1, ny = position.y * 2 - 1;
  Vector3 local;
  if (_orthographic) {
    local = Vector3(nx * _orthoSize * aspect(), ny * _orthoSize, position.z);
  } else {
    const float t = std::tan(_fov * 0.5f * Mathf::Deg2Rad);
    local = Vector3(nx * position.z * t * aspect(), ny * position.z * t, position.z);
  }
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
  const Rect r = pixelRect();
  // The rectangle's corner is added because a viewport need not start at the target's corner: for
  // the right half of 800 pixels, x = 0.5 gives 400 + 200 = 600.
  return Vector3(r.x() + p.x * r.width(), r.y() + p.y * r.height(), p.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
  const Rect r = pixelRect();
  // Guard keeps an empty viewport from dividing by zero.
  return Vector3((p.x - r.x()) / Guard(r.width()), (p.y - r.y()) / Guard(r.height()), p.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  // Sets up a projection for this one point. To convert many points, build one ScreenProjection
  // and reuse it while the camera stays unchanged, since it holds a snapshot of pose and viewport.
  return ScreenProjection(*this).WorldToScreenPoint(position);
}

// WorldToViewportPoint and ViewportToScreenPoint, with the pixel rectangle
// worked out once for both.
ScreenProjection::ScreenProjection(const Camera& camera)
    : _inverseRotation(Quaternion::Inverse(camera.transform()->rotation())),
      _position(camera.transform()->position()),
      _pixels(camera.pixelRect()),
      _aspect(camera.aspect()),
      _orthographic(camera.orthographic()),
      _orthographicSize(camera.orthographicSize()),
      _tan(camera.orthographic() ? 0.0f : HalfFieldOfViewTan(camera)) {}

Vector3 ScreenProjection::WorldToScreenPoint(const Vector3& position) const {
  const Vector3 local = _inverseRotation * (position - _position);
  const Vector3 v = ViewportOfLocal(local, _orthographic, _orthographicSize, _tan, _aspect);
  return Vector3(_pixels.x() + v.x * _pixels.width(), _pixels.y() + v.y * _pixels.height(), v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
  // The z passed in is ignored; the ray begins at the near distance.
  const Vector3 nearPoint = ViewportToWorldPoint(Vector3(position.x, position.y, _near));
  if (_orthographic) return Ray(nearPoint, transform()->forward());
  // Perspective rays fan out, so the direction comes from a second point on the same viewport
  // position, one unit deeper.
  const Vector3 farPoint = ViewportToWorldPoint(Vector3(position.x, position.y, _near + 1.0f));
  return Ray(nearPoint, (farPoint - nearPoint).normalized());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::PrepareFrame() {
  const Matrix4x4 vp = projectionMatrix() * worldToCameraMatrix();
  const Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
  // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Written with the
  // matrix rows, each bound is a plane that is positive inside: left, right, bottom, top, then the
  // two depth bounds. They are not normalised, which is enough for a sign test.
  _planes[0] = r3 + r0;
  _planes[1] = r3 - r0;
  _planes[2] = r3 + r1;
  _planes[3] = r3 - r1;
  _planes[4] = r3 + r2;
  _planes[5] = r3 - r2;
}

bool Camera::IsVisible(const Bounds& bounds) const {
  const Vector3 c = bounds.center(), e = bounds.extents();
  for (const Vector4& p : _planes) {
    const float reach = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
    // Reach is how far the box extends towards the inside of the plane. For the plane x >= 0, a
    // box centred at x = -1 with extent 2 gives -1 + 2 = 1 and stays; with extent 0.5 it gives
    // -0.5 and is rejected. A box outside the frustum but not wholly behind a single plane still
    // counts as visible.
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
  }
  return true;
}

}  // namespace engine
