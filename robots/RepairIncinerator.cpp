/*
 * Runs a flame jet as a switch plus a timed emitter. Starting sets the spraying flag, shows the
 * jet and plays the ignition sound; while the flag is set, the frame update fires on a timer.
 * Stopping clears the flag and fades the sound, and putting the jet away is a separate step.
 */
#include "robots/RepairIncinerator.h"

#include "arena/GlobalFireParticleSystem.h"
#include "combat/projectiles/BulletProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"

using engine::net::Network;

// Put away until first lit (a start asked for before this one keeps burning).
void RepairIncinerator::Start() {
  if (_isSprayingFire) return;
  if (engine::ParticleSystem* jet = FlameJetParticleSystem.get()) jet->gameObject()->SetActive(false);
}

void RepairIncinerator::StartIncinerating() {
  _isSprayingFire = true;
  if (engine::ParticleSystem* jet = FlameJetParticleSystem.get()) {
    jet->gameObject()->SetActive(true);
    jet->Play();
  }
  // Cleared first, so that if no new sound starts, a later stop does not fade one from an earlier
  // run.
  _currentTrapAudio = nullptr;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    if (WorldAudioSource* sound = audio->PlayClipAtTransform(library->FireTrapIgnition, transform())) {
      _currentTrapAudio = sound;
      _currentTrapAudioPlayCount = sound->GetPlayCount();
    }
}

void RepairIncinerator::StopIncincerating() {
  _isSprayingFire = false;
  // The jet's object stays active here; Disable is what hides it.
  if (engine::ParticleSystem* jet = FlameJetParticleSystem.get()) jet->Stop(false);
  WorldAudioSource* sound = _currentTrapAudio.get();
  if (sound != nullptr && sound->IsInUse() && sound->GetPlayCount() == _currentTrapAudioPlayCount)
    sound->FadeOut(0.25f);
  _currentTrapAudio = nullptr;
}

// Touches neither the spraying flag nor the sound, so hiding the jet does not by itself end the
// firing.
void RepairIncinerator::Disable() {
  if (engine::ParticleSystem* jet = FlameJetParticleSystem.get()) jet->gameObject()->SetActive(false);
}

void RepairIncinerator::Update() {
  if (!_isSprayingFire || !Network::IsRunning() || !Network::IsConnected()) return;
  const float now = engine::Time::time();
  if (now <= _nextProjectileSpawnTime) return;
  const engine::Vector3 position = transform()->position();
  const engine::Vector3 forward = transform()->forward();
  // Used for the particles when no projectile could be made.
  float timeToLive = 1.0f;
  if (ProjectileManager* projectiles = ProjectileManager::Instance())
    if (BulletProjectile* flame = projectiles->CreateRepairFlameProjectile(position, forward))
      timeToLive = flame->TimeToLive;
  for (int i = 0; i < 3; ++i) GlobalFireParticleSystem::SpawnSingleBig(position, forward * 10.0f, timeToLive * 1.5f);
  // A rate of 4 gives a wait of 0.25 s. A zero or negative rate avoids the division and waits
  // 1.0e9 s, in effect a single shot. The wait counts from this frame, so a long frame is not made
  // up with extra shots.
  _nextProjectileSpawnTime = now + (FlameProjectilesPerSecond > 0.0f ? 1.0f / FlameProjectilesPerSecond : 1.0e9f);
}
