/*
 * Keeps the list of enabled listeners, whose front is the one heard, and the master volume.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps a destroyed listener from leaving a dangling pointer in the list.
AudioListener::~AudioListener() { std::erase(_registry, this); }

void AudioListener::SetVolume(float volume) {
  if (!std::isnan(volume)) _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::OnEnable() {
  if (std::find(_registry.begin(), _registry.end(), this) == _registry.end()) _registry.push_back(this);
}

void AudioListener::OnDisable() { std::erase(_registry, this); }

}  // namespace engine
