/*
 * Stores local poses and derives world values from them on demand. Pose changes go through
 * MarkDirtyForced, which marks the node and its subtree stale; a later world read passes through
 * UpdateWorld, which refreshes the ancestors first. World-space setters convert through the parent
 * and store only local values. The cache rests on one rule: everything beneath a dirty node is
 * dirty too. Hierarchy edits must keep the parent pointer, the child or root list and the object's
 * scene in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// A zero parent scale has no inverse, so the local scale becomes 0 instead of infinity or NaN.
// World scale 6 under parent scale 2 gives 3.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform::Transform(GameObject* owner) : Component(owner) {}

Transform::~Transform() = default;

std::unique_ptr<Transform> Transform::NewOfSameKind(GameObject* owner) const {
  // Plain new, because the constructor is protected and std::make_unique could not call it.
  return std::unique_ptr<Transform>(new Transform(owner));
}

void Transform::HandOverTo(Transform& successor) {
  successor._parent = _parent;
  // Replacing in place keeps the sibling index. A root needs no such step, as the scene's root
  // list holds game objects, not transforms.
  if (_parent != nullptr) std::replace(_parent->_children.begin(), _parent->_children.end(), this, &successor);
  successor._children = std::move(_children);
  _children.clear();
  _parent = nullptr;
  for (Transform* child : successor._children) child->_parent = &successor;
  successor._localPosition = _localPosition;
  successor._localRotation = _localRotation;
  successor._localScale = _localScale;
  // Moved before the final MarkDirtyForced, so that the change noted there also raises the physics
  // counter.
  successor._physicsUsers = _physicsUsers;
  _physicsUsers = 0;
  successor.MarkDirtyForced();
}

void Transform::MarkDirty() {
  // Noted before the early return, so a node that is already dirty still raises its changed flag
  // and the counters.
  NoteChanged();
  if (_worldDirty) return;
  _worldDirty = true;
  _inverseDirty = true;
  for (Transform* child : _children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!_worldDirty) return;
  const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  if (_parent != nullptr) {
    // Cleaning the parent first means a clean node has only clean ancestors, which is what lets
    // MarkDirty stop at a dirty one.
    _parent->UpdateWorld();
    _world = _parent->_world * local;
    _worldRotation = _parent->_worldRotation * _localRotation;
    _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
  } else {
    _world = local;
    _worldRotation = _localRotation;
    _worldScale = _localScale;
  }
  _worldDirty = false;
  // Only flagged here; the matrix inversion waits until worldToLocalMatrix is asked for.
  _inverseDirty = true;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _world;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  UpdateWorld();
  if (_inverseDirty) {
    _inverse = _world.inverse();
    _inverseDirty = false;
  }
  return _inverse;
}

void Transform::SetLocalPosition(const Vector3& position) {
  _localPosition = position;
  MarkDirtyForced();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  // Normalising on each write keeps rounding errors from building up over many small turns.
  _localRotation = rotation.normalized();
  MarkDirtyForced();
}

void Transform::SetLocalScale(const Vector3& scale) {
  _localScale = scale;
  MarkDirtyForced();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  _localPosition = position;
  _localRotation = rotation.normalized();
  MarkDirtyForced();
}

void Transform::MarkDirtyForced() {
  // A change here always invalidates this node, even if it was already
  // dirty: its descendants are dirty whenever it is.
  _worldDirty = false;
  MarkDirty();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return _world.GetPosition();
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
  // World rotation is parent * local, so the inverse of the parent's rotation goes on the left.
  SetLocalRotation(_parent != nullptr ? Quaternion::Inverse(_parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  if (_parent != nullptr) {
    SetLocalPositionAndRotation(_parent->InverseTransformPoint(position),
                                Quaternion::Inverse(_parent->rotation()) * rotation);
  } else {
    SetLocalPositionAndRotation(position, rotation);
  }
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return _worldScale;
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // A target at this very position gives no direction to face, so the rotation is left alone.
  if (direction.magnitude() < Vector3::kEpsilon) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes, and the parent's rotation need
    // not be known. The world case multiplies the world rotation on the left instead.
    SetLocalRotation(_localRotation * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion turn = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the pivot as well as the object. With pivot (1,0,0), position (1,0,2)
  // and 90 degrees about Y, the offset (0,0,2) becomes (2,0,0) and the object lands at (3,0,0).
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // TransformDirection leaves out scale, so a Self translation of length 1 moves one world unit
  // even on a scaled object.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

// Hierarchy --------------------------------------------------------------------

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->_parent != nullptr) t = t->_parent;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)];
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse parenting under oneself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (_parent != nullptr) {
    const auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
  }
  const Scene* scene = gameObject()->scene();
  if (scene == nullptr) return 0;
  const auto it = std::find(scene->_roots.begin(), scene->_roots.end(), gameObject());
  return static_cast<int>(it - scene->_roots.begin());
}

namespace {
// The index counts places after the item has been taken out, and is clamped to the ends. Moving A
// to 1 in [A, B, C] leaves [B, C], then gives [B, A, C].
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + clamped, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (gameObject()->transform() != this) return;
  if (_parent != nullptr) {
    MoveWithin(_parent->_children, this, index);
  } else if (Scene* scene = gameObject()->scene()) {
    MoveWithin(scene->_roots, gameObject(), index);
  }
  // Sibling order does not affect the matrices, so the change is noted without marking anything
  // dirty.
  NoteChanged();
}

// Relies on the clamp in MoveWithin to turn an oversized index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Each part is matched against direct children only, and the first match in sibling order is taken
// without backtracking. Empty parts and "." stay in place and ".." goes up, so "Body//Arm/../Leg"
// reaches Leg under Body. A path that ends at the starting transform, including an empty one,
// gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    if (part.empty() || part == ".") {
      next = current;
    } else if (part == "..") {
      next = current->_parent;
    } else {
      for (const Transform* child : current->_children) {
        if (child->gameObject()->name() == part) {
          next = child;
          break;
        }
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::RemoveFromParentList() {
  if (_parent != nullptr) {
    std::erase(_parent->_children, this);
    _parent = nullptr;
  } else if (Scene* scene = gameObject()->scene()) {
    scene->RemoveRoot(gameObject());
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) {
    return;
  }
  if (gameObject()->transform() != this) {
    // Replaced by a transform of another kind: its place in the hierarchy
    // belongs to the successor now.
    Debug::LogError("'{}' has a new transform; this one can no longer be moved", gameObject()->name());
    return;
  }
  if (parent != nullptr && parent->IsChildOf(this)) {
    Debug::LogError("Cannot make '{}' a child of its own descendant '{}'", gameObject()->name(),
                    parent->gameObject()->name());
    return;
  }
  if (parent != nullptr && !parent->gameObject()->alive()) return;
  // The world pose has to be read while the old parent is still attached; afterwards it can no
  // longer be derived.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  // Must run before _parent or the object's scene changes, since those two decide which list it is
  // removed from.
  RemoveFromParentList();
  GameObject* object = gameObject();
  if (parent != nullptr) {
    _parent = parent;
    parent->_children.push_back(this);
    if (object->_scene != parent->gameObject()->_scene) {
      // Moving into another scene: the whole subtree follows.
      Scene* scene = parent->gameObject()->_scene;
      std::vector<Transform*> stack{this};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->_scene = scene;
        stack.insert(stack.end(), t->_children.begin(), t->_children.end());
      }
    }
  } else if (object->_scene != nullptr) {
    object->_scene->AddRoot(object);
  }

  if (worldPositionStays) {
    // This node's cache is stale here, but the new parent's values are sound: the descendant check
    // above ensures they do not depend on this node.
    if (_parent != nullptr) {
      _localPosition = _parent->InverseTransformPoint(worldPosition);
      _localRotation = (Quaternion::Inverse(_parent->rotation()) * worldRotation).normalized();
      const Vector3 parentScale = _parent->lossyScale();
      _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                     SafeDivide(worldScale.z, parentScale.z)};
    } else {
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    }
  }
  // Needed even when the local pose was kept, because the same local values mean another world
  // pose under the new parent.
  MarkDirtyForced();
  // Called once links, scene and pose are settled, so an override reads the new world values.
  OnParentChanged();
  Engine::Current().ParentChanged(*object);
  Engine::Current().ActivationChanged(*object);
}

// SetParent erases the child from _children, which is what ends the loop; iterating over the list
// directly would break as it shrinks.
void Transform::DetachChildren() {
  while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

}  // namespace engine
