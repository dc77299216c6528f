/*
 * Moves an upright capsule by sweeping it through the world. Move pushes the capsule out of
 * overlaps, runs Slide upwards, sideways and downwards as needed, and writes the result to the
 * transform once, through PlaceAt. The passes share two fields that Move sets up first: _moveFeet,
 * the height steps are measured from, and _touches, the colliders met. Behaviours hear of the
 * touches only after position, flags and velocity are stored, so a callback sees the finished
 * move.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

constexpr int kMaxSlides = 4;
constexpr float kTiny = 1e-6f;

enum Pass { kUp, kSide, kDown };

}  // namespace

struct CharacterController::Sweep {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

// Copies the settings only; velocity, flags, grounded state and touches belong to the other
// controller's own moves.
CharacterController::CharacterController(const CharacterController& other)
    : Collider(other),
      _center(other._center),
      _radius(other._radius),
      _height(other._height),
      _skinWidth(other._skinWidth),
      _slopeLimit(other._slopeLimit),
      _stepOffset(other._stepOffset),
      _minMoveDistance(other._minMoveDistance),
      _detectCollisions(other._detectCollisions) {
  _touches.reserve(kTouchesReserved);
}

void CharacterController::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
  _radius = std::fabs(radius);
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  _height = std::fabs(height);
  ShapeChanged();
}

void CharacterController::SetDetectCollisions(bool detect) {
  if (_detectCollisions == detect) return;
  _detectCollisions = detect;
  if (_node != nullptr) {
    _node->detectCollisions = detect;
    ShapeChanged();
  }
}

float CharacterController::ScaledRadius() const {
  const Vector3 s = transform()->lossyScale();
  return std::max(_radius * std::max(std::fabs(s.x), std::fabs(s.z)), 1e-4f);
}

// Never less than the radius, so the callers that subtract the radius get 0 or more: height 1 with
// radius 0.8 gives 0.8, a sphere.
float CharacterController::ScaledHalfHeight() const {
  const float h = _height * std::fabs(transform()->lossyScale().y);
  return std::max(h * 0.5f, ScaledRadius());
}

void CharacterController::BuildShape(detail::ShapeData& out, const Vector3& scale) const {
  const float radius = std::max(_radius * std::max(scale.x, scale.z), 1e-4f);
  const float cylinder = std::max(_height * scale.y - 2.0f * radius, 0.0f);
  out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
  out.offset = ToBt(Vector3::Scale(_center, scale));
}

// The centre offset is scaled but not rotated, so turning the object does not shift the capsule.
Vector3 CharacterController::CapsuleCentre() const {
  return transform()->position() + Vector3::Scale(_center, transform()->lossyScale());
}

void CharacterController::PlaceAt(const Vector3& capsuleCentre) {
  // Must be read before SetPosition, because ControllerMoved is given the count from before this
  // write.
  const std::uint64_t changesBefore = Transform::physicsChangeCount();
  transform()->SetPosition(capsuleCentre - Vector3::Scale(_center, transform()->lossyScale()));
  if (_world != nullptr) _world->ControllerMoved(*this, changesBefore);
}

// Finds the nearest surface that opposes the motion. The hit is filled in only when the result is
// true.
bool CharacterController::Cast(const Vector3& from, const Vector3& motion, Sweep& hit, bool staticOnly) const {
  const float length = motion.magnitude();
  if (length < kTiny) return false;
  const Vector3 direction = motion / length;
  const float radius = ScaledRadius();
  const float half = ScaledHalfHeight() - radius;
  const QueryShape capsule = QueryShape::Capsule(from + Vector3::up() * half, from - Vector3::up() * half, radius);
  static thread_local std::vector<RaycastHit> hits;
  hits.clear();
  HitSink sink;
  // All hits are collected, not just the nearest, because the filters below may reject the nearest
  // one.
  sink.mode = HitSink::Mode::All;
  sink.all = &hits;
  _world->Cast(capsule, direction, length, Layers::kAllLayers, QueryTriggerInteraction::Ignore, sink, this, true);
  bool found = false;
  for (const RaycastHit& h : hits) {
    // A surface touched at the start that the move leaves does not stop it.
    if (Vector3::Dot(h.normal(), direction) > -1e-4f) continue;
    if (staticOnly && h.collider() != nullptr && h.collider()->attachedRigidbody() != nullptr) continue;
    if (!found || h.distance() < hit.distance) {
      hit.collider = h.collider();
      hit.point = h.point();
      hit.normal = h.normal();
      hit.distance = h.distance();
      found = true;
    }
  }
  return found;
}

Vector3 CharacterController::Depenetrate(Vector3 position) const {
  const float radius = ScaledRadius();
  const float half = ScaledHalfHeight() - radius;
  // Each push is worked out afresh from the new position, since leaving one collider can lead into
  // another; four rounds bound the work.
  for (int i = 0; i < 4; ++i) {
    const QueryShape capsule =
        QueryShape::Capsule(position + Vector3::up() * half, position - Vector3::up() * half, radius);
    const Vector3 push = _world->Penetration(capsule, *this) * 1.01f;
    if (push.sqrMagnitude() < 1e-10f) break;
    // Pushed out of something that moved into it (another robot's body, a
    // moving part), the capsule never goes through the static world: a thin
    // floor under it stops the push as it would stop a move.
    Sweep wall;
    if (Cast(position, push, wall, true)) {
      const float length = push.magnitude();
      // With a push of 0.3, a wall at 0.1 and a skin of 0.08, the capsule moves only 0.02.
      position += push / length * std::clamp(wall.distance - _skinWidth, 0.0f, length);
      break;
    }
    position += push;
  }
  return position;
}

// Gives the normal of the surface itself, where a sweep against an edge reports a slanted one.
// Falls back to the sweep's normal when there is no collider or the ray misses.
Vector3 CharacterController::SurfaceNormal(const Sweep& hit) const {
  if (hit.collider == nullptr) return hit.normal;
  Vector3 across{hit.normal.x, 0.0f, hit.normal.z};
  if (across.sqrMagnitude() > kTiny) across = across.normalized();
  // A short ray down just inside the touched surface from the contact point.
  const Vector3 origin = hit.point - across * 0.01f + Vector3::up() * 0.05f;
  RaycastHit surface;
  // The ray starts 0.05 above the contact and is 0.1 long, so it ends 0.05 below it.
  if (hit.collider->Raycast(Ray(origin, Vector3::down()), surface, 0.1f)) return surface.normal();
  return hit.normal;
}

// Keeps the first touch of each collider. Slide passes the direction and length of the whole pass,
// not of the part still left.
void CharacterController::Record(const Sweep& hit, const Vector3& direction, float length) {
  for (const Touch& t : _touches) {
    if (t.collider == hit.collider) return;
  }
  _touches.push_back({hit.collider, hit.point, hit.normal, direction, length});
}

// Advances to the nearest hit, removes the part of the remaining motion that runs into the
// surface, and repeats with what is left, at most kMaxSlides times. Motion left after that is
// dropped.
Vector3 CharacterController::Slide(Vector3 position, Vector3 motion, int pass, bool steepIsWall, CollisionFlags& flags,
                                   Vector3* groundNormal) {
  const float cosLimit = std::cos(_slopeLimit * Mathf::Deg2Rad);
  const Vector3 original = motion;
  for (int i = 0; i < kMaxSlides; ++i) {
    const float length = motion.magnitude();
    if (length < kTiny) break;
    const Vector3 direction = motion / length;
    Sweep hit;
    // Looking one skin width further than the motion lets the capsule stop that far short of a
    // surface.
    if (!Cast(position, direction * (length + _skinWidth), hit)) {
      position += motion;
      break;
    }
    // A hit at 0.5 with a skin of 0.08 allows 0.42. A capsule already inside the skin gets 0
    // rather than a move backwards.
    const float travel = std::clamp(hit.distance - _skinWidth, 0.0f, length);
    position += direction * travel;
    Record(hit, original.normalized(), original.magnitude());
    motion -= direction * travel;
    const Vector3 n = hit.normal;
    // A normal's y is the cosine of the slope: with a limit of 45 degrees, surfaces with y of
    // about 0.707 or more are walkable.
    bool walkable = n.y >= cosLimit - 1e-5f;
    if (pass == kDown) {
      // The capsule's round bottom meets edges at a slant: judge the
      // surface by its own normal.
      walkable = SurfaceNormal(hit).y >= cosLimit - 1e-5f && hit.point.y - _moveFeet <= _stepOffset + 1e-3f;
    } else if (pass == kSide && walkable && hit.point.y - _moveFeet > _stepOffset + 1e-3f) {
      // Touching above the step offset: a ledge, not ground to walk up.
      walkable = false;
    }
    if (pass == kUp) {
      flags |= CollisionFlags::Above;
      break;
    }
    if (pass == kDown) {
      if (groundNormal != nullptr) *groundNormal = SurfaceNormal(hit);
      // Walkable ground ends the downward pass, so the capsule does not creep down gentle slopes;
      // on steeper ones it goes on sliding.
      if (walkable) {
        flags |= CollisionFlags::Below;
        break;
      }
      flags |= CollisionFlags::Sides;
    } else if (n.y < -0.1f) {
      flags |= CollisionFlags::Above;
    } else if (walkable) {
      flags |= CollisionFlags::Below;
    } else {
      flags |= CollisionFlags::Sides;
    }
    Vector3 plane = n;
    if (steepIsWall && !walkable && n.y > -0.1f) {
      // A slope too steep to climb acts as a vertical wall.
      plane = Vector3{n.x, 0.0f, n.z};
      // The surface faces straight up, as on a ledge above the step offset, so there is no
      // sideways direction to block and the pass ends.
      if (plane.sqrMagnitude() < kTiny) break;
      plane = plane.normalized();
    }
    const float into = Vector3::Dot(motion, plane);
    // Motion (1, 0, 1) against a wall with normal (-1, 0, 0) has into = -1 and becomes (0, 0, 1).
    if (into < 0.0f) motion -= plane * into;
    // Only a walkable surface may lift the sideways pass; descending is left to the downward pass.
    if (pass == kSide) motion.y = std::max(motion.y, 0.0f) * (walkable ? 1.0f : 0.0f);
  }
  return position;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (_node == nullptr || _world == nullptr) {
    Debug::LogError(Format("CharacterController on '{}': Move called while it is not enabled on an active object",
                           gameObject()->name()));
    return CollisionFlags::None;
  }
  if (!Finite(motion)) {
    Debug::LogError(
        Format("CharacterController on '{}': Move ignored a motion that is not finite", gameObject()->name()));
    return CollisionFlags::None;
  }
  if (motion.magnitude() < _minMoveDistance) {
    // Flags and grounded state keep the values of the last full move.
    _velocity = Vector3::zero();
    return CollisionFlags::None;
  }
  _world->SyncPoses(false);
  std::optional<PhysicsWorld::SyncPause> pause(std::in_place, *_world);
  const Vector3 start = CapsuleCentre();
  _touches.clear();

  const Vector3 horizontal{motion.x, 0.0f, motion.z};
  const float rise = std::max(motion.y, 0.0f);
  const float fall = std::max(-motion.y, 0.0f);
  const bool walking = horizontal.sqrMagnitude() > kTiny * kTiny;
  const float cosLimit = std::cos(_slopeLimit * Mathf::Deg2Rad);

  Vector3 end = start;
  CollisionFlags flags = CollisionFlags::None;
  const Vector3 origin = Depenetrate(start);
  // Taken after the overlap push and kept for both attempts, so the step limit does not rise with
  // the capsule.
  _moveFeet = origin.y - (ScaledHalfHeight());
  for (int attempt = 0; attempt < 2; ++attempt) {
    // First with the step offset (when walking on the ground), then again
    // without it when the step landed on a surface too steep to stand on.
    const float step = attempt == 0 && _grounded && walking ? _stepOffset : 0.0f;
    flags = CollisionFlags::None;
    Vector3 position = origin;
    if (rise + step > 0.0f) {
      const Vector3 before = position;
      CollisionFlags upFlags = CollisionFlags::None;
      position = Slide(position, Vector3::up() * (rise + step), kUp, false, upFlags, nullptr);
      if (HasFlag(upFlags, CollisionFlags::Above) && rise > 0.0f) flags |= CollisionFlags::Above;
      (void)before;
    }
    // The height gained from the step alone. With no rise, a step of 0.3 and a ceiling met after
    // 0.1, this is 0.1, and the downward pass takes back just that much besides the fall.
    const float raised = std::max(0.0f, position.y - origin.y - rise);
    if (walking) position = Slide(position, horizontal, kSide, true, flags, nullptr);
    Vector3 ground = Vector3::zero();
    const float down = fall + std::min(raised, step);
    if (down > 0.0f) {
      CollisionFlags downFlags = CollisionFlags::None;
      position = Slide(position, Vector3::down() * down, kDown, false, downFlags, &ground);
      flags |= downFlags;
    }
    end = position;
    // The ground normal stays zero when the downward pass hits nothing, so y above 0 means
    // something was met.
    const bool steppedOntoSteep = step > 0.0f && (ground.y > 0.0f && ground.y < cosLimit - 1e-5f);
    // The step lifted the capsule but a falling move found no footing, so the move is redone
    // without the step.
    const bool steppedNowhere = step > 0.0f && raised > 0.0f && !HasFlag(flags, CollisionFlags::Below) && fall > 0.0f;
    if (!steppedOntoSteep && !steppedNowhere) break;
    // The touches of the abandoned attempt must not be reported. The second attempt has a step of
    // 0, so neither condition can hold again.
    _touches.clear();
  }

  PlaceAt(end);
  // Ends the pause before the callbacks below run.
  pause.reset();
  _flags = flags;
  _grounded = HasFlag(flags, CollisionFlags::Below);
  const float dt = Time::deltaTime();
  // Measured from the position before the overlap push, so that push counts towards the velocity.
  _velocity = dt > 0.0f ? (end - start) / dt : Vector3::zero();

  // Each collider touched during the move is reported once.
  const Ref<CharacterController> self(this);
  // A callback may destroy this controller, so the reference is tested before each touch.
  for (std::size_t i = 0; i < _touches.size() && self; ++i) {
    // Copied because a callback that calls Move clears and refills _touches.
    const Touch touch = _touches[i];
    ControllerColliderHit hit;
    hit._controller = this;
    hit._collider = touch.collider;
    hit._point = touch.point;
    hit._normal = touch.normal;
    hit._moveDirection = touch.direction;
    hit._moveLength = touch.length;
    if (touch.collider == nullptr || !touch.collider->alive()) continue;
    LifecycleAccess::ForEachActiveBehaviour(*gameObject(),
                                            [&](Behaviour& b) { LifecycleAccess::OnControllerColliderHit(b, hit); });
  }
  // The local value is returned because a callback may have replaced _flags or destroyed the
  // controller.
  return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = Time::deltaTime();
  const Vector3 gravity = _world != nullptr ? _world->gravity() : Vector3{0.0f, -9.81f, 0.0f};
  // Gravity acts as a constant speed here and does not build up between calls: at 9.81 and a frame
  // of 0.02 s, each call asks for a drop of about 0.196.
  Move(Vector3{speed.x, 0.0f, speed.z} * dt + gravity * dt);
  return _grounded;
}

}  // namespace engine
