#pragma once
// The spike trap: a networked panel whose row of spikes fires in sequence
// when a living robot steps on it. The server decides the activation and
// writes the start time into the trap's state; every peer fires its spikes
// from that shared server time. SpikeTrapSpawner stands for the trap in level
// data and creates the networked panel on the server when play starts.

#include <vector>

#include "arena/hazards/FloorSpike.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/net/EntityBehaviour.h"
#include "net/schema/states/SpikeTrapState.h"

namespace engine::net {
class NetSession;
}

class FloorSpikePanel : public engine::net::EntityBehaviourOf<SpikeTrapState> {
 public:
  std::vector<engine::Ref<FloorSpike>> Spikes;
  float WaitBetweenSpikes = 0.25f;
  float WaitBeforeNextActivation = 2.0f;

  void UpdateTransformFromState();
  void UpdateSpikeStartTime();
  void onSectionIDChanged();
  float GetTimeToEnableActivationAgain() const { return _timeToEnableActivationAgain; }

  // The object template the network template "SpikeTrap" is built from.
  static const engine::Template& ObjectTemplate();
  static void RegisterWith(engine::net::NetSession& session);

  void Attached() override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  float _timeToEnableActivationAgain = 0.0f;
};

class SpikeTrapSpawner : public engine::Behaviour {
 public:
  void TestSpikeActivation() {}

 protected:
  void Start() override;
};
