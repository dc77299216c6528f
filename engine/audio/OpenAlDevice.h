#pragma once
// Voices on OpenAL Soft: either the default output device, or the loopback
// device, which mixes only when Render is called, so tests and benchmarks get
// the exact same samples on every run and can measure them. Each voice is an
// OpenAL source placed in the listener's frame; distance attenuation is the
// audio system's, so OpenAL's own is switched off. Clips are uploaded once per
// version and shared by every voice that plays them.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenAlDevice final : public AudioDevice {
 public:
  static constexpr int kDefaultVoices = 64;

  ~OpenAlDevice() override;
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  // The system's default output; null with the reason in error.
  static std::unique_ptr<OpenAlDevice> Open(std::string& error, int voices = kDefaultVoices);
  // A loopback device mixing interleaved stereo float at sampleRate.
  static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate, std::string& error, int voices = kDefaultVoices);

  // Loopback only: mixes the next frames into out (2 floats a frame) and moves
  // the clock on.
  void Render(float* out, int frames);
  bool loopback() const { return _render != nullptr; }
  int sampleRate() const { return _sampleRate; }

  int voiceCount() const override { return static_cast<int>(_voices.size()); }
  void Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds,
             const VoiceParams& params) override;
  void Update(int voice, const VoiceParams& params) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  bool IsPlaying(int voice) const override;
  float Offset(int voice) const override;
  void Seek(int voice, float seconds) override;
  void SetMasterGain(float gain) override;
  double dspTime() const override;
  void Collect() override;
  bool audible() const override { return true; }

 private:
  OpenAlDevice() = default;
  bool Init(void* device, const int* attributes, int voices, std::string& error);
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void Apply(int voice, const VoiceParams& params);

  struct Voice {
    unsigned source = 0;
    unsigned buffer = 0;
    std::shared_ptr<const AudioClip> clip;
  };
  struct Upload {
    std::weak_ptr<const AudioClip> clip;
    unsigned buffer = 0;
    std::uint32_t version = 0;
  };

  void* _device = nullptr;   // ALCdevice
  void* _context = nullptr;  // ALCcontext
  void* _render = nullptr;   // alcRenderSamplesSOFT
  int _sampleRate = 48000;
  bool _float32 = false;
  std::uint64_t _renderedFrames = 0;
  double _openedAt = 0;
  std::vector<Voice> _voices;
  std::unordered_map<const AudioClip*, Upload> _uploads;
  std::vector<unsigned> _retired;  // buffers replaced while a voice still played them
};

}  // namespace engine
