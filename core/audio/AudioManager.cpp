/*
 * Plays world, global and music sounds within a shared limit on how many play at once. World and
 * global sounds come from two pools and are tracked in one list, which is counted before a new
 * sound is let in. Music has a single source of its own outside that list, and its mute flag
 * doubles as the "no music" state that the play, override and restore calls read or set. Volumes
 * come from the settings and are applied again on change events, while Update moves running fades
 * along and keeps this object at the camera.
 */
#include "core/audio/AudioManager.h"

#include "flow/GameModeManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "arena/PlayerCameraManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/util/ShuffleUtils.h"
#include "engine/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/settings/SettingsManager.h"

using engine::AudioSource;
using engine::Vector3;

AudioManager::AudioManager() {
  WorldAudioSourcePool.PooledObjectTemplate = WorldAudioSource::MakeTemplate("Audio/WorldAudioSource", true);
  GlobalAudioSourcePool.PooledObjectTemplate = WorldAudioSource::MakeTemplate("Audio/GlobalAudioSource", false);
  // Both pools are set up alike: instances are reused and carry a reference to their pool.
  for (PooledTemplate* pool : {&WorldAudioSourcePool, &GlobalAudioSourcePool}) {
    pool->UsePooledObjects = true;
    pool->AddPoolReference = true;
  }
  // Reserves room for twice the sound limit, so the list seldom has to grow during play.
  _sounds.reserve(2 * MAX_SOUNDS_PLAYING);
}

void AudioManager::Awake() {
  Singleton<AudioManager>::Awake();
  // A source assigned beforehand is kept. One made here starts muted, which the other methods read
  // as no music playing.
  if (!MusicAudioSource) {
    auto* music = gameObject()->AddComponent<AudioSource>();
    music->SetPlayOnAwake(false);
    music->SetSpatialBlend(0.0f);
    music->SetMute(true);
    MusicAudioSource = music;
  }
}

void AudioManager::Initialize() {
  refreshVolume();
  listen(true);
  _musicFadeInStartTime = -1.0f;
  _musicFadeOutStartTime = -1.0f;
}

void AudioManager::OnDestroy() { listen(false); }

// Adds or removes the three volume listeners as one set. _listening prevents a second registration
// when Initialize runs twice. Without an event manager it stays unchanged, so a later call can
// still register.
void AudioManager::listen(bool add) {
  GlobalEventManager* bus = GlobalEventManager::Instance();
  if (bus == nullptr || add == _listening) return;
  // Bound from the same object and method in both directions, so that removal names the callback
  // that was added.
  const auto callback = GlobalEventManager::Callback::Bind(this, &AudioManager::refreshVolume);
  for (const char* name :
       {GlobalEvents::SoundVolumeChanged, GlobalEvents::MusicVolumeChanged, GlobalEvents::CommentatorVolumeChanged}) {
    if (add) {
      bus->AddEventListener(name, callback);
    } else {
      bus->RemoveEventListener(name, callback);
    }
  }
  _listening = add;
}

namespace {

// A volume of the settings, full while no settings manager exists.
float settingsVolume(float (SettingsManager::*getter)() const) {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr ? (settings->*getter)() : 1.0f;
}

}  // namespace

// Also runs when new music starts. It writes the plain music setting even during a fade; the next
// Update then puts the faded value back.
void AudioManager::refreshVolume() {
  engine::AudioListener::SetVolume(settingsVolume(&SettingsManager::GetSoundVolume));
  if (MusicAudioSource) MusicAudioSource->SetVolume(settingsVolume(&SettingsManager::GetMusicVolume));
  const float commentatorVolume = settingsVolume(&SettingsManager::GetCommentatorVolume);
  for (const auto& commentator : CommentatorAudioSources) {
    if (commentator) commentator->SetVolume(commentatorVolume);
  }
}

int AudioManager::GetNumSoundsPlaying() const {
  int playing = 0;
  for (const auto& sound : _sounds) {
    // The list holds references that can outlive their sounds, and pooled sounds that are idle.
    // Neither counts towards the limit.
    if (const WorldAudioSource* source = sound.get(); source != nullptr && source->IsInUse()) ++playing;
  }
  return playing;
}

float AudioManager::distanceToListener(const Vector3& position) const {
  // Measured from where the player hears: the active listener, else this
  // manager's object, which follows the main camera.
  const engine::AudioListener* listener = engine::AudioListener::active();
  const Vector3 ears = listener != nullptr ? listener->transform()->position() : transform()->position();
  return (position - ears).magnitude();
}

// Admits sounds in tiers as the count rises. At the hard limit nothing is admitted; below it a
// loop always is, whatever its distance, while a one-shot must be nearer the listener the more
// sounds are playing. A sound exactly at a distance limit still passes.
bool AudioManager::ShouldPlaySound(const Vector3& position, bool loop) const {
  const int playing = GetNumSoundsPlaying();
  if (playing >= MAX_SOUNDS_PLAYING) return false;
  if (loop) return true;
  const float distance = distanceToListener(position);
  if (playing > MAX_SOUNDS_PLAYING_FOR_NOTCLOSE && distance > kCloseDistance) return false;
  if (playing > MAX_SOUNDS_PLAYING_FOR_DISTANT && distance > kNotDistantDistance) return false;
  return true;
}

// Takes an instance from the pool and makes sure the list tracks it. Returns null when the pool
// gives no instance or the instance has no WorldAudioSource.
WorldAudioSource* AudioManager::takeFrom(PooledTemplate& pool, const Vector3& position) {
  engine::Transform* instance = pool.InstantiateNewObject();
  if (instance == nullptr) return nullptr;
  auto* sound = instance->gameObject()->GetComponent<WorldAudioSource>();
  if (sound == nullptr) return nullptr;
  // Pools hand out the same instances again, so a known one must not be added twice or it would
  // count as two sounds.
  if (std::find(_sounds.begin(), _sounds.end(), engine::Ref<WorldAudioSource>(sound)) == _sounds.end()) {
    // References to destroyed sounds are dropped only here, when a new one is added, which keeps
    // the list from filling up with them.
    std::erase_if(_sounds, [](const engine::Ref<WorldAudioSource>& entry) { return !entry; });
    _sounds.emplace_back(sound);
  }
  instance->SetPosition(position);
  return sound;
}

WorldAudioSource* AudioManager::playPositional(const AudioClipDefinition& clip, engine::Transform* targetTransform,
                                               const Vector3& position, float delay, bool loop,
                                               float maxDistanceMultiplier, float pitchMultiplier, float startTime) {
  // Asked before the pool is touched, so a refused sound takes no instance.
  if (!ShouldPlaySound(position, loop)) return nullptr;
  WorldAudioSource* sound = takeFrom(WorldAudioSourcePool, position);
  if (sound == nullptr) return nullptr;
  sound->Initialize(targetTransform, clip, delay, loop, maxDistanceMultiplier, pitchMultiplier, startTime);
  // Sent only once a sound has really been set up, with the position it starts from; a sound tied
  // to a transform sends no further events as that moves.
  if (ShouldDispatchEventForPlayingClip(&clip)) {
    if (GlobalEventManager* bus = GlobalEventManager::Instance()) {
      bus->Dispatch<Vector3>(GlobalEvents::SoundPlayedAtPosition, position);
    }
  }
  return sound;
}

WorldAudioSource* AudioManager::PlayClipAtPosition(const AudioClipDefinition& clip, const Vector3& position,
                                                   float delay, bool loop, float maxDistanceMultiplier,
                                                   float pitchMultiplier, float startTime) {
  return playPositional(clip, nullptr, position, delay, loop, maxDistanceMultiplier, pitchMultiplier, startTime);
}

WorldAudioSource* AudioManager::PlayClipAtTransform(const AudioClipDefinition& clip, engine::Transform* targetTransform,
                                                    float delay, bool loop, float maxDistanceMultiplier,
                                                    float pitchMultiplier, float startTime) {
  if (targetTransform == nullptr) return nullptr;
  return playPositional(clip, targetTransform, targetTransform->position(), delay, loop, maxDistanceMultiplier,
                        pitchMultiplier, startTime);
}

// Global sounds have no distance, so only the hard limit applies. They send no
// SoundPlayedAtPosition event either.
WorldAudioSource* AudioManager::PlayClipGlobal(const AudioClipDefinition& clip, float delay, bool loop,
                                               float pitchMultiplier, float startTime) {
  if (GetNumSoundsPlaying() >= MAX_SOUNDS_PLAYING) return nullptr;
  WorldAudioSource* sound = takeFrom(GlobalAudioSourcePool, transform()->position());
  if (sound == nullptr) return nullptr;
  sound->Initialize(nullptr, clip, delay, loop, 1.0f, pitchMultiplier, startTime);
  return sound;
}

WorldAudioSource* AudioManager::PlayClipAtPosition(const Clips* clips, const Vector3& position, float delay, bool loop,
                                                   float maxDistanceMultiplier, float pitchMultiplier,
                                                   float startTime) {
  // The limit is tested before the random pick, so nothing is drawn when no sound can play. The
  // call below tests it again together with the distance.
  if (clips == nullptr || clips->empty() || GetNumSoundsPlaying() >= MAX_SOUNDS_PLAYING) return nullptr;
  return PlayClipAtPosition(ShuffleUtils::PickRandom(*clips), position, delay, loop, maxDistanceMultiplier,
                            pitchMultiplier, startTime);
}

WorldAudioSource* AudioManager::PlayClipAtTransform(const Clips* clips, engine::Transform* targetTransform, float delay,
                                                    bool loop, float maxDistanceMultiplier, float pitchMultiplier,
                                                    float startTime) {
  if (clips == nullptr || clips->empty()) return nullptr;
  return PlayClipAtTransform(ShuffleUtils::PickRandom(*clips), targetTransform, delay, loop, maxDistanceMultiplier,
                             pitchMultiplier, startTime);
}

WorldAudioSource* AudioManager::PlayClipGlobal(const Clips* clips, float delay, float pitchMultiplier,
                                               float startTime) {
  // Callers pass library arrays, which are never empty; an empty one plays nothing.
  if (clips == nullptr || clips->empty()) return nullptr;
  return PlayClipGlobal(ShuffleUtils::PickRandom(*clips), delay, false, pitchMultiplier, startTime);
}

// Matches by case-sensitive substring of the clip's name: "metal-hit-02" sends no event,
// "Metal-Hit" does. A definition without a clip sends none.
bool AudioManager::ShouldDispatchEventForPlayingClip(const AudioClipDefinition* definition) const {
  if (definition == nullptr || !definition->Clip) return false;
  const std::string& name = definition->Clip->name();
  for (std::string_view quiet :
       {"foot", "jump", "classic-alert", "throwing-metal", "metal-hit", "fires-flame-thrower"}) {
    if (name.find(quiet) != std::string::npos) return false;
  }
  return true;
}

void AudioManager::PlayMusicClip(const std::shared_ptr<const engine::AudioClip>& clip,
                                 const std::shared_ptr<engine::AudioMixerGroup>& mixerGroup,
                                 bool clearSavedFromOverride, bool looping) {
  AudioSource* music = MusicAudioSource.get();
  if (!clip || music == nullptr) return;
  // Music that is already audible plays on instead of starting over. The mute test is needed
  // because a stopped source keeps its clip, and asking for that clip again must start it.
  if (music->clip() == clip && !music->mute()) return;
  music->SetClip(clip);
  music->SetTime(0.0f);
  music->SetMute(false);
  music->SetLoop(looping);
  music->SetOutputAudioMixerGroup(mixerGroup ? mixerGroup : DefaultMusicMixerGroup);
  music->Play();
  // An old fade-out would otherwise pull the new clip down to silence in the next Update. A
  // fade-in is left running, so FadeInMusic may be called before or after the clip is started.
  _musicFadeOutStartTime = -1.0f;
  // Brings the volume back up from the 0 that a finished fade-out leaves behind.
  refreshVolume();
  // Ordinary music makes the saved clip obsolete; OverrideMusicClip passes false because it has
  // just saved one.
  if (clearSavedFromOverride) _musicSavedFromOverride = nullptr;
}

void AudioManager::PlayMusicClip(const AudioClipDefinition& definition, bool clearSavedFromOverride, bool looping) {
  PlayMusicClip(definition.Clip, definition.MixerGroup, clearSavedFromOverride, looping);
}

void AudioManager::PlayMusicClip(const Clips& definitions) {
  if (definitions.empty()) return;
  PlayMusicClip(ShuffleUtils::PickRandom(definitions), true, true);
}

void AudioManager::PlayCombatMusic() {
  const AudioLibrary* library = AudioLibrary::Instance();
  if (library == nullptr) return;
  if (GameModeManager::UseChapter3CombatMusic()) {
    PlayMusicClip(library->Chapter3CombatMusic, true, true);
  } else {
    PlayMusicClip(library->CombatMusic);
  }
}

// The definition is taken by value so that the routine owns a copy; a reference could dangle
// before the wait ends. When it ends, the music replaces whatever was started in the meantime.
engine::Routine AudioManager::waitThenPlayMusic(AudioClipDefinition definition, float waitTime) {
  co_await engine::Wait::Seconds(waitTime);
  PlayMusicClip(definition, true, true);
}

void AudioManager::WaitThenPlayMusic(const AudioClipDefinition& definition, float waitTime) {
  StartRoutine(waitThenPlayMusic(definition, waitTime));
}

void AudioManager::OverrideMusicClip(const AudioClipDefinition& definition) {
  AudioSource* music = MusicAudioSource.get();
  if (music == nullptr) return;
  // Clip and time must be read before PlayMusicClip replaces them. A muted source has nothing
  // worth returning to, so nothing is saved; with no clip saved, RestoreMusic goes back to
  // silence.
  if (!music->mute()) {
    _musicSavedFromOverride = music->clip();
    _musicSavedFromOverrideTime = music->time();
  }
  PlayMusicClip(definition, false, true);
}

void AudioManager::RestoreMusic() {
  AudioSource* music = MusicAudioSource.get();
  if (music == nullptr) return;
  if (_musicSavedFromOverride) {
    music->SetClip(_musicSavedFromOverride);
    music->Play();
    // Resumes at least one second before the end: 59.5 saved from a 60-second clip becomes 59. For
    // a clip shorter than a second the bound is negative, and the outer max turns it into 0.
    music->SetTime(std::max(0.0f, std::min(_musicSavedFromOverrideTime, _musicSavedFromOverride->length() - 1.0f)));
  } else {
    music->SetMute(true);
  }
  _musicSavedFromOverride = nullptr;
}

void AudioManager::StopMusic() {
  // Only mutes. The clip stays set on the source, and a clip saved by an override is kept.
  if (MusicAudioSource) MusicAudioSource->SetMute(true);
}

// Records the fade and leaves the volume to Update; it starts no clip. A duration of zero or less
// is ignored, which also keeps Update from dividing by zero. The opposite fade is cancelled so
// that only one of them writes the volume.
void AudioManager::FadeInMusic(float fadeDuration) {
  if (fadeDuration <= 0.0f) return;
  _musicFadeInStartTime = engine::Time::time();
  _musicFadeInDuration = fadeDuration;
  _musicFadeOutStartTime = -1.0f;
}

void AudioManager::FadeOutMusic(float fadeDuration) {
  if (fadeDuration <= 0.0f) return;
  // Update takes the volume down from the full setting, not from its present value, and ends at 0
  // without muting the source.
  _musicFadeOutStartTime = engine::Time::time();
  _musicFadeOutDuration = fadeDuration;
  _musicFadeInStartTime = -1.0f;
}

void AudioManager::SetMusicVolume(float volume) {
  // Bypasses the settings, so the value lasts only until refreshVolume or a running fade writes
  // the volume again.
  if (MusicAudioSource) MusicAudioSource->SetVolume(volume);
}

// Resets the audio system only when one of the two voice counts differs. The configuration is read
// first and only those counts are changed, so its other values are passed back as they were.
void AudioManager::ResetSettingsForRealAndVirtualVoices() {
  engine::AudioConfiguration configuration = engine::AudioSettings::GetConfiguration();
  if (configuration.numRealVoices == NUM_REAL_VOICES && configuration.numVirtualVoices == NUM_VIRTUAL_VOICES) {
    engine::Debug::Log("ResetSettingsForRealAndVirtualVoices no change required!");
    return;
  }
  engine::Debug::Log("ResetSettingsForRealAndVirtualVoices changing from " +
                     std::to_string(configuration.numRealVoices) + ", " +
                     std::to_string(configuration.numVirtualVoices) + " to " + std::to_string(NUM_REAL_VOICES) + ", " +
                     std::to_string(NUM_VIRTUAL_VOICES));
  configuration.numRealVoices = NUM_REAL_VOICES;
  configuration.numVirtualVoices = NUM_VIRTUAL_VOICES;
  engine::AudioSettings::Reset(configuration);
  engine::Debug::Log("ResetSettingsForRealAndVirtualVoices done!");
}

void AudioManager::Update() {
  const float now = engine::Time::time();
  AudioSource* music = MusicAudioSource.get();
  // Read every frame, so a change of the setting during a fade takes effect at once.
  const float setting = settingsVolume(&SettingsManager::GetMusicVolume);
  // A start time of -1 means no fade runs (a fade may start at game time 0).
  if (_musicFadeInStartTime >= 0.0f && music != nullptr) {
    if (now > _musicFadeInStartTime + _musicFadeInDuration) {
      music->SetVolume(setting);
      _musicFadeInStartTime = -1.0f;
    } else {
      // With a setting of 0.8 and a 2-second fade, half a second in gives 0.8 * 0.5 / 2 = 0.2.
      music->SetVolume(setting * (now - _musicFadeInStartTime) / _musicFadeInDuration);
    }
  }
  if (_musicFadeOutStartTime >= 0.0f && music != nullptr) {
    if (now > _musicFadeOutStartTime + _musicFadeOutDuration) {
      music->SetVolume(0.0f);
      _musicFadeOutStartTime = -1.0f;
    } else {
      // The same numbers on the way out give 0.8 * (1 - 0.25) = 0.6.
      music->SetVolume(setting * (1.0f - (now - _musicFadeOutStartTime) / _musicFadeOutDuration));
    }
  }
  const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
  // The engine's main camera is used only when there is no camera manager; if the manager has no
  // camera, this object stays where it was. Global sounds start at this position, and distances
  // are measured from it when no listener is active.
  if (engine::Camera* camera = cameras != nullptr ? cameras->GetMainCamera() : engine::Camera::main()) {
    transform()->SetPosition(camera->transform()->position());
  }
}
