#pragma once
// A sound emitter on a game object: plays its clip (and one-shots on top) at
// the object's position through the audio system, routed to a mixer group.
// Enabled sources join the audio module's registry; disabling a source stops
// it. Settings can be changed at any time, also while no audio system runs.
//
//   auto* source = gameObject->AddComponent<AudioSource>();
//   source->SetClip(clip);
//   source->SetSpatialBlend(1.0f);
//   source->Play();

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return _settings.clip; }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return _settings.volume; }
  void SetVolume(float volume);  // 0..1
  float pitch() const { return _settings.pitch; }
  void SetPitch(float pitch);  // 0..3; 2 plays an octave up in half the time
  bool loop() const { return _settings.loop; }
  void SetLoop(bool loop);
  bool mute() const { return _settings.mute; }
  void SetMute(bool mute);
  float spatialBlend() const { return _settings.spatialBlend; }
  void SetSpatialBlend(float blend);  // 0 plain stereo .. 1 fully positioned
  float minDistance() const { return _settings.minDistance; }
  void SetMinDistance(float distance);
  float maxDistance() const { return _settings.maxDistance; }
  void SetMaxDistance(float distance);
  AudioRolloffMode rolloffMode() const { return _settings.rolloffMode; }
  void SetRolloffMode(AudioRolloffMode mode);
  float dopplerLevel() const { return _settings.dopplerLevel; }
  void SetDopplerLevel(float level);  // 0..5
  // 0 is the most important, 256 the least.
  int priority() const { return _settings.priority; }
  void SetPriority(int priority);
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _settings.outputAudioMixerGroup; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
  // Plays the clip when the source becomes enabled (true by default).
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  void Play();
  // Starts after delaySeconds; isPlaying is true from this call on.
  void PlayDelayed(float delaySeconds);
  // Starts at a time of the audio clock (AudioSettings::dspTime()).
  void PlayScheduled(double dspTime);
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Playing without a voice (too many sounds at once).
  bool isVirtual() const;
  // Play position in seconds.
  float time() const;
  void SetTime(float seconds);

  // The enabled sources, for the audio module.
  static const std::vector<AudioSource*>& registered() { return _registry; }
  // Joins or leaves an audio system (the module does this).
  void Attach(AudioSystem& system);
  void Detach();
  // Copies the object's position to the system.
  void SyncPosition();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Push();
  AudioPlayerSettings* Live();
  // Sets one setting here and on the playing sound.
  template <class T, class V>
  void Assign(T AudioPlayerSettings::*field, V&& value);

  AudioPlayerSettings _settings;
  bool _playOnAwake = true;
  float _pendingTime = 0;
  AudioSystem* _system = nullptr;
  AudioSystem::PlayerId _player = 0;
  bool _registered = false;
  static inline std::vector<AudioSource*> _registry;
};

}  // namespace engine
