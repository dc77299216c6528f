/*
 * Drives one pooled sound through its life. Initialize sets up the audio source and starts it,
 * then Update moves the object after its target, steps a requested fade and notices when the
 * source has stopped. A sound that runs out and a sound stopped by StopPlaying both end in
 * endAndReturnToPool, which fires the done callback and releases the object. Initialize rewrites
 * volume, pitch, time and mixer group, so the setters for those must be called after it.
 */
#include "core/audio/WorldAudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

using engine::AudioSource;

void WorldAudioSource::Awake() {
  _audioSource = GetComponent<AudioSource>();
  _pooledObject = GetComponent<PooledObject>();
}

PooledTemplateReference* WorldAudioSource::PooledTemplateReferenceComponent() {
  // Looked up on demand and not in Awake, because MakeTemplate does not add this component. A
  // failed look-up is not remembered, so the next call tries again.
  if (!_pooledTemplateReference) _pooledTemplateReference = GetComponent<PooledTemplateReference>();
  return _pooledTemplateReference.get();
}

void WorldAudioSource::Initialize(engine::Transform* targetTransform, const AudioClipDefinition& audioClip, float delay,
                                  bool loop, float maxDistanceMultiplier, float pitchMultiplier, float startTime) {
  _targetTransform = targetTransform;
  ++_playCount;
  AudioSource* source = _audioSource.get();
  if (source == nullptr) return;
  source->SetClip(audioClip.Clip);
  source->SetOutputAudioMixerGroup(audioClip.MixerGroup);
  source->SetLoop(loop);
  source->SetMaxDistance(MaxDistance * maxDistanceMultiplier);
  source->SetVolume(1.0f);
  source->SetTime(std::clamp(startTime, 0.0f, 0.99f));
  float pitch = pitchMultiplier;
  if (audioClip.HasPitchVariation()) {
    // With a multiplier of 2 and a variation of 0.1 the pitch lands between 1.8 and 2.2.
    pitch *= engine::Random::Range(1.0f - audioClip.PitchVariation, 1.0f + audioClip.PitchVariation);
  }
  source->SetPitch(pitch);
  // A restart drops a fade that was under way; otherwise Update would go on lowering the new
  // sound's volume.
  _isFadingOut = false;
  if (delay > 0.0f) {
    source->PlayDelayed(delay);
  } else {
    source->Play();
  }
}

void WorldAudioSource::SetVolume(float volume) {
  if (_audioSource) _audioSource->SetVolume(volume);
}
void WorldAudioSource::SetDopplerLevel(float dopplerLevel) {
  if (_audioSource) _audioSource->SetDopplerLevel(dopplerLevel);
}
void WorldAudioSource::SetMinDistance(float minDistance) {
  if (_audioSource) _audioSource->SetMinDistance(minDistance);
}
void WorldAudioSource::SetPitchOffset(float offset) {
  // Replaces the pitch that Initialize worked out, multiplier and variation included: an offset of
  // 0.2 gives 1.2.
  if (_audioSource) _audioSource->SetPitch(1.0f + offset);
}
void WorldAudioSource::VaryPitch(float variation) {
  if (_audioSource) _audioSource->SetPitch(engine::Random::Range(1.0f - variation, 1.0f + variation));
}
void WorldAudioSource::SetMixerGroup(std::shared_ptr<engine::AudioMixerGroup> mixerGroup) {
  if (_audioSource) _audioSource->SetOutputAudioMixerGroup(std::move(mixerGroup));
}
void WorldAudioSource::SetRandomTime(float min, float max) {
  if (_audioSource) _audioSource->SetTime(engine::Random::Range(min, max));
}

// Only records the request; Update does the lowering. A duration shorter than the next frame ends
// the sound in that frame.
void WorldAudioSource::FadeOut(float duration) {
  _isFadingOut = true;
  _fadeOutTimeLeft = duration;
  _fadeOutTargetVolume = 0.0f;
}

void WorldAudioSource::StopPlaying() {
  if (_audioSource) _audioSource->Stop();
  endAndReturnToPool();
}

void WorldAudioSource::endAndReturnToPool() {
  _isFadingOut = false;
  // The callback is copied and cleared before it runs, so one that stops the sound again is not
  // called twice, and one that sets a new callback does not have it wiped.
  const DoneCallback callback = _doneCallback;
  _doneCallback = nullptr;
  if (callback) callback.Invoke();
  // A sound already given back (stopped twice, or ended and then stopped) is
  // not returned again: the pool may have handed it to another sound.
  if (!IsInUse()) return;
  if (PooledTemplateReference* reference = PooledTemplateReferenceComponent();
      reference != nullptr && reference->OwnerPool != nullptr) {
    reference->OwnerPool->DestroyObject(gameObject(), true);
  } else {
    _pooledObject->Deactivate();
  }
}

void WorldAudioSource::Update() {
  // Without a target the object stays where it was placed.
  if (engine::Transform* target = _targetTransform.get()) transform()->SetPosition(target->position());
  AudioSource* source = _audioSource.get();
  // A missing source counts as ended, so an object that Initialize could not start still goes
  // back.
  if (IsInUse() && (source == nullptr || !source->isPlaying())) {
    endAndReturnToPool();
    return;
  }
  if (_isFadingOut && source != nullptr && source->isPlaying()) {
    const float deltaTime = engine::Time::deltaTime();
    if (_fadeOutTimeLeft < deltaTime) {
      _isFadingOut = false;
      StopPlaying();
    } else {
      const float volume = source->volume();
      // Takes the frame's share of the remaining way, which makes the fade linear: from volume 1
      // with 0.4 s left and frames of 0.1 s it goes 0.75, 0.5, 0.25, 0, and the frame after that
      // stops the sound.
      source->SetVolume(volume - (volume - _fadeOutTargetVolume) * std::max(deltaTime / _fadeOutTimeLeft, 0.0f));
      _fadeOutTimeLeft -= deltaTime;
    }
  }
}

engine::Template WorldAudioSource::MakeTemplate(std::string name, bool positional) {
  return engine::Template(std::move(name), [positional](engine::GameObject& root, const engine::TemplateValues&) {
    // This and the audio source are added before WorldAudioSource, whose Awake looks both up.
    root.AddComponent<PooledObject>();
    auto* source = root.AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(positional ? 1.0f : 0.0f);
    root.AddComponent<WorldAudioSource>();
  });
}
