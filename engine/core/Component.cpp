/*
 * Ties a component to its game object at construction, taking the owner from one shared slot that
 * must be filled before the constructor runs, and answers lookups such as the name and the
 * transform from that object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
GameObject*& PendingOwner() {
  static GameObject* owner = nullptr;
  return owner;
}
}  // namespace detail

Component::Component() : _gameObject(detail::PendingOwner()) {}

// The copy belongs to the object now being filled, not to the source's owner.
Component::Component(const Component& other) : Object(other), _gameObject(detail::PendingOwner()) {}

Component::Component(GameObject* owner) : _gameObject(owner) {}

const std::string& Component::name() const { return _gameObject != nullptr ? _gameObject->name() : Object::name(); }

void Component::SetName(std::string name) {
  if (_gameObject != nullptr) {
    _gameObject->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

Transform* Component::transform() const { return _gameObject != nullptr ? _gameObject->transform() : nullptr; }

const std::string& Component::tag() const { return _gameObject->tag(); }

bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

}  // namespace engine
