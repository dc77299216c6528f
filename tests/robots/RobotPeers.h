#pragma once
// A server and a loopback client whose copies of a robot are built from the
// same object template on both peers, as in an online game: the server's
// robot and the client's copy are separate objects.
//
//   robotstest::RobotPeers<MyRobot> peers(27301);
//   ASSERT_TRUE(peers.Start());
//   NetEntity* entity = peers.SpawnOnServer();       // built on the server
//   MyRobot* copy = peers.ClientCopyOf(entity);       // appears once replicated
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/StateSerializerTypeIds.h"
#include "robots/CharacterTracker.h"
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

// A scene with the robot registry and the two peers running, for tests of
// what a client's copy of a robot does.
template <class Robot>
class ClientRobotFixture : public engine::testing::EngineFixture {
 protected:
  explicit ClientRobotFixture(std::uint16_t port) : peers(port) {}
  void SetUp() override {
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    ASSERT_TRUE(peers.Start());
  }
  void TearDown() override {
    peers.Stop();
    EngineFixture::TearDown();
  }
  // Frames on the client, with the messages in flight delivered.
  void ClientFrames(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine::net::NetSession::SetActive(&peers.client);
      step(1);
      peers.Pump([] { return false; }, 1);
    }
  }
  RobotPeers<Robot> peers;
};

}  // namespace robotstest
