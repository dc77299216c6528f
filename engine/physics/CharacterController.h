#pragma once
// A capsule that code moves with Move(displacement): it stops at walls and
// slides along them, climbs steps up to stepOffset, does not climb slopes
// steeper than slopeLimit, and never passes through geometry however fast it
// moves (each move is a swept capsule). The capsule stands upright along the
// world Y axis; the object's rotation does not turn it.

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController : public Collider {
 public:
  CharacterController() { _touches.reserve(kTouchesReserved); }
  CharacterController(const CharacterController& other);

  // Moves by `motion` (world units) and returns what the move touched.
  CollisionFlags Move(const Vector3& motion);
  // Moves by speed * deltaTime along the ground, with gravity applied by the
  // caller's code as usual; true when grounded after the move.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return _grounded; }
  CollisionFlags collisionFlags() const { return _flags; }
  // The distance the last move covered over the time step it ran in.
  const Vector3& velocity() const { return _velocity; }

  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  float skinWidth() const { return _skinWidth; }
  void SetSkinWidth(float width) { _skinWidth = width < 0.0001f ? 0.0001f : width; }
  // Degrees.
  float slopeLimit() const { return _slopeLimit; }
  void SetSlopeLimit(float degrees) { _slopeLimit = degrees < 0 ? 0 : (degrees > 180 ? 180 : degrees); }
  float stepOffset() const { return _stepOffset; }
  void SetStepOffset(float offset) { _stepOffset = offset < 0 ? 0 : offset; }
  float minMoveDistance() const { return _minMoveDistance; }
  void SetMinMoveDistance(float distance) { _minMoveDistance = distance < 0 ? 0 : distance; }
  // When false other bodies pass through the controller (its own moves still
  // collide).
  bool detectCollisions() const { return _detectCollisions; }
  void SetDetectCollisions(bool detect);

 protected:
  void BuildShape(detail::ShapeData& out, const Vector3& scale) const override;

 private:
  struct Sweep;
  struct Touch {
    Collider* collider;
    Vector3 point;
    Vector3 normal;
    Vector3 direction;
    float length;
  };

  // Sweeps the capsule from `from` by `motion`; false when nothing is hit.
  // With `staticOnly`, colliders of rigid bodies are passed through.
  bool Cast(const Vector3& from, const Vector3& motion, Sweep& hit, bool staticOnly = false) const;
  // Moves by `motion` sliding along what it meets; returns the end position.
  Vector3 Slide(Vector3 position, Vector3 motion, int pass, bool steepIsWall, CollisionFlags& flags,
                Vector3* groundNormal);
  Vector3 Depenetrate(Vector3 position) const;
  // The normal of the surface under a contact (not of the contact itself).
  Vector3 SurfaceNormal(const Sweep& hit) const;
  void Record(const Sweep& hit, const Vector3& direction, float length);
  void PlaceAt(const Vector3& capsuleCentre);
  Vector3 CapsuleCentre() const;
  float ScaledRadius() const;
  float ScaledHalfHeight() const;

  Vector3 _center = Vector3::zero();
  float _radius = 0.5f;
  float _height = 2.0f;
  float _skinWidth = 0.02f;
  float _slopeLimit = 45.0f;
  float _stepOffset = 0.3f;
  float _minMoveDistance = 0.001f;
  bool _detectCollisions = true;

  bool _grounded = false;
  CollisionFlags _flags = CollisionFlags::None;
  Vector3 _velocity = Vector3::zero();
  static constexpr std::size_t kTouchesReserved = 8;  // colliders one move touches, with room
  std::vector<Touch> _touches;
  float _moveFeet = 0.0f;
};

}  // namespace engine
