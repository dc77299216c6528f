#pragma once
// Plugs audio into the frame loop. At the end of every frame it hands the
// listener's pose and the sources' positions to the audio system and moves the
// system on by the frame's real time. The game makes it on the default output
// device (falling back to silence when there is none), the headless runner on
// the null device, tests on the loopback device.

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/EngineModule.h"

namespace engine {

class AudioModule final : public EngineModule {
 public:
  // Takes the device and becomes the current audio for sources and settings.
  explicit AudioModule(std::unique_ptr<AudioDevice> device);
  ~AudioModule() override;
  AudioModule(const AudioModule&) = delete;
  AudioModule& operator=(const AudioModule&) = delete;

  static std::unique_ptr<AudioModule> CreateNull();
  // The default output device, or the null device (the reason logged).
  static std::unique_ptr<AudioModule> CreateForDevice();
  // The loopback device at sampleRate; null with the reason in error.
  static std::unique_ptr<AudioModule> CreateLoopback(int sampleRate, std::string& error);

  void OnFrameEnd() override;
  void OnShutdown() override;

  AudioSystem& system() { return *_system; }
  // The loopback device when that is the device, else null.
  OpenAlDevice* loopback() { return _loopback; }

 private:
  std::unique_ptr<AudioSystem> _system;
  OpenAlDevice* _loopback = nullptr;
  bool _shutDown = false;
};

}  // namespace engine
