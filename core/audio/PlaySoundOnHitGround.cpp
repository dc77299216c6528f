/*
 * Tests a contact by time, tag, movement, player distance and sound budget, in that order. The
 * time is stamped only after all of them pass, so a refused contact does not delay the next sound.
 */
#include "core/audio/PlaySoundOnHitGround.h"

#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "robots/CharacterTracker.h"
#include "robots/Tags.h"

void PlaySoundOnHitGround::OnCollisionEnter(const engine::Collision& collision) {
  if (const engine::GameObject* other = collision.gameObject()) HandleContact(*other);
}

void PlaySoundOnHitGround::HandleContact(const engine::GameObject& other) {
  const float now = engine::Time::time();
  if (now <= _lastTimePlayedSound + 0.33f || !Tags::IsEnvironment(other.tag())) return;
  const engine::Vector3 position = transform()->position();
  if (_hasCollided && (position - _positionOfLastCollision).magnitude() < 0.33f) {
    // The reference point moves even when no sound plays, so a piece rolling 0.2 per contact never
    // adds up to the 0.33 needed.
    _positionOfLastCollision = position;
    return;
  }
  _positionOfLastCollision = position;
  _hasCollided = true;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // Without a tracker the distance is -1, which passes the limit of 12 below.
  const float toPlayer = tracker != nullptr ? tracker->GetDistanceToPlayer(position) : -1.0f;
  AudioManager* audio = AudioManager::Instance();
  if (toPlayer > 12.0f || audio == nullptr || !audio->ShouldPlayLowPrioritySound()) return;
  if (_audioClips != nullptr) {
    audio->PlayClipAtTransform(_audioClips, transform());
  } else if (_audioClip != nullptr) {
    audio->PlayClipAtTransform(*_audioClip, transform());
  }
  _lastTimePlayedSound = now;
}
