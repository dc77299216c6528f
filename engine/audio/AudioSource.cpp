/*
 * Keeps a source's settings on the component and mirrors them into a player of the audio system
 * while one is attached. Setters write the component's copy first and then the live player, so
 * settings survive detaching and are pushed again on the next attach. Enabling registers the
 * source and joins the current system; disabling destroys the player and with it the sound.
 * Playback calls go straight to the system by player id and have nothing to act on while detached.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// NaN is caught first because it compares false with both limits and clamp would let it through.
// The setters pass the present value as fallback, so a NaN changes nothing.
float Clean(float value, float low, float high, float fallback) {
  return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

// The copy takes no player, registration or pending time; it gets its own when it is enabled.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), _settings(other._settings), _playOnAwake(other._playOnAwake) {}

AudioSource::~AudioSource() {
  Detach();
  // The registry holds plain pointers, so a destroyed source must not stay in it.
  if (_registered) std::erase(_registry, this);
}

AudioPlayerSettings* AudioSource::Live() { return _system ? _system->settings(_player) : nullptr; }

void AudioSource::Push() {
  if (AudioPlayerSettings* live = Live()) {
    // The position in _settings is not kept up to date, as SyncPosition writes to the live player
    // alone. Copying the whole struct would overwrite the real position.
    const Vector3 position = live->position;
    *live = _settings;
    live->position = position;
  }
}

template <class T, class V>
void AudioSource::Assign(T AudioPlayerSettings::*field, V&& value) {
  _settings.*field = std::forward<V>(value);
  // Reads back from _settings because value may have been moved from by now.
  if (AudioPlayerSettings* live = Live()) live->*field = _settings.*field;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  Assign(&AudioPlayerSettings::clip, std::move(clip));
}
void AudioSource::SetVolume(float volume) {
  Assign(&AudioPlayerSettings::volume, Clean(volume, 0.0f, 1.0f, _settings.volume));
}
void AudioSource::SetPitch(float pitch) {
  Assign(&AudioPlayerSettings::pitch, Clean(pitch, 0.0f, 3.0f, _settings.pitch));
}
void AudioSource::SetLoop(bool loop) { Assign(&AudioPlayerSettings::loop, loop); }
void AudioSource::SetMute(bool mute) { Assign(&AudioPlayerSettings::mute, mute); }
void AudioSource::SetSpatialBlend(float blend) {
  Assign(&AudioPlayerSettings::spatialBlend, Clean(blend, 0.0f, 1.0f, _settings.spatialBlend));
}
void AudioSource::SetMinDistance(float distance) {
  Assign(&AudioPlayerSettings::minDistance, Clean(distance, 0.0f, 1e6f, _settings.minDistance));
}
void AudioSource::SetMaxDistance(float distance) {
  Assign(&AudioPlayerSettings::maxDistance, Clean(distance, 0.0f, 1e9f, _settings.maxDistance));
}
void AudioSource::SetRolloffMode(AudioRolloffMode mode) { Assign(&AudioPlayerSettings::rolloffMode, mode); }
void AudioSource::SetDopplerLevel(float level) {
  Assign(&AudioPlayerSettings::dopplerLevel, Clean(level, 0.0f, 5.0f, _settings.dopplerLevel));
}
void AudioSource::SetPriority(int priority) {
  Assign(&AudioPlayerSettings::priority, std::clamp(priority, 0, AudioSystem::kLowestPriority));
}
void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
  Assign(&AudioPlayerSettings::outputAudioMixerGroup, std::move(group));
}

void AudioSource::Attach(AudioSystem& system) {
  // Attaching again to the same system keeps the player, and so whatever it is playing.
  if (_system == &system) return;
  Detach();
  _system = &system;
  _player = system.CreatePlayer();
  Push();
  SyncPosition();
}

void AudioSource::Detach() {
  if (_system == nullptr) return;
  _system->DestroyPlayer(_player);
  _system = nullptr;
  _player = 0;
}

void AudioSource::SyncPosition() {
  if (AudioPlayerSettings* live = Live()) live->position = transform()->position();
}

void AudioSource::OnEnable() {
  if (!_registered) {
    _registry.push_back(this);
    _registered = true;
  }
  if (AudioSystem* system = AudioSystem::current()) Attach(*system);
  // Comes after Attach, since playing needs a player.
  if (_playOnAwake && _settings.clip) Play();
}

void AudioSource::OnDisable() {
  Detach();
  if (_registered) {
    std::erase(_registry, this);
    _registered = false;
  }
}

void AudioSource::Play() { PlayScheduled(_system ? _system->dspTime() : 0.0); }

void AudioSource::PlayDelayed(float delaySeconds) {
  if (_system == nullptr) {
    PlayScheduled(0.0);
    return;
  }
  // At clock 12.0 a delay of 0.5 schedules 12.5, while a delay of -1 counts as 0 and starts at
  // once.
  PlayScheduled(_system->dspTime() + static_cast<double>(std::max(delaySeconds, 0.0f)));
}

void AudioSource::PlayScheduled(double dspTime) {
  if (_system == nullptr) {
    // An enabled source with no audio system running stays quiet without a warning.
    if (!_registered) Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  // A position set while detached is handed over before the start, because the system starts a
  // stopped player from its stored time.
  if (!_system->isPlaying(_player) && _pendingTime > 0) _system->SetTime(_player, _pendingTime);
  _pendingTime = 0;
  // Brings the position up to date now, so that the first gain and direction do not come from the
  // last frame's place.
  SyncPosition();
  _system->PlayScheduled(_player, dspTime);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (_system == nullptr) {
    if (!_registered) Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  SyncPosition();
  _system->PlayOneShot(_player, std::move(clip), volumeScale);
}

void AudioSource::Stop() {
  _pendingTime = 0;
  if (_system) _system->Stop(_player);
}

void AudioSource::Pause() {
  if (_system) _system->Pause(_player);
}

void AudioSource::UnPause() {
  if (_system) _system->UnPause(_player);
}

bool AudioSource::isPlaying() const { return _system != nullptr && _system->isPlaying(_player); }

bool AudioSource::isVirtual() const { return _system != nullptr && _system->isVirtual(_player); }

float AudioSource::time() const { return _system ? _system->time(_player) : _pendingTime; }

void AudioSource::SetTime(float seconds) {
  if (std::isnan(seconds)) return;
  if (_system) {
    _system->SetTime(_player, seconds);
  } else {
    // With no player to ask, the limit comes from the clip; without a clip the position becomes 0.
    const float length = _settings.clip ? _settings.clip->length() : 0.0f;
    _pendingTime = std::clamp(seconds, 0.0f, length);
  }
}

}  // namespace engine
