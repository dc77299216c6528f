#pragma once
// A weak handle to an engine object: it reads as null once the object has been
// destroyed. Anything that keeps a pointer to another object past the current
// call keeps a Ref, and `if (ref)` is the test for "still there".
//
//   Ref<Enemy> _target;
//   if (_target) _target->TakeDamage(1);

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when code reaches through a Ref whose object was never set or has
// been destroyed.
class MissingReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void ThrowMissingReference(bool wasAssigned);
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* pointer) { Assign(pointer); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {
    if (U* p = other.get()) Assign(static_cast<T*>(p));
  }

  Ref& operator=(std::nullptr_t) {
    *this = Ref();
    return *this;
  }
  Ref& operator=(T* pointer) {
    *this = Ref(pointer);
    return *this;
  }

  // The object, or null when it was never set or has been destroyed.
  T* get() const { return detail::ObjectSlots::Alive(_slot, _generation) ? _pointer : nullptr; }
  operator T*() const { return get(); }
  // Reaching through a handle whose object is gone throws MissingReference
  // (the frame loop logs it and goes on) instead of touching freed memory.
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* pointer = get();
    if (pointer == nullptr) detail::ThrowMissingReference(_slot != 0);
    return *pointer;
  }

  // True when a (possibly destroyed) object was assigned: tells "was set and
  // died" from "never set".
  bool assigned() const { return _slot != 0; }

  std::uint32_t slot() const { return _slot; }
  std::uint32_t generation() const { return _generation; }

 private:
  void Assign(T* pointer) {
    if (pointer == nullptr) return;
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = pointer;
    } else {
      object = dynamic_cast<const Object*>(pointer);
    }
    if (object == nullptr || !object->alive()) return;
    _pointer = pointer;
    _slot = object->slot();
    _generation = object->generation();
  }

  T* _pointer = nullptr;
  std::uint32_t _slot = 0;
  std::uint32_t _generation = 0;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return a.get() == b.get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
  return a.get() == nullptr;
}
template <class T, class U>
bool operator==(const Ref<T>& a, const U* b) {
  return a.get() == b;
}

}  // namespace engine
