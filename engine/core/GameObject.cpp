/*
 * Builds game objects around a component list whose first entry is the transform, and lets callers
 * message, search and destroy them. Attaching a component or changing the active flag updates this
 * object first and then tells the current Engine, which runs the lifecycle from there. Messages go
 * through DeliverMessage, which works on a snapshot of handles so that receivers may change the
 * object or the tree. The searches walk the active objects under the roots of the loaded scenes,
 * and the two destroy functions hand over to the Engine.
 */
#include "engine/core/GameObject.h"

#include "engine/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerChangeCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  TransformMaker& pending = PendingTransformMaker();
  const TransformMaker maker = pending;
  // The slot is cleared before the maker runs, so a game object constructed from inside the maker
  // gets a plain Transform.
  pending = nullptr;  // one object only; nothing made inside it inherits the kind
  auto transform = std::unique_ptr<Transform>(maker != nullptr ? maker(this) : new Transform(this));
  _transform = transform.get();
  _components.push_back(std::move(transform));
}

GameObject::TransformMaker& GameObject::PendingTransformMaker() {
  static thread_local TransformMaker maker = nullptr;
  return maker;
}

// The transform stays at index 0 throughout, which is why front() is the entry to swap. The old
// one hands over to its replacement and gives up its slot while this object still owns it; only
// then does ownership move to the graveyard.
Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> fresh) {
  Transform* old = _transform;
  Transform* next = fresh.get();
  old->HandOverTo(*next);
  _transform = next;
  old->ReleaseSlot();
  // Kept until the end of the frame, as a destroyed component is, so a
  // stale pointer does not reach freed memory.
  Engine::Current()._componentGraveyard.push_back(std::move(_components.front()));
  _components.front() = std::move(fresh);
  return next;
}

// The explicit loop fixes the order, since std::vector does not promise one for its elements.
// Other components can therefore still reach the transform while they are being destroyed.
GameObject::~GameObject() {
  // Components go in reverse order; the transform last.
  while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& engine = Engine::Current();
  return engine.NewObject(std::move(name), parent, &engine.activeScene(), false);
}

int GameObject::childCount() const { return _transform->childCount(); }

GameObject* GameObject::childAt(int index) const {
  Transform* child = _transform->GetChild(index);
  return child != nullptr ? child->gameObject() : nullptr;
}

GameObject* GameObject::parentObject() const {
  Transform* parent = _transform->parent();
  return parent != nullptr ? parent->gameObject() : nullptr;
}

// Reads the parent's cached flag instead of walking up the tree, so a parent must be refreshed
// before its children. An object with _activeSelf true under an inactive parent gets false here
// and keeps its own _activeSelf for later.
void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = _transform->parent();
  const bool parentActive = parent == nullptr || parent->gameObject()->_activeInHierarchy;
  _activeInHierarchy = _activeSelf && !_held && parentActive && !_destroying;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Stored before the engine is told, so that code reached from ActivationChanged sees the new
  // value.
  _activeSelf = active;
  Engine::Current().ActivationChanged(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31], got {}",
                    layer);
    return;
  }
  _layer = layer;
  LayerChangeCounter::Note();
}

// The component must be a Behaviour, because the cast is unchecked. Call this before
// AttachComponent, which reads the two contact flags once to raise the object's hearer counts.
void GameObject::MarkCallbacks(Component& component, bool hears, bool hearsTriggers, unsigned char updateCalls) {
  auto& behaviour = static_cast<Behaviour&>(component);
  behaviour._hearsContacts = hears;
  behaviour._hearsTriggers = hearsTriggers;
  behaviour._updateCalls = updateCalls;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  // The reference is taken before the pointer is moved from. It stays valid when the vector grows,
  // as the component itself does not move.
  Component& added = *component;
  if (const auto* behaviour = dynamic_cast<const Behaviour*>(&added)) {
    if (behaviour->_hearsContacts) ++_contactHearers;
    if (behaviour->_hearsTriggers) ++_triggerHearers;
  }
  _components.push_back(std::move(component));
  Engine::Current().ComponentAdded(added);
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> out;
  out.reserve(_components.size());
  for (const auto& component : _components) out.push_back(component.get());
  return out;
}

bool GameObject::DeliverMessage(std::string_view name, const std::any& argument) {
  // A snapshot: receivers may add or remove components.
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& component : _components) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) receivers.emplace_back(behaviour);
  }
  bool received = false;
  for (const Ref<Behaviour>& behaviour : receivers) {
    // The call stands left of the || so that it runs even after an earlier receiver returned true;
    // the other way round, delivery would stop at the first one. The handle is tested because an
    // earlier receiver may have destroyed this behaviour.
    if (behaviour) received = behaviour->ReceiveMessage(name, argument) || received;
  }
  return received;
}

namespace {
void ReportNoReceiver(std::string_view name, SendMessageOptions options) {
  if (options == SendMessageOptions::RequireReceiver) Debug::LogError("SendMessage {} has no receiver!", name);
}

bool Broadcast(GameObject& object, std::string_view name, const std::any& argument);
}  // namespace

void GameObject::SendMessage(std::string_view name, SendMessageOptions options) {
  SendMessage(name, std::any{}, options);
}

void GameObject::SendMessage(std::string_view name, const std::any& argument, SendMessageOptions options) {
  if (!DeliverMessage(name, argument)) ReportNoReceiver(name, options);
}

void GameObject::BroadcastMessage(std::string_view name, SendMessageOptions options) {
  BroadcastMessage(name, std::any{}, options);
}

void GameObject::BroadcastMessage(std::string_view name, const std::any& argument, SendMessageOptions options) {
  if (!Broadcast(*this, name, argument)) ReportNoReceiver(name, options);
}

// Delivers to this object and then to each ancestor, without stopping at the first that accepts.
// The chain is fixed beforehand, so reparenting by a receiver does not change who is called.
// Unlike a broadcast, no active state is checked here.
void GameObject::SendMessageUpwards(std::string_view name, const std::any& argument, SendMessageOptions options) {
  bool received = false;
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = _transform; t != nullptr; t = t->parent()) chain.emplace_back(t->gameObject());
  for (const Ref<GameObject>& object : chain) {
    if (object) received = object->DeliverMessage(name, argument) || received;
  }
  if (!received) ReportNoReceiver(name, options);
}

namespace {
bool Broadcast(GameObject& object, std::string_view name, const std::any& argument) {
  if (!object.activeInHierarchy()) return false;
  // Gather first: receivers may change the hierarchy.
  std::vector<Ref<GameObject>> targets;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* next = stack.back();
    stack.pop_back();
    if (!next->activeInHierarchy()) continue;
    targets.emplace_back(next);
    // Children are pushed last to first so that the first is popped first, giving
    // parent-before-child order. With A holding B and C, and B holding D, the targets are A, B, D,
    // C.
    for (int i = next->transform()->childCount() - 1; i >= 0; --i) {
      stack.push_back(next->transform()->GetChild(i)->gameObject());
    }
  }
  bool received = false;
  for (const Ref<GameObject>& target : targets) {
    // Checked again at delivery, since an earlier receiver may have destroyed or deactivated this
    // target.
    if (target && target->activeInHierarchy()) received = target->DeliverMessage(name, argument) || received;
  }
  return received;
}

// Depth first, parent before children, returning the first match. An inactive object hides its
// whole subtree.
GameObject* FindInTree(GameObject& object, std::string_view name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (int i = 0; i < object.transform()->childCount(); ++i) {
    if (GameObject* found = FindInTree(*object.transform()->GetChild(i)->gameObject(), name)) return found;
  }
  return nullptr;
}

// With firstOnly, out must start empty: a non-empty out is the sign that ends the recursion into
// remaining siblings.
void CollectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  if (!object.activeInHierarchy() || (firstOnly && !out.empty())) return;
  if (object.CompareTag(tag)) {
    out.push_back(&object);
    if (firstOnly) return;
  }
  for (int i = 0; i < object.transform()->childCount(); ++i) {
    CollectTagged(*object.transform()->GetChild(i)->gameObject(), tag, out, firstOnly);
  }
}
}  // namespace

// A name without a slash is looked up in every tree, while "/A" matches roots only. In "/A/B" the
// leading slash is dropped, "A" must name an active root, and "B" is resolved by that root's
// transform; "A/B" behaves the same. When several roots are called "A", the next is tried if one
// yields no active result.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  const bool rooted = nameOrPath.front() == '/';
  if (rooted) nameOrPath.remove_prefix(1);
  const auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (GameObject* root : detail::AllRootObjects()) {
      if (!root->activeInHierarchy() || root->name() != first) continue;
      Transform* found = root->transform()->Find(rest);
      if (found != nullptr && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return nullptr;
  }
  for (GameObject* root : detail::AllRootObjects()) {
    if (rooted) {
      if (root->activeInHierarchy() && root->name() == nameOrPath) return root;
    } else if (GameObject* found = FindInTree(*root, nameOrPath)) {
      return found;
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : detail::AllRootObjects()) {
    CollectTagged(*root, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : detail::AllRootObjects()) CollectTagged(*root, tag, out, false);
  return out;
}

namespace detail {
// Returns a fresh list in scene order, so callers hold their own copy of the pointers.
std::vector<GameObject*> AllRootObjects() {
  std::vector<GameObject*> out;
  for (Scene* scene : Engine::Current().loadedScenes()) {
    const auto roots = scene->GetRootGameObjects();
    out.insert(out.end(), roots.begin(), roots.end());
  }
  return out;
}
}  // namespace detail

void Destroy(Object* object, float delaySeconds) {
  if (object == nullptr || !object->alive()) return;
  // Zero and negative delays become 0, and so does NaN, because its comparison is false.
  Engine::Current().DestroyLater(*object, delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0);
}

// Bypasses the deferred queue that Destroy uses, so callers should not count on the object after
// this returns.
void DestroyImmediate(Object* object) {
  if (object == nullptr || !object->alive()) return;
  Engine::Current().DestroyNow(*object);
}

}  // namespace engine
