#include "arena/DashVFX.h"

#include "arena/hazards/MotionEffects.h"
#include "core/PooledTemplate.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

void DashVFX::Awake() {
  if (!ParticleSystem) ParticleSystem = GetComponentInChildren<engine::ParticleSystem>(true);
  if (!LightExplosion) LightExplosion = GetComponentInChildren<::LightExplosion>(true);
  if (!DestroyPooled) {
    DestroyPooledAfterWait* countdown = GetComponent<DestroyPooledAfterWait>();
    DestroyPooled = countdown != nullptr ? countdown : gameObject()->AddComponent<DestroyPooledAfterWait>();
  }
}

void DashVFX::ApplyValues(const engine::TemplateValues& values) {
  const float timeToLive = values.GetFloat("TimeToLive", TimeToLive);
  if (timeToLive > 0.0f) TimeToLive = timeToLive;
}

void DashVFX::PlayVFX(engine::Transform* transformToFollow) {
  if (DestroyPooledAfterWait* countdown = DestroyPooled.get()) countdown->StartCountdown(TimeToLive);
  if (engine::ParticleSystem* burst = ParticleSystem.get())
    for (engine::ParticleSystem* particles : burst->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
      particles->Stop(true);
      particles->Play();
    }
  if (::LightExplosion* light = LightExplosion.get()) light->PlayExplosion();
  _transformToFollow = transformToFollow;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtTransform(library->DashActivate, transform());
}

void DashVFX::Update() {
  if (const engine::Transform* target = _transformToFollow.get()) transform()->SetPosition(target->position());
}
