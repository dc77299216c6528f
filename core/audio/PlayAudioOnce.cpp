/*
 * Sets a random clip before playing; without an audio source or any clips the object stays silent.
 */
#include "core/audio/PlayAudioOnce.h"

#include "core/util/ShuffleUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void PlayAudioOnce::Start() {
  auto* source = GetComponent<engine::AudioSource>();
  if (source == nullptr || Clips.empty()) return;
  source->SetClip(ShuffleUtils::PickRandom(Clips));
  source->Play();
}
