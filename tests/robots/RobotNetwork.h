#pragma once
// Robots on a running network, for tests: the single-player local server a
// game runs on, ticked by the engine each fixed step, and Attach, which puts
// a robot made in a test on the network as an entity of a template, the way
// robots built for the network are.
//
//   robotstest::RobotNetwork network;
//   network.Start(engine);            // in SetUp
//   network.Attach(robot);            // the robot is attached, tracked, owned here
//   network.Stop(engine);             // in TearDown, before the engine shuts down
#include "engine/core/Engine.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/Character.h"

namespace robotstest {

struct RobotNetwork {
  bool Start(engine::Engine& engine) {
    NetworkInternal_User::Install();
    engine.RegisterModule(module);
    return module.session().StartSinglePlayer();
  }
  void Stop(engine::Engine& engine) { engine::net::StopNetworkModule(module); }
  // The robot's object becomes an entity of the template (a humanoid one by default).
  engine::net::NetEntity* Attach(Character* robot, int templateId = NetTemplates::Mech_Player) {
    return engine::net::AttachObject(module.session(), templateId, *robot->gameObject());
  }
  engine::net::NetSession& session() { return module.session(); }

  engine::net::NetworkModule module;
};

}  // namespace robotstest
