/*
 * Runs the flame breath as a schedule of server frames: a wind-up, a stretch that can't be ended
 * by releasing the key, then fire until release or lack of energy. OnStartedUsingAbility fixes the
 * frames, and ExecuteCommand drains energy, decides when to stop and emits on a command's first
 * execution. Update emits instead on clients that neither own nor control the robot. Both paths
 * end in spawnProjectiles, which turns elapsed server frames into a number of particles.
 */
#include "combat/abilities/FlameBreathAbility.h"

#include <cmath>

#include "arena/GlobalFireParticleSystem.h"
#include "combat/abilities/EnergySource.h"
#include "combat/abilities/NetworkFrames.h"
#include "combat/projectiles/BulletProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

void FlameBreathAbility::Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner) {
  Ability::Initialize(abilityUpgrade, owner);
  // Null if the upgrade is of another type; the code below then works with zero costs and emits
  // nothing.
  _upgrade = dynamic_cast<FlameBreathUpgrade*>(abilityUpgrade);
}

void FlameBreathAbility::TryActivateAbility(int serverFrame) {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || owner->IsRidingOtherCharacter() || owner->IsOnFloorFromKick()) return;
  const FlameBreathUpgrade* upgrade = _upgrade.get();
  // MinEnergy is only required here, not taken; the energy leaves the store command by command in
  // ExecuteCommand.
  if (!canAffordEnergy(upgrade != nullptr ? upgrade->MinEnergy : 0.0f)) return;
  SetIsUsingAbility(true, serverFrame);
}

void FlameBreathAbility::OnStartedUsingAbility(int serverFrame) {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsAttachedAndAlive() || !owner->HasCharacterModel()) return;
  const FlameBreathUpgrade* upgrade = _upgrade.get();
  const float framesPerSecond = NetworkFrames::FramesPerSecond();
  _startedOnServerFrame = serverFrame;
  _minServerFrameToStartProjectiles = serverFrame + engine::Mathf::RoundToInt(TimeUntilProjectiles * framesPerSecond);
  const float drain = upgrade != nullptr ? upgrade->EnergyDrainPerSecond : 0.0f;
  // The time MinEnergy lasts at the drain rate. A null upgrade gives a drain of 0, so the test
  // also guards the dereference.
  const float burn = drain > 0.0f ? upgrade->MinEnergy / drain : 0.0f;
  // At 60 frames per second, with a wind-up of 0.5 s, MinEnergy 1 and a drain of 2 per second, a
  // start on frame 100 fires from frame 130 and heeds a release from frame 160.
  _minServerFrameBerforeStopping =
      _minServerFrameToStartProjectiles + engine::Mathf::RoundToInt(burn * framesPerSecond);
  // Marks that nothing has been emitted in this use, so the pause since the last one isn't counted
  // as firing time.
  _lastServerFrameCreatedProjectilesFor = -1;
  CharacterModel* model = owner->GetCharacterModel();
  model->PlayUpper("BreatheFire_Windup", 0.0f);
  model->SetUpperBool("IsBreathingFlames", true);
  model->SetFlameBreathDeactivationObjectsVisible(false);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  const engine::Transform* mouth = model->MouthSpawnPoint.get();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(library->FireFlameBreath, (mouth != nullptr ? mouth : owner->transform())->position());
}

void FlameBreathAbility::OnStoppedUsingAbility() {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsAttachedAndAlive() || !owner->HasCharacterModel()) return;
  CharacterModel* model = owner->GetCharacterModel();
  model->SetFlameBreathDeactivationObjectsVisible(true);
  model->SetUpperBool("IsBreathingFlames", false);
}

void FlameBreathAbility::ExecuteCommand(const AbilityCommand& command) {
  FirstPersonMover* owner = _owner.get();
  if (!_isUsingAbility || owner == nullptr || !owner->IsAlive()) return;
  if (command.ServerFrame < _minServerFrameToStartProjectiles) return;  // the wind-up costs nothing
  const FlameBreathUpgrade* upgrade = _upgrade.get();
  const float drain = NetworkFrames::FrameTime() * (upgrade != nullptr ? upgrade->EnergyDrainPerSecond : 0.0f);
  EnergySource* source = owner->GetEnergySource();
  // Checked before the key, so an empty store ends the flame even while the key is held or the
  // minimum stretch is still running. The command that stops it costs nothing.
  if (source != nullptr && !source->CanConsume(drain)) {
    SetIsUsingAbility(false, command.ServerFrame);
  } else if (!command.UseAbilityHeld && command.ServerFrame >= _minServerFrameBerforeStopping) {
    SetIsUsingAbility(false, command.ServerFrame);
  } else if (source != nullptr) {
    source->Consume(drain);
  }
  // The flag is read again because the branches above may have cleared it. Energy is drawn on
  // every execution of a command but particles come only from the first, so a repeat doesn't emit
  // twice.
  if (_isUsingAbility && command.IsFirstExecution) spawnProjectiles(command.ServerFrame);
}

void FlameBreathAbility::Update() {
  // Clients show the fire of robots they neither own nor control from the
  // server frame; the peers that execute the commands emit it there.
  FirstPersonMover* owner = _owner.get();
  if (!_isUsingAbility || owner == nullptr || !engine::net::Network::IsClient()) return;
  if (owner->IsEntityOwner() || owner->HasLocalControl()) return;
  const int frame = currentServerFrame();
  // Several updates may see the same frame; the difference is then 0 and adds nothing to the sum.
  if (frame >= _minServerFrameToStartProjectiles) spawnProjectiles(frame);
}

void FlameBreathAbility::spawnProjectiles(int newServerFrame) {
  if (_lastServerFrameCreatedProjectilesFor > 0)
    _serverFrameProjectileSum += static_cast<float>(newServerFrame - _lastServerFrameCreatedProjectilesFor);
  _lastServerFrameCreatedProjectilesFor = newServerFrame;
  const FlameBreathUpgrade* upgrade = _upgrade.get();
  // Keeps the division below from meeting a rate of zero.
  if (upgrade == nullptr || !(upgrade->ParticlesPerSecond > 0.0f)) return;
  const float framesPerParticle = (1.0f / upgrade->ParticlesPerSecond) * NetworkFrames::FramesPerSecond();
  // At 60 frames per second and 30 particles per second, a particle takes 2 frames: a sum of 5
  // yields 2 particles, 4 is subtracted, and 1 carries over to the next call.
  const int n = static_cast<int>(std::floor(_serverFrameProjectileSum / framesPerParticle));
  if (n < 1) return;
  _serverFrameProjectileSum -= std::floor(framesPerParticle * static_cast<float>(n));
  for (int i = 0; i < n; ++i) createParticle();
}

// Aims by turning the mouth transform itself, then reads its forward direction. The resting angles
// are saved first and put back at the end; an early return added in between would leave the mouth
// turned.
void FlameBreathAbility::createParticle() {
  ++_numProjectilesCreated;
  FirstPersonMover* owner = _owner.get();
  CharacterModel* model = owner != nullptr ? owner->GetCharacterModel() : nullptr;
  engine::Transform* mouth = model != nullptr ? model->MouthSpawnPoint.get() : nullptr;
  if (mouth == nullptr) return;
  const FlameBreathUpgrade* upgrade = _upgrade.get();
  const float cone = upgrade != nullptr ? upgrade->ConeAngleOffset : 0.0f;
  const engine::Vector3 rest = mouth->localEulerAngles();
  // Starts from the resting angles each time, so the random offsets don't accumulate over the four
  // aims of one call.
  const auto aim = [&] {
    mouth->SetLocalEulerAngles({rest.x + ParticleRotationOffsetX + engine::Random::Range(-cone, cone),
                                rest.y + engine::Random::Range(-cone, cone), rest.z});
  };
  aim();
  // Used for the fire particles when no projectile could be created.
  float lifetime = 0.5f;
  if (ProjectileManager* projectiles = ProjectileManager::Instance()) {
    if (const BulletProjectile* shot =
            projectiles->CreateFlameBreathProjectile(mouth->position(), mouth->forward(), owner))
      lifetime = shot->TimeToLive;
  }
  // Each projectile is accompanied by three fire particles with their own directions; a lifetime
  // of 0.5 passes 0.75 to each.
  for (int i = 0; i < 3; ++i) {
    aim();
    GlobalFireParticleSystem::SpawnSingleBig(mouth->position(), mouth->forward() * 40.0f, 1.5f * lifetime);
  }
  mouth->SetLocalEulerAngles(rest);
}
