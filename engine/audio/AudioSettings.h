#pragma once
// The audio configuration and clock as game code sees them: how many sounds
// can be heard at once (real voices) and how many may play silently beyond
// that (virtual voices), the output rate, and the audio clock that scheduled
// sounds use.

namespace engine {

struct AudioConfiguration {
  int sampleRate = 48000;
  int dspBufferSize = 1024;
  int numRealVoices = 32;
  int numVirtualVoices = 512;
};

class AudioSettings {
 public:
  static AudioConfiguration GetConfiguration();
  // Applies a configuration: voice limits take effect at once (sounds beyond
  // them go silent or stop, least important first). False when a value is out
  // of range; nothing changes then.
  static bool Reset(const AudioConfiguration& configuration);
  // The audio clock in seconds (0 with no audio running).
  static double dspTime();
  static int outputSampleRate() { return GetConfiguration().sampleRate; }

 private:
  friend class AudioModule;
  static inline AudioConfiguration _configuration;
};

}  // namespace engine
