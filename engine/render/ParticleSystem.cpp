/*
 * Simulates particles on the CPU and rebuilds them as one mesh of quads for drawing. Play resets
 * or resumes the clock, and Update feeds the frame time to Simulate, which ages and moves the
 * living particles before it emits new ones through Spawn. Positions stay in the simulation space;
 * bounds and Collect bring them to world space through ToWorld. Emission depends on the playing
 * state, but ageing does not, so particles live on after a stop.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

ParticleSystem::ParticleSystem() : _mesh(std::make_shared<Mesh>("particles")) {
  SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Transparent")));
  SetShadowCastingMode(ShadowCastingMode::Off);
  SetReceiveShadows(false);
}

// Copies the settings only: the copy starts stopped, with no particles, its own mesh and a
// generator at the initial seed. Sharing the mesh would let one system overwrite the other's
// quads.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other),
      _duration(other._duration),
      _startLifetime(other._startLifetime),
      _startSpeed(other._startSpeed),
      _startSize(other._startSize),
      _gravity(other._gravity),
      _loop(other._loop),
      _playOnAwake(other._playOnAwake),
      _startRotation(other._startRotation),
      _randomStartRotation(other._randomStartRotation),
      _startColor(other._startColor),
      _endColor(other._endColor),
      _maxParticles(other._maxParticles),
      _space(other._space),
      _rate(other._rate),
      _bursts(other._bursts),
      _shape(other._shape),
      _radius(other._radius),
      _angle(other._angle),
      _mesh(std::make_shared<Mesh>("particles")) {}

void ParticleSystem::SetMaxParticles(int max) {
  _maxParticles = std::max(0, max);
  if (static_cast<int>(_particles.size()) > _maxParticles) _particles.resize(static_cast<std::size_t>(_maxParticles));
}

void ParticleSystem::Awake() {
  if (_playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  if (_playing && !_paused) return;
  // Resuming from a pause keeps the clock, the emission remainder and the burst position; a fresh
  // start resets them.
  if (!_paused) {
    _time = 0;
    _emitAccumulator = 0;
    _nextBurst = 0;
  }
  _playing = true;
  _paused = false;
  _emitting = true;
  // Room for what one cycle's bursts and a lifetime's emission keep alive,
  // so that a played effect rarely grows its list while it plays.
  std::size_t expected = 1 + static_cast<std::size_t>(std::ceil(std::max(0.0f, _rate * _startLifetime)));
  for (const ParticleBurst& burst : _bursts) expected += static_cast<std::size_t>(std::max(0, burst.count));
  _particles.reserve(std::min(expected, static_cast<std::size_t>(_maxParticles)));
  // And for their quads, so that the first frame it is drawn in grows nothing.
  const std::size_t quads = _particles.capacity();
  _geometry.ReserveQuads(quads);
  _mesh->Reserve(4 * quads, 6 * quads);
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  _paused = false;
  _emitting = false;
  if (clear) _particles.clear();
}

float ParticleSystem::Uniform(float lo, float hi) {
  // The generator's lowest value is subtracted so that it maps to lo; its highest maps to hi.
  return lo +
         (hi - lo) * static_cast<float>(_random() - _random.min()) / static_cast<float>(_random.max() - _random.min());
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
  return _space == ParticleSystemSimulationSpace::World ? p : transform()->TransformPoint(p);
}

void ParticleSystem::Spawn(const EmitParams* params) {
  if (static_cast<int>(_particles.size()) >= _maxParticles) return;
  Particle p;
  // Shape: a direction and a start offset in the system's local frame.
  Vector3 direction = Vector3::forward(), offset = Vector3::zero();
  switch (_shape) {
    case ParticleSystemShape::Point: {
      // An even height z with an even angle spreads directions evenly over the sphere; two even
      // angles would crowd the poles.
      const float z = Uniform(-1, 1), a = Uniform(0, 2 * Mathf::PI), r = std::sqrt(1 - z * z);
      direction = Vector3(r * std::cos(a), r * std::sin(a), z);
      break;
    }
    case ParticleSystemShape::Sphere: {
      const float z = Uniform(-1, 1), a = Uniform(0, 2 * Mathf::PI), r = std::sqrt(1 - z * z);
      direction = Vector3(r * std::cos(a), r * std::sin(a), z);
      // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
      // encloses an eighth of the volume.
      offset = direction * (_radius * std::cbrt(Uniform(0, 1)));
      break;
    }
    case ParticleSystemShape::Cone: {
      // The square root does the same for a disc: a draw of 0.25 gives half the radius. The same d
      // tilts the direction, from straight ahead at the centre to the widest at the rim.
      const float a = Uniform(0, 2 * Mathf::PI), d = std::sqrt(Uniform(0, 1));
      const float spread = std::sin(_angle * Mathf::Deg2Rad);
      offset = Vector3(std::cos(a), std::sin(a), 0) * (_radius * d);
      direction = (Vector3(std::cos(a) * d * spread, std::sin(a) * d * spread, 1)).normalized();
      break;
    }
  }
  // Converted once, at birth, so particles in world space do not follow the object when it moves
  // later.
  if (_space == ParticleSystemSimulationSpace::World) {
    offset = transform()->TransformPoint(offset);
    direction = transform()->TransformDirection(direction);
  }
  p.position = offset;
  p.velocity = direction * _startSpeed;
  p.size = _startSize;
  p.color = _startColor;
  p.lifetime = _startLifetime;
  if (params) {
    // Explicit values are in the simulation space, as given.
    if (params->applyPosition) p.position = params->position;
    if (params->applyVelocity) p.velocity = params->velocity;
    if (params->applySize) p.size = params->startSize;
    if (params->applyColor) p.color = params->startColor;
    if (params->applyLifetime) p.lifetime = params->startLifetime;
    if (params->applyRotation3D) {
      p.rotation3D = params->rotation3D;
      p.hasRotation3D = true;
    }
  }
  // Written as a negation so that a NaN lifetime is refused too. Collect divides by the lifetime
  // and relies on this.
  if (!(p.lifetime > 0)) return;
  p.remaining = p.lifetime;
  _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  for (int i = 0; i < count; ++i) Spawn(&params);
}

void ParticleSystem::Simulate(float dt) {
  if (_paused || dt <= 0) return;
  // Age and move the living particles; the dead are swapped out.
  const Vector3 gravity = Vector3(0, -9.81f * _gravity, 0);
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.remaining -= dt;
    if (p.remaining <= 0) {
      // The last particle takes the freed place and i stays put, so that it is also aged in this
      // step. The order of the list is not kept.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    // Velocity changes first and the move uses the new value, so gravity already acts in a
    // particle's first step.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!_playing || !_emitting) return;
  // The burst cursor stops at the first burst not yet due, so the list must be in rising time
  // order.
  const float before = _time;
  _time += dt;
  // Bursts whose time was crossed this step (once per cycle).
  for (; _nextBurst < _bursts.size() && _bursts[_nextBurst].time <= _time; ++_nextBurst)
    if (_bursts[_nextBurst].time >= before || before == 0) Emit(_bursts[_nextBurst].count);
  _emitAccumulator += _rate * dt;
  // Carries the fraction over: at rate 10 and steps of 0.016 s each step adds 0.16, so the seventh
  // reaches 1.12, emits one and keeps 0.12.
  const int whole = static_cast<int>(_emitAccumulator);
  _emitAccumulator -= static_cast<float>(whole);
  Emit(whole);
  if (_time >= _duration) {
    if (_loop) {
      // With a duration of 5, a time of 5.02 wraps to 0.02, and bursts due by then go off at once
      // instead of a step late. The lower limit keeps fmod from a zero divisor.
      _time = std::fmod(_time, std::max(_duration, 1e-3f));
      _nextBurst = 0;
      for (; _nextBurst < _bursts.size() && _bursts[_nextBurst].time <= _time; ++_nextBurst)
        Emit(_bursts[_nextBurst].count);
    } else {
      _emitting = false;
      _playing = false;
    }
  }
}

Bounds ParticleSystem::bounds() const {
  if (_particles.empty()) return Renderer::bounds();
  Bounds b(ToWorld(_particles[0].position), Vector3::zero());
  float largest = 0;
  for (const Particle& p : _particles) {
    b.Encapsulate(ToWorld(p.position));
    largest = std::max(largest, p.size);
  }
  // Positions alone leave out the extent of the quads, so the box is widened by the largest size.
  b.Expand(largest);
  return b;
}

void ParticleSystem::Collect(const Camera& camera, DrawList& list) {
  if (_particles.empty() || sharedMaterials().empty() || !sharedMaterial()) return;
  const Transform& view = *camera.transform();
  const Vector3 right = view.right(), up = view.up();
  const Quaternion space =
      _space == ParticleSystemSimulationSpace::Local ? transform()->rotation() : Quaternion::identity();
  _geometry.Clear();
  // The particle list's room, not its size: the quads grow in the same few
  // steps as the particles do, not by one particle at a time.
  _geometry.ReserveQuads(_particles.capacity());
  for (const Particle& p : _particles) {
    // Runs from 0 at birth towards 1: with 1.25 s left of 5 it is 0.75, so an end alpha of 0
    // leaves a quarter of the start alpha.
    const float age = 1.0f - p.remaining / p.lifetime;
    const Color tint = Color::Lerp(Color(1, 1, 1, 1), _endColor, age);
    if (p.hasRotation3D) {
      const Quaternion turned = space * Quaternion::Euler(p.rotation3D);
      _geometry.AddQuad(ToWorld(p.position), turned * Vector3::right(), turned * Vector3::up(), p.size, p.size,
                        p.color * tint);
    } else {
      _geometry.AddQuad(ToWorld(p.position), right, up, p.size, p.size, p.color * tint);
    }
  }
  _geometry.WriteTo(*_mesh);
  // The corners are already in world space, hence the identity matrix.
  list.Add(*_mesh, 0, *sharedMaterial(), GpuMatrix{}, false, receiveShadows());
}

}  // namespace engine
