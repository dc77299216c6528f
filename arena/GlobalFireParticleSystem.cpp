#include "arena/GlobalFireParticleSystem.h"

void GlobalFireParticleSystem::Awake() {
  Singleton<GlobalFireParticleSystem>::Awake();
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
