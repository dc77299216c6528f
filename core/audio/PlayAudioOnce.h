#pragma once
// Plays one random clip of its own list once when its object starts, on the
// audio source of the same object, outside the pools and the sound budget.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class PlayAudioOnce : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<const engine::AudioClip>> Clips;

 protected:
  void Start() override;
};
