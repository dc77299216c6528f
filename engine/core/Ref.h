#pragma once
// A weak handle to an engine object: it reads as null once the object has been
// destroyed. Anything that keeps a pointer to another object past the current
// call keeps a Ref, and `if (ref)` is the test for "still there".
//
//   Ref<Enemy> _target;
//   if (_target) _target->TakeDamage(1);
//
// Handles are read on the main thread only (like the objects they name).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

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

// While a tree of objects is being copied, every handle copied into the new
// components is noted, so that handles to objects inside the copied tree can
// be pointed at their copies afterwards.
class CloneSession {
 public:
  using Remap = void (*)(void* handle, const CloneSession& session);
  static CloneSession* current() { return _current; }

  // Records `copy` as the copy of `source` (replacing an earlier record).
  void Map(const Object& source, Object& copy) { _copies[source.slot()] = {source.generation(), &copy}; }
  void Note(void* handle, Remap remap) { _handles.push_back({handle, remap}); }
  void Forget(void* handle) {
    for (auto it = _handles.rbegin(); it != _handles.rend(); ++it) {
      if (it->handle == handle) {
        it->handle = nullptr;
        return;
      }
    }
  }
  // The copy of the object in `slot`, or null when it is not in the tree.
  Object* CopyOf(std::uint32_t slot, std::uint32_t generation) const {
    const auto it = _copies.find(slot);
    return it != _copies.end() && it->second.first == generation ? it->second.second : nullptr;
  }

 protected:
  std::unordered_map<std::uint32_t, std::pair<std::uint32_t, Object*>> _copies;
  struct Noted {
    void* handle;
    Remap remap;
  };
  static inline CloneSession* _current = nullptr;
  std::vector<Noted> _handles;
};
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* pointer) { Assign(pointer); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {
    if (U* p = other.get()) Assign(static_cast<T*>(p));
    NoteForClone();
  }
  Ref(const Ref& other) : _pointer(other._pointer), _slot(other._slot), _generation(other._generation) {
    NoteForClone();
  }
  Ref& operator=(const Ref& other) {
    _pointer = other._pointer;
    _slot = other._slot;
    _generation = other._generation;
    NoteForClone();
    return *this;
  }
  ~Ref() {
    if (detail::CloneSession* session = detail::CloneSession::current()) session->Forget(this);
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
  void NoteForClone() {
    if (_slot == 0) return;
    if (detail::CloneSession* session = detail::CloneSession::current()) session->Note(this, &Ref::Remap);
  }
  // Points the handle at the copy of its object when the object was copied.
  // The copy has the same type as its source, so the offset from the object
  // base to T is the same in both.
  static void Remap(void* handle, const detail::CloneSession& session) {
    auto* self = static_cast<Ref*>(handle);
    Object* copy = session.CopyOf(self->_slot, self->_generation);
    Object* source = detail::ObjectSlots::Get(self->_slot);
    if (copy == nullptr || source == nullptr) return;
    const std::ptrdiff_t offset = reinterpret_cast<const char*>(self->_pointer) - reinterpret_cast<const char*>(source);
    self->_pointer = reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + offset);
    self->_slot = copy->slot();
    self->_generation = copy->generation();
  }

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
// U may be const; taking the pointer as it comes keeps the comparison exact,
// so it never competes with the built-in one through the conversion to T*.
template <class T, class U>
bool operator==(const Ref<T>& a, U* b) {
  return a.get() == b;
}

}  // namespace engine
