#pragma once
// A networked magnet that pulses: every living robot within its range is
// pulled towards it (a positive acceleration) or pushed away (a negative
// one), the pulse adding to the robot's velocity or replacing it. Its
// MagnetState carries whether it is on, its range, its acceleration (whose
// sign chooses the particles shown) and its transform; the pulse timing and
// its lifetime are the server's own. A MagnetSpawner places one in a level.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/net/EntityBehaviour.h"
#include "engine/render/ParticleSystem.h"
#include "levels/objects/LevelEditorFields.h"
#include "net/schema/states/MagnetState.h"

namespace engine {
class Template;
}
namespace engine::net {
class NetSession;
}

class Magnet : public engine::net::EntityBehaviourOf<MagnetState> {
 public:
  float DefaultScale = 50.0f;
  engine::Ref<engine::ParticleSystem> AttractionParticleSystem;
  engine::Ref<engine::ParticleSystem> RepulsionParticleSystem;
  int ParticlesToEmit = 20;

  // Server, right after creation: the pulse and, when timeToLive > 0, the
  // server time at which the magnet removes itself.
  void Initialize(float accelerationPerPulse, float waitBetweenPulses, float timeToLive);
  float GetTimeToDestroy() const { return _timeToDestroy; }
  // The particles' scale and which system shows, from the state as it is.
  void RefreshFromState() {
    rescale();
    refreshParticles();
  }

  static bool ShowsAttraction(const IMagnetState& s) { return s.IsActive() && s.Acceleration() > 0.0f; }
  static bool ShowsRepulsion(const IMagnetState& s) { return s.IsActive() && s.Acceleration() < 0.0f; }
  // A robot's velocity after one pulse (unchanged outside the range or while
  // the magnet is off): the direction to the magnet, or nothing at its
  // centre, times the acceleration per pulse, added or replacing.
  static engine::Vector3 VelocityAfterPulse(const IMagnetState& s, const engine::Vector3& magnet,
                                            const engine::Vector3& robot, const engine::Vector3& velocity,
                                            float accelerationPerPulse);

  // The object template the network template "Magnet" is built from.
  static const engine::Template& ObjectTemplate();
  static void RegisterWith(engine::net::NetSession& session);

  void Attached() override;
  void Detached() override { _isDetached = true; }

 protected:
  void FixedUpdate() override;

 private:
  void rescale();
  void refreshParticles();
  void pushObjects();

  float _accelerationPerPulse = 0.0f;
  float _waitBetweenPulses = 0.0f;
  float _timeOfLastPulse = 0.0f;
  bool _isDetached = false;
  float _timeToDestroy = 0.0f;
  float _timeOfLastParticleBurst = -1000.0f;
};

// Places a magnet in a level: on the server it creates the networked magnet
// with its values; on every peer it then removes itself. In the level editor
// it stays, showing its range as a sphere.
class MagnetSpawner : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool StartActive = false;
  float Range = 50.0f;
  float AccelerationPerPulse = 5.0f;
  float WaitBetweenPulses = 1.0f;
  bool OverrideVelocityEachPulse = false;
  engine::Ref<engine::Transform> PreviewRangeSphere;

  VORNAK_LEVEL_EDITOR_FIELDS(MagnetSpawner)

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
