#pragma once
// Something attached to a game object: its transform, a behaviour, a collider,
// a renderer. Components are made only by GameObject::AddComponent<T>(args...)
// and removed by Destroy / DestroyImmediate; the game object owns them. The
// owner is known already inside the component's constructor.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  GameObject* gameObject() const { return _gameObject; }
  const std::string& name() const override;
  void SetName(std::string name) override;
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // The same lookups as on the game object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Called on the source before it is copied into a template, and on the copy
  // once it has been restored from one: components that pack their state into
  // a stored form use these to pack and unpack it.
  virtual void OnBeforeStore() {}
  virtual void OnAfterRestore() {}

  // Whether the component can be copied with its object (its type has a copy
  // constructor).
  bool copyable() const { return _cloner != nullptr; }

 protected:
  // The owner is the game object whose AddComponent is running.
  Component();
  Component(const Component& other);
  explicit Component(GameObject* owner);

 private:
  friend class GameObject;
  friend class Engine;
  using Cloner = Component* (*)(const Component& source, GameObject& target);

  GameObject* _gameObject = nullptr;
  Cloner _cloner = nullptr;
  bool _removing = false;
};

namespace detail {
// The game object that AddComponent is filling (read by Component's constructor).
GameObject*& PendingOwner();
struct PendingOwnerScope {
  explicit PendingOwnerScope(GameObject* owner) : previous(PendingOwner()) { PendingOwner() = owner; }
  ~PendingOwnerScope() { PendingOwner() = previous; }
  GameObject* previous;
};
}  // namespace detail

}  // namespace engine

#include "engine/core/GameObject.h"
