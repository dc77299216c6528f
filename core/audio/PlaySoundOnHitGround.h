#pragma once
// Added to severed body parts and dropped pieces: plays an impact when the
// piece lands on the level's environment, at most once every 0.33 seconds,
// not again while it rolls or bounces in place, only near the player and
// only while the sound budget has room for low-priority sounds.

#include <vector>

#include "core/audio/AudioClipDefinition.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

class PlaySoundOnHitGround : public engine::Behaviour {
 public:
  void SetClip(const AudioClipDefinition* audioClipToPlay) { _audioClip = audioClipToPlay; }
  void SetClip(const std::vector<AudioClipDefinition>* audioClipsToPlay) { _audioClips = audioClipsToPlay; }

  // The contact step; physics calls it through OnCollisionEnter.
  void HandleContact(const engine::GameObject& other);

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // Library entries: they live as long as the scene, like this piece.
  const AudioClipDefinition* _audioClip = nullptr;
  const std::vector<AudioClipDefinition>* _audioClips = nullptr;
  engine::Vector3 _positionOfLastCollision;
  bool _hasCollided = false;
  float _lastTimePlayedSound = 0.0f;
};
