#pragma once
// The schema's registration with the networking package, run at every network
// start (server, client or single-player local server): the protocol token
// classes in their fixed order, every type's descriptor in the package's
// fixed order, and the network templates with the state each names.

#include <functional>

namespace engine::net {
class NetSession;
}

class NetworkInternal_User {
 public:
  using SetupStep = std::function<void(engine::net::NetSession&)>;

  // Makes EnvironmentSetup the package's setup for every session started from now on.
  static void Install();
  static void EnvironmentSetup(engine::net::NetSession& session);
  // Called when the package resets; nothing to undo.
  static void EnvironmentReset() {}
  // Runs after the schema's own registration at each start (subsystems that
  // build the objects of network templates register them here).
  static void AddSetupStep(SetupStep step);
  static void ClearSetupSteps();
};
