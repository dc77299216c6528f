/*
 * Builds an audio system around a device and drives it from the frame loop. The constructor makes
 * that system the current one and attaches the sources that are already enabled. Each frame end
 * passes on the listener, volume, pause flag and source positions first, because the update that
 * follows computes gains and velocities from them. Shutdown cuts the links again and must run
 * while the system still exists, since sources hold plain pointers to it.
 */
#include "engine/audio/AudioModule.h"

#include "engine/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioModule::AudioModule(std::unique_ptr<AudioDevice> device) {
  if (!device) device = std::make_unique<NullAudioDevice>();
  // Looked up before the device moves into the system. The plain pointer stays valid afterwards
  // because the system owns the device as long as it lives.
  auto* openAl = dynamic_cast<OpenAlDevice*>(device.get());
  if (openAl != nullptr && openAl->loopback()) _loopback = openAl;
  const AudioConfiguration config = AudioSettings::GetConfiguration();
  _system = std::make_unique<AudioSystem>(std::move(device), config.numRealVoices, config.numVirtualVoices);
  if (openAl != nullptr) AudioSettings::_configuration.sampleRate = openAl->sampleRate();
  AudioSystem::SetCurrent(_system.get());
  // Sources enabled before audio started join now.
  for (AudioSource* source : AudioSource::registered()) source->Attach(*_system);
}

AudioModule::~AudioModule() { OnShutdown(); }

std::unique_ptr<AudioModule> AudioModule::CreateNull() {
  return std::make_unique<AudioModule>(std::make_unique<NullAudioDevice>());
}

std::unique_ptr<AudioModule> AudioModule::CreateForDevice() {
  std::string error;
  std::unique_ptr<AudioDevice> device = OpenAlDevice::Open(error);
  if (!device) {
    Debug::LogWarning("{}; playing no sound", error);
    device = std::make_unique<NullAudioDevice>();
  }
  return std::make_unique<AudioModule>(std::move(device));
}

std::unique_ptr<AudioModule> AudioModule::CreateLoopback(int sampleRate, std::string& error) {
  std::unique_ptr<AudioDevice> device = OpenAlDevice::OpenLoopback(sampleRate, error);
  if (!device) return nullptr;
  return std::make_unique<AudioModule>(std::move(device));
}

void AudioModule::OnFrameEnd() {
  if (_shutDown) return;
  if (const AudioListener* listener = AudioListener::active()) {
    const Transform* t = listener->transform();
    _system->SetListener(t->position(), t->rotation());
  }
  _system->SetMasterVolume(AudioListener::volume());
  _system->SetPaused(AudioListener::pause());
  for (AudioSource* source : AudioSource::registered()) source->SyncPosition();
  _system->Update(static_cast<double>(Time::unscaledDeltaTime()));
}

void AudioModule::OnShutdown() {
  // The destructor calls this again after an explicit shutdown, so the second run must do nothing.
  if (_shutDown) return;
  _shutDown = true;
  for (AudioSource* source : AudioSource::registered()) source->Detach();
  // If another module has made its own system current since, that one stays.
  if (AudioSystem::current() == _system.get()) AudioSystem::SetCurrent(nullptr);
}

}  // namespace engine
