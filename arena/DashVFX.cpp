/*
 * Runs a pooled dash effect that is replayed rather than rebuilt. Awake fills unset parts from the
 * effect's own objects, and ApplyValues can add a light burst where there is none. PlayVFX then
 * restarts countdown, particles, light and sound together, and Update copies the followed
 * transform's position.
 */
#include "arena/DashVFX.h"

#include <vector>

#include "arena/hazards/MotionEffects.h"
#include "core/PooledTemplate.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Light.h"

void DashVFX::Awake() {
  if (!ParticleSystem) ParticleSystem = GetComponentInChildren<engine::ParticleSystem>(true);
  // The member LightExplosion hides the class of the same name here, so the type needs the leading
  // ::.
  if (!LightExplosion) LightExplosion = GetComponentInChildren<::LightExplosion>(true);
  if (!DestroyPooled) {
    DestroyPooledAfterWait* countdown = GetComponent<DestroyPooledAfterWait>();
    // The countdown is added when the object lacks one, since PlayVFX relies on it to send the
    // effect back to its pool.
    DestroyPooled = countdown != nullptr ? countdown : gameObject()->AddComponent<DestroyPooledAfterWait>();
  }
}

void DashVFX::ApplyValues(const engine::TemplateValues& values) {
  const float timeToLive = values.GetFloat("TimeToLive", TimeToLive);
  if (timeToLive > 0.0f) TimeToLive = timeToLive;
  // The start intensity is the key that switches the block on; the other light values alone create
  // nothing.
  if (!LightExplosion && values.Has("light.startIntensity")) {
    engine::GameObject* object = engine::GameObject::Create("LightBurst", transform());
    object->SetActive(false);  // lit only while the burst plays
    auto* light = object->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    const std::vector<double> c = values.GetNumbers("light.color");
    // With fewer than three numbers the light keeps its own colour. Further numbers are ignored
    // and alpha is 1.
    if (c.size() >= 3)
      light->SetColor(
          engine::Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1.0f));
    light->SetRange(values.GetFloat("light.range", 4.0f));
    auto* burst = object->AddComponent<::LightExplosion>();
    burst->AutoPlayOnStart = false;
    burst->StartIntensity = values.GetFloat("light.startIntensity", burst->StartIntensity);
    burst->EndIntensity = values.GetFloat("light.endIntensity", burst->EndIntensity);
    burst->LightAnimationHash.EaseType = EaseType::easeOutQuad;
    const float seconds = values.GetFloat("light.seconds", 0.3f);
    // A duration of 0 or less falls back to 0.3 seconds.
    burst->LightAnimationHash.TimeToTravel = seconds > 0.0f ? seconds : 0.3f;
    light->SetIntensity(0.0f);
    LightExplosion = burst;
  }
}

void DashVFX::PlayVFX(engine::Transform* transformToFollow) {
  if (DestroyPooledAfterWait* countdown = DestroyPooled.get()) countdown->StartCountdown(TimeToLive);
  if (engine::ParticleSystem* burst = ParticleSystem.get())
    for (engine::ParticleSystem* particles : burst->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
      // A reused effect may still be in its last run, so each system is stopped before it plays
      // again.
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
  // Without a target the effect stays where it is.
  if (const engine::Transform* target = _transformToFollow.get()) transform()->SetPosition(target->position());
}
