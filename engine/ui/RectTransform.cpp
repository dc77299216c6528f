/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a local
 * position, and reads the local position back when something else has written it. A setter first
 * takes in such an outside move, then stores its value and has this transform, and where sizes may
 * change its descendants, placed again. Rectangles are worked out on demand from the parent's
 * rectangle and cached against a stamp kept in UIDirty. The utility functions at the end carry
 * screen points onto the rect's plane and into its local space.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIDirty.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  RectTransform* rect = Of(GameObject::Create<RectTransform>(std::move(name), parent));
  rect->Apply();
  return rect;
}

RectTransform::RectTransform(GameObject* owner) : Transform(owner) { UIDirty::BumpComponents(); }
RectTransform::~RectTransform() { UIDirty::BumpComponents(); }

// Takes the layout values and the last written position; the cached rect, the node and the version
// start at their defaults for the new owner.
std::unique_ptr<Transform> RectTransform::NewOfSameKind(GameObject* owner) const {
  auto copy = std::unique_ptr<RectTransform>(new RectTransform(owner));
  copy->_anchorMin = _anchorMin;
  copy->_anchorMax = _anchorMax;
  copy->_pivot = _pivot;
  copy->_anchoredPosition = _anchoredPosition;
  copy->_sizeDelta = _sizeDelta;
  // The copy takes over this pose, so what was written here holds there too.
  copy->_written = _written;
  copy->_hasWritten = _hasWritten;
  return copy;
}

// Size and position both depend on the parent's rect. If the local x/y was altered during the
// move, the Apply inside Changed takes it as an outside write: the element stays there and its
// anchored position changes instead.
void RectTransform::OnParentChanged() { Changed(); }

// Looked up directly: the node would scan every component again after any
// component anywhere was added.
RectTransform* RectTransform::parentRectTransform() const { return RectTransform::Of(parent()); }

Rect RectTransform::parentRect() const {
  const RectTransform* parent = parentRectTransform();
  return parent != nullptr ? parent->rect() : Rect();
}

// Size is the anchors' span of the parent plus the size delta. With a parent 800 wide, anchors 0
// and 1, size delta -20 and pivot 0.5, the width is 780 and x runs from -390 to 390. Without a
// parent rect the size is the size delta alone.
Rect RectTransform::rect() const {
  const Transform* parentTransform = parent();
  // The stamp is not this object's own, so a change higher up the tree, which sets nothing here,
  // still makes the cached rect stale.
  if (_rectStamp == UIDirty::rects() && _rectParent == parentTransform) return _rect;
  const Rect parent = parentRect();
  const Vector2 size{parent.width() * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                     parent.height() * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
  _rect = Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
  _rectStamp = UIDirty::rects();
  _rectParent = parentTransform;
  return _rect;
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = parentRect();
  const Vector2 t{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                  _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
  return {parent.x() + parent.width() * t.x, parent.y() + parent.height() * t.y};
}

// Const, with mutable fields, because getters need it too. It must run before anchors or pivot
// change: the outside position has to be measured from the old reference point, or the element
// would end up elsewhere.
void RectTransform::AdoptExternalPosition() const {
  if (!_hasWritten) return;
  const Vector3& local = localPosition();
  // Compared exactly with what Apply last set. Only x and y count, so a write to z alone leaves
  // the anchored position as it is.
  if (local.x == _written.x && local.y == _written.y) return;
  // Someone moved the transform directly: that is the new anchored position.
  const Vector2 reference = AnchorReference();
  _anchoredPosition = Vector2{local.x, local.y} - reference;
  _written = {local.x, local.y};
}

Vector2 RectTransform::anchoredPosition() const {
  AdoptExternalPosition();
  return _anchoredPosition;
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 p = anchoredPosition();
  return {p.x, p.y, localPosition().z};
}

void RectTransform::Apply() {
  // Without this an outside move would be overwritten by the old target.
  AdoptExternalPosition();
  const Vector2 target = AnchorReference() + _anchoredPosition;
  Transform* t = this;
  const Vector3& local = t->localPosition();
  if (!_hasWritten || local.x != target.x || local.y != target.y) t->SetLocalPosition({target.x, target.y, local.z});
  _written = target;
  _hasWritten = true;
}

// A plain Transform child ends the descent. A rect below it has a zero parent rect, so no size
// change up here can move it.
void RectTransform::ApplyHierarchy() {
  Apply();
  for (Transform* child : children()) {
    if (RectTransform* rect = RectTransform::Of(child)) rect->ApplyHierarchy();
  }
}

void RectTransform::Changed() {
  ++_version;
  // Has to come before ApplyHierarchy, which places the children from this rect and would
  // otherwise read the cached old size.
  UIDirty::BumpRects();
  UIDirty::MarkLayout();
  ApplyHierarchy();
}

void RectTransform::SetAnchorMin(Vector2 value) {
  AdoptExternalPosition();
  if (value == _anchorMin) return;
  _anchorMin = value;
  Changed();
}
void RectTransform::SetAnchorMax(Vector2 value) {
  AdoptExternalPosition();
  if (value == _anchorMax) return;
  _anchorMax = value;
  Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  AdoptExternalPosition();
  if (min == _anchorMin && max == _anchorMax) return;
  _anchorMin = min;
  _anchorMax = max;
  Changed();
}
void RectTransform::SetPivot(Vector2 value) {
  AdoptExternalPosition();
  if (value == _pivot) return;
  _pivot = value;
  Changed();
}
// Moving changes no size and the children's positions are relative to this transform, so the
// cached rects stay valid and only this object is placed again.
void RectTransform::SetAnchoredPosition(Vector2 value) {
  AdoptExternalPosition();
  if (value == _anchoredPosition) return;
  _anchoredPosition = value;
  ++_version;
  UIDirty::MarkLayout();
  Apply();
}
void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
  SetAnchoredPosition({value.x, value.y});
  Transform* t = this;
  // Read after SetAnchoredPosition, so that writing z puts back the new x and y and is not
  // mistaken for an outside move.
  const Vector3 local = t->localPosition();
  if (local.z != value.z) t->SetLocalPosition({local.x, local.y, value.z});
}
void RectTransform::SetSizeDelta(Vector2 value) {
  AdoptExternalPosition();
  if (value == _sizeDelta) return;
  _sizeDelta = value;
  Changed();
}

// With anchored position 10, size delta 100 and pivot 0.5 the offsets are -40 and 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2::one() - _pivot); }

// Moves the lower-left corner and keeps the upper-right one. Going from -40 to -20 in the example
// above, the size delta drops to 80 and the position rises by half of 20 to 20, so offsetMax is
// still 60.
void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 offset = value - offsetMin();
  AdoptExternalPosition();
  _sizeDelta -= offset;
  _anchoredPosition += offset * (Vector2::one() - _pivot);
  Changed();
}

// The mirror case: growth is weighted by the pivot, so the lower-left corner stays. Raising 60 to
// 80 gives size delta 120 and position 20, and offsetMin remains -40.
void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 offset = value - offsetMax();
  AdoptExternalPosition();
  _sizeDelta += offset;
  _anchoredPosition += offset * _pivot;
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect parent = parentRect();
  const float parentSize = i == 0 ? parent.width() : parent.height();
  Vector2 delta = _sizeDelta;
  // In a parent 800 wide, anchors 0.25 and 0.75 already span 400, so a size of 300 needs a delta
  // of -100.
  delta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  AdoptExternalPosition();
  Vector2 min = _anchorMin, max = _anchorMax, delta = _sizeDelta, position = _anchoredPosition;
  min[axis] = anchor;
  max[axis] = anchor;
  delta[axis] = size;
  // The position belongs to the pivot, not the edge. With inset 10, size 100 and pivot 0.5 it is
  // 60 from the left edge, or -60 from the right one. The other axis keeps its values.
  position[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
  if (min == _anchorMin && max == _anchorMax && delta == _sizeDelta && position == _anchoredPosition) return;
  _anchorMin = min;
  _anchorMax = max;
  _sizeDelta = delta;
  _anchoredPosition = position;
  Changed();
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  GetLocalCorners(corners);
  const Matrix4x4& m = localToWorldMatrix();
  for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
}

// ---------------------------------------------------------------------------

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (camera == nullptr) return {worldPoint.x, worldPoint.y};
  const Vector3 p = camera->WorldToScreenPoint(worldPoint);
  return {p.x, p.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  const Transform* t = &rect;
  // Overlay canvases: world space is screen space, so cast straight along z.
  const Ray ray = camera == nullptr ? Ray(Vector3{screenPoint.x, screenPoint.y, -100.0f}, Vector3::forward())
                                    : camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  const Plane plane(t->rotation() * Vector3::back(), t->position());
  float enter = 0;
  // On a miss worldPoint is left as it was.
  if (!plane.Raycast(ray, enter)) return false;
  worldPoint = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  // Set first, so the caller gets a zero point when the cast fails.
  localPoint = Vector2::zero();
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  const Vector3 local = rect.InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  return rect.rect().Contains(local);
}

// Expects a parent that covers the screen, since anchors are fractions of the parent. On a screen
// 2400 high, a safe area from 60 to 2340 gives y anchors 0.025 and 0.975; with zero position and
// size delta the rect fills exactly that span.
void RectTransformUtility::FitToSafeArea(RectTransform& rect, const Rect& safeArea, Vector2 screenSize) {
  if (screenSize.x < 1 || screenSize.y < 1) return;
  rect.SetAnchors({safeArea.xMin() / screenSize.x, safeArea.yMin() / screenSize.y},
                  {safeArea.xMax() / screenSize.x, safeArea.yMax() / screenSize.y});
  rect.SetAnchoredPosition(Vector2::zero());
  rect.SetSizeDelta(Vector2::zero());
}

}  // namespace engine
