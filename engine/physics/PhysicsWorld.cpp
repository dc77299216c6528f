#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerChangeCounter.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine {

using detail::BodyNode;
using detail::ColliderNode;

namespace {

// The world whose step is running: Bullet's compound filters are global
// functions and ask it which child pairs may touch.
PhysicsWorld* gSteppingWorld = nullptr;

// Contacts closer than this count as touching (solid pairs) after a step.
constexpr float kTouchDistance = 0.01f;

std::unordered_map<Engine*, std::unique_ptr<PhysicsWorld>>& Worlds() {
  // Never destroyed: colliders of the default engine leave it at exit.
  static auto* worlds = new std::unordered_map<Engine*, std::unique_ptr<PhysicsWorld>>();
  return *worlds;
}

bool IsDynamic(const BodyNode* body) {
  return body != nullptr && !body->body->isKinematic() && !body->children.empty();
}

// The pose of a collider's shape from its transform `t` (a scan that holds
// it already saves the walk from the collider through its object).
btTransform ShapePoseFromTransform(const ColliderNode& node, const Transform& t) {
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const btVector3 offset = node.shape.offset;
  if (node.kind == ColliderNode::Kind::Controller) {
    return btTransform(btQuaternion::getIdentity(), ToBt(position) + offset);
  }
  const btQuaternion q = ToBt(rotation);
  return btTransform(q, ToBt(position) + quatRotate(q, offset));
}

btTransform ShapePoseFromTransform(const ColliderNode& node) {
  return ShapePoseFromTransform(node, *node.collider->transform());
}

btTransform BodyPoseFromTransform(const BodyNode& body) {
  const Transform* t = body.body->transform();
  return ToBt(t->position(), t->rotation());
}

// Removes a node from a registry list in constant time (order is not kept).
template <class Node>
void SwapRemove(std::vector<Node*>& list, Node* node) {
  Node* last = list.back();
  list[node->index] = last;
  last->index = node->index;
  list.pop_back();
}

// A node left by an earlier collider or body, else a new one.
template <class Node>
Node* TakeSpare(std::vector<Node*>& spares) {
  if (spares.empty()) return new Node();
  Node* node = spares.back();
  spares.pop_back();
  return node;
}

Vector3 AbsScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

bool SameScale(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

Rigidbody* FindBody(const Collider& collider, PhysicsWorld*) {
  if (dynamic_cast<const CharacterController*>(&collider) != nullptr) return nullptr;
  for (const Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
    if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) {
      if (body->inWorld()) return body;
      return nullptr;
    }
  }
  return nullptr;
}

// Calls `call` for each behaviour of `object` that should hear a callback:
// triggers reach disabled behaviours too, collisions only enabled ones. An
// object none of whose behaviours has callbacks of that kind is passed by.
template <class F>
void Deliver(GameObject* object, bool trigger, F&& call) {
  if (object == nullptr || !object->alive() || !object->activeInHierarchy()) return;
  if (trigger ? !object->hearsTriggers() : !object->hearsContacts()) return;
  const Ref<GameObject> keep(object);
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    if (!keep) return;
    auto* behaviour = dynamic_cast<Behaviour*>(object->componentAt(i));
    if (behaviour == nullptr || !behaviour->alive()) continue;
    if (!trigger && !behaviour->isActiveAndEnabled()) continue;
    LifecycleAccess::Guarded([&] { call(*behaviour); });
  }
}

// The objects a collider's callbacks go to: its own and its body's.
template <class F>
void DeliverToCollider(Collider& collider, bool trigger, F&& call) {
  GameObject* own = collider.gameObject();
  Rigidbody* body = collider.attachedRigidbody();
  GameObject* bodyObject = body != nullptr ? body->gameObject() : nullptr;
  const Ref<Collider> keep(&collider);
  Deliver(own, trigger, call);
  if (bodyObject != nullptr && bodyObject != own && keep) Deliver(bodyObject, trigger, call);
}

}  // namespace

// ---------------------------------------------------------------- filters

struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(PhysicsWorld* w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    return world->PairWanted(proxy0->m_clientObject, proxy1->m_clientObject);
  }
  PhysicsWorld* world;
};

bool ChildPairWanted(const void* shape0, const void* shape1) {
  const ColliderNode* a = detail::NodeOfShape(static_cast<const btCollisionShape*>(shape0));
  const ColliderNode* b = detail::NodeOfShape(static_cast<const btCollisionShape*>(shape1));
  if (a == nullptr || b == nullptr || gSteppingWorld == nullptr) return true;
  return gSteppingWorld->CanCollide(*a->collider, *b->collider);
}

namespace {
bool ChildShapePairCallback(const btCollisionShape* a, const btCollisionShape* b) { return ChildPairWanted(a, b); }

// Whether a behaviour could hear the trigger contacts of this collision
// object: those of a collider's own object and of its body's, or for a body
// those of any of its colliders' objects (a contact names the child it
// touched).
bool TriggersHeard(const btCollisionObject* object) {
  if (const ColliderNode* node = detail::NodeOfObject(object)) {
    if (!node->unheardByOwnObject && node->collider->gameObject()->hearsTriggers()) return true;
    const Rigidbody* body = node->collider->attachedRigidbody();
    return body != nullptr && body->gameObject()->hearsTriggers();
  }
  if (const BodyNode* body = detail::BodyOfObject(object)) {
    if (body->body->gameObject()->hearsTriggers()) return true;
    for (const ColliderNode* child : body->children)
      if (child->collider->gameObject()->hearsTriggers()) return true;
    return false;
  }
  return true;
}

// The contact group a collision object takes part in: that of its kinematic
// body (0: none). A trigger of the body on an object of its own that listens
// to contacts there stays out, so it hears the body's group mates as before.
int ContactGroupOf(const btCollisionObject* object) {
  const ColliderNode* node = detail::NodeOfObject(object);
  const BodyNode* body = node != nullptr ? node->body : detail::BodyOfObject(object);
  if (body == nullptr || !body->body->isKinematic()) return 0;
  const int group = body->body->contactGroup();
  if (group == 0 || node == nullptr) return group;
  const GameObject* own = node->collider->gameObject();
  return own != body->body->gameObject() && own->hearsContacts() ? 0 : group;
}

// Set while the near callback runs the search of a pair whose contacts go
// unused: the searches below then only make the manifold they keep.
bool gContactsUnused = false;

// The manifolds a search keeps, in a list reused by every call.
btManifoldArray& ManifoldsOf(btCollisionAlgorithm& search) {
  static thread_local btManifoldArray manifolds;
  manifolds.resize(0);
  search.getAllContactManifolds(manifolds);
  return manifolds;
}

// Whether a search keeps a manifold of its own (a convex search makes it at
// its first run, a box search when it is made).
bool HasOwnManifold(btCollisionAlgorithm& search) { return ManifoldsOf(search).size() > 0; }

// One of Bullet's contact searches, which passes over a pair whose contacts
// go unused once it has its manifold.
template <class BulletSearch>
class UnusedContactsSkipped final : public BulletSearch {
 public:
  using BulletSearch::BulletSearch;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    if (gContactsUnused && HasOwnManifold(*this)) return;
    BulletSearch::processCollision(body0, body1, info, result);
  }
};
using ConvexSearch = UnusedContactsSkipped<btConvexConvexAlgorithm>;
using BoxSearch = UnusedContactsSkipped<btBoxBoxCollisionAlgorithm>;
static_assert(sizeof(ConvexSearch) == sizeof(btConvexConvexAlgorithm));
static_assert(sizeof(BoxSearch) == sizeof(btBoxBoxCollisionAlgorithm));

// Makes convex searches as Bullet's own maker of them would.
struct ConvexSearchMaker final : btConvexConvexAlgorithm::CreateFunc {
  explicit ConvexSearchMaker(const btConvexConvexAlgorithm::CreateFunc& bullets) : CreateFunc(bullets.m_pdSolver) {
    m_numPerturbationIterations = bullets.m_numPerturbationIterations;
    m_minimumPointsPerturbationThreshold = bullets.m_minimumPointsPerturbationThreshold;
  }
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ConvexSearch));
    return new (memory) ConvexSearch(ci.m_manifold, ci, body0, body1, m_pdSolver, m_numPerturbationIterations,
                                     m_minimumPointsPerturbationThreshold);
  }
};

// Makes box searches as Bullet's own maker of them would.
struct BoxSearchMaker final : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxSearch));
    return new (memory) BoxSearch(nullptr, ci, body0, body1);
  }
};

// Drops the contacts a pair's search holds, keeping its manifolds.
void ClearManifolds(btBroadphasePair& pair) {
  if (pair.m_algorithm == nullptr) return;
  btManifoldArray& manifolds = ManifoldsOf(*pair.m_algorithm);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// The narrow phase of one pair. A trigger pair only ever makes trigger
// callbacks, so one that no behaviour on either side would hear is not
// computed (missiles flying in a swarm overlap each other's triggers all the
// time, and robots' parts the bodies of the robots beside them); what it had
// found before is dropped, so a listener added later hears a fresh enter.
// The pairs of kinematic group mates are searched without looking for
// contacts: their searches and manifolds still come and go when they always
// would, since the order of all manifolds is the order of the solver's rows
// and of the callbacks; what they hold is dropped.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const ColliderNode* n0 = detail::NodeOfObject(o0);
  const ColliderNode* n1 = detail::NodeOfObject(o1);
  const bool trigger = (n0 != nullptr && n0->kind == ColliderNode::Kind::Trigger) ||
                       (n1 != nullptr && n1->kind == ColliderNode::Kind::Trigger);
  if (trigger && !TriggersHeard(o0) && !TriggersHeard(o1)) {
    ClearManifolds(pair);
    return;
  }
  const int group = ContactGroupOf(o0);
  if (group != 0 && group == ContactGroupOf(o1)) {
    gContactsUnused = true;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    gContactsUnused = false;
    ClearManifolds(pair);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
}  // namespace

namespace {

// The surface of a collision object: its collider's material, or for a body
// the material of its first collider. Null means the defaults.
const PhysicMaterial* MaterialOf(const btCollisionObject* object) {
  if (const ColliderNode* node = detail::NodeOfObject(object)) return node->collider->sharedMaterial().get();
  if (const BodyNode* body = detail::BodyOfObject(object)) {
    if (!body->children.empty()) return body->children.front()->collider->sharedMaterial().get();
  }
  return nullptr;
}

const PhysicMaterial& DefaultMaterial() {
  static const PhysicMaterial material("Default");
  return material;
}

const PhysicMaterial& SurfaceOf(const btCollisionObject* object) {
  const PhysicMaterial* material = MaterialOf(object);
  return material != nullptr ? *material : DefaultMaterial();
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicMaterial& x = SurfaceOf(a);
  const PhysicMaterial& y = SurfaceOf(b);
  return PhysicMaterial::Combine(x.dynamicFriction(), x.frictionCombine(), y.dynamicFriction(), y.frictionCombine());
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicMaterial& x = SurfaceOf(a);
  const PhysicMaterial& y = SurfaceOf(b);
  return PhysicMaterial::Combine(x.bounciness(), x.bounceCombine(), y.bounciness(), y.bounceCombine());
}

}  // namespace

bool PhysicsWorld::PairWanted(const void* object0, const void* object1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(object0);
  const auto* o1 = static_cast<const btCollisionObject*>(object1);
  const ColliderNode* n0 = detail::NodeOfObject(o0);
  const ColliderNode* n1 = detail::NodeOfObject(o1);
  const BodyNode* b0 = n0 != nullptr ? n0->body : detail::BodyOfObject(o0);
  const BodyNode* b1 = n1 != nullptr ? n1->body : detail::BodyOfObject(o1);
  if (n0 == nullptr && b0 == nullptr) return false;
  if (n1 == nullptr && b1 == nullptr) return false;
  if (b0 != nullptr && b0 == b1) return false;
  if (b0 != nullptr && n0 == nullptr && (b0->children.empty() || !b0->body->detectCollisions())) return false;
  if (b1 != nullptr && n1 == nullptr && (b1->children.empty() || !b1->body->detectCollisions())) return false;
  const bool mobile0 = b0 != nullptr || (n0 != nullptr && n0->kind == ColliderNode::Kind::Controller);
  const bool mobile1 = b1 != nullptr || (n1 != nullptr && n1->kind == ColliderNode::Kind::Controller);
  // Two colliders that never move never make a pair, trigger or not: told
  // from the nodes alone, before the layers are read from their objects (an
  // editor drag sinks hundreds of static boxes into hundreds of others).
  if (!mobile0 && !mobile1) return false;
  if (n0 != nullptr && n1 != nullptr && !CanCollide(*n0->collider, *n1->collider)) return false;
  const bool trigger0 = n0 != nullptr && n0->kind == ColliderNode::Kind::Trigger;
  const bool trigger1 = n1 != nullptr && n1->kind == ColliderNode::Kind::Trigger;
  const bool dynamic0 = n0 == nullptr && IsDynamic(b0);
  const bool dynamic1 = n1 == nullptr && IsDynamic(b1);
  if (trigger0 || trigger1) return mobile0 || mobile1;
  return dynamic0 || dynamic1;
}

// ---------------------------------------------------------------- sinks

void HitSink::Add(const RaycastHit& hit) {
  switch (mode) {
    case Mode::Closest:
      if (!any || hit.distance() < closest.distance()) closest = hit;
      any = true;
      count = 1;
      break;
    case Mode::All:
      all->push_back(hit);
      ++count;
      break;
    case Mode::Buffer:
      if (count < static_cast<int>(buffer.size())) buffer[static_cast<std::size_t>(count++)] = hit;
      break;
  }
}

void ColliderSink::Add(Collider* collider) {
  if (full()) return;
  if (useBuffer) {
    buffer[static_cast<std::size_t>(count)] = collider;
  } else if (all != nullptr) {
    all->push_back(collider);
  }
  ++count;
}

// ---------------------------------------------------------------- world

PhysicsWorld::Impl::Impl() {
  world.getSolverInfo().m_numIterations = 10;
  world.getDispatchInfo().m_allowedCcdPenetration = 0.0001f;
}

PhysicsWorld::Impl::~Impl() {
  for (BodyNode* body : bodies) {
    if (body->inBullet) world.removeRigidBody(body->rigid.get());
    body->body->_node = nullptr;
    delete body;
  }
  for (ColliderNode* node : colliders) {
    if (node->inBullet && node->object) world.removeCollisionObject(node->object.get());
    node->collider->_node = nullptr;
    delete node;
  }
  for (ColliderNode* node : spareColliders) delete node;
  for (BodyNode* body : spareBodies) delete body;
}

namespace {

// Puts the convex and box searches above in the dispatcher wherever Bullet's
// configuration uses its own.
void UseOwnSearches(PhysicsWorld::Impl& impl) {
  btDefaultCollisionConfiguration& configuration = impl.configuration;
  auto* bullets = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
      configuration.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE));
  if (bullets != nullptr) {
    impl.convexSearchMaker = std::make_unique<ConvexSearchMaker>(*bullets);
    for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i) {
      for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j) {
        if (configuration.getCollisionAlgorithmCreateFunc(i, j) == bullets)
          impl.dispatcher.registerCollisionCreateFunc(i, j, impl.convexSearchMaker.get());
      }
    }
  }
  impl.boxSearchMaker = std::make_unique<BoxSearchMaker>();
  impl.dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, impl.boxSearchMaker.get());
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
  std::fill(std::begin(_layerCollides), std::end(_layerCollides), 0xFFFFFFFFu);
  _impl->filter = std::make_unique<PairFilter>(this);
  _impl->world.getPairCache()->setOverlapFilterCallback(_impl->filter.get());
  _impl->dispatcher.setNearCallback(&NearCallback);
  UseOwnSearches(*_impl);
  _impl->world.setGravity(ToBt(_gravity));
  gCompoundChildShapePairCallback = &ChildShapePairCallback;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  gCompoundCompoundChildShapePairCallback = &ChildShapePairCallback;
}

PhysicsWorld::~PhysicsWorld() {
  if (gSteppingWorld == this) gSteppingWorld = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() { return Of(Engine::Current()); }

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  auto& worlds = Worlds();
  auto it = worlds.find(&engine);
  if (it != worlds.end() && !it->second->_shutDown) return *it->second;
  // A shut-down engine's world (or a new engine at the same address) starts over.
  if (it != worlds.end()) worlds.erase(it);
  auto world = std::make_unique<PhysicsWorld>();
  PhysicsWorld& ref = *world;
  worlds.emplace(&engine, std::move(world));
  engine.RegisterModule(ref, 0);
  return ref;
}

void PhysicsWorld::OnShutdown() { _shutDown = true; }

std::size_t PhysicsWorld::colliderCount() const { return _impl->colliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return _impl->bodies.size(); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  _gravity = gravity;
  _impl->world.setGravity(ToBt(gravity));
  for (BodyNode* body : _impl->bodies) {
    if (body->body->useGravity() && !body->body->isKinematic()) {
      body->rigid->setGravity(ToBt(gravity));
      body->rigid->activate(true);
    }
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
    Debug::LogError(Format("IgnoreLayerCollision: layers must be 0..31, got {} and {}", layer1, layer2));
    return;
  }
  const auto set = [&](int a, int b) {
    if (ignore) {
      _layerCollides[a] &= ~(1u << b);
    } else {
      _layerCollides[a] |= 1u << b;
    }
  };
  set(layer1, layer2);
  set(layer2, layer1);
  // Pairs already found stay cached in the broadphase: find them again.
  for (ColliderNode* node : _impl->colliders) {
    if (node->inBullet && node->object) _impl->world.refreshBroadphaseProxy(node->object.get());
  }
  for (BodyNode* body : _impl->bodies) {
    if (body->inBullet) _impl->world.refreshBroadphaseProxy(body->rigid.get());
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
  return (_layerCollides[layer1] & (1u << layer2)) == 0;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  const std::uint64_t key = PairKey(a, b);
  if (ignore) {
    _impl->ignoredPairs.insert(key);
  } else {
    _impl->ignoredPairs.erase(key);
  }
  for (const Collider* c : {&a, &b}) {
    ColliderNode* node = c->_node;
    if (node == nullptr || !node->inBullet) continue;
    btCollisionObject* object = node->object ? node->object.get() : node->body->rigid.get();
    _impl->world.refreshBroadphaseProxy(object);
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return _impl->ignoredPairs.count(PairKey(a, b)) != 0;
}

void PhysicsWorld::SetTriggerUnheardByOwnObject(const Collider& trigger, bool unheard) {
  if (trigger._node != nullptr) trigger._node->unheardByOwnObject = unheard;
}

bool PhysicsWorld::CanCollide(const Collider& a, const Collider& b, bool checkDetectA) const {
  if (&a == &b) return false;
  const int la = a.gameObject()->layer();
  const int lb = b.gameObject()->layer();
  if ((_layerCollides[la] & (1u << lb)) == 0) return false;
  if (checkDetectA && a._node != nullptr && !a._node->detectCollisions) return false;
  if (b._node != nullptr && !b._node->detectCollisions) return false;
  return _impl->ignoredPairs.empty() || _impl->ignoredPairs.count(PairKey(a, b)) == 0;
}

// ---------------------------------------------------------------- registry

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider._node != nullptr) return;
  ColliderNode* node = TakeSpare(_impl->spareColliders);
  node->collider = &collider;
  node->index = _impl->colliders.size();
  _impl->colliders.push_back(node);
  _impl->transforms.push_back(collider.transform());
  ++collider.transform()->_physicsUsers;
  ++_impl->registryVersion;
  collider._node = node;
  collider._world = this;
  node->scale = AbsScale(collider.transform()->lossyScale());
  node->layer = collider.gameObject()->layer();
  node->shape = {};
  collider.BuildShape(node->shape, node->scale);
  if (node->shape.shape) node->shape.shape->setUserPointer(node);
  if (const auto* controller = dynamic_cast<const CharacterController*>(&collider)) {
    node->detectCollisions = controller->detectCollisions();
  }
  Rehome(collider);
}

void PhysicsWorld::EndPairsOf(const Collider& collider) {
  // Trigger pairs end with an exit on both sides; contact pairs just end.
  auto& pairs = _impl->pairs;
  // The exits' list, one per depth of the callbacks (an exit may switch off
  // another collider): kept with its room, as colliders end pairs in steady
  // frames (a melee area switched off after each swing).
  static thread_local std::deque<std::vector<ContactPair>> exitLists;
  static thread_local std::size_t depth = 0;
  if (exitLists.size() <= depth) exitLists.emplace_back();
  std::vector<ContactPair>& exits = exitLists[depth];
  exits.clear();
  struct Nested {
    std::vector<ContactPair>& list;
    ~Nested() {
      list.clear();
      --depth;
    }
  } nested{exits};
  ++depth;
  for (std::size_t i = 0; i < pairs.size();) {
    const ContactPair& pair = pairs[i].pair;
    if (pair.rawA == &collider || pair.rawB == &collider) {
      if (pair.trigger) exits.push_back(pair);
      pairs.RemoveAt(i);
    } else {
      ++i;
    }
  }
  for (ContactPair& pair : exits) {
    Collider* a = pair.rawA;
    Collider* b = pair.rawB;
    const bool aUsable = a == &collider || pair.a;
    const bool bUsable = b == &collider || pair.b;
    if (!aUsable || !bUsable) continue;
    DeliverToCollider(*a, true, [&](Behaviour& x) { LifecycleAccess::OnTriggerExit(x, *b); });
    if (b == &collider || pair.b) {
      DeliverToCollider(*b, true, [&](Behaviour& x) { LifecycleAccess::OnTriggerExit(x, *a); });
    }
  }
}

namespace {

void DetachNode(PhysicsWorld::Impl& impl, ColliderNode& node) {
  if (node.kind == ColliderNode::Kind::Child && node.body != nullptr && node.childIndex >= 0) {
    BodyNode& body = *node.body;
    const int last = body.compound->getNumChildShapes() - 1;
    body.compound->removeChildShapeByIndex(node.childIndex);
    // Bullet moves the last child into the freed slot; so do we.
    if (node.childIndex != last) {
      ColliderNode* moved = body.children[static_cast<std::size_t>(last)];
      body.children[static_cast<std::size_t>(node.childIndex)] = moved;
      moved->childIndex = node.childIndex;
    }
    body.children.pop_back();
  } else if (node.object && node.inBullet) {
    impl.world.removeCollisionObject(node.object.get());
  }
  if (node.body != nullptr) std::erase(node.body->triggers, &node);
  node.inBullet = false;
  node.childIndex = -1;
  node.body = nullptr;
}

void UpdateMass(BodyNode& body) {
  Rigidbody& rb = *body.body;
  btRigidBody& rigid = *body.rigid;
  int flags =
      rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (body.children.empty() || !rb.detectCollisions()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rb.isKinematic()) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    rigid.setMassProps(0, btVector3(0, 0, 0));
    rigid.setActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.setCollisionFlags(flags);
    btVector3 inertia(1, 1, 1);
    const btScalar mass = rb.mass();
    if (!body.children.empty()) {
      body.compound->calculateLocalInertia(mass, inertia);
    } else {
      inertia *= mass * 0.1f;
    }
    rigid.setMassProps(mass, inertia);
    if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
  }
  rigid.updateInertiaTensor();
}

}  // namespace

void PhysicsWorld::Rehome(Collider& collider) {
  ColliderNode& node = *collider._node;
  DetachNode(*_impl, node);
  // A collider without a shape (scaled to nothing, an empty mesh) joins no
  // body: it stays out of the world until it has a shape again.
  if (!node.shape.shape) {
    node.kind = ColliderNode::Kind::Static;
    return;
  }
  Rigidbody* body = FindBody(collider, this);
  const bool controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
  node.kind = controller             ? ColliderNode::Kind::Controller
              : collider.isTrigger() ? ColliderNode::Kind::Trigger
              : body != nullptr      ? ColliderNode::Kind::Child
                                     : ColliderNode::Kind::Static;
  node.body = body != nullptr ? body->_node : nullptr;
  node.world = ShapePoseFromTransform(node);

  if (node.kind == ColliderNode::Kind::Child) {
    node.object.reset();
    BodyNode& b = *node.body;
    const btTransform local = BodyPoseFromTransform(b).inverse() * node.world;
    node.childIndex = b.compound->getNumChildShapes();
    b.compound->addChildShape(local, node.shape.shape.get());
    b.children.push_back(&node);
    node.inBullet = true;
    BodySettingsChanged(*b.body);
    return;
  }
  if (!node.object) node.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *node.object;
  object.setCollisionShape(node.shape.shape.get());
  object.setUserPointer(&node);
  object.setUserIndex(ColliderNode::kTag);
  object.setWorldTransform(node.world);
  object.setInterpolationWorldTransform(node.world);
  int flags = 0;
  switch (node.kind) {
    case ColliderNode::Kind::Controller:
      flags = btCollisionObject::CF_KINEMATIC_OBJECT;
      object.setActivationState(DISABLE_DEACTIVATION);
      break;
    case ColliderNode::Kind::Trigger:
      flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
      if (node.body != nullptr) node.body->triggers.push_back(&node);
      break;
    default: flags = btCollisionObject::CF_STATIC_OBJECT; break;
  }
  object.setCollisionFlags(flags);
  const std::shared_ptr<PhysicMaterial>& material = collider.sharedMaterial();
  object.setFriction(material ? material->dynamicFriction() : 0.6f);
  object.setRestitution(material ? material->bounciness() : 0.0f);
  if (node.kind != ColliderNode::Kind::Controller || node.detectCollisions) {
    _impl->world.addCollisionObject(&object);
    node.inBullet = true;
  }
}

void PhysicsWorld::OnParentChanged(GameObject& object) {
  if (_impl->colliders.empty()) return;
  // Walks the moved subtree without a list of its own (reparenting happens in steady frames).
  const auto visit = [this](auto& self, GameObject& at) -> void {
    for (std::size_t i = 0; i < at.componentCount(); ++i) {
      auto* collider = dynamic_cast<Collider*>(at.componentAt(i));
      if (collider == nullptr || collider->_node == nullptr || collider->_world != this) continue;
      ColliderNode& node = *collider->_node;
      Rigidbody* had = node.body != nullptr ? node.body->body : nullptr;
      if (FindBody(*collider, this) == had) continue;
      const bool wasChild = node.kind == ColliderNode::Kind::Child;
      Rehome(*collider);
      if (wasChild && had != nullptr && had->_node != nullptr) BodySettingsChanged(*had);
      ++_impl->registryVersion;
    }
    Transform* t = at.transform();
    for (int i = 0; i < t->childCount(); ++i) self(self, *t->GetChild(i)->gameObject());
  };
  visit(visit, object);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderNode* node = collider._node;
  if (node == nullptr) return;
  EndPairsOf(collider);
  node = collider._node;  // a callback may not remove it, but be safe
  if (node == nullptr) return;
  BodyNode* body = node->body;
  const bool wasChild = node->kind == ColliderNode::Kind::Child;
  DetachNode(*_impl, *node);
  if (wasChild && body != nullptr) BodySettingsChanged(*body->body);
  if (Transform* held = _impl->transforms[node->index]; held->_physicsUsers > 0) --held->_physicsUsers;
  _impl->transforms[node->index] = _impl->transforms.back();
  _impl->transforms.pop_back();
  ++_impl->registryVersion;
  SwapRemove(_impl->colliders, node);
  collider._node = nullptr;
  // Bullet's objects go; the node and its lists' room stay for the next collider.
  node->collider = nullptr;
  node->kind = ColliderNode::Kind::Static;
  node->shape.shape.reset();
  node->shape.meshInterface.reset();
  node->shape.vertices.clear();
  node->shape.indices.clear();
  node->shape.offset = btVector3(0, 0, 0);
  node->shape.concave = false;
  node->object.reset();
  node->scale = Vector3::one();
  node->world = btTransform::getIdentity();
  node->detectCollisions = true;
  node->unheardByOwnObject = false;
  node->layer = 0;
  node->index = 0;
  _impl->spareColliders.push_back(node);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
  ColliderNode* node = collider._node;
  if (node == nullptr) return;
  BodyNode* body = node->body;
  const bool wasChild = node->kind == ColliderNode::Kind::Child;
  DetachNode(*_impl, *node);
  if (node->object) node->object->setCollisionShape(nullptr);
  // The old shape goes; its vertex and index storage is kept for the new one
  // (a voxel chunk's collider is rebuilt after every cut).
  node->shape.shape.reset();
  node->shape.meshInterface.reset();
  std::vector<btScalar> vertices = std::move(node->shape.vertices);
  std::vector<int> indices = std::move(node->shape.indices);
  vertices.clear();
  indices.clear();
  node->shape = {};
  node->shape.vertices = std::move(vertices);
  node->shape.indices = std::move(indices);
  node->scale = AbsScale(collider.transform()->lossyScale());
  collider.BuildShape(node->shape, node->scale);
  if (node->shape.shape) node->shape.shape->setUserPointer(node);
  if (wasChild && body != nullptr && body->body->inWorld()) BodySettingsChanged(*body->body);
  Rehome(collider);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb._node != nullptr) return;
  BodyNode* node = TakeSpare(_impl->spareBodies);
  // Room for the triggers a body carries (a robot's weapon areas join and
  // leave with every swing), kept by a spare node for its next body.
  node->triggers.reserve(BodyNode::kTriggersReservedPerBody);
  node->body = &rb;
  node->compound = std::make_unique<btCompoundShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, node->compound.get(), btVector3(1, 1, 1));
  node->rigid = std::make_unique<btRigidBody>(info);
  node->rigid->setUserPointer(node);
  node->rigid->setUserIndex(BodyNode::kTag);
  // Bullet's defaults put a body that still rolls slowly to sleep; only one
  // that has all but stopped should sleep.
  node->rigid->setSleepingThresholds(0.15f, 0.15f);
  node->rigid->setWorldTransform(BodyPoseFromTransform(*node));
  node->rigid->setInterpolationWorldTransform(node->rigid->getWorldTransform());
  node->index = _impl->bodies.size();
  _impl->bodies.push_back(node);
  ++rb.transform()->_physicsUsers;
  ++_impl->registryVersion;
  rb._node = node;
  rb._world = this;
  // Colliders already in the world on this object or beneath join the body,
  // in the order they joined the world. Only the body's own hierarchy can
  // hold them, so only it is searched: a scan of every collider in the world
  // made each new body (a robot's wreck, a dropped weapon) cost as much as the
  // whole level.
  std::vector<ColliderNode*>& joining = _impl->rehoming;
  joining.clear();
  const auto collect = [&joining](const auto& self, const Transform& at) -> void {
    const GameObject& object = *at.gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i)
      if (auto* collider = dynamic_cast<Collider*>(object.componentAt(i)); collider && collider->_node)
        joining.push_back(collider->_node);
    for (int i = 0; i < at.childCount(); ++i) self(self, *at.GetChild(i));
  };
  collect(collect, *rb.transform());
  std::sort(joining.begin(), joining.end(),
            [](const ColliderNode* a, const ColliderNode* b) { return a->index < b->index; });
  std::erase_if(joining, [&](const ColliderNode* c) { return FindBody(*c->collider, this) != &rb; });
  for (ColliderNode* c : joining) Rehome(*c->collider);
  joining.clear();
  BodySettingsChanged(rb);
  node->rigid->setLinearVelocity(ToBt(rb._velocity));
  node->rigid->setAngularVelocity(ToBt(rb._angularVelocity));
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodyNode* node = rb._node;
  if (node == nullptr) return;
  rb._velocity = FromBt(node->rigid->getLinearVelocity());
  rb._angularVelocity = FromBt(node->rigid->getAngularVelocity());
  if (node->inBullet) _impl->world.removeRigidBody(node->rigid.get());
  node->inBullet = false;
  std::vector<ColliderNode*>& members = _impl->rehoming;
  members.assign(node->children.begin(), node->children.end());
  members.insert(members.end(), node->triggers.begin(), node->triggers.end());
  for (ColliderNode* c : members) DetachNode(*_impl, *c);
  SwapRemove(_impl->bodies, node);
  if (Transform* held = rb.transform(); held->_physicsUsers > 0) --held->_physicsUsers;
  ++_impl->registryVersion;
  rb._node = nullptr;
  // Bullet's objects go; the node and its lists' room stay for the next body.
  node->body = nullptr;
  node->rigid.reset();
  node->compound.reset();
  node->children.clear();
  node->triggers.clear();
  node->hasMoveTarget = false;
  node->movePosition = btVector3(0, 0, 0);
  node->moveRotation = btQuaternion::getIdentity();
  node->velocityBeforeStep = btVector3(0, 0, 0);
  node->movePositionSet = false;
  node->moveRotationSet = false;
  node->index = 0;
  _impl->spareBodies.push_back(node);
  for (ColliderNode* c : members) Rehome(*c->collider);
  members.clear();
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
  BodyNode* node = rb._node;
  if (node == nullptr) return;
  btRigidBody& rigid = *node->rigid;
  if (node->inBullet) _impl->world.removeRigidBody(&rigid);
  UpdateMass(*node);
  rigid.setDamping(1.0f - std::exp(-std::max(0.0f, rb.drag())), 1.0f - std::exp(-std::max(0.0f, rb.angularDrag())));
  const RigidbodyConstraints c = rb.constraints();
  rigid.setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  rigid.setAngularFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                   HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                   HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  // A frozen axis also stops the motion the body already has along it.
  rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
  rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
  int flags = rigid.getFlags();
  if (rb.useGravity()) {
    flags &= ~BT_DISABLE_WORLD_GRAVITY;
  } else {
    flags |= BT_DISABLE_WORLD_GRAVITY;
  }
  rigid.setFlags(flags);
  if (!node->children.empty()) {
    const ColliderNode* first = node->children.front();
    const std::shared_ptr<PhysicMaterial>& material = first->collider->sharedMaterial();
    rigid.setFriction(material ? material->dynamicFriction() : 0.6f);
    rigid.setRestitution(material ? material->bounciness() : 0.0f);
  }
  _impl->world.addRigidBody(&rigid);
  node->inBullet = true;
  if (!rb.useGravity()) rigid.setGravity(btVector3(0, 0, 0));
  rigid.activate(true);
}

namespace {

// Puts a body in the sync's list for one bounds update at its end: the
// broadphase hears of it once, with its final bounds, instead of once per
// moved child (a robot's every part moves with each step of its walk).
void PendBounds(PhysicsWorld::Impl& impl, BodyNode& body, bool childMoved) {
  body.childBoundsPending |= childMoved;
  if (body.boundsPending) return;
  body.boundsPending = true;
  impl.boundsPending.push_back(&body);
}

// A child collider's new pose inside its body's compound. The body's pose
// stands still through a sync, so its inverse is taken once per sync.
void MoveChild(PhysicsWorld::Impl& impl, ColliderNode& node) {
  BodyNode& body = *node.body;
  if (body.inversePoseSync != impl.syncIndex) {
    body.inversePose = BodyPoseFromTransform(body).inverse();
    body.inversePoseSync = impl.syncIndex;
  }
  const btTransform local = body.inversePose * node.world;
  body.compound->updateChildTransform(node.childIndex, local, false);
  PendBounds(impl, body, true);
}

void FlushBounds(PhysicsWorld::Impl& impl) {
  for (BodyNode* body : impl.boundsPending) {
    const bool children = body->childBoundsPending;
    body->boundsPending = body->childBoundsPending = false;
    if (body->body == nullptr || !body->compound) continue;
    if (children) body->compound->recalculateLocalAabb();
    if (body->inBullet) impl.world.updateSingleAabb(body->rigid.get());
  }
  impl.boundsPending.clear();
}

}  // namespace

void PhysicsWorld::ControllerMoved(Collider& controller, std::uint64_t changesBefore) {
  ColliderNode* node = controller._node;
  if (node == nullptr || !node->object) return;
  Impl& impl = *_impl;
  node->world = ShapePoseFromTransform(*node);
  node->object->setWorldTransform(node->world);
  node->object->setInterpolationWorldTransform(node->world);
  if (node->inBullet) impl.world.updateSingleAabb(node->object.get());
  // When every transform change since the last scan is this move (of the
  // controller's object and what it carries), the poses under it are all the
  // scan would find: bring them up to date here, so the next query does not
  // scan every collider of the world.
  if (changesBefore != impl.syncedChangeCount || impl.syncedRegistryVersion != impl.registryVersion) return;
  SyncSubtree(*controller.transform());
  if (impl.syncedRegistryVersion == impl.registryVersion) impl.syncedChangeCount = Transform::physicsChangeCount();
}

void PhysicsWorld::SyncSubtree(Transform& root) {
  Impl& impl = *_impl;
  std::vector<Transform*>& pending = impl.subtree;
  std::vector<Collider*>& colliders = impl.subtreeColliders;
  std::vector<Rigidbody*>& bodies = impl.subtreeBodies;
  ++impl.syncIndex;
  pending.assign(1, &root);
  while (!pending.empty()) {
    Transform* t = pending.back();
    pending.pop_back();
    for (int i = 0; i < t->childCount(); ++i) pending.push_back(t->GetChild(i));
    if (!t->hasChanged()) continue;
    bool tracked = false;
    bodies.clear();
    t->gameObject()->GetComponents(bodies);
    for (Rigidbody* rb : bodies) {
      BodyNode* body = rb->_node;
      if (body == nullptr) continue;
      tracked = true;
      const btTransform pose = BodyPoseFromTransform(*body);
      body->rigid->setWorldTransform(pose);
      body->rigid->setInterpolationWorldTransform(pose);
      if (body->inBullet) {
        PendBounds(impl, *body, false);
        body->rigid->activate(true);
      }
    }
    colliders.clear();
    t->gameObject()->GetComponents(colliders);
    for (Collider* collider : colliders) {
      ColliderNode* node = collider->_node;
      if (node == nullptr) continue;
      tracked = true;
      if (!SameScale(node->scale, AbsScale(t->lossyScale()))) {
        RebuildCollider(*collider);
        continue;
      }
      node->world = ShapePoseFromTransform(*node, *t);
      if (node->kind == ColliderNode::Kind::Child) {
        MoveChild(impl, *node);
      } else if (node->object) {
        node->object->setWorldTransform(node->world);
        node->object->setInterpolationWorldTransform(node->world);
        if (node->inBullet) impl.world.updateSingleAabb(node->object.get());
      }
    }
    if (tracked) t->SetHasChanged(false);
  }
  FlushBounds(impl);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncTransforms() { SyncPoses(true); }

void PhysicsWorld::SyncPoses(bool layers) {
  if (_syncSuspended > 0) return;
  Impl& impl = *_impl;
  if (impl.syncedChangeCount == Transform::physicsChangeCount() && impl.syncedRegistryVersion == impl.registryVersion &&
      (!layers || impl.syncedLayerChanges == LayerChangeCounter::Count())) {
    return;  // nothing moved, changed layer, joined or left since the last scan
  }
  ++impl.syncIndex;
  auto& changed = impl.changed;
  changed.clear();
  for (BodyNode* body : impl.bodies) {
    Transform* t = body->body->transform();
    if (!t->hasChanged()) continue;
    changed.push_back(t);
    const btTransform pose = BodyPoseFromTransform(*body);
    body->rigid->setWorldTransform(pose);
    body->rigid->setInterpolationWorldTransform(pose);
    if (body->inBullet) {
      PendBounds(impl, *body, false);
      body->rigid->activate(true);
    }
  }
  if (layers && impl.syncedLayerChanges != LayerChangeCounter::Count()) {
    impl.syncedLayerChanges = LayerChangeCounter::Count();
    for (ColliderNode* node : impl.colliders) {
      const int layer = node->collider->gameObject()->layer();
      if (layer == node->layer) continue;
      // Cached pairs were admitted under the old layer: find them again.
      node->layer = layer;
      if (node->object && node->inBullet) {
        impl.world.refreshBroadphaseProxy(node->object.get());
      } else if (node->body != nullptr && node->body->inBullet) {
        impl.world.refreshBroadphaseProxy(node->body->rigid.get());
      }
    }
  }
  // The scan every query pays: one flag per collider, read from a packed list.
  const std::size_t count = impl.transforms.size();
  Transform* const* transforms = impl.transforms.data();
  for (std::size_t i = 0; i < count; ++i) {
    Transform* t = transforms[i];
    if (!t->hasChanged()) continue;
    changed.push_back(t);
    ColliderNode* node = impl.colliders[i];
    if (!SameScale(node->scale, AbsScale(t->lossyScale()))) {
      RebuildCollider(*node->collider);
      continue;
    }
    node->world = ShapePoseFromTransform(*node, *t);
    if (node->kind == ColliderNode::Kind::Child) {
      MoveChild(impl, *node);
    } else if (node->object) {
      node->object->setWorldTransform(node->world);
      node->object->setInterpolationWorldTransform(node->world);
      if (node->inBullet) impl.world.updateSingleAabb(node->object.get());
    }
  }
  FlushBounds(impl);
  for (Transform* t : changed) t->SetHasChanged(false);
  impl.syncedChangeCount = Transform::physicsChangeCount();
  impl.syncedRegistryVersion = impl.registryVersion;
}

void PhysicsWorld::WriteBack() {
  Impl& impl = *_impl;
  for (BodyNode* body : impl.bodies) {
    Rigidbody& rb = *body->body;
    Transform* t = rb.transform();
    const bool moved = rb.isKinematic() ? body->hasMoveTarget : body->rigid->isActive();
    body->hasMoveTarget = false;
    if (!moved) continue;
    const btTransform& pose = body->rigid->getWorldTransform();
    t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    t->SetHasChanged(false);
    for (ColliderNode* child : body->children) child->collider->transform()->SetHasChanged(false);
    for (ColliderNode* trigger : body->triggers) {
      trigger->world = ShapePoseFromTransform(*trigger);
      trigger->object->setWorldTransform(trigger->world);
      if (trigger->inBullet) impl.world.updateSingleAabb(trigger->object.get());
      trigger->collider->transform()->SetHasChanged(false);
    }
  }
}

void PhysicsWorld::SearchPairsOncePerStep(bool once) {
  if (!once && _pairSearchOncePerStepOwners == 0) return;
  _pairSearchOncePerStepOwners += once ? 1 : -1;
  // Turned on, updates from now on leave their search to the next step.
  // Turned off, it stays on until the next step has searched what moved
  // meanwhile (see Step).
  if (_pairSearchOncePerStepOwners > 0) _impl->broadphase.m_deferedcollide = true;
}

void PhysicsWorld::Step(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  SyncTransforms();
  for (BodyNode* body : _impl->bodies) {
    if (!body->body->isKinematic() || !(body->movePositionSet || body->moveRotationSet)) continue;
    btTransform target = body->rigid->getWorldTransform();
    if (body->movePositionSet) target.setOrigin(body->movePosition);
    if (body->moveRotationSet) target.setRotation(body->moveRotation);
    body->rigid->setWorldTransform(target);
    body->movePositionSet = body->moveRotationSet = false;
    body->hasMoveTarget = true;
  }
  for (BodyNode* body : _impl->bodies) body->velocityBeforeStep = body->rigid->getLinearVelocity();
  gSteppingWorld = this;
  _impl->world.stepSimulation(deltaTime, 0);
  gSteppingWorld = nullptr;
  _impl->broadphase.m_deferedcollide = _pairSearchOncePerStepOwners > 0;
  for (BodyNode* body : _impl->bodies) body->rigid->clearForces();
  WriteBack();
  ProcessContacts();
}

// ---------------------------------------------------------------- contacts

struct PhysicsWorld::Event {
  enum class Kind { Enter, Stay, Exit };
  Kind kind;
  bool trigger;
  Ref<Collider> a;
  Ref<Collider> b;
  std::size_t firstContact;
  std::size_t contactCount;
  Vector3 relativeVelocity;
  Vector3 impulse;
};

namespace {

constexpr std::size_t kEventsReserved = 512;
constexpr std::size_t kContactPointsReserved = 2048;

Collider* ColliderAt(const btCollisionObject* object, int childIndex) {
  if (ColliderNode* node = detail::NodeOfObject(object)) return node->collider;
  BodyNode* body = detail::BodyOfObject(object);
  if (body == nullptr || childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) return nullptr;
  return body->children[static_cast<std::size_t>(childIndex)]->collider;
}

Vector3 VelocityOf(const btCollisionObject* object) {
  if (const BodyNode* body = detail::BodyOfObject(object)) {
    if (!body->body->isKinematic()) return FromBt(body->velocityBeforeStep);
    return FromBt(body->rigid->getLinearVelocity());
  }
  return Vector3::zero();
}

}  // namespace

void PhysicsWorld::ProcessContacts() {
  Impl& impl = *_impl;
  ++impl.stepIndex;
  static thread_local std::vector<Event> events;
  static thread_local std::vector<ContactPoint> points;
  // Room for a crowded step from the first one on, so the lists do not grow
  // in the middle of play.
  if (events.capacity() == 0) {
    events.reserve(kEventsReserved);
    points.reserve(kContactPointsReserved);
  }
  events.clear();
  points.clear();

  const int manifolds = impl.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = impl.dispatcher.getManifoldByIndexInternal(i);
    const int count = manifold->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const btManifoldPoint& first = manifold->getContactPoint(0);
    Collider* c0 = ColliderAt(o0, first.m_index0);
    Collider* c1 = ColliderAt(o1, first.m_index1);
    if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
    const ColliderNode* n0 = c0->_node;
    const ColliderNode* n1 = c1->_node;
    if (n0 == nullptr || n1 == nullptr) continue;
    const bool trigger = n0->kind == ColliderNode::Kind::Trigger || n1->kind == ColliderNode::Kind::Trigger;
    if (!trigger) {
      // Only pairs with a dynamic body report collisions.
      if (!IsDynamic(n0->body) && !IsDynamic(n1->body)) continue;
      if (n0->kind == ColliderNode::Kind::Controller || n1->kind == ColliderNode::Kind::Controller) {
        if (!IsDynamic(n0->body) && !IsDynamic(n1->body)) continue;
      }
    }
    const float limit = trigger ? 0.0f : kTouchDistance;
    bool touching = false;
    for (int p = 0; p < count; ++p) touching |= manifold->getContactPoint(p).getDistance() <= limit;
    if (!touching) continue;
    if (!CanCollide(*c0, *c1)) continue;

    const std::uint64_t key = PairKey(*c0, *c1);
    bool inserted = false;
    ContactPair& pair = impl.pairs.FindOrAdd(key, inserted);
    if (pair.lastStep == impl.stepIndex && !inserted) {
      // A second manifold of the same pair (several children): add its points.
      if (!trigger && !events.empty()) {
        Event& e = events.back();
        if (e.a.get() == c0 || e.a.get() == c1) {
          for (int p = 0; p < count; ++p) {
            const btManifoldPoint& cp = manifold->getContactPoint(p);
            points.push_back({FromBt(cp.getPositionWorldOnA()), FromBt(cp.m_normalWorldOnB), c0, c1, cp.getDistance(),
                              cp.getAppliedImpulse()});
            e.impulse += FromBt(cp.m_normalWorldOnB * cp.getAppliedImpulse());
            ++e.contactCount;
          }
        }
      }
      continue;
    }
    if (inserted) {
      pair.a = Ref<Collider>(c0);
      pair.b = Ref<Collider>(c1);
      pair.rawA = c0;
      pair.rawB = c1;
      pair.trigger = trigger;
    }
    pair.lastStep = impl.stepIndex;
    Event e{inserted ? Event::Kind::Enter : Event::Kind::Stay,
            trigger,
            pair.a,
            pair.b,
            points.size(),
            0,
            Vector3::zero(),
            Vector3::zero()};
    if (!trigger) {
      const bool flipped = pair.rawA != c0;
      for (int p = 0; p < count; ++p) {
        const btManifoldPoint& cp = manifold->getContactPoint(p);
        // Stored as seen from pair.a: the normal points from b towards a.
        const btVector3 normal = flipped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
        points.push_back({FromBt(flipped ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA()), FromBt(normal),
                          pair.rawA, pair.rawB, cp.getDistance(), cp.getAppliedImpulse()});
        e.impulse += FromBt(normal * cp.getAppliedImpulse());
        ++e.contactCount;
      }
      const Vector3 v0 = VelocityOf(o0);
      const Vector3 v1 = VelocityOf(o1);
      e.relativeVelocity = flipped ? v1 - v0 : v0 - v1;
    }
    events.push_back(e);
  }

  for (std::size_t i = 0; i < impl.pairs.size();) {
    const ContactPair& pair = impl.pairs[i].pair;
    if (pair.lastStep != impl.stepIndex) {
      events.push_back({Event::Kind::Exit, pair.trigger, pair.a, pair.b, 0, 0, Vector3::zero(), Vector3::zero()});
      impl.pairs.RemoveAt(i);
    } else {
      ++i;
    }
  }

  for (const Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (a == nullptr || b == nullptr) continue;
    if (e.trigger) {
      const auto call = [&](Collider& self, Collider& other) {
        DeliverToCollider(self, true, [&](Behaviour& x) {
          switch (e.kind) {
            case Event::Kind::Enter: LifecycleAccess::OnTriggerEnter(x, other); break;
            case Event::Kind::Stay: LifecycleAccess::OnTriggerStay(x, other); break;
            case Event::Kind::Exit: LifecycleAccess::OnTriggerExit(x, other); break;
          }
        });
      };
      call(*a, *b);
      if (e.a && e.b) call(*b, *a);
      continue;
    }
    const auto fill = [&](Collision& c, Collider& other, bool mirrored) {
      c._collider = &other;
      c._rigidbody = other.attachedRigidbody();
      c._relativeVelocity = mirrored ? -e.relativeVelocity : e.relativeVelocity;
      c._impulse = mirrored ? -e.impulse : e.impulse;
      c._contacts.clear();
      for (std::size_t p = e.firstContact; p < e.firstContact + e.contactCount; ++p) {
        ContactPoint cp = points[p];
        if (mirrored) {
          cp.normal = -cp.normal;
          std::swap(cp.thisCollider, cp.otherCollider);
        }
        c._contacts.push_back(cp);
      }
    };
    const auto call = [&](Collider& self, Collision& collision) {
      DeliverToCollider(self, false, [&](Behaviour& x) {
        switch (e.kind) {
          case Event::Kind::Enter: LifecycleAccess::OnCollisionEnter(x, collision); break;
          case Event::Kind::Stay: LifecycleAccess::OnCollisionStay(x, collision); break;
          case Event::Kind::Exit: LifecycleAccess::OnCollisionExit(x, collision); break;
        }
      });
    };
    fill(impl.scratchA, *b, false);
    fill(impl.scratchB, *a, true);
    call(*a, impl.scratchA);
    if (e.a && e.b) call(*b, impl.scratchB);
  }
  events.clear();
}

}  // namespace engine
