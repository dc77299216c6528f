#pragma once
// One playable sound as designers set it up: the clip, the mixer group it is
// routed to and how far its pitch may wander from play to play.

#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

struct AudioClipDefinition {
  std::shared_ptr<const engine::AudioClip> Clip;
  std::shared_ptr<engine::AudioMixerGroup> MixerGroup;
  float PitchVariation = 0.0f;

  bool HasPitchVariation() const { return std::fabs(PitchVariation) > 0.0001f; }
};
