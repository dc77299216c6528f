/*
 * Holds the one audio configuration of the process, passes its voice limits to the current audio
 * system and reads that system's clock.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioConfiguration AudioSettings::GetConfiguration() { return _configuration; }

bool AudioSettings::Reset(const AudioConfiguration& configuration) {
  if (configuration.numRealVoices < 1 || configuration.numRealVoices > 4095 || configuration.numVirtualVoices < 0 ||
      configuration.numVirtualVoices > 65535 || configuration.sampleRate < 0 || configuration.dspBufferSize < 0) {
    return false;
  }
  _configuration = configuration;
  // With no current system the limits just stay stored, and the next AudioModule reads them when
  // it is built.
  if (AudioSystem* system = AudioSystem::current()) {
    system->SetVoiceLimits(configuration.numRealVoices, configuration.numVirtualVoices);
  }
  return true;
}

double AudioSettings::dspTime() {
  const AudioSystem* system = AudioSystem::current();
  return system ? system->dspTime() : 0.0;
}

}  // namespace engine
