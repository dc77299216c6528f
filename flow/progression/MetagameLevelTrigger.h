#pragma once
// A volume that moves the story on to its target progress when a robot of
// the player's team walks into it. It never moves the story back; entering
// again once the target is reached changes nothing.

#include "core/persistence/records/MetagameData.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

class MetagameLevelTrigger : public engine::Behaviour {
 public:
  MetagameProgress TargetProgress = MetagameProgress::P0_None;

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
