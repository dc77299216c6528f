/*
 * Gives game code its play calls: callers fetch the singleton, test it for null, ask for a clip at
 * a position, on a transform or globally, and may adjust the returned sound right away. A sound
 * can be refused when too many are playing, so null is a normal answer and whoever uses the result
 * must test it first. Music runs beside this on a single source, with its own state for an
 * overridden clip and for the two fades.
 */
#pragma once
// Plays every sound effect of the game from two pools of pooled sounds (one
// positional, one global) under a shared budget of playing sounds, refusing
// distant sounds earlier than near ones; owns the one music voice (override
// and restore, delayed start, fades); applies the sound, music and
// commentator volumes; and tells the stealth AI where audible sounds play.
// Sounds are fire-and-forget: a play returns the started sound or null.

#include <memory>
#include <vector>

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "core/audio/AudioClipDefinition.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr int NUM_REAL_VOICES = 16;
  static constexpr int NUM_VIRTUAL_VOICES = 32;
  // The total limit lies above the 16 real voices and below the 32 virtual ones, so at 26 playing
  // sounds up to 10 can be without a real voice. Low-priority sounds stop at 15, which leaves 11
  // places for the others.
  static constexpr int MAX_SOUNDS_PLAYING = 26;
  static constexpr int MAX_SOUNDS_PLAYING_FOR_LOWPRIORITY = 15;
  static constexpr int MAX_SOUNDS_PLAYING_FOR_NOTCLOSE = 15;
  static constexpr int MAX_SOUNDS_PLAYING_FOR_DISTANT = 9;
  // The two distances separate close, not distant and distant sounds, whose limits shrink from 26
  // to 15 to 9.
  static constexpr float kCloseDistance = 80.0f;
  static constexpr float kNotDistantDistance = 160.0f;

  using Clips = std::vector<AudioClipDefinition>;

  engine::Ref<engine::AudioSource> MusicAudioSource;
  std::vector<engine::Ref<engine::AudioSource>> CommentatorAudioSources;
  PooledTemplate WorldAudioSourcePool;
  PooledTemplate GlobalAudioSourcePool;
  std::shared_ptr<engine::AudioMixerGroup> DefaultMusicMixerGroup;

  AudioManager();

  void Initialize();
  void refreshVolume();

  int GetNumSoundsPlaying() const;
  // True with 14 sounds playing, false with 15. It only asks and reserves nothing, so the play
  // call that follows can still return null.
  bool ShouldPlayLowPrioritySound() const { return GetNumSoundsPlaying() < MAX_SOUNDS_PLAYING_FOR_LOWPRIORITY; }
  bool ShouldPlaySound(const engine::Vector3& position, bool loop) const;

  // The returned object belongs to a pool and may serve another sound once this one ends. Code
  // that keeps the pointer should also keep its play count and compare it before touching the
  // sound again, as FireSoundManager does.
  WorldAudioSource* PlayClipAtPosition(const AudioClipDefinition& clip, const engine::Vector3& position,
                                       float delay = 0.0f, bool loop = false, float maxDistanceMultiplier = 1.0f,
                                       float pitchMultiplier = 1.0f, float startTime = 0.0f);
  WorldAudioSource* PlayClipAtTransform(const AudioClipDefinition& clip, engine::Transform* targetTransform,
                                        float delay = 0.0f, bool loop = false, float maxDistanceMultiplier = 1.0f,
                                        float pitchMultiplier = 1.0f, float startTime = 0.0f);
  WorldAudioSource* PlayClipGlobal(const AudioClipDefinition& clip, float delay = 0.0f, bool loop = false,
                                   float pitchMultiplier = 1.0f, float startTime = 0.0f);
  WorldAudioSource* PlayClipAtPosition(const Clips* clips, const engine::Vector3& position, float delay = 0.0f,
                                       bool loop = false, float maxDistanceMultiplier = 1.0f,
                                       float pitchMultiplier = 1.0f, float startTime = 0.0f);
  WorldAudioSource* PlayClipAtTransform(const Clips* clips, engine::Transform* targetTransform, float delay = 0.0f,
                                        bool loop = false, float maxDistanceMultiplier = 1.0f,
                                        float pitchMultiplier = 1.0f, float startTime = 0.0f);
  // Unlike the single-clip overload, this one has no loop parameter: its third argument is the
  // pitch, and a bool passed there would silently convert to a pitch of 1 or 0.
  WorldAudioSource* PlayClipGlobal(const Clips* clips, float delay = 0.0f, float pitchMultiplier = 1.0f,
                                   float startTime = 0.0f);

  void PlayMusicClip(const std::shared_ptr<const engine::AudioClip>& clip,
                     const std::shared_ptr<engine::AudioMixerGroup>& mixerGroup = nullptr,
                     bool clearSavedFromOverride = true, bool looping = true);
  void PlayMusicClip(const AudioClipDefinition& definition, bool clearSavedFromOverride = true, bool looping = true);
  void PlayMusicClip(const Clips& definitions);
  void PlayCombatMusic();
  void WaitThenPlayMusic(const AudioClipDefinition& definition, float waitTime);
  void OverrideMusicClip(const AudioClipDefinition& definition);
  void RestoreMusic();
  void StopMusic();
  void FadeInMusic(float fadeDuration);
  void FadeOutMusic(float fadeDuration);
  void SetMusicVolume(float volume);
  void ResetSettingsForRealAndVirtualVoices();

  bool ShouldDispatchEventForPlayingClip(const AudioClipDefinition* definition) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  WorldAudioSource* playPositional(const AudioClipDefinition& clip, engine::Transform* targetTransform,
                                   const engine::Vector3& position, float delay, bool loop, float maxDistanceMultiplier,
                                   float pitchMultiplier, float startTime);
  WorldAudioSource* takeFrom(PooledTemplate& pool, const engine::Vector3& position);
  float distanceToListener(const engine::Vector3& position) const;
  void listen(bool add);
  // Takes the definition by value, unlike the public call, so the routine has its own copy during
  // the wait and does not depend on the caller's object.
  engine::Routine waitThenPlayMusic(AudioClipDefinition definition, float waitTime);

  // Every sound object either pool made, walked to count the playing ones
  // without asking the pools for a fresh list each time.
  std::vector<engine::Ref<WorldAudioSource>> _sounds;
  // Shared ownership keeps the saved clip alive while another one plays in its place.
  std::shared_ptr<const engine::AudioClip> _musicSavedFromOverride;
  float _musicSavedFromOverrideTime = 0.0f;
  // All four fade values begin at -1, which is neither a clock reading nor a length, so an unset
  // fade differs from one begun at time 0.
  float _musicFadeInStartTime = -1.0f;
  float _musicFadeInDuration = -1.0f;
  float _musicFadeOutStartTime = -1.0f;
  float _musicFadeOutDuration = -1.0f;
  bool _listening = false;
};
