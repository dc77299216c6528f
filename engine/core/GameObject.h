#pragma once
// A thing in a scene: a name, an active flag, a layer, a tag, a transform and
// the components attached to it. Made with GameObject::Create (in the active
// scene, or under a parent) or by instantiating a template; destroyed with
// Destroy / DestroyImmediate. Its scene owns it.

#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Transform;
class Behaviour;
class Collider;
class Collision;
class ControllerColliderHit;
class Engine;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

namespace detail {
// The per-step callbacks of a behaviour, a bit each; a step's bit is its index
// in the frame loop's lists.
enum UpdateCall : unsigned char {
  kFixedUpdateCall = 1 << 0,
  kUpdateCall = 1 << 1,
  kLateUpdateCall = 1 << 2,
  kEveryUpdateCall = kFixedUpdateCall | kUpdateCall | kLateUpdateCall,
};
inline constexpr int kUpdateStepCount = 3;
}  // namespace detail

class GameObject final : public Object {
 public:
  static constexpr int kLayerCount = 32;

  // A new, active object at the origin: a root of the active scene, or a
  // child of `parent` (in the parent's scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The same, with a transform of the given kind (a Transform subclass, such
  // as the UI's RectTransform) in place of the plain one.
  template <class TransformType>
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  int layer() const { return _layer; }
  // Layers are 0..31; other values are refused with an error.
  void SetLayer(int layer);
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  // Adds a component; when the object is active, the component's Awake (and
  // OnEnable when enabled) run before this returns. Asked for a transform
  // kind, it returns the object's transform when it is of that kind already,
  // else replaces the plain transform by one of that kind, keeping the pose
  // and the hierarchy (pointers to the old transform are then invalid).
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Self first, then the children depth first. Inactive objects are skipped
  // unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // Self first, then each level of children before the next.
  template <class T>
  T* GetComponentInChildrenBreadthFirst(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then the parents upwards.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Every component, the transform first, in the order added.
  std::vector<Component*> components() const;
  std::size_t componentCount() const { return _components.size(); }
  Component* componentAt(std::size_t index) const {
    return index < _components.size() ? _components[index].get() : nullptr;
  }

  // Calls the method registered under `name` on every behaviour of this object.
  void SendMessage(std::string_view name, SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessage(std::string_view name, const std::any& argument,
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // Delivers a message to this object's behaviours; true when one received it.
  bool DeliverMessage(std::string_view name, const std::any& argument);
  // The same on this object and every active object beneath it.
  void BroadcastMessage(std::string_view name, SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void BroadcastMessage(std::string_view name, const std::any& argument,
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // The same on this object and every parent upwards.
  void SendMessageUpwards(std::string_view name, const std::any& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // An active object by name, or by path from a root ("Arena/Spawn 1").
  static GameObject* Find(std::string_view nameOrPath);
  // An active object with this tag (first found), and all of them.
  static GameObject* FindWithTag(std::string_view tag);
  static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // True while a hold keeps the object from waking (a template being built).
  bool held() const { return _held; }
  // True when one of its behaviours has contact callbacks of its own
  // (collision, trigger or controller hits).
  bool hearsContacts() const { return _contactHearers > 0; }
  // True when one of its behaviours has trigger callbacks of its own.
  bool hearsTriggers() const { return _triggerHearers > 0; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class Scene;
  friend class Template;

  explicit GameObject(std::string name);
  void AttachComponent(std::unique_ptr<Component> component);
  using TransformMaker = Transform* (*)(GameObject* owner);
  template <class T>
  static Transform* MakeTransform(GameObject* owner);
  // The maker the next constructed object uses for its transform (null: a
  // plain Transform); set for the length of a Create<TransformType> call.
  static TransformMaker& PendingTransformMaker();
  // Puts `fresh` in place of the current transform (see AddComponent).
  Transform* ReplaceTransform(std::unique_ptr<Transform> fresh);
  template <class T>
  T* AddTransformKind();
  template <class T>
  static Component* CloneComponent(const Component& source, GameObject& target);
  // Whether behaviour class T overrides a contact callback: each must still be
  // Behaviour's own for T to hear nothing. Checked here, where the protected
  // callbacks may be named; one T overrides out of reach counts as hearing.
  template <class T>
  static constexpr bool HearsTriggers() {
    const bool quiet = requires {
      { &T::OnTriggerEnter } -> std::same_as<void (Behaviour::*)(Collider&)>;
    }
    &&requires {
      { &T::OnTriggerStay } -> std::same_as<void (Behaviour::*)(Collider&)>;
    }
    &&requires {
      { &T::OnTriggerExit } -> std::same_as<void (Behaviour::*)(Collider&)>;
    };
    return !quiet;
  }
  template <class T>
  static constexpr bool HearsContacts() {
    const bool quiet = requires {
      { &T::OnCollisionEnter } -> std::same_as<void (Behaviour::*)(const Collision&)>;
    }
    &&requires {
      { &T::OnCollisionStay } -> std::same_as<void (Behaviour::*)(const Collision&)>;
    }
    &&requires {
      { &T::OnCollisionExit } -> std::same_as<void (Behaviour::*)(const Collision&)>;
    }
    &&requires {
      { &T::OnControllerColliderHit } -> std::same_as<void (Behaviour::*)(const ControllerColliderHit&)>;
    };
    return !quiet || HearsTriggers<T>();
  }
  // The per-step callbacks (FixedUpdate, Update, LateUpdate) class T overrides,
  // as Behaviour's update-call bits; found the same way as the contact ones.
  template <class T>
  static constexpr unsigned char UpdateCalls() {
    const bool quietFixed = requires {
      { &T::FixedUpdate } -> std::same_as<void (Behaviour::*)()>;
    };
    const bool quietUpdate = requires {
      { &T::Update } -> std::same_as<void (Behaviour::*)()>;
    };
    const bool quietLate = requires {
      { &T::LateUpdate } -> std::same_as<void (Behaviour::*)()>;
    };
    return static_cast<unsigned char>((quietFixed ? 0 : detail::kFixedUpdateCall) |
                                      (quietUpdate ? 0 : detail::kUpdateCall) |
                                      (quietLate ? 0 : detail::kLateUpdateCall));
  }
  // Tells a behaviour, before it is attached, whether its class hears
  // contacts, and triggers among them, and which per-step callbacks it has.
  static void MarkCallbacks(Component& behaviour, bool hears, bool hearsTriggers, unsigned char updateCalls);
  int childCount() const;
  GameObject* childAt(int index) const;
  GameObject* parentObject() const;
  bool Visible(bool includeInactive) const { return includeInactive || _activeInHierarchy; }
  void RefreshActiveInHierarchy();

  Transform* _transform = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _held = false;
  // How many of its behaviours hear contacts, and triggers among them (see
  // hearsContacts and hearsTriggers).
  int _contactHearers = 0;
  int _triggerHearers = 0;
  bool _destroying = false;
};

// Every object of type T in the loaded scenes (active ones only, unless asked).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

namespace detail {
// Every root object of every loaded scene, in scene order.
std::vector<GameObject*> AllRootObjects();
}  // namespace detail

template <class TransformType>
GameObject* GameObject::Create(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TransformType>, "Create<T> needs a Transform kind");
  TransformMaker& pending = PendingTransformMaker();
  const TransformMaker previous = pending;
  pending = &MakeTransform<TransformType>;
  GameObject* object = Create(std::move(name), parent);
  pending = previous;
  return object;
}

template <class T>
Transform* GameObject::MakeTransform(GameObject* owner) {
  return new T(owner);
}

template <class T>
T* GameObject::AddTransformKind() {
  if (T* existing = dynamic_cast<T*>(_transform)) return existing;
  return static_cast<T*>(ReplaceTransform(std::unique_ptr<Transform>(MakeTransform<T>(this))));
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform");
  if constexpr (std::is_base_of_v<Transform, T>) {
    static_assert(sizeof...(Args) == 0, "a transform kind is added without arguments");
    return AddTransformKind<T>();
  } else {
    T* raw = nullptr;
    std::unique_ptr<Component> component;
    {
      detail::PendingOwnerScope scope(this);
      auto made = std::make_unique<T>(std::forward<Args>(args)...);
      raw = made.get();
      component = std::move(made);
    }
    if constexpr (std::is_copy_constructible_v<T>) component->_cloner = &CloneComponent<T>;
    if constexpr (std::is_base_of_v<Behaviour, T>)
      MarkCallbacks(*raw, HearsContacts<T>(), HearsTriggers<T>(), UpdateCalls<T>());
    AttachComponent(std::move(component));
    return raw;
  }
}

template <class T>
Component* GameObject::CloneComponent(const Component& source, GameObject& target) {
  std::unique_ptr<Component> copy;
  {
    detail::PendingOwnerScope scope(&target);
    copy = std::make_unique<T>(static_cast<const T&>(source));
  }
  copy->_cloner = source._cloner;
  Component* raw = copy.get();
  target.AttachComponent(std::move(copy));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : _components) {
    if (T* match = dynamic_cast<T*>(component.get())) return match;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& component : _components) {
    if (T* match = dynamic_cast<T*>(component.get())) out.push_back(match);
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (Visible(includeInactive)) {
    if (T* match = GetComponent<T>()) return match;
  }
  for (int i = 0; i < childCount(); ++i) {
    if (T* match = childAt(i)->GetComponentInChildren<T>(includeInactive)) return match;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildrenBreadthFirst(bool includeInactive) const {
  std::vector<const GameObject*> level{this};
  std::vector<const GameObject*> next;
  while (!level.empty()) {
    for (const GameObject* object : level) {
      if (object->Visible(includeInactive)) {
        if (T* match = object->GetComponent<T>()) return match;
      }
    }
    next.clear();
    for (const GameObject* object : level) {
      for (int i = 0; i < object->childCount(); ++i) {
        next.push_back(object->childAt(i));
      }
    }
    level.swap(next);
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (Visible(includeInactive)) GetComponents(out);
  for (int i = 0; i < childCount(); ++i) {
    auto below = childAt(i)->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* object = this; object != nullptr; object = object->parentObject()) {
    if (!object->Visible(includeInactive)) continue;
    if (T* match = object->GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const GameObject* object = this; object != nullptr; object = object->parentObject()) {
    if (object->Visible(includeInactive)) object->GetComponents(out);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* root : detail::AllRootObjects()) {
    auto found = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (GameObject* root : detail::AllRootObjects()) {
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace engine

#include "engine/core/Transform.h"
