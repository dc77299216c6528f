#pragma once
// A CPU particle system drawn as quads: continuous emission at a rate while
// playing, timed bursts, and Emit() for single particles with their own
// position, velocity, size, colour, lifetime and 3D rotation. A particle with
// a 3D rotation is drawn turned by it (its quad spans the rotation's right and
// up axes, in the system's simulation space); the others face the camera.
// Simulated in Update with the scaled frame time; gravity pulls by
// gravityModifier * 9.81.

#include <cstdint>
#include <vector>

#include <random>
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShape { Point, Sphere, Cone };

// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;  // seconds after Play
  int count = 1;
};

// One particle's values for Emit(); unset fields take the system's start values.
struct EmitParams {
  bool applyPosition = false, applyVelocity = false, applySize = false, applyColor = false, applyLifetime = false,
       applyRotation3D = false;
  Vector3 position;
  Vector3 velocity;
  float startSize = 1;
  Color startColor{1, 1, 1, 1};
  float startLifetime = 1;
  // Euler angles in degrees: the particle is drawn turned by them instead of
  // facing the camera.
  Vector3 rotation3D;
  void SetPosition(const Vector3& p) {
    position = p;
    applyPosition = true;
  }
  void SetVelocity(const Vector3& v) {
    velocity = v;
    applyVelocity = true;
  }
  void SetStartSize(float s) {
    startSize = s;
    applySize = true;
  }
  void SetStartColor(const Color& c) {
    startColor = c;
    applyColor = true;
  }
  void SetStartLifetime(float t) {
    startLifetime = t;
    applyLifetime = true;
  }
  void SetRotation3D(const Vector3& eulerDegrees) {
    rotation3D = eulerDegrees;
    applyRotation3D = true;
  }
};

// One living particle, in the system's simulation space.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float size = 1;
  Color color{1, 1, 1, 1};
  float lifetime = 1;          // total
  float remaining = 1;         // seconds left
  Vector3 rotation3D;          // Euler angles in degrees; zero unless emitted with one
  bool hasRotation3D = false;  // drawn turned by rotation3D, not facing the camera
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  // Main settings.
  float duration() const { return _duration; }
  void SetDuration(float seconds) { _duration = seconds; }
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  float startLifetime() const { return _startLifetime; }
  void SetStartLifetime(float seconds) { _startLifetime = seconds; }
  float startSpeed() const { return _startSpeed; }
  void SetStartSpeed(float speed) { _startSpeed = speed; }
  float startSize() const { return _startSize; }
  void SetStartSize(float size) { _startSize = size; }
  Color startColor() const { return _startColor; }
  void SetStartColor(const Color& color) { _startColor = color; }
  // The particles' start rotation in degrees: random (the default) until a
  // constant is set.
  float startRotation() const { return _startRotation; }
  bool hasRandomStartRotation() const { return _randomStartRotation; }
  void SetStartRotation(float degrees) {
    _startRotation = degrees;
    _randomStartRotation = false;
  }
  float gravityModifier() const { return _gravity; }
  void SetGravityModifier(float g) { _gravity = g; }
  int maxParticles() const { return _maxParticles; }
  void SetMaxParticles(int max);
  ParticleSystemSimulationSpace simulationSpace() const { return _space; }
  void SetSimulationSpace(ParticleSystemSimulationSpace space) { _space = space; }
  // Colour fades to this multiplier over each particle's life.
  Color endColorMultiplier() const { return _endColor; }
  void SetEndColorMultiplier(const Color& c) { _endColor = c; }
  // Emission and shape.
  float rateOverTime() const { return _rate; }
  void SetRateOverTime(float perSecond) { _rate = perSecond; }
  const std::vector<ParticleBurst>& bursts() const { return _bursts; }
  void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
  ParticleSystemShape shape() const { return _shape; }
  void SetShape(ParticleSystemShape shape, float radius = 1, float angle = 25) {
    _shape = shape;
    _radius = radius;
    _angle = angle;
  }

  void Play();
  // Stops emitting; with clear, removes the living particles too.
  void Stop(bool clear = false);
  void Pause() { _paused = true; }
  void Clear() { _particles.clear(); }
  bool isPlaying() const { return _playing && !_paused; }
  bool isEmitting() const { return _playing && !_paused && _emitting; }
  bool isStopped() const { return !_playing && _particles.empty(); }
  bool IsAlive() const { return _playing || !_particles.empty(); }
  float time() const { return _time; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }

  // Emits `count` particles with the start values (from the shape).
  void Emit(int count);
  void Emit(const EmitParams& params, int count);
  // Advances the simulation (Update calls it with the frame time).
  void Simulate(float deltaTime);

  Bounds bounds() const override;
  void Collect(const Camera& camera, DrawList& list) override;
  // The quads of the last frame the system was drawn in (four corners each).
  const Mesh& drawnMesh() const { return *_mesh; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Spawn(const EmitParams* params);
  Vector3 ToWorld(const Vector3& p) const;
  float Uniform(float lo, float hi);

  float _duration = 5, _startLifetime = 5, _startSpeed = 5, _startSize = 1, _gravity = 0;
  bool _loop = true, _playOnAwake = true;
  float _startRotation = 0;
  bool _randomStartRotation = true;
  Color _startColor{1, 1, 1, 1};
  Color _endColor{1, 1, 1, 1};
  int _maxParticles = 1000;
  ParticleSystemSimulationSpace _space = ParticleSystemSimulationSpace::Local;
  float _rate = 10;
  std::vector<ParticleBurst> _bursts;
  ParticleSystemShape _shape = ParticleSystemShape::Cone;
  float _radius = 1, _angle = 25;

  bool _playing = false, _paused = false, _emitting = false;
  float _time = 0, _emitAccumulator = 0;
  std::size_t _nextBurst = 0;
  std::vector<Particle> _particles;
  // Its own generator: particles never move the game's shared random sequence.
  std::minstd_rand _random{12345};
  std::shared_ptr<Mesh> _mesh;
  EffectGeometry _geometry;
};

}  // namespace engine
