#pragma once
// A level hazard that spits a jet of flame at a fixed period. The schedule
// runs on the network server's clock from a start time the server chooses
// when the trap activates (the lift arriving in the arena, a duel starting
// to fight, or at once in a level without the arena) and sends to its
// clients, so every peer sees the jets together. Each jet plays the flame
// and the ignition sound and switches the flame's damage area on after a
// delay and off again after its duration.

#include <cstdint>

#include "arena/props/TemplateInstantiator.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "net/schema/events/GlobalEventListener.h"

class FireTrap : public GlobalEventListener {
 public:
  float TimeBetweenJets = 3.0f;
  float InitialTimeOffset = 0.0f;
  bool UsePointLight = true;
  engine::Ref<engine::ParticleSystem> FireParticles;
  float DelayBeforeTrigger = 0.2f;
  float PerTrapPitchVariation = 0.1f;
  float PerFlamePitchVariation = 0.05f;
  float TrapAudioDropOffMultiplier = 1.0f;
  engine::Ref<engine::GameObject> FireTrigger;
  float FireTriggerDuration = 1.5f;

  // The jet of server time t: floor((t - start - offset) / period); a
  // quotient that is not a finite int gives the least int.
  int GetJetIndex(float serverTime) const;
  // Server, once while inactive: the schedule starts now and the clients learn it.
  void Activate();
  bool IsActivated() const { return _isActivated; }
  float GetStartServerTime() const { return _startServerTime; }
  int GetLastFireActivationIndex() const { return _lastFireActivationIndex; }
  float GetCurrentTrapBasePitch() const { return _currentTrapBasePitch; }
  // The id the start-time event carries: the level object's index, else one
  // derived from where the trap stands.
  int GetUniqueLevelID() const;

  // Server: a client that loaded the level learns every active trap's start.
  void OnEvent(ClientLoadedLevelEvent& evnt) override;
  // Client, from the server only.
  void OnEvent(FireTrapStartTimeEvent& evnt) override;

 protected:
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void sendStartTime(engine::net::NetConnection* connection);
  void setTriggerActive(bool active);
  void onLiftArrivedAtArena() { Activate(); }
  void onDuelProgressUpdated();
  void onLevelDefeated();

  bool _isActivated = false;
  float _startServerTime = 0.0f;
  int _lastFireActivationIndex = -1;
  float _timeToActivateTrigger = 0.0f;
  float _timeToDisableTrigger = 0.0f;
  float _currentTrapBasePitch = 1.0f;
  engine::Ref<WorldAudioSource> _currentTrapAudio;
  bool _addedEventListeners = false;
  engine::Ref<engine::Animator> _animator;
};

// Places a fire trap with its own timing.
class FireTrapSpawner : public TemplateInstantiator {
 public:
  float TimeBetweenJets = 3.0f;
  float InitialTimeOffset = 0.0f;

 protected:
  void OnTemplateInstantiated(engine::GameObject& instance) override;
};
