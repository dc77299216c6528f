/*
 * Emits flame particles for the whole scene through two shared systems and hands out pooled fire
 * bursts. The static calls go through the scene's single instance and do nothing without one.
 * MakeTemplate wires up both systems and the pool, while Awake fills in systems that are still
 * unset.
 */
#include "arena/GlobalFireParticleSystem.h"

#include "combat/melee/EffectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void GlobalFireParticleSystem::Awake() {
  Singleton<GlobalFireParticleSystem>::Awake();
  FireGroundVFXPool.AddPoolReference = true;
  // An emitter with no system assigned uses the one on its own object. This has to come before the
  // next line, which lends the same system to the big flames.
  if (!FireSystem) FireSystem = GetComponent<engine::ParticleSystem>();
  if (!FireSystemBig) FireSystemBig = FireSystem;
}

engine::Template GlobalFireParticleSystem::MakeTemplate() {
  return engine::Template("GlobalFireParticleSystem", [](engine::GameObject& root, const engine::TemplateValues& v) {
    const auto system = [&root, &v](const char* name) {
      auto* particles = engine::GameObject::Create(name, root.transform())->AddComponent<engine::ParticleSystem>();
      EffectTemplates::ApplyParticleValues(*particles, v, name, 0);
      return particles;
    };
    auto* fire = root.AddComponent<GlobalFireParticleSystem>();
    fire->FireSystem = system("FireSystem");
    fire->FireSystemBig = system("FireSystemBig");
    // The field's current value is the fallback, so a template without this entry keeps 1 second.
    fire->GroundImpactVFXLifetime = v.GetFloat("GroundImpactVFXLifetime", fire->GroundImpactVFXLifetime);
    fire->FireGroundVFXPool.Template = EffectTemplates::Resolve(v.GetString("FireGroundVFXPool"));
    fire->FireGroundVFXPool.MaxCount = v.GetInt("FireGroundVFXPoolMax", fire->FireGroundVFXPool.MaxCount);
  });
}

void GlobalFireParticleSystem::SpawnSingleBig(const engine::Vector3& worldPos) {
  GlobalFireParticleSystem* self = Instance();
  if (self == nullptr) return;
  // Counted before the system is checked, so the count is of requests, not of particles emitted.
  self->_numSpawned += 1;
  if (!self->FireSystem) return;
  engine::EmitParams params;
  params.SetPosition(worldPos);
  self->FireSystem->Emit(params, 1);
}

void GlobalFireParticleSystem::SpawnSingleBig(const engine::Vector3& worldPos, const engine::Vector3& startVelocity,
                                              float lifeTime) {
  GlobalFireParticleSystem* self = Instance();
  if (self == nullptr) return;
  self->_numSpawned += 1;
  if (!self->FireSystemBig) return;
  engine::EmitParams params;
  params.SetPosition(worldPos);
  params.SetVelocity(startVelocity);
  params.SetStartLifetime(lifeTime);
  self->FireSystemBig->Emit(params, 1);
}

engine::Transform* GlobalFireParticleSystem::CreateGroundImpactVFX(const engine::Vector3& positon) {
  GlobalFireParticleSystem* self = Instance();
  if (self == nullptr || !self->FireGroundVFXPool.Template.valid()) return nullptr;
  engine::Transform* effect = self->FireGroundVFXPool.InstantiateNewObject(false);
  if (effect == nullptr) return nullptr;
  effect->SetPosition(positon);
  DestroyPooledAfterWait* countdown = effect->gameObject()->GetComponent<DestroyPooledAfterWait>();
  // A burst that comes back from the pool may already carry the countdown, so it is reused and one
  // is added only when none is found.
  if (countdown == nullptr) countdown = effect->gameObject()->AddComponent<DestroyPooledAfterWait>();
  countdown->StartCountdown(self->GroundImpactVFXLifetime);
  for (engine::ParticleSystem* particles : effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
    // Stopped before it is played, so a reused burst starts over.
    particles->Stop(true);
    particles->Play();
  }
  return effect;
}

void FireParticleScaledUpCompensator::Start() {
  const engine::Transform* looked = TransformToLookAt.get();
  engine::ParticleSystem* particles = FireParticles.get();
  if (looked == nullptr || particles == nullptr) return;
  const engine::Vector3 scale = looked->localScale();
  // A scale of (2, 2, 2) leaves the rotation alone, while (1, 3, 1) fixes it at 0. Only the local
  // scale is read, and only once.
  if (engine::Mathf::Approximately(scale.x, scale.y) && engine::Mathf::Approximately(scale.x, scale.z)) return;
  particles->SetStartRotation(0.0f);
}
