/*
 * Builds the scene's spark emitter from template values: the particle system is added and filled
 * first, then the component whose Awake looks that system up on the same object for the static
 * emit calls.
 */
#include "arena/GlobalBattleCruiserParticleSystem.h"

#include "combat/melee/EffectTemplates.h"
#include "engine/core/GameObject.h"

engine::Template GlobalBattleCruiserParticleSystem::MakeTemplate() {
  return engine::Template("GlobalBattleCruiserParticleSystem",
                          [](engine::GameObject& root, const engine::TemplateValues& values) {
                            auto* particles = root.AddComponent<engine::ParticleSystem>();
                            EffectTemplates::ApplyParticleValues(*particles, values, "particles", 0);
                            root.AddComponent<GlobalBattleCruiserParticleSystem>();
                          });
}
