/*
 * Switches a jetpack's sounds, objects and particles on and off. Sounds follow changes of
 * _isActive, so a repeated call plays nothing new, and Start's first call with false is silent.
 * The looping source is kept in _jetpackSoundLoop from the on call to the off call, which needs it
 * to end the loop.
 */
#include "arena/JetpackVFX.h"

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void JetpackVFX::SetVFXActive(bool active) {
  const bool wasActive = _isActive;
  _isActive = active;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (!wasActive && active) {
    if (audio != nullptr && library != nullptr) {
      audio->PlayClipAtTransform(library->JetpackActivate, transform());
      _jetpackSoundLoop = audio->PlayClipAtTransform(library->JetpackLoop, transform(), 0.0f, true);
    }
  } else if (wasActive && !active) {
    if (audio != nullptr && library != nullptr) audio->PlayClipAtTransform(library->JetpackDisengage, transform());
    // Outside the audio check, so the loop ends even when the manager or library is missing.
    if (WorldAudioSource* loop = _jetpackSoundLoop.get()) loop->StopPlaying();
    _jetpackSoundLoop = nullptr;
  }
  for (const engine::Ref<engine::GameObject>& object : EnabledObjects)
    if (object) object->SetActive(active);
  for (const engine::Ref<engine::ParticleSystem>& particles : ParticleSystems) {
    if (!particles) continue;
    // Children included.
    for (engine::ParticleSystem* system :
         particles->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      if (active)
        system->Play();
      else
        system->Stop();
    }
  }
}

// Stops the particle systems only; _isActive, the sound loop and EnabledObjects keep their state.
void JetpackVFX::OnEnable() {
  for (const engine::Ref<engine::ParticleSystem>& particles : ParticleSystems) {
    if (!particles) continue;
    for (engine::ParticleSystem* system :
         particles->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
      system->Stop();
  }
}
