#pragma once
// The silent device: voices keep their play position on a clock that the frame
// loop advances, so playback state (time, isPlaying, clip ends, voice stealing)
// behaves as with speakers, with no sound card.

#include <array>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  static constexpr int kVoices = 64;

  explicit NullAudioDevice(int voices = kVoices);

  int voiceCount() const override { return _voiceCount; }
  void Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds,
             const VoiceParams& params) override;
  void Update(int voice, const VoiceParams& params) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  bool IsPlaying(int voice) const override;
  float Offset(int voice) const override;
  void Seek(int voice, float seconds) override;
  void SetMasterGain(float) override {}
  double dspTime() const override { return _clock; }
  void Advance(double seconds) override;
  bool audible() const override { return false; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double offset = 0;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
  };
  std::array<Voice, kVoices> _voices{};
  int _voiceCount;
  double _clock = 0;
};

}  // namespace engine
