/*
 * Builds combat particle effects from template values and finds them by name. Resolve prefers a
 * registered template and otherwise pairs the name with the shared builder, which adds the
 * particle system, an optional animator, the pool entry and an optional timed removal.
 * ApplyParticleValues is separate, so another builder can set up a particle system under its own
 * key prefix.
 */
#include "combat/melee/EffectTemplates.h"

#include <algorithm>
#include <vector>

#include "core/PooledObject.h"
#include "core/PooledTemplate.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateColor.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace {

void BuildParticleEffect(engine::GameObject& root, const engine::TemplateValues& values) {
  auto* particles = root.AddComponent<engine::ParticleSystem>();
  EffectTemplates::ApplyParticleValues(*particles, values, "particles");

  const std::string controller = values.GetString("animator");
  // The effect works without an animator: an empty name or a controller that does not load just
  // leaves the component out.
  if (!controller.empty()) {
    if (auto loaded = engine::AnimationLibrary::LoadController(controller)) {
      root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(std::move(loaded));
    }
  }
  auto* pooled = root.AddComponent<PooledObject>();
  pooled->_particlesToStop.emplace_back(particles);
  const float removeAfter = values.GetFloat("removeAfter", 0.0f);
  // Zero or a missing value adds no timer, so the copy stays until something else removes it.
  if (removeAfter > 0.0f) root.AddComponent<DestroyAfterWait>()->WaitTime = removeAfter;
}

}  // namespace

void EffectTemplates::ApplyParticleValues(engine::ParticleSystem& particles, const engine::TemplateValues& values,
                                          const std::string& prefix, int defaultCount) {
  const auto key = [&prefix](const char* field) { return prefix + "." + field; };
  // Playing is left to the user of the effect, so a new copy does not emit on its own.
  particles.SetPlayOnAwake(false);
  particles.SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  particles.SetLoop(values.GetBool(key("loop"), false));
  particles.SetDuration(values.GetFloat(key("duration"), 1.0f));
  particles.SetRateOverTime(values.GetFloat(key("rate"), 0.0f));
  const int count = values.GetInt(key("count"), defaultCount);
  if (count > 0) particles.SetBursts({engine::ParticleBurst{0.0f, count}});
  particles.SetStartSpeed(values.GetFloat(key("speed"), 4.0f));
  particles.SetStartLifetime(values.GetFloat(key("lifetime"), 0.5f));
  particles.SetStartSize(values.GetFloat(key("size"), 0.15f));
  particles.SetGravityModifier(values.GetFloat(key("gravity"), 0.0f));
  particles.SetStartColor(engine::TemplateColor(values, key("color"), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)));
  // The default end alpha of 0 makes particles fade out over their life.
  particles.SetEndColorMultiplier(
      engine::TemplateColor(values, key("endColor"), engine::Color(1.0f, 1.0f, 1.0f, 0.0f)));
  particles.SetShape(engine::ParticleSystemShape::Cone, values.GetFloat(key("radius"), 0.1f),
                     values.GetFloat(key("angle"), 60.0f));
  // The default cap grows with the burst: a count of 12 allows 112 particles, and a count of 0 is
  // treated as 1 and allows 68.
  particles.SetMaxParticles(values.GetInt(key("maxParticles"), std::max(count, 1) * 4 + 64));
}

engine::Template EffectTemplates::ParticleEffect(const std::string& name) {
  return engine::Template(name, BuildParticleEffect);
}

engine::Template EffectTemplates::Resolve(const std::string& name) {
  if (name.empty()) return engine::Template();
  if (const engine::Template* registered = engine::Template::Find(name)) return *registered;
  return ParticleEffect(name);
}
