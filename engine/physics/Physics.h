#pragma once
// The world queries and settings game code calls: ray, line, sphere, capsule
// and box casts, overlaps and checks, each with a layer mask, a maximum
// distance and a trigger rule, in first-hit, all-hits and non-allocating
// (into the caller's buffer, returning the count) forms; gravity, the layer
// collision matrix and ignored collider pairs. Everything works on the physics
// world of the current engine.

#include <limits>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query hits trigger colliders: as the world's default
// (queriesHitTriggers), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kDefaultRaycastLayers = Layers::kDefaultRaycastLayers;
  static constexpr int kAllLayers = Layers::kAllLayers;
  static constexpr int IgnoreRaycastLayer = 1 << Layers::IgnoreRaycast;
  static constexpr int DefaultRaycastLayers = kDefaultRaycastLayers;
  static constexpr int AllLayers = kAllLayers;
  using QTI = QueryTriggerInteraction;

  // Settings.
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(Collider* a, Collider* b);
  // Tells the world that the behaviours on a trigger's own object do nothing
  // with what it touches in their present setting: its trigger contacts are
  // then worked out only where the other side (or the trigger's body) hears
  // them. Holds while the collider stays in the world; heard again, what it
  // overlaps enters anew.
  static void SetTriggerUnheardByOwnObject(Collider* trigger, bool unheard = true);
  // Pushes moved transforms into the world now (queries and steps do it too).
  static void SyncTransforms();

  // Rays. A direction need not be unit length.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QTI triggers = QTI::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QTI triggers = QTI::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                            QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  // Every hit, in the order RaycastAll gives them, into `results` (cleared
  // first): a caller that keeps the vector allocates nothing once it is big enough.
  static void RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                         float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                         QTI triggers = QTI::UseGlobal);
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                             QTI triggers = QTI::UseGlobal);
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                             int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);

  // From start to end.
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                       QTI triggers = QTI::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                       int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);

  // Swept spheres. Colliders the sphere already overlaps at the start are
  // not hit.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                         QTI triggers = QTI::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = kInfinity,
                         int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                         int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                               QTI triggers = QTI::UseGlobal);
  static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance = kInfinity,
                                int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);

  // Swept capsules between the centres of the two end spheres.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hitInfo, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static int CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                                 std::span<RaycastHit> results, float maxDistance = kInfinity,
                                 int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);

  // Swept boxes (half extents, turned by orientation).
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      const Quaternion& orientation = Quaternion::identity(), float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hitInfo,
                      const Quaternion& orientation = Quaternion::identity(), float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation = Quaternion::identity(),
                                            float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                            QTI triggers = QTI::UseGlobal);
  static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation = Quaternion::identity(),
                             float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                             QTI triggers = QTI::UseGlobal);

  // Overlaps: every collider touching the shape.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                                              QTI triggers = QTI::UseGlobal);
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask = kAllLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion::identity(),
                                           int layerMask = kAllLayers, QTI triggers = QTI::UseGlobal);
  static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation = Quaternion::identity(), int layerMask = kAllLayers,
                                QTI triggers = QTI::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask = kAllLayers, QTI triggers = QTI::UseGlobal);
  static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask = kAllLayers,
                                    QTI triggers = QTI::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = kDefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation = Quaternion::identity(), int layerMask = kDefaultRaycastLayers,
                       QTI triggers = QTI::UseGlobal);
  static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                           int layerMask = kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
};

}  // namespace engine
