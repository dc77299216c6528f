#pragma once
// A server and a loopback client in one process, for the headless runs of
// networked play: both sessions share the one scene, and an engine module
// ticks the server and then the client at each fixed step, each as the
// active session. The frame's behaviours then run as the client's, or as the
// server's once a run asks for it.

#include <cstdint>
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/core/Template.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetSession.h"

namespace vornak::headless {

struct HeadlessPeers {
  explicit HeadlessPeers(std::uint32_t seed) : network(seed) {}

  engine::net::LoopbackNetwork network;
  engine::net::NetSession server;
  engine::net::NetSession client;
  bool framesAsServer = false;

  // Installs the game's network types, starts both and connects the client
  // (ticking until it is in); false, with an error naming the run, when not.
  bool StartAndConnect(std::uint16_t port, const char* runTag);
  // One fixed step of both sessions.
  void Tick();
};

class HeadlessPeersModule final : public engine::EngineModule {
 public:
  std::unique_ptr<HeadlessPeers> peers;

  void OnFixedStepBegin() override {
    if (peers) peers->Tick();
  }
  // Registers the module with the running engine.
  void Register();
  // Unregisters it, shuts both sessions down, clears what they installed and
  // drops the peers.
  void Shutdown();
};

// What a networked robot run's one scene needs: the event bus, the robot
// registry, the game flow in endless mode, the physics our robots are tuned
// for, the attack manager, the upgrade catalogue (its warnings prefixed with
// `runTag`) and a square floor `floorSize` metres across at height 0.
void BuildNetRobotScene(const char* runTag, float floorSize);

// A plain robot body: legs, spine, a torso 1.4 m up and a chest on it.
const engine::Template& PlainRobotBodyTemplate();

}  // namespace vornak::headless
