#pragma once
// The base of the scene managers that exist once per scene and also receive
// the network session's session-wide callbacks and global events while they
// are enabled. Instance() follows the same rule as Singleton<T>: the last
// created wins.
//
// The listener joins the session that is active when it is enabled and
// leaves it when disabled; a session started later does not know it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/NetListener.h"
#include "engine/net/NetSession.h"

template <class T>
class NetGlobalEventListenerSingleton : public engine::Behaviour, public engine::net::NetworkCallbacks {
 public:
  static T* Instance() { return _instance.get(); }

  bool ListenerEnabled() const override { return isActiveAndEnabled(); }

 protected:
  void Awake() override { _instance = static_cast<T*>(this); }

  void OnEnable() override {
    _session = engine::net::NetSession::Active();
    if (_session != nullptr) _session->AddGlobalListener(*this);
  }
  void OnDisable() override {
    if (_session != nullptr && _session == engine::net::NetSession::Active()) _session->RemoveGlobalListener(*this);
    _session = nullptr;
  }

 private:
  static inline engine::Ref<T> _instance;
  engine::net::NetSession* _session = nullptr;
};
