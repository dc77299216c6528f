#pragma once
// The networking package in the frame loop: owns the process's session and
// runs one network tick per fixed step (OnFixedStepBegin). It also connects
// the package to the component model: scenes load through SceneManager,
// network templates can be backed by object templates (the entity's object is
// instantiated on every peer, its EntityBehaviours become the entity's
// listeners and its transform is bound to the first transform slot), and an
// entity's object is destroyed when the entity goes.
//
//   NetworkModule network;
//   Engine::Current().RegisterModule(network, kNetworkOrder);
//   network.session().StartSinglePlayer();

#include "engine/core/EngineModule.h"
#include "engine/net/NetSession.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace engine::net {

class NetworkModule final : public EngineModule {
 public:
  NetworkModule();
  ~NetworkModule() override;
  NetworkModule(const NetworkModule&) = delete;
  NetworkModule& operator=(const NetworkModule&) = delete;

  // The module that runs now (null when none).
  static NetworkModule* Instance();

  NetSession& session() { return _session; }

  void OnFixedStepBegin() override;
  void OnShutdown() override;

 private:
  NetSession _session;
};

// A network template whose entities are built from an object template (which
// must outlive the session's registration). Call from the environment setup.
bool RegisterObjectTemplate(NetSession& session, int templateId, const TypeKey& stateKey,
                            const Template& objectTemplate);

// Server: puts an existing object on the network as a new entity of the
// template, as if it had been built for it (its transform bound to the first
// transform slot, its EntityBehaviours the entity's listeners). Clients build
// their copies from the template as usual. Null when the template is unknown.
NetEntity* AttachObject(NetSession& session, int templateId, GameObject& object);

}  // namespace engine::net
