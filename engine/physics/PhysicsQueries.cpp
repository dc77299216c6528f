// The world queries: casts and overlaps against every collider in the world,
// filtered by layer mask, trigger rule and (for a collider's own sweeps) the
// collision rules of that collider.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::BodyNode;
using detail::ColliderNode;

namespace {

// An infinite maxDistance, or one beyond this, is cut to it in Cast, so that hit fraction times
// length stays a finite distance.
constexpr float kFarDistance = 100000.0f;
// Used by shape sweeps alone: a hit no farther than this along the move counts as contact at the
// start. Ray casts do not look at it.
constexpr float kStartEpsilon = 1e-5f;

// A query given NaN or infinite coordinates finds nothing (Bullet would
// misbehave on them).
bool Usable(const QueryShape& q) {
  // All fields are tested whatever the kind, so a caller must leave finite values even in those
  // its kind does not use. Sizes may be zero or negative here; QueryShapeHolder raises them to a
  // small minimum.
  return Finite(q.center) && Finite(q.point1) && Finite(q.point2) && Finite(q.halfExtents) && std::isfinite(q.radius) &&
         std::isfinite(q.orientation.x) && std::isfinite(q.orientation.y) && std::isfinite(q.orientation.z) &&
         std::isfinite(q.orientation.w);
}

bool HitsTriggers(QueryTriggerInteraction triggers, bool global) {
  return triggers == QueryTriggerInteraction::Collide || (triggers == QueryTriggerInteraction::UseGlobal && global);
}

// The Bullet shape for a query, built on the stack.
struct QueryShapeHolder {
  // Fills at most one of the optionals and points `shape` into it, so the holder must stay where
  // it was built for as long as `shape` is used. A ray leaves `shape` null: Cast deals with rays
  // before it builds a holder, and Overlap turns them into small spheres.
  explicit QueryShapeHolder(const QueryShape& q) {
    switch (q.kind) {
      case QueryShape::Kind::Ray: break;
      case QueryShape::Kind::Sphere:
        sphere.emplace(std::max(q.radius, 1e-4f));
        shape = &*sphere;
        pose = btTransform(btQuaternion::getIdentity(), ToBt(q.center));
        break;
      case QueryShape::Kind::Capsule: {
        const btVector3 a = ToBt(q.point1);
        const btVector3 b = ToBt(q.point2);
        const btVector3 axis = b - a;
        const btScalar length = axis.length();
        // Bullet takes a capsule's height as the distance between its two sphere centres, so the
        // length goes in unchanged: points 2 apart with radius 0.5 make a capsule 3 long from tip
        // to tip.
        capsule.emplace(std::max(q.radius, 1e-4f), length);
        shape = &*capsule;
        btQuaternion rotation = btQuaternion::getIdentity();
        // Points that coincide give no direction to divide by; the rotation stays identity and the
        // capsule is in effect a sphere.
        if (length > 1e-6f) {
          // Bullet's capsule lies along its local Y axis, so the rotation is the one that turns Y
          // onto the axis between the points. The call normalizes both arguments in place, hence
          // the local copies.
          btVector3 from(0, 1, 0);
          btVector3 to = axis / length;
          rotation = shortestArcQuatNormalize2(from, to);
        }
        pose = btTransform(rotation, (a + b) * 0.5f);
        break;
      }
      case QueryShape::Kind::Box: {
        const Vector3 h = q.halfExtents;
        // The absolute value accepts negative half extents, and the minimum keeps a flat box from
        // losing its volume: (2, 0, -1) becomes (2, 0.0001, 1).
        box.emplace(btVector3(std::max(std::fabs(h.x), 1e-4f), std::max(std::fabs(h.y), 1e-4f),
                              std::max(std::fabs(h.z), 1e-4f)));
        box->setMargin(0.0f);
        shape = &*box;
        pose = btTransform(ToBt(q.orientation.normalized()), ToBt(q.center));
        break;
      }
    }
  }
  std::optional<btSphereShape> sphere;
  std::optional<btCapsuleShape> capsule;
  std::optional<btBoxShape> box;
  btConvexShape* shape = nullptr;
  btTransform pose = btTransform::getIdentity();
};

// Keeps the nearest hit within one collider. The base's fraction starts at 1, the end of the ray,
// and returning the lowered value lets Bullet skip what lies farther away.
struct OneRayResult : btCollisionWorld::RayResultCallback {
  // Must be set before the test runs, as it turns local normals into world ones.
  btTransform objectPose;
  btVector3 normal{0, 0, 0};
  int triangle = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    // The base's hasHit() looks at this pointer, so without it Cast would take every ray for a
    // miss.
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : objectPose.getBasis() * r.m_hitNormalLocal;
    triangle = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    return m_closestHitFraction;
  }
};

// The sweep's counterpart of OneRayResult. It has a flag of its own because the base's hasHit()
// asks for a fraction below 1 and would lose a hit at the very end of the move.
struct OneConvexResult : btCollisionWorld::ConvexResultCallback {
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  int triangle = -1;
  bool hit = false;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    // Despite the names of the fields, Bullet's sweep test hands over the normal and the point in
    // world space, so no object pose is needed here.
    normal = r.m_hitNormalLocal;
    point = r.m_hitPointLocal;
    triangle = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    hit = true;
    return m_closestHitFraction;
  }
};

// Reduces the contact points of one pair to two answers: whether any gap is at most 0.0001, and,
// when `wantPush` is set, the way out along the deepest point.
struct TouchResult : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btVector3 push{0, 0, 0};
  btScalar deepest = 0;
  bool wantPush = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar d = cp.getDistance();
    if (d <= 1e-4f) touching = true;
    // Depth is a negative distance and `deepest` starts at 0, so points that merely touch give no
    // push. Points at -0.02 and -0.05 with normal (0, 1, 0) leave a push of (0, 0.05, 0), not the
    // sum of both.
    if (wantPush && d < deepest) {
      deepest = d;
      // Normal on B (the collider) points towards A (the query shape).
      push = cp.m_normalWorldOnB * -d;
    }
    return 0;
  }
};

// Filters a candidate collider by mask, trigger rule and `self`.
struct CandidateFilter {
  const PhysicsWorld* world;
  int mask;
  bool hitTriggers;
  const Collider* self;
  bool Accept(const ColliderNode& node) const {
    const Collider& c = *node.collider;
    if (&c == self) return false;
    // A collider on layer 3 passes when the mask holds bit 3 (value 8); a mask of -1 lets every
    // layer through.
    if ((mask & (1 << c.gameObject()->layer())) == 0) return false;
    if (node.kind == ColliderNode::Kind::Trigger && !hitTriggers) return false;
    // The final false leaves out `self`'s own detectCollisions flag, so a collider that has it off
    // can still sweep. The layer table, the ignored pairs and the other collider's flag still
    // apply.
    if (self != nullptr && !world->CanCollide(*self, c, false)) return false;
    return true;
  }
};

// Calls `test(node, shapeWorldPose, object)` for every accepted collider
// behind a broadphase proxy: the object's own collider, or each child of a
// body.
template <class F>
void ForEachCandidate(const btBroadphaseProxy* proxy, const CandidateFilter& filter, F&& test) {
  // A proxy stands for a collider's own object or for a whole body; an object that is neither is
  // passed over.
  auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (ColliderNode* node = detail::NodeOfObject(object)) {
    if (filter.Accept(*node)) test(*node, object->getWorldTransform(), object);
    return;
  }
  if (BodyNode* body = detail::BodyOfObject(object)) {
    const btTransform& bodyPose = body->rigid->getWorldTransform();
    for (std::size_t i = 0; i < body->children.size(); ++i) {
      ColliderNode& child = *body->children[i];
      if (!filter.Accept(child)) continue;
      // The child index serves both lists, so `children` must stay in the same order as the
      // compound's shapes; DetachNode repeats Bullet's swap on removal for this. `object` is the
      // body's, while the pose is the child's in the world.
      test(child, bodyPose * body->compound->getChildTransform(static_cast<int>(i)), object);
    }
  }
}

template <class F>
struct RayCandidates : btBroadphaseRayCallback {
  RayCandidates(const btVector3& from, const btVector3& to, const CandidateFilter& f, F& t) : filter(f), test(t) {
    // Prepares what the broadphase's ray walk reads. From the origin to (0, 0, 10) the direction
    // is (0, 0, 1), its inverse is (large, large, 1) and the limit is 10. The large value stands
    // in for a division by zero.
    btVector3 dir = to - from;
    const btScalar length = dir.length();
    if (length > 0) dir /= length;
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    ForEachCandidate(proxy, filter, test);
    return true;
  }
  // Both are references, so the filter and the callable must outlive the broadphase call.
  const CandidateFilter& filter;
  F& test;
};

// Gathers by bounding box alone, so a candidate may still lie apart from the query; the exact test
// is up to `test`.
template <class F>
struct AabbCandidates : btBroadphaseAabbCallback {
  AabbCandidates(const CandidateFilter& f, F& t) : filter(f), test(t) {}
  bool process(const btBroadphaseProxy* proxy) override {
    ForEachCandidate(proxy, filter, test);
    return true;
  }
  const CandidateFilter& filter;
  F& test;
};

// The nearest hit of a ray among the broadphase's candidates. Exact casts
// cost far more than a box test, so candidates are gathered with the
// distance at which the ray enters their (slightly grown) bounding box and
// cast nearest first; one whose box starts beyond the best hit so far cannot
// beat it and is never cast. The answer is the one casting every candidate
// in broadphase order gives: the smallest distance, the earliest candidate
// among equals.
class ClosestRayHit {
 public:
  // `dir` must have unit length, because box entries, hit distances and `length` are compared with
  // each other. The slack grows with the ray to cover rounding: 0.1 for a short one, 0.2 at length
  // 100000.
  ClosestRayHit(const btVector3& from, const btVector3& dir, btScalar length)
      : _from(from), _dir(dir), _length(length), _slack(btScalar(0.1) + length * btScalar(1e-6)) {}

  template <class Cast>
  void Offer(ColliderNode& node, const btTransform& pose, btCollisionObject* object, Cast& cast) {
    // Counts every offer, also those cast at once, so that ties are settled by broadphase order
    // whatever order the casts run in.
    const int order = _offered++;
    if (_count == kCapacity) {
      // More candidates than the buffer holds: cast this one at once.
      consider(node, pose, object, order, cast);
      return;
    }
    btVector3 lo, hi;
    node.shape.shape->getAabb(pose, lo, hi);
    const btVector3 grow(_slack, _slack, _slack);
    Candidate& c = _candidates[_count++];
    c = Candidate{&node, pose, object, entry(lo - grow, hi + grow), order};
  }

  template <class Cast>
  void Finish(Cast& cast) {
    // The sort need not keep equal entries in order, since `consider` settles ties by `order`.
    std::sort(_candidates.begin(), _candidates.begin() + _count,
              [](const Candidate& a, const Candidate& b) { return a.entry < b.entry; });
    for (int i = 0; i < _count; ++i) {
      const Candidate& c = _candidates[static_cast<std::size_t>(i)];
      // A missed box has an entry beyond the length, so this ends the loop at the first miss; all
      // later ones are at least as far.
      if (c.entry > _length) break;
      // With the best hit at 4.0, a box entered at 4.2 ends the search, while one entered at
      // exactly 4.0 is still cast, as it may hold an equal hit from an earlier candidate.
      if (any && c.entry > best.distance()) break;
      consider(*c.node, c.pose, c.object, c.order, cast);
    }
  }

  RaycastHit best;
  bool any = false;

 private:
  // A fixed buffer spares each ray a heap allocation. A full one costs speed but does not change
  // the answer.
  static constexpr int kCapacity = 16;
  struct Candidate {
    ColliderNode* node;
    btTransform pose;
    btCollisionObject* object;
    btScalar entry;
    int order;
  };

  template <class Cast>
  void consider(ColliderNode& node, const btTransform& pose, btCollisionObject* object, int order, Cast& cast) {
    RaycastHit hit;
    if (!cast(node, pose, object, hit)) return;
    // If candidate 5 has hit at 3.0 and candidate 2 then hits at 3.0 too, candidate 2 takes over;
    // the other way round, 5 is turned down.
    if (any && (hit.distance() > best.distance() || (hit.distance() == best.distance() && order > _bestOrder))) return;
    best = hit;
    _bestOrder = order;
    any = true;
  }

  // The distance along the ray at which it enters the box (0 when it starts
  // inside); beyond the ray's length when it misses.
  btScalar entry(const btVector3& lo, const btVector3& hi) const {
    const btScalar miss = _length * 2 + 1;
    // Narrows the span [near, far] axis by axis. A ray of length 10 along +X from the origin,
    // against a box from 4 to 6 in X, ends with [4, 6] and returns 4. A box wholly behind the
    // start makes far negative and so misses.
    btScalar near = 0;
    btScalar far = _length;
    for (int axis = 0; axis < 3; ++axis) {
      const btScalar o = _from[axis];
      const btScalar d = _dir[axis];
      // A ray parallel to these two faces is either outside them for its whole length, a miss, or
      // puts no limit on the span.
      if (d == btScalar(0)) {
        if (o < lo[axis] || o > hi[axis]) return miss;
        continue;
      }
      btScalar t0 = (lo[axis] - o) / d;
      btScalar t1 = (hi[axis] - o) / d;
      if (t0 > t1) std::swap(t0, t1);
      near = std::max(near, t0);
      far = std::min(far, t1);
      if (near > far) return miss;
    }
    return near;
  }

  btVector3 _from;
  btVector3 _dir;
  btScalar _length;
  btScalar _slack;
  std::array<Candidate, kCapacity> _candidates;
  int _count = 0;
  int _offered = 0;
  // Has meaning only once `any` is true.
  int _bestOrder = 0;
};

}  // namespace

int PhysicsWorld::Cast(const QueryShape& shape, const Vector3& direction, float maxDistance, int layerMask,
                       QueryTriggerInteraction triggers, HitSink& sink, const Collider* self, bool keepStartHits) {
  // Brings moved transforms into Bullet before anything is tested. Layer changes can wait for the
  // next step, since the filter reads each layer from its object.
  SyncPoses(false);
  // A maxDistance of -1 becomes 0 and 250000 becomes 100000.
  const float length = std::isfinite(maxDistance) ? std::max(0.0f, std::min(maxDistance, kFarDistance)) : kFarDistance;
  const float dirLength = direction.magnitude();
  // Written as a negated comparison so that a NaN magnitude is turned down along with a direction
  // too short to normalize.
  if (!(dirLength >= 1e-8f) || !std::isfinite(dirLength) || std::isnan(length) || !Usable(shape)) return 0;
  // With unit length, maxDistance is in world units: direction (0, 0, 5) with a maximum of 10
  // reaches 10 along Z, not 50.
  const btVector3 dir = ToBt(direction) / dirLength;
  const CandidateFilter filter{this, layerMask, HitsTriggers(triggers, _queriesHitTriggers), self};
  // The sink may arrive with hits in it, so the result is how far its count rose.
  const int before = sink.count;

  if (shape.kind == QueryShape::Kind::Ray) {
    const btVector3 from = ToBt(shape.center);
    const btVector3 to = from + dir * length;
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    auto cast = [&](ColliderNode& node, const btTransform& pose, btCollisionObject* object, RaycastHit& hit) -> bool {
      OneRayResult result;
      result.objectPose = pose;
      // Tests one shape at its own pose, so a hit on a body names the child collider and not the
      // body as a whole.
      btCollisionWorld::rayTestSingle(fromPose, toPose, object, node.shape.shape.get(), pose, result);
      if (!result.hasHit()) return false;
      const btScalar f = result.m_closestHitFraction;
      btVector3 n = result.normal.safeNormalize();
      // The fraction runs over the whole ray: 0.25 of a length of 40 is a distance of 10. A
      // triangle index is passed on only for concave shapes; others report -1.
      hit = RaycastHit(node.collider, FromBt(from.lerp(to, f)), FromBt(n), f * length,
                       node.shape.concave ? result.triangle : -1);
      return true;
    };
    if (sink.mode == HitSink::Mode::Closest) {
      ClosestRayHit closest(from, dir, length);
      auto gather = [&](ColliderNode& node, const btTransform& pose, btCollisionObject* object) {
        closest.Offer(node, pose, object, cast);
      };
      RayCandidates<decltype(gather)> candidates(from, to, filter, gather);
      _impl->broadphase.rayTest(from, to, candidates);
      // closest.Finish(cast) below must follow this walk, since until then up to 16 candidates are
      // only buffered and have not been cast.
      closest.Finish(cast);
      if (closest.any) sink.Add(closest.best);
      return sink.count - before;
    }
    auto test = [&](ColliderNode& node, const btTransform& pose, btCollisionObject* object) {
      // The walk itself does not stop at a full sink; this check makes the remaining candidates
      // cheap. Hits arrive in broadphase order, not by distance.
      if (sink.full()) return;
      RaycastHit hit;
      if (cast(node, pose, object, hit)) sink.Add(hit);
    };
    RayCandidates<decltype(test)> candidates(from, to, filter, test);
    _impl->broadphase.rayTest(from, to, candidates);
    return sink.count - before;
  }

  QueryShapeHolder holder(shape);
  const btTransform fromPose = holder.pose;
  btTransform toPose = holder.pose;
  // Only the origin moves, so the shape keeps its orientation through the whole sweep.
  toPose.setOrigin(fromPose.getOrigin() + dir * length);
  btVector3 aabbMin, aabbMax;
  // The broadphase adds this box to the path of the centre, so it must be taken about the origin:
  // a sphere of radius 0.5 gives -0.5 to 0.5 on each axis.
  btTransform rotationOnly(fromPose.getRotation(), btVector3(0, 0, 0));
  holder.shape->getAabb(rotationOnly, aabbMin, aabbMax);
  // The box the moving shape sweeps: a candidate whose own box lies apart
  // from it cannot be hit, and is turned down before the exact cast (a
  // body's parts are candidates together whenever the body's box is).
  btVector3 sweptMin = aabbMin + fromPose.getOrigin();
  btVector3 sweptMax = aabbMax + fromPose.getOrigin();
  // As the move is a plain shift, the start and end boxes together bound it: that sphere going
  // from x = 0 to 10 sweeps -0.5 to 10.5, and -0.51 to 10.51 with the slack.
  sweptMin.setMin(aabbMin + toPose.getOrigin());
  sweptMax.setMax(aabbMax + toPose.getOrigin());
  const btVector3 slack(0.01f, 0.01f, 0.01f);  // against rounding: the cull never changes an answer
  sweptMin -= slack;
  sweptMax += slack;
  auto test = [&](ColliderNode& node, const btTransform& pose, btCollisionObject* object) {
    if (sink.full()) return;
    btVector3 candidateMin, candidateMax;
    node.shape.shape->getAabb(pose, candidateMin, candidateMax);
    if (!TestAabbAgainstAabb2(sweptMin, sweptMax, candidateMin, candidateMax)) return;
    OneConvexResult result;
    btCollisionWorld::objectQuerySingle(holder.shape, fromPose, toPose, object, node.shape.shape.get(), pose, result,
                                        0.0f);
    if (!result.hit) return;
    const btScalar f = result.m_closestHitFraction;
    const btScalar distance = f * length;
    // In a cast of length 0 every hit has distance 0, so it reports something only with
    // keepStartHits.
    if (distance <= kStartEpsilon && !keepStartHits) {
      // Already touching at the start: not a hit of the cast. A start hit
      // whose normal does not oppose the move is a surface being left.
      return;
    }
    btVector3 n = result.normal;
    // A normal of almost no length cannot be normalized, so the hit is dropped.
    if (n.length2() < 1e-12f) return;
    n.normalize();
    sink.Add(RaycastHit(node.collider, FromBt(result.point), FromBt(n), distance,
                        node.shape.concave ? result.triangle : -1));
  };
  RayCandidates<decltype(test)> candidates(fromPose.getOrigin(), toPose.getOrigin(), filter, test);
  _impl->broadphase.rayTest(fromPose.getOrigin(), toPose.getOrigin(), candidates, aabbMin, aabbMax);
  return sink.count - before;
}

int PhysicsWorld::Overlap(const QueryShape& shape, int layerMask, QueryTriggerInteraction triggers, ColliderSink& sink,
                          const Collider* self) {
  if (!Usable(shape)) return 0;
  SyncPoses(false);
  QueryShape solid = shape;
  // A ray has no volume to overlap with; a tiny sphere at its start makes this a point test.
  if (solid.kind == QueryShape::Kind::Ray) solid = QueryShape::Sphere(shape.center, 1e-4f);
  QueryShapeHolder holder(solid);
  // Contact tests take collision objects, so the query gets a temporary one that never joins the
  // world.
  btCollisionObject query;
  query.setCollisionShape(holder.shape);
  query.setWorldTransform(holder.pose);
  btVector3 aabbMin, aabbMax;
  holder.shape->getAabb(holder.pose, aabbMin, aabbMax);
  const CandidateFilter filter{this, layerMask, HitsTriggers(triggers, _queriesHitTriggers), self};
  const int before = sink.count;
  auto test = [&](ColliderNode& node, const btTransform& pose, btCollisionObject*) {
    if (sink.full()) return;
    // Wrapping each candidate by itself gives one answer per collider, also for the children of a
    // body.
    btCollisionObject other;
    other.setCollisionShape(node.shape.shape.get());
    other.setWorldTransform(pose);
    TouchResult result;
    _impl->world.contactPairTest(&query, &other, result);
    if (result.touching) sink.Add(node.collider);
  };
  AabbCandidates<decltype(test)> candidates(filter, test);
  _impl->broadphase.aabbTest(aabbMin, aabbMax, candidates);
  return sink.count - before;
}

// Sums one push per overlapped collider, to move the shape out of them. It does not sync poses as
// Cast and Overlap do, so it sees colliders where the last sync or step left them.
Vector3 PhysicsWorld::Penetration(const QueryShape& shape, const Collider& self) {
  if (!Usable(shape)) return Vector3::zero();
  QueryShapeHolder holder(shape);
  btCollisionObject query;
  query.setCollisionShape(holder.shape);
  query.setWorldTransform(holder.pose);
  btVector3 aabbMin, aabbMax;
  holder.shape->getAabb(holder.pose, aabbMin, aabbMax);
  // Accepts every layer and no triggers, leaving the choice to the collision rules of `self`.
  const CandidateFilter filter{this, -1, false, &self};
  // Pushes of (0.02, 0, 0) and (0, 0, 0.03) add up to (0.02, 0, 0.03). Two colliders that push the
  // same way also add up, so the total can exceed the deepest overlap.
  btVector3 total(0, 0, 0);
  auto test = [&](ColliderNode& node, const btTransform& pose, btCollisionObject*) {
    btCollisionObject other;
    other.setCollisionShape(node.shape.shape.get());
    other.setWorldTransform(pose);
    TouchResult result;
    result.wantPush = true;
    _impl->world.contactPairTest(&query, &other, result);
    if (result.deepest < 0) total += result.push;
  };
  AabbCandidates<decltype(test)> candidates(filter, test);
  _impl->broadphase.aabbTest(aabbMin, aabbMax, candidates);
  return FromBt(total);
}

}  // namespace engine
