#include "combat/melee/EffectTemplates.h"

#include <algorithm>
#include <vector>

#include "core/PooledObject.h"
#include "core/PooledTemplate.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace {

engine::Color ColorOf(const engine::TemplateValues& values, const char* key, const engine::Color& fallback) {
  const std::vector<double> n = values.GetNumbers(key);
  if (n.size() != 3 && n.size() != 4) return fallback;
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
          n.size() == 4 ? static_cast<float>(n[3]) : 1.0f};
}

void BuildParticleEffect(engine::GameObject& root, const engine::TemplateValues& values) {
  auto* particles = root.AddComponent<engine::ParticleSystem>();
  particles->SetPlayOnAwake(false);
  particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  particles->SetLoop(values.GetBool("particles.loop", false));
  particles->SetDuration(values.GetFloat("particles.duration", 1.0f));
  particles->SetRateOverTime(values.GetFloat("particles.rate", 0.0f));
  const int count = values.GetInt("particles.count", 12);
  if (count > 0) particles->SetBursts({engine::ParticleBurst{0.0f, count}});
  particles->SetStartSpeed(values.GetFloat("particles.speed", 4.0f));
  particles->SetStartLifetime(values.GetFloat("particles.lifetime", 0.5f));
  particles->SetStartSize(values.GetFloat("particles.size", 0.15f));
  particles->SetGravityModifier(values.GetFloat("particles.gravity", 0.0f));
  particles->SetStartColor(ColorOf(values, "particles.color", engine::Color(1.0f, 1.0f, 1.0f, 1.0f)));
  particles->SetEndColorMultiplier(ColorOf(values, "particles.endColor", engine::Color(1.0f, 1.0f, 1.0f, 0.0f)));
  particles->SetShape(engine::ParticleSystemShape::Cone, values.GetFloat("particles.radius", 0.1f),
                      values.GetFloat("particles.angle", 60.0f));
  particles->SetMaxParticles(std::max(count, 1) * 4 + 64);

  const std::string controller = values.GetString("animator");
  if (!controller.empty()) {
    if (auto loaded = engine::AnimationLibrary::LoadController(controller)) {
      root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(std::move(loaded));
    }
  }
  auto* pooled = root.AddComponent<PooledObject>();
  pooled->_particlesToStop.emplace_back(particles);
  const float removeAfter = values.GetFloat("removeAfter", 0.0f);
  if (removeAfter > 0.0f) root.AddComponent<DestroyAfterWait>()->WaitTime = removeAfter;
}

}  // namespace

engine::Template EffectTemplates::ParticleEffect(const std::string& name) {
  return engine::Template(name, BuildParticleEffect);
}

engine::Template EffectTemplates::Resolve(const std::string& name) {
  if (name.empty()) return engine::Template();
  if (const engine::Template* registered = engine::Template::Find(name)) return *registered;
  return ParticleEffect(name);
}
