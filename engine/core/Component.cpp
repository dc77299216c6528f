#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
GameObject*& PendingOwner() {
  static GameObject* owner = nullptr;
  return owner;
}
}  // namespace detail

Component::Component() : _gameObject(detail::PendingOwner()) {
  if (_gameObject != nullptr) SetName(_gameObject->name());
}

Component::Component(const Component& other) : Object(other), _gameObject(detail::PendingOwner()) {
  if (_gameObject != nullptr) SetName(_gameObject->name());
}

Component::Component(GameObject* owner) : _gameObject(owner) {
  if (_gameObject != nullptr) SetName(_gameObject->name());
}

Transform* Component::transform() const { return _gameObject != nullptr ? _gameObject->transform() : nullptr; }

const std::string& Component::tag() const { return _gameObject->tag(); }

bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

}  // namespace engine
