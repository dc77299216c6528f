/*
 * Turns each static query and setting of the physics API into a call on the current physics world.
 * A query packs its geometry into a QueryShape, then goes through one of the file-local helpers,
 * which differ only in how they set up the sink that collects results: closest hit, growing
 * vector, caller's buffer or plain yes/no. The world does the searching and fills the sink, and
 * the helper turns the sink or the returned count into the caller's result. No state is kept here,
 * so settings and queries meet only in the world.
 */
#include "engine/physics/Physics.h"

#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Asks for the current world on every call instead of keeping a reference, so a call made after
// the current world changes reaches the new one.
PhysicsWorld& World() { return PhysicsWorld::Current(); }

// Shared by the bool casts. The sink keeps its default mode, whose outcome is read from any and
// closest. Passing null for hit asks only whether something was struck.
bool CastFirst(const QueryShape& shape, const Vector3& direction, RaycastHit* hit, float maxDistance, int mask,
               QueryTriggerInteraction triggers) {
  HitSink sink;
  World().Cast(shape, direction, maxDistance, mask, triggers, sink);
  // The caller's hit is written only on success. After a miss it still holds what it held before,
  // for instance the hit of an earlier cast, so callers must test the returned bool before reading
  // it.
  if (sink.any && hit != nullptr) *hit = sink.closest;
  return sink.any;
}

// Backs the casts that return a fresh vector. A miss gives an empty vector, and each call with
// hits has to allocate; CastAllInto avoids that for repeated queries.
std::vector<RaycastHit> CastAll(const QueryShape& shape, const Vector3& direction, float maxDistance, int mask,
                                QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  HitSink sink;
  sink.mode = HitSink::Mode::All;
  // The sink holds only a pointer to the vector, so the vector must outlive the Cast call. Here
  // both are locals and the sink is done with before the return.
  sink.all = &hits;
  World().Cast(shape, direction, maxDistance, mask, triggers, sink);
  return hits;
}

// Same search and sink setup as CastAll, but the storage belongs to the caller and can be reused
// from call to call.
void CastAllInto(const QueryShape& shape, const Vector3& direction, std::vector<RaycastHit>& hits, float maxDistance,
                 int mask, QueryTriggerInteraction triggers) {
  // Must come before the cast, or hits from the previous query would stay in front of the new
  // ones. Clearing drops the elements but keeps the capacity, which is what makes reuse cheap.
  hits.clear();
  HitSink sink;
  sink.mode = HitSink::Mode::All;
  sink.all = &hits;
  World().Cast(shape, direction, maxDistance, mask, triggers, sink);
}

// Fills storage of fixed size owned by the caller. The count comes straight from the world's Cast,
// and only that many leading entries belong to this query; later ones may be left over from
// earlier use.
int CastInto(const QueryShape& shape, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
             int mask, QueryTriggerInteraction triggers) {
  // With no room for results the world is not asked at all. A 0 from an empty span therefore says
  // nothing about whether the path is clear.
  if (results.empty()) return 0;
  HitSink sink;
  sink.mode = HitSink::Mode::Buffer;
  sink.buffer = results;
  return World().Cast(shape, direction, maxDistance, mask, triggers, sink);
}

// Overlap counterpart of CastAll: it collects collider pointers instead of hits, since a shape
// that does not move has no hit distance. The pointers do not own the colliders, so a caller
// should not keep them past the colliders' lifetime.
std::vector<Collider*> OverlapAll(const QueryShape& shape, int mask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  ColliderSink sink;
  sink.all = &found;
  World().Overlap(shape, mask, triggers, sink);
  return found;
}

int OverlapInto(const QueryShape& shape, std::span<Collider*> results, int mask, QueryTriggerInteraction triggers) {
  // As in CastInto, an empty span ends the query before it reaches the world.
  if (results.empty()) return 0;
  ColliderSink sink;
  // ColliderSink has no mode enum like HitSink; this flag selects the span over the vector
  // pointer, so it has to be set together with buffer.
  sink.useBuffer = true;
  sink.buffer = results;
  return World().Overlap(shape, mask, triggers, sink);
}

// Answers the Check queries. No storage is attached to the sink, because only whether the count is
// above zero matters.
bool OverlapAny(const QueryShape& shape, int mask, QueryTriggerInteraction triggers) {
  ColliderSink sink;
  // One collider settles the answer, so the search need not go on to find the rest.
  sink.stopAtFirst = true;
  return World().Overlap(shape, mask, triggers, sink) > 0;
}

}  // namespace

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vector3& gravity) { World().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
// The queries default their trigger argument to UseGlobal, so changing this alters the result of
// later calls that leave the argument out. Calls passing Ignore or Collide are unaffected.
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  World().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return World().GetIgnoreLayerCollision(layer1, layer2);
}
// Both pointers are checked before being dereferenced, since the world takes references. A null on
// either side is logged as an error and changes nothing.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (a == nullptr || b == nullptr) {
    Debug::LogError("IgnoreCollision needs two colliders");
    return;
  }
  World().IgnoreCollision(*a, *b, ignore);
}
// A null collider gives false without a log entry, unlike IgnoreCollision. The short-circuit also
// keeps the dereferences from running on null.
bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
  return a != nullptr && b != nullptr && World().GetIgnoreCollision(*a, *b);
}
// A null trigger is silently skipped.
void Physics::SetTriggerUnheardByOwnObject(Collider* trigger, bool unheard) {
  if (trigger != nullptr) World().SetTriggerUnheardByOwnObject(*trigger, unheard);
}
void Physics::SyncTransforms() { World().SyncTransforms(); }

// Rays.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QTI triggers) {
  return CastFirst(QueryShape::Ray(origin), direction, nullptr, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QTI triggers) {
  return CastFirst(QueryShape::Ray(origin), direction, &hitInfo, maxDistance, layerMask, triggers);
}
// The Ray overloads unpack origin and direction and forward to the vector overloads, so both forms
// behave alike.
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QTI triggers) {
  return Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask, QTI triggers) {
  return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QTI triggers) {
  return CastAll(QueryShape::Ray(origin), direction, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QTI triggers) {
  return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}
// Picked over the returning overload by the vector argument. Unlike RaycastNonAlloc, the results
// may grow as far as needed, so no hit is lost to a short buffer.
void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                         float maxDistance, int layerMask, QTI triggers) {
  CastAllInto(QueryShape::Ray(origin), direction, results, maxDistance, layerMask, triggers);
}
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QTI triggers) {
  return CastInto(QueryShape::Ray(origin), direction, results, maxDistance, layerMask, triggers);
}
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QTI triggers) {
  return RaycastNonAlloc(ray.origin(), ray.direction(), results, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QTI triggers) {
  // The unnormalised difference serves as direction and its length as the reach, so the ray stops
  // at end. From (0,0,0) to (3,0,4), d is (3,0,4) and the maximum distance is 5.
  const Vector3 d = end - start;
  return CastFirst(QueryShape::Ray(start), d, nullptr, d.magnitude(), layerMask, triggers);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask, QTI triggers) {
  const Vector3 d = end - start;
  return CastFirst(QueryShape::Ray(start), d, &hitInfo, d.magnitude(), layerMask, triggers);
}

// Spheres.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QTI triggers) {
  return CastFirst(QueryShape::Sphere(origin, radius), direction, &hitInfo, maxDistance, layerMask, triggers);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QTI triggers) {
  return SphereCast(ray.origin(), radius, ray.direction(), hitInfo, maxDistance, layerMask, triggers);
}
// Calls CastFirst directly because there is no SphereCast taking an origin without a hitInfo to
// forward to.
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, QTI triggers) {
  return CastFirst(QueryShape::Sphere(ray.origin(), radius), ray.direction(), nullptr, maxDistance, layerMask,
                   triggers);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QTI triggers) {
  return CastAll(QueryShape::Sphere(origin, radius), direction, maxDistance, layerMask, triggers);
}
int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask, QTI triggers) {
  return CastInto(QueryShape::Sphere(origin, radius), direction, results, maxDistance, layerMask, triggers);
}

// Capsules.
bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance, int layerMask, QTI triggers) {
  // The points are sphere centres, so the shape reaches one radius past each. Points (0,0,0) and
  // (0,1,0) with radius 0.5 make a capsule 2 units tall, not 1.
  return CastFirst(QueryShape::Capsule(point1, point2, radius), direction, nullptr, maxDistance, layerMask, triggers);
}
bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hitInfo, float maxDistance, int layerMask, QTI triggers) {
  return CastFirst(QueryShape::Capsule(point1, point2, radius), direction, &hitInfo, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, int layerMask,
                                                QTI triggers) {
  return CastAll(QueryShape::Capsule(point1, point2, radius), direction, maxDistance, layerMask, triggers);
}
int Physics::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                                 std::span<RaycastHit> results, float maxDistance, int layerMask, QTI triggers) {
  return CastInto(QueryShape::Capsule(point1, point2, radius), direction, results, maxDistance, layerMask, triggers);
}

// Boxes.
bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      const Quaternion& orientation, float maxDistance, int layerMask, QTI triggers) {
  return CastFirst(QueryShape::Box(center, halfExtents, orientation), direction, nullptr, maxDistance, layerMask,
                   triggers);
}
// hitInfo comes before orientation in this overload, so a caller wanting the hit can still leave
// the rotation at identity.
bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hitInfo,
                      const Quaternion& orientation, float maxDistance, int layerMask, QTI triggers) {
  return CastFirst(QueryShape::Box(center, halfExtents, orientation), direction, &hitInfo, maxDistance, layerMask,
                   triggers);
}
std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, int layerMask,
                                            QTI triggers) {
  return CastAll(QueryShape::Box(center, halfExtents, orientation), direction, maxDistance, layerMask, triggers);
}
// The buffer also precedes orientation here. Extents are half sizes: (1, 2, 1) sweeps a box 2
// wide, 4 high and 2 deep.
int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                             int layerMask, QTI triggers) {
  return CastInto(QueryShape::Box(center, halfExtents, orientation), direction, results, maxDistance, layerMask,
                  triggers);
}

// Overlaps.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask, QTI triggers) {
  return OverlapAll(QueryShape::Sphere(position, radius), layerMask, triggers);
}
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QTI triggers) {
  return OverlapInto(QueryShape::Sphere(position, radius), results, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QTI triggers) {
  return OverlapAll(QueryShape::Box(center, halfExtents, orientation), layerMask, triggers);
}
int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QTI triggers) {
  return OverlapInto(QueryShape::Box(center, halfExtents, orientation), results, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, QTI triggers) {
  return OverlapAll(QueryShape::Capsule(point0, point1, radius), layerMask, triggers);
}
int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask, QTI triggers) {
  return OverlapInto(QueryShape::Capsule(point0, point1, radius), results, layerMask, triggers);
}
// The Check queries default to kDefaultRaycastLayers while the Overlap queries default to
// kAllLayers. Pass the mask explicitly where a check and an overlap at the same place have to
// agree.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QTI triggers) {
  return OverlapAny(QueryShape::Sphere(position, radius), layerMask, triggers);
}
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                       QTI triggers) {
  return OverlapAny(QueryShape::Box(center, halfExtents, orientation), layerMask, triggers);
}
bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask, QTI triggers) {
  return OverlapAny(QueryShape::Capsule(start, end, radius), layerMask, triggers);
}

}  // namespace engine
