#pragma once
// The transform of a UI element: on top of the pose and the hierarchy it
// keeps a rectangle given by anchors (fractions of the parent's rect), pivot,
// anchored position and size delta. Its local x/y is the pivot's place in the
// parent's rect; a direct write to the local position is read back as a new
// anchored position, and moving it to another parent lays it out again.
//
// Objects made with RectTransform::Create (or GameObject::Create<RectTransform>)
// carry one as their transform; GetComponent<RectTransform>() finds it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class Mask;
class RectMask2D;
class RectTransform;
class Behaviour;

// What the canvas update and the layout pass need to know about one object's
// components, found once and kept until UI components come or go.
struct UINode {
  static constexpr int kMax = 4;
  unsigned generation = 0;
  const Transform* parent = nullptr;
  RectTransform* parentRect = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Mask* mask = nullptr;
  RectMask2D* rectMask = nullptr;
  Graphic* graphics[kMax] = {};
  int graphicCount = 0;
  ILayoutElement* elements[kMax] = {};
  Behaviour* elementBehaviours[kMax] = {};
  int elementCount = 0;
  ILayoutController* controllers[kMax] = {};
  Behaviour* controllerBehaviours[kMax] = {};
  bool selfControllers[kMax] = {};
  int controllerCount = 0;
};

class RectTransform final : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  // A new active object with a rect transform, under `parent` when given.
  static RectTransform* Create(std::string name = "GameObject", Transform* parent = nullptr);
  static RectTransform* Create(std::string name, RectTransform* parent) {
    return Create(std::move(name), static_cast<Transform*>(parent));
  }
  // The rect transform of an object (null when its transform is a plain one).
  static RectTransform* Of(const GameObject* object) { return object != nullptr ? Of(object->transform()) : nullptr; }
  static RectTransform* Of(const Transform* transform) {
    return dynamic_cast<RectTransform*>(const_cast<Transform*>(transform));
  }

  ~RectTransform() override;

  // The object's UI components (refreshed when they changed).
  const UINode& node() const;

  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return _sizeDelta; }
  Vector3 anchoredPosition3D() const;
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  void SetAnchoredPosition3D(const Vector3& value);
  void SetSizeDelta(Vector2 value);

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  // The rectangle in local space (the pivot at the origin).
  Rect rect() const;
  // The parent's rect (a zero rect for a root).
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Keeps the anchors and sets the size along one axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge at `inset` from it with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 (&corners)[4]) const;
  void GetLocalCorners(Vector3 (&corners)[4]) const;

  // Writes the transform's local position from the rect values (and those of
  // the children, whose rects follow this one). Setters call it.
  void Apply();
  void ApplyHierarchy();

  // Bumped whenever a value changes (caches compare it).
  unsigned version() const { return _version; }

 protected:
  std::unique_ptr<Transform> NewOfSameKind(GameObject* owner) const override;
  void OnParentChanged() override;

 private:
  friend class GameObject;
  explicit RectTransform(GameObject* owner);

  Vector2 AnchorReference() const;
  void AdoptExternalPosition() const;
  void Changed();

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  mutable Vector2 _anchoredPosition{0, 0};
  Vector2 _sizeDelta{100, 100};
  mutable Vector2 _written{0, 0};
  mutable bool _hasWritten = false;
  unsigned _version = 1;
  mutable UINode _node;
  mutable Rect _rect;
  mutable unsigned _rectStamp = 0;
  mutable const Transform* _rectParent = nullptr;
};

// Conversions between screen points (pixels from the bottom-left) and rects.
// `camera` is the canvas's camera for camera canvases, null for overlays.
class RectTransformUtility {
 public:
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
  // Fits `rect` to the safe area of a screen of the given size: anchors become
  // the safe area's fractions, offsets zero.
  static void FitToSafeArea(RectTransform& rect, const Rect& safeArea, Vector2 screenSize);
};

}  // namespace engine
