#pragma once
// The physics world of one engine: the module that steps the simulation each
// fixed step, delivers contact and trigger callbacks after it, and answers
// the queries of the Physics facade. Colliders and rigid bodies join it while
// they are enabled on active objects. Bullet lives behind it: nothing here
// names a Bullet type.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Engine;
class Rigidbody;

// A shape for a cast or an overlap.
struct QueryShape {
  enum class Kind { Ray, Sphere, Capsule, Box };
  Kind kind = Kind::Ray;
  Vector3 center = Vector3::zero();  // ray origin, sphere or box centre
  Vector3 point1 = Vector3::zero();  // capsule end sphere centres
  Vector3 point2 = Vector3::zero();
  float radius = 0.0f;
  Vector3 halfExtents = Vector3::zero();
  Quaternion orientation = Quaternion::identity();

  static QueryShape Ray(const Vector3& origin) { return {Kind::Ray, origin}; }
  static QueryShape Sphere(const Vector3& c, float r) {
    QueryShape s{Kind::Sphere, c};
    s.radius = r;
    return s;
  }
  static QueryShape Capsule(const Vector3& a, const Vector3& b, float r) {
    QueryShape s{Kind::Capsule, (a + b) * 0.5f, a, b, r};
    return s;
  }
  static QueryShape Box(const Vector3& c, const Vector3& half, const Quaternion& q) {
    QueryShape s{Kind::Box, c};
    s.halfExtents = half;
    s.orientation = q;
    return s;
  }
};

// Where a cast puts its hits: the closest one, all of them, or the caller's
// buffer (filled up to its size).
struct HitSink {
  enum class Mode { Closest, All, Buffer };
  Mode mode = Mode::Closest;
  RaycastHit closest;
  bool any = false;
  std::vector<RaycastHit>* all = nullptr;
  std::span<RaycastHit> buffer;
  int count = 0;

  bool full() const { return mode == Mode::Buffer && count >= static_cast<int>(buffer.size()); }
  void Add(const RaycastHit& hit);
};

// Where an overlap puts the colliders it finds.
struct ColliderSink {
  std::vector<Collider*>* all = nullptr;
  std::span<Collider*> buffer;
  bool useBuffer = false;
  bool stopAtFirst = false;
  int count = 0;

  bool full() const { return (stopAtFirst && count > 0) || (useBuffer && count >= static_cast<int>(buffer.size())); }
  void Add(Collider* collider);
};

class PhysicsWorld final : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine, made and registered on first use.
  static PhysicsWorld& Current();
  // The world of `engine`, made and registered on first use.
  static PhysicsWorld& Of(Engine& engine);

  Vector3 gravity() const { return _gravity; }
  void SetGravity(const Vector3& gravity);
  bool queriesHitTriggers() const { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  // See Physics::SetTriggerUnheardByOwnObject (a collider out of the world is passed by).
  void SetTriggerUnheardByOwnObject(const Collider& trigger, bool unheard);
  // Whether the layer matrix, the ignored pairs and detectCollisions let the
  // two colliders touch (a's own detectCollisions is skipped when asked: a
  // controller that lets others pass still collides in its own moves).
  bool CanCollide(const Collider& a, const Collider& b, bool checkDetectA = true) const;

  // While one or more owners ask for it, the pairs of the colliders that
  // moved are searched once a step, all together at the step, where they
  // stand then, instead of at every update of their bounds (the syncs of
  // queries between steps included). A step's callbacks may then come in
  // another order, so a scene chooses it: a space battle, whose hundreds of
  // triggers move every frame. Calls nest: each true is undone by one false.
  void SearchPairsOncePerStep(bool once);
  bool searchesPairsOncePerStep() const { return _pairSearchOncePerStepOwners > 0; }

  // Steps the simulation by `deltaTime` and delivers the callbacks.
  void Step(float deltaTime);
  void SyncTransforms();
  // While a guard lives, queries skip the transform sync (a controller's
  // move syncs once and then casts many times).
  class SyncPause {
   public:
    explicit SyncPause(PhysicsWorld& world) : _world(world) { ++_world._syncSuspended; }
    ~SyncPause() { --_world._syncSuspended; }
    SyncPause(const SyncPause&) = delete;
    SyncPause& operator=(const SyncPause&) = delete;

   private:
    PhysicsWorld& _world;
  };

  // Casts `shape` along the unit `direction`; returns the number of hits
  // stored in the sink. With `self` the cast is made for that collider: it
  // is left out, and so is what it may not collide with. Colliders the shape
  // overlaps at the start are left out unless `keepStartHits`.
  int Cast(const QueryShape& shape, const Vector3& direction, float maxDistance, int layerMask,
           QueryTriggerInteraction triggers, HitSink& sink, const Collider* self = nullptr, bool keepStartHits = false);
  int Overlap(const QueryShape& shape, int layerMask, QueryTriggerInteraction triggers, ColliderSink& sink,
              const Collider* self = nullptr);
  // The smallest push that moves `shape` out of the solid colliders `self`
  // may collide with (zero when it overlaps none).
  Vector3 Penetration(const QueryShape& shape, const Collider& self);

  std::size_t colliderCount() const;
  std::size_t bodyCount() const;

  // EngineModule.
  void OnPhysicsStep(float fixedDeltaTime) override { Step(fixedDeltaTime); }
  // Colliders moved under another rigid body join it (and leave the one they had).
  void OnParentChanged(GameObject& object) override;
  void OnShutdown() override;

  struct Impl;
  Impl& impl() { return *_impl; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;

  void SyncPoses(bool layers);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodySettingsChanged(Rigidbody& body);
  // The controller's object was moved by its own Move; `changesBefore` is
  // the transform change count just before.
  void ControllerMoved(Collider& controller, std::uint64_t changesBefore);
  // Brings the poses of the colliders and bodies under `root` up to date, as
  // the scan of SyncPoses does for changed transforms.
  void SyncSubtree(Transform& root);

  struct Event;
  void Rehome(Collider& collider);
  void ProcessContacts();
  void EndPairsOf(const Collider& collider);
  void WriteBack();
  bool PairWanted(const void* object0, const void* object1) const;
  friend struct PairFilter;
  friend bool ChildPairWanted(const void*, const void*);

  std::unique_ptr<Impl> _impl;
  Vector3 _gravity{0.0f, -9.81f, 0.0f};
  bool _queriesHitTriggers = true;
  std::uint32_t _layerCollides[32];
  bool _shutDown = false;
  int _syncSuspended = 0;
  int _pairSearchOncePerStepOwners = 0;
};

}  // namespace engine
