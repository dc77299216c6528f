#include "core/audio/PlayAudioOnce.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

void PlayAudioOnce::Start() {
  auto* source = GetComponent<engine::AudioSource>();
  if (source == nullptr || Clips.empty()) return;
  source->SetClip(Clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Clips.size())))]);
  source->Play();
}
