#pragma once
// The headless runner's sound device: the silent device, which also tells a
// run each clip it starts, so a run can print what a player would hear.
#include <functional>
#include <memory>

#include "engine/audio/NullAudioDevice.h"

namespace vornak::headless {

class ReportingAudioDevice final : public engine::AudioDevice {
 public:
  using Listener = std::function<void(const engine::AudioClip& clip)>;
  // Hears every clip started from now on; an empty one stops the reports.
  static void SetListener(Listener listener) { listenerSlot() = std::move(listener); }

  int voiceCount() const override { return _device.voiceCount(); }
  void Start(int voice, const std::shared_ptr<const engine::AudioClip>& clip, float offsetSeconds,
             const engine::VoiceParams& params) override {
    if (clip && listenerSlot()) listenerSlot()(*clip);
    _device.Start(voice, clip, offsetSeconds, params);
  }
  void Update(int voice, const engine::VoiceParams& params) override { _device.Update(voice, params); }
  void Stop(int voice) override { _device.Stop(voice); }
  void SetPaused(int voice, bool paused) override { _device.SetPaused(voice, paused); }
  bool IsPlaying(int voice) const override { return _device.IsPlaying(voice); }
  float Offset(int voice) const override { return _device.Offset(voice); }
  void Seek(int voice, float seconds) override { _device.Seek(voice, seconds); }
  void SetMasterGain(float gain) override { _device.SetMasterGain(gain); }
  double dspTime() const override { return _device.dspTime(); }
  void Advance(double seconds) override { _device.Advance(seconds); }
  bool audible() const override { return false; }

 private:
  static Listener& listenerSlot() {
    static Listener listener;
    return listener;
  }
  engine::NullAudioDevice _device;
};

}  // namespace vornak::headless
