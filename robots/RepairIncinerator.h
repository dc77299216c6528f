#pragma once
// The flame jet of the upgrade station's repair sequence and of the
// incinerators a robot model's construction props carry. While it sprays it
// shows its jet, and on a running, connected network it fires repair flame
// projectiles and big fire particles along its forward direction, at most
// one of each per frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class WorldAudioSource;

class RepairIncinerator : public engine::Behaviour {
 public:
  // Set on the placed object.
  float FlameProjectilesPerSecond = 4.0f;
  // The visible jet; its object is shown only while the incinerator is in use.
  engine::Ref<engine::ParticleSystem> FlameJetParticleSystem;

  void StartIncinerating();
  void StopIncincerating();
  // Puts the jet away.
  void Disable();
  bool IsIncinerating() const { return _isSprayingFire; }
  float GetNextProjectileSpawnTime() const { return _nextProjectileSpawnTime; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _isSprayingFire = false;
  float _nextProjectileSpawnTime = 0.0f;
  engine::Ref<WorldAudioSource> _currentTrapAudio;
  // The play count of the sound when it was started (the pooled source may serve another sound later).
  unsigned _currentTrapAudioPlayCount = 0;
};
