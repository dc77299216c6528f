#pragma once
// The base of a scene's network listeners: a Behaviour that receives the
// session callbacks and every global event of the running session while it is
// enabled and its object active. Derived classes override only what they need.

#include "engine/core/Behaviour.h"
#include "engine/net/NetListener.h"

namespace engine::net {

class GlobalCallbacks : public Behaviour, public NetworkCallbacks {
 public:
  ~GlobalCallbacks() override;
  bool ListenerEnabled() const override { return isActiveAndEnabled(); }

 protected:
  GlobalCallbacks();
  GlobalCallbacks(const GlobalCallbacks& other);
};

}  // namespace engine::net
