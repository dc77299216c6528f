#pragma once
// Keeps the number of burning-robot flame sounds bounded, plays lava bubbles
// in irregular groups and gives the fire sword its swing sounds. The flame
// and bubble timing runs on the physics-step clock, whoever calls it.

#include <deque>

#include "core/Singleton.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class FireSoundManager : public Singleton<FireSoundManager> {
 public:
  float MaxIdleFlames = 4.0f;
  float MinSecondsBetweenIdleFlameStarts = 0.5f;
  float LavaBubbleVolume = 0.6f;
  float LavaBubblePitchVariation = 0.2f;
  float MinSecondsBetweenLavaBubbles = 0.1f;
  float MinSecondsBetweenLavaBubbleGroups = 0.6f;
  int MinBubblesInGroup = 2;
  int MaxBubblesInGroup = 5;
  float FireSwordPitchVariation = 0.1f;

  // The scene's manager tuned by data/templates/FireSoundManager.json.
  static engine::Template MakeTemplate();

  WorldAudioSource* RequestStartIdleFlame(engine::Transform* soundTransform);
  void EnsureRoomForOneMoreFlame();
  WorldAudioSource* StartOneMoreIdleFlame(engine::Transform* soundTransform);
  // Plays at the body part's position (anything with a transform).
  void PlayFirstDipInLavaSound(const engine::Component& bodyPart);
  void KeepBubbling(const engine::Vector3& transformPosition);
  void BubbleAtPosition(const engine::Vector3& transformPosition);
  void PlayFireSwordSwing(engine::Transform* swordTransform);
  void PlayFireSwordSwingCleave(engine::Transform* swordTransform);

  int GetNumIdleFlames() const { return static_cast<int>(_idleFlameSounds.size()); }

 private:
  // A queued flame and the play it was started with: once its sound ends the
  // pooled object may serve another sound, which a new play number shows.
  struct IdleFlame {
    engine::Ref<WorldAudioSource> sound;
    unsigned play = 0;
    bool StillOurs() const;
  };
  void playSwing(engine::Transform* swordTransform, bool cleave);

  std::deque<IdleFlame> _idleFlameSounds;
  float _lastIdleFlameSoundTime = 0.0f;
  int _bubbleNum = 0;
  float _lastLavaBubbleSoundTime = 0.0f;
};
