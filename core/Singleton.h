#pragma once
// The base of the scene managers that exist once per scene. The object of T
// whose creation step ran last is the instance; nothing is checked and nothing
// is destroyed when a second one is made. A destroyed instance reads as absent
// until another object of T is created, so callers that may run without a live
// manager test Instance() before using it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

template <class T>
class Singleton : public engine::Behaviour {
 public:
  // The object stored by the last creation step of a T, or null.
  static T* Instance() { return _instance.get(); }

 protected:
  // The creation step: a manager that needs its own calls this one first.
  void Awake() override { _instance = static_cast<T*>(this); }

 private:
  static inline engine::Ref<T> _instance;
};
