#pragma once
// The base of the scene managers that exist once per scene and also receive
// the network session's session-wide callbacks and every global network
// event (an empty OnEvent each, overridden where handled) while enabled.
// Instance() follows the same rule as Singleton<T>: the object whose
// creation step ran last is the instance.

#include "engine/core/Ref.h"
#include "net/schema/events/GlobalEventListener.h"

template <class T>
class NetGlobalEventListenerSingleton : public GlobalEventListener {
 public:
  static T* Instance() { return _instance.get(); }

 protected:
  void Awake() override { _instance = static_cast<T*>(this); }

 private:
  static inline engine::Ref<T> _instance;
};
