#include "engine/net/GlobalCallbacks.h"

#include "engine/net/NetSession.h"

namespace engine::net {

// Joined for its whole life and gated by ListenerEnabled, so a derived class
// that overrides OnEnable or OnDisable cannot lose its registration.
GlobalCallbacks::GlobalCallbacks() { NetSession::AddSceneListener(*this); }

GlobalCallbacks::GlobalCallbacks(const GlobalCallbacks& other) : Behaviour(other), NetworkCallbacks() {
  NetSession::AddSceneListener(*this);
}

GlobalCallbacks::~GlobalCallbacks() { NetSession::RemoveSceneListener(*this); }

}  // namespace engine::net
