#pragma once
// The flames and sounds of a robot's jetpack, on the robot's model.
//
// What is here so far: switching the effect on and off with its sounds, its
// objects and particle systems.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class WorldAudioSource;

class JetpackVFX : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;
  std::vector<engine::Ref<engine::GameObject>> EnabledObjects;
  // A robot that is not a player plays only the dash sound, without the dash effect.
  bool DisableVFXForEnemies = false;

  // Off to on plays the activation sound and starts the loop; on to off plays
  // the disengage sound and stops the loop. Objects and particles follow the
  // value every call.
  void SetVFXActive(bool active);
  bool IsActive() const { return _isActive; }

 protected:
  void OnEnable() override;
  void Start() override { SetVFXActive(false); }

 private:
  bool _isActive = false;
  engine::Ref<WorldAudioSource> _jetpackSoundLoop;
};
