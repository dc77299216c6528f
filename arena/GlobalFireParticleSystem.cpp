#include "arena/GlobalFireParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void GlobalFireParticleSystem::Awake() {
  Singleton<GlobalFireParticleSystem>::Awake();
  GroundImpactVFXPool.AddPoolReference = true;
  if (!System) System = GetComponent<engine::ParticleSystem>();
}

void GlobalFireParticleSystem::SpawnSingleBig(const engine::Vector3& worldPos, const engine::Vector3& startVelocity,
                                              float lifeTime) {
  GlobalFireParticleSystem* self = Instance();
  if (self == nullptr) return;
  self->_numSpawned += 1;
  if (!self->System) return;
  engine::EmitParams params;
  params.SetPosition(worldPos);
  params.SetVelocity(startVelocity);
  params.SetStartLifetime(lifeTime);
  self->System->Emit(params, 1);
}

void GlobalFireParticleSystem::CreateGroundImpactVFX(const engine::Vector3& position) {
  GlobalFireParticleSystem* self = Instance();
  if (self == nullptr || !self->GroundImpactVFXPool.Template.valid()) return;
  engine::Transform* effect = self->GroundImpactVFXPool.InstantiateNewObject(false);
  effect->SetPosition(position);
  DestroyPooledAfterWait* countdown = effect->gameObject()->GetComponent<DestroyPooledAfterWait>();
  if (countdown == nullptr) countdown = effect->gameObject()->AddComponent<DestroyPooledAfterWait>();
  countdown->StartCountdown(self->GroundImpactVFXLifetime);
  for (engine::ParticleSystem* particles : effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
    particles->Stop(true);
    particles->Play();
  }
}
