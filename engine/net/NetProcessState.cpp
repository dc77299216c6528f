#include "engine/net/NetProcessState.h"

#include "engine/core/Engine.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/net/ProtocolToken.h"

namespace engine::net {

void ClearProcessNetworkState() {
  NetSession::SetActive(nullptr);
  NetSession::SetEnvironmentSetup({});
  ProtocolTokenRegistry::Clear();
}

void StopNetworkModule(NetworkModule& module) {
  module.session().Shutdown();
  if (Engine::HasCurrent()) Engine::Current().UnregisterModule(module);
  ClearProcessNetworkState();
}

}  // namespace engine::net
