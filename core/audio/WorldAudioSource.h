#pragma once
// The handle of one playing pooled sound: plays a clip once (or loops it),
// follows an object when asked, fades out on request, calls its done callback
// once when the sound ends and then gives its object back to its pool. A
// caller keeps a handle only until the sound ends: the pool hands the same
// object to the next sound.

#include <memory>

#include "core/PooledObject.h"
#include "core/PooledTemplate.h"
#include "core/audio/AudioClipDefinition.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class WorldAudioSource : public engine::Behaviour {
 public:
  using DoneCallback = engine::Delegate<void()>;

  // The distance at which the sound has faded out, before a request's multiplier.
  float MaxDistance = 500.0f;

  // (Re)starts the sound; called by the audio manager only.
  void Initialize(engine::Transform* targetTransform, const AudioClipDefinition& audioClip, float delay, bool loop,
                  float maxDistanceMultiplier = 1.0f, float pitchMultiplier = 1.0f, float startTime = 0.0f);

  void SetVolume(float volume);
  void SetDopplerLevel(float dopplerLevel);
  void SetMinDistance(float minDistance);
  void SetPitchOffset(float offset);
  void VaryPitch(float variation);
  void SetMixerGroup(std::shared_ptr<engine::AudioMixerGroup> mixerGroup);
  void SetRandomTime(float min, float max);

  void FadeOut(float duration);
  bool IsFadingOut() const { return _isFadingOut; }
  void StopPlaying();
  void SetDoneCallback(const DoneCallback& doneCallback) { _doneCallback = doneCallback; }

  engine::AudioSource* GetAudioSource() const { return _audioSource.get(); }
  PooledObject* GetPooledObject() const { return _pooledObject.get(); }
  // Handed out by its pool and not yet given back.
  bool IsInUse() const { return _pooledObject && _pooledObject->IsActivated(); }
  PooledTemplateReference* PooledTemplateReferenceComponent();
  // Grows with every Initialize: a holder that kept a handle compares it to
  // tell whether the object still plays its sound or serves a later one.
  unsigned GetPlayCount() const { return _playCount; }

  // A pool template whose instances carry this component, an audio source and
  // a pooled object; positional sounds get a fully 3D source.
  static engine::Template MakeTemplate(std::string name, bool positional);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void endAndReturnToPool();

  engine::Ref<engine::Transform> _targetTransform;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<PooledObject> _pooledObject;
  engine::Ref<PooledTemplateReference> _pooledTemplateReference;
  DoneCallback _doneCallback;
  unsigned _playCount = 0;
  bool _isFadingOut = false;
  float _fadeOutTimeLeft = 0.0f;
  float _fadeOutTargetVolume = 0.0f;
};
