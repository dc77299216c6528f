#pragma once
// Position, rotation and scale of a game object, and its place in the
// hierarchy (parent, children in order). World values are cached and
// recomputed only after something above them changed, so a large tree of
// transforms that do not move costs nothing per frame.
//
// Conventions: left-handed, Y up, Z forward, angles in degrees.
//
// Every object has exactly one; a kind of object may use a subclass (the
// UI's RectTransform), made with GameObject::Create<Kind>.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  ~Transform() override;

  // Hierarchy.
  Transform* parent() const { return _parent; }
  // Moves under `parent` (null: a root of the object's scene), appended as
  // the last child. With worldPositionStays the world pose is kept, else the
  // local one. Parenting under oneself or a descendant is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by name ("Head") or by path of names ("Body/Arm/Hand").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  void DetachChildren();

  // Local pose.
  const Vector3& localPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& position);
  const Quaternion& localRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& rotation);
  const Vector3& localScale() const { return _localScale; }
  void SetLocalScale(const Vector3& scale);
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  // The world scale, ignoring the skew a rotated non-uniform parent adds.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }
  void SetUp(const Vector3& direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }
  void SetRight(const Vector3& direction) { SetRotation(Quaternion::FromToRotation(Vector3::right(), direction)); }

  // Local to world and back: points get position, rotation and scale;
  // directions rotation only; vectors rotation and scale.
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
  }
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  // Cached matrices: recomputed only after this transform or one above it
  // changed.
  const Matrix4x4& localToWorldMatrix() const;
  const Matrix4x4& worldToLocalMatrix() const;

  // Turns so forward points at `target` with up towards `worldUp`.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
  // Euler rotation (Z, then X, then Y) about the own axes or the world axes.
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate(Vector3{x, y, z}, relativeTo); }
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);

  // Set whenever the pose or parent changes; game code clears it.
  bool hasChanged() const { return _hasChanged; }
  void SetHasChanged(bool changed) {
    if (changed) {
      NoteChanged();
    } else {
      _hasChanged = false;
    }
  }
  // Grows whenever any transform's changed flag is set, so a system that scans
  // many transforms can skip the scan when nothing moved since its last one.
  static std::uint64_t changeCount() { return s_changeCount; }
  // The same, counting only the transforms the physics world holds (those of
  // its bodies and colliders): its scan before a query is skipped while only
  // other transforms (the interface, effects, meshes) moved.
  static std::uint64_t physicsChangeCount() { return s_physicsChangeCount; }

 protected:
  // Transforms are made only with their object (see GameObject::Create).
  explicit Transform(GameObject* owner);

  // A new transform of this one's kind for `owner`, carrying the kind's own
  // values (not the pose or the hierarchy). Copies of an object use it.
  virtual std::unique_ptr<Transform> NewOfSameKind(GameObject* owner) const;
  // After SetParent moved this transform.
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  friend class PhysicsWorld;

  // Gives this transform's place in the hierarchy and its local pose to
  // `successor` (of the same object), which takes over as the transform.
  void HandOverTo(Transform& successor);

  void MarkDirty();
  void MarkDirtyForced();
  void UpdateWorld() const;
  void RemoveFromParentList();

  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition = Vector3::zero();
  Quaternion _localRotation = Quaternion::identity();
  Vector3 _localScale = Vector3::one();
  mutable Matrix4x4 _world = Matrix4x4::identity();
  mutable Matrix4x4 _inverse = Matrix4x4::identity();
  mutable Quaternion _worldRotation = Quaternion::identity();
  mutable Vector3 _worldScale = Vector3::one();
  mutable bool _worldDirty = true;
  mutable bool _inverseDirty = true;
  bool _hasChanged = true;
  // How many bodies and colliders of a physics world stand on this transform.
  std::uint16_t _physicsUsers = 0;
  static inline std::uint64_t s_changeCount = 0;
  static inline std::uint64_t s_physicsChangeCount = 0;

  void NoteChanged() {
    _hasChanged = true;
    ++s_changeCount;
    if (_physicsUsers != 0) ++s_physicsChangeCount;
  }
};

}  // namespace engine
