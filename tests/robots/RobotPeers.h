#pragma once
// A server and a loopback client whose copies of a robot are built from the
// same object template on both peers, as in an online game: the server's
// robot and the client's copy are separate objects.
//
//   robotstest::RobotPeers<MyRobot> peers(27301);
//   ASSERT_TRUE(peers.Start());
//   NetEntity* entity = peers.SpawnOnServer();       // built on the server
//   MyRobot* copy = peers.ClientCopyOf(entity);       // appears once replicated
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/StateSerializerTypeIds.h"
#include "tests/online/LoopbackPeers.h"

namespace robotstest {

template <class Robot>
class RobotPeers : public onlinetest::LoopbackPeers {
 public:
  explicit RobotPeers(std::uint16_t port, int templateId = NetTemplates::Mech_Swordsman1)
      : LoopbackPeers(port), _templateId(templateId) {}

  bool Start() {
    const engine::Template* objectTemplate = &_template;
    const int templateId = _templateId;
    NetworkInternal_User::AddSetupStep([objectTemplate, templateId](engine::net::NetSession& session) {
      engine::net::RegisterObjectTemplate(session, templateId, *StateSerializerTypeIds::Find("IFirstPersonMoverState"),
                                          *objectTemplate);
    });
    return LoopbackPeers::Start(true);
  }
  void Stop() {
    LoopbackPeers::Stop();
    NetworkInternal_User::ClearSetupSteps();
  }

  engine::net::NetEntity* SpawnOnServer() {
    engine::net::NetSession::Scope scope(server);
    return server.Instantiate(_templateId);
  }
  Robot* ServerRobotOf(engine::net::NetEntity* entity) {
    return entity != nullptr && entity->gameObject() != nullptr ? entity->gameObject()->GetComponent<Robot>() : nullptr;
  }
  // The client's copy, once the creation has travelled (null before).
  Robot* ClientCopyOf(engine::net::NetEntity* serverEntity) {
    Pump([&] { return client.FindEntity(serverEntity->networkId()) != nullptr; });
    engine::net::NetEntity* copy = client.FindEntity(serverEntity->networkId());
    return ServerRobotOf(copy);
  }

 private:
  int _templateId;
  engine::Template _template{
      "RobotForTests", [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<Robot>(); }};
};

}  // namespace robotstest
