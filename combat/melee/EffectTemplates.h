#pragma once
// The small particle effects of combat (sparks, bursts, dust, glows) as
// object templates: one builder that reads each effect's look from its own
// data/templates/<name>.json. The keys, all optional:
//   "particles.count"     particles emitted at once when played (burst)
//   "particles.rate"      particles per second while playing (0: none)
//   "particles.loop"      keep emitting until stopped
//   "particles.duration"  seconds of one cycle
//   "particles.speed", "particles.lifetime", "particles.size", "particles.gravity"
//   "particles.color", "particles.endColor"   [r, g, b, a]
//   "particles.radius", "particles.angle"     the emitting cone
//   "animator"            an animator controller under data/animation/controllers
//   "removeAfter"         seconds after which a copy removes itself
// Every effect is also ready for a pool (a PooledObject lists its particles).
#include <string>

#include "engine/core/Template.h"

namespace engine {
class ParticleSystem;
}

class EffectTemplates {
 public:
  // The registered template of that name when there is one, else a particle
  // effect read from data/templates/<name>.json. An empty name gives an
  // invalid template (the effect is left out).
  static engine::Template Resolve(const std::string& name);
  // A particle effect template of that name.
  static engine::Template ParticleEffect(const std::string& name);
  // Sets a particle system from the "<prefix>.*" keys above (a burst of
  // defaultCount when no count is given; "<prefix>.maxParticles" caps the
  // live particles).
  static void ApplyParticleValues(engine::ParticleSystem& particles, const engine::TemplateValues& values,
                                  const std::string& prefix, int defaultCount = 12);
};
