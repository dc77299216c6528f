/*
 * Runs the walker from two sides: the owning peer steps it in SimulateOwner, and other peers are
 * driven by callbacks on the replicated state. Each owner frame reads the keys, starts a volley
 * routine if asked, steps the machine gun, turns body and head, writes both rotations to the state
 * and then clears the one-shot keys. The volley is a routine that outlives the frame, so it shares
 * the fire index and the firing flag with the frame step. Velocity, kicks and ground queries go
 * through the body balancer, and damage decides whether the gun still works and whether losing the
 * crystals kills.
 */
#include "ai/enemies/MortarWalker.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ai/enemies/SpiderBodyBalancer.h"
#include "arena/GarbageManager.h"
#include "combat/melee/AttackManager.h"
#include "combat/projectiles/Grenade.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "core/persistence/records/GameplayModifierType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetSession.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "net/schema/states/MortarWalkerState.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

namespace {

// A named entry of the audio library (a list or a single clip) at a place or on a transform.
WorldAudioSource* PlayNamed(std::string_view name, const Vector3& at, engine::Transform* on, bool loop,
                            float distanceMultiplier) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return nullptr;
  // A clip list takes precedence over a single clip of the same name. With a transform given, the
  // sound is attached to it and the position is ignored.
  if (const AudioLibrary::Clips* clips = library->GetAudioClips(name))
    return on != nullptr ? audio->PlayClipAtTransform(clips, on, 0.0f, loop, distanceMultiplier, 1.0f)
                         : audio->PlayClipAtPosition(clips, at, 0.0f, loop, distanceMultiplier, 1.0f);
  if (const AudioClipDefinition* clip = library->GetAudioClip(name))
    return on != nullptr ? audio->PlayClipAtTransform(*clip, on, 0.0f, loop, distanceMultiplier, 1.0f)
                         : audio->PlayClipAtPosition(*clip, at, 0.0f, loop, distanceMultiplier, 1.0f);
  return nullptr;
}

// Acts only when the state has to change, because stepMachineGun calls it on every frame, also
// while the gun is idle.
void SetEmitting(engine::ParticleSystem* system, bool on) {
  if (system == nullptr) return;
  if (on && !system->isPlaying()) system->Play();
  if (!on && system->isPlaying()) system->Stop();
}

// Where a crystal is aimed at: its explosion point, else the crystal itself.
Vector3 CrystalAimPoint(const ExplodeWhenCut& crystal) {
  if (const engine::Transform* point = crystal.ExplosionSpawnPoint.get()) return point->position();
  return crystal.transform()->position();
}

}  // namespace

// Null when there is no state or it is of another kind, so each caller tests the result before
// using it.
IMortarWalkerState* MortarWalker::walkerState() const { return dynamic_cast<IMortarWalkerState*>(state()); }

void MortarWalker::Awake() {
  Character::Awake();
  _bodyBalancer = gameObject()->GetComponent<SpiderBodyBalancer>();
  _characterController = gameObject()->GetComponent<engine::CharacterController>();
  _projectileVelocity = DefaultVelocity;
}

// Sets the default shell speed again, so a speed given between Awake and Start does not last. The
// head's lowest point is taken here as the baseline that SimulateOwner later compares with to
// shift the capsule.
void MortarWalker::Start() {
  Character::Start();
  _projectileVelocity = DefaultVelocity;
  if (const BaseBodyPart* head = HeadBodyPart.get())
    if (const auto lowest = head->GetLocalPositionOfMinLocalY()) {
      _lastHeadMinLocalYDistance = lowest->y;
      _hasHeadMinLocalY = true;
    }
}

void MortarWalker::Attached() {
  Character::Attached();
  IMortarWalkerState* walker = walkerState();
  if (walker == nullptr) return;
  walker->AddCallback("RootRotation", engine::Delegate<void()>::Bind(this, &MortarWalker::onRootRotationChanged));
  walker->AddCallback("HeadRotation", engine::Delegate<void()>::Bind(this, &MortarWalker::onHeadRotationChanged));
  if (!engine::net::Network::IsServer()) {
    // Only the server simulates the body.
    if (SpiderBodyBalancer* body = _bodyBalancer.get()) body->SetEnabled(false);
    // The server gets no callback for volleys, since SimulateOwner already plays the effect when
    // it starts one.
    walker->AddCallback("FiredProjectileCount",
                        engine::Delegate<void()>::Bind(this, &MortarWalker::onFiredProjectileCountChanged));
  }
  // The challenge modifier armours only walkers outside the player's team, while the flag in the
  // state armours a walker of either side.
  const bool challengeArmour =
      ChallengeManager::CurrentChallengeHasModifier(GameplayModifierType::EnemiesHaveArmor) && !IsPlayerTeam;
  if (challengeArmour || walker->SpawnWithArmor())
    if (ArmorManager* armour = ArmorManager::Instance()) armour->ApplyArmorTo(this, false);
}

// The peer in control wrote this rotation itself, so applying it again would only echo its own
// value. A detached body is left alone as well.
void MortarWalker::onRootRotationChanged() {
  if (HasLocalControl() || IsDetached()) return;
  if (const IMortarWalkerState* walker = walkerState()) transform()->SetRotation(walker->RootRotation());
}

void MortarWalker::onHeadRotationChanged() {
  if (HasLocalControl() || IsDetached()) return;
  if (const IMortarWalkerState* walker = walkerState())
    if (engine::Transform* head = Head.get()) head->SetLocalRotation(walker->HeadRotation());
}

// The test for above zero keeps a count that is still at its initial zero from playing a launch
// effect.
void MortarWalker::onFiredProjectileCountChanged() {
  if (const IMortarWalkerState* walker = walkerState(); walker != nullptr && walker->FiredProjectileCount() > 0)
    playFireVFX();
}

void MortarWalker::playFireVFX() {
  if (engine::ParticleSystem* fire = FireVFX.get()) fire->Play();
  PlayNamed("MortarFire", GetFirePosition(), nullptr, false, 1.0f);
}

// Moves by a share of the remaining gap, so the head slows as it nears the target. DeltaAngle
// takes the short way round: from 350 towards 10 the gap is 20, and with a frame time of 0.02 and
// a speed of 5 the yaw goes to 352. The stored angle is not wrapped back into 0 to 360.
void MortarWalker::RotateHeadTowards(float relativeRotationX, float relativeRotationY) {
  const float step = engine::Time::deltaTime() * HeadRotationSpeed;
  _relativeHeadRotationY += Mathf::DeltaAngle(_relativeHeadRotationY, relativeRotationY) * step;
  _relativeHeadRotationX += Mathf::DeltaAngle(_relativeHeadRotationX, relativeRotationX) * step;
}

// A launch tube fires along its forward axis, but the fallback spawn point fires along its up
// axis. The index is clamped because it may point past the end of a list that has become shorter.
Vector3 MortarWalker::GetFireDirection() const {
  if (!BodyPartsToFireGrenadesFrom.empty()) {
    const int index =
        std::clamp(_bodyPartGrenadeFireIndex, 0, static_cast<int>(BodyPartsToFireGrenadesFrom.size()) - 1);
    if (const BaseBodyPart* part = BodyPartsToFireGrenadesFrom[index].get()) return part->transform()->forward();
  }
  const engine::Transform* spawn = ProjectileSpawnPoint.get();
  return spawn != nullptr ? spawn->up() : transform()->up();
}

Vector3 MortarWalker::GetFirePosition() const {
  const engine::Transform* spawn = ProjectileSpawnPoint.get();
  return spawn != nullptr ? spawn->position() : transform()->position();
}

void MortarWalker::SimulateOwner() {
  if (!IsAlive() || IsDetached()) return;
  const float now = engine::Time::time();
  const float dt = engine::Time::deltaTime();

  // A press during a running volley is dropped, not queued, because the key is cleared at the end
  // of the frame either way. The replicated count rises once per volley, not per shell, and its
  // change is what triggers the effect on the other peers.
  if (_attackKeyDown && !_isFiringGrenades) {
    StartRoutine(fireGrenades());
    if (SpiderBodyBalancer* body = _bodyBalancer.get()) body->AddYVelocity(FireYVelocity);
    if (IMortarWalkerState* walker = walkerState()) walker->SetFiredProjectileCount(walker->FiredProjectileCount() + 1);
    playFireVFX();
  }
  stepMachineGun(now, dt);

  engine::Transform* own = transform();
  if (ResetRotation) {
    // The body follows once the head is turned more than 10 degrees away and the pause since the
    // last turn is over. The speed is fixed at that moment: a head yaw of 30 with a TimeToRotate
    // of 2 gives 15 degrees per second. A TimeToRotate of zero gives no turn at all and avoids the
    // division.
    if (std::fabs(_relativeHeadRotationY) > 10.0f && now - _lastRotationTime > TimeBetweenRotations) {
      _lastRotationTime = now;
      _rotationSpeed = TimeToRotate > 0.0f ? _relativeHeadRotationY / TimeToRotate : 0.0f;
    }
    // Applies the chosen speed for TimeToRotate seconds, beginning with the frame after the one
    // that set it. The head's relative yaw is not reduced here; only RotateHeadTowards and the
    // restore step below change it.
    if (now > _lastRotationTime && now < _lastRotationTime + TimeToRotate) {
      Vector3 euler = own->localEulerAngles();
      euler.y += _rotationSpeed * dt;
      own->SetLocalEulerAngles(euler);
    }
  }
  if (engine::Transform* head = Head.get()) {
    const Vector3 body = own->localEulerAngles();
    // Subtracting the body's pitch and roll keeps the head from tilting with the body on its legs.
    // The body's yaw is not subtracted, so the head's yaw stays relative to the body.
    head->SetLocalEulerAngles({_relativeHeadRotationX - body.x, _relativeHeadRotationY, -body.z});
  }
  // Eases the head back to centre, but not during a volley, so that the aim does not sag between
  // shells. With a frame time of 0.02 and a restore speed of 2.5 the factor is 0.95, which takes
  // 40 degrees to 38.
  if (ResetRotation && !_isFiringGrenades) {
    const float keep = 1.0f - dt * HeadRotationRestoreSpeed;
    _relativeHeadRotationX *= keep;
    _relativeHeadRotationY *= keep;
  }
  // Written after body and head have their final rotation for this frame, so other peers receive a
  // matching pair.
  if (IMortarWalkerState* walker = walkerState()) {
    walker->SetRootRotation(own->rotation());
    if (const engine::Transform* head = Head.get()) walker->SetHeadRotation(head->localRotation());
  }

  // The one-shot keys; the held gun key stays as the AI left it.
  _horizontalMovement = _verticalMovement = 0.0f;
  _horizontalCursorMovement = _verticalCursorMovement = 0.0f;
  _jumpKeyDown = false;
  _attackKeyDown = false;

  // A head cut from below raises the capsule with it.
  if (const BaseBodyPart* headPart = HeadBodyPart.get(); headPart != nullptr && IsAttachedAndAlive())
    if (const auto lowest = headPart->GetLocalPositionOfMinLocalY()) {
      // Shifts the capsule by the change since the last reading: a lowest point that goes from
      // -0.5 to -0.2 raises the centre by 0.3. If Start found no reading, the first one here only
      // becomes the baseline and moves nothing.
      if (engine::CharacterController* capsule = _characterController.get(); capsule != nullptr && _hasHeadMinLocalY) {
        Vector3 centre = capsule->center();
        centre.y += lowest->y - _lastHeadMinLocalYDistance;
        capsule->SetCenter(centre);
      }
      _lastHeadMinLocalYDistance = lowest->y;
      _hasHeadMinLocalY = true;
    }
}

// A start time below zero means the gun is off, and IsMachineGunOn reads the same value. Letting
// go of the key or losing the gun resets it, so each new hold has to warm up from the beginning.
void MortarWalker::stepMachineGun(float now, float dt) {
  if (!_secondAttackKeyHeld || _hasDamagedMachineGun) {
    _startMachineGunFireTime = -1.0f;
    SetEmitting(MachineGunFireVFX.get(), false);
    SetEmitting(MachineGunWarmupVFX.get(), false);
    stopMachineGunSound();
    return;
  }
  if (_startMachineGunFireTime < 0.0f) {
    _startMachineGunFireTime = now;
    SetEmitting(MachineGunWarmupVFX.get(), true);
    PlayNamed("Spidertron7000MachineGunChargeUp", GetFirePosition(), MachineGunBarrel.get(), false, 2.0f);
  }
  // Both waits must be over: with a hold that starts at 10 and a warm-up of 1.5, the first bullet
  // leaves at 11.5 at the earliest. At most one bullet is fired per frame, however short the wait
  // between bullets is.
  if (now - _startMachineGunFireTime >= MachineGunWarmupTime &&
      now - _lastMachineGunFireTime > WaitBetweenMachineGunBullets) {
    engine::Transform* spawn = ProjectileSpawnPoint.get();
    // The loop starts with the first bullet and is kept in the field so that later bullets do not
    // stack further loops. If no sound could be started, the next bullet tries again.
    if (!_machineGunAudioSource)
      _machineGunAudioSource = PlayNamed("BattleCruiserGatlingFireLoop", GetFirePosition(), spawn, true, 3.0f);
    if (ProjectileManager* projectiles = ProjectileManager::Instance(); projectiles != nullptr && spawn != nullptr)
      projectiles->CreateSpidertronBullet(spawn->position(), spawn->forward(), this, spawn);
    SetEmitting(MachineGunFireVFX.get(), true);
    SetEmitting(MachineGunWarmupVFX.get(), false);
    _lastMachineGunFireTime = now;
  }
  // The barrel also spins during the warm-up, since this step depends only on the key being held
  // and the gun being intact.
  if (engine::Transform* barrel = MachineGunBarrel.get())
    barrel->SetLocalEulerAngles(barrel->localEulerAngles() + MachineGunRotationSpeed * dt);
}

// Can be called repeatedly: the reference is cleared after the first stop, so later calls find
// nothing to do.
void MortarWalker::stopMachineGunSound() {
  if (WorldAudioSource* source = _machineGunAudioSource.get()) source->StopPlaying();
  _machineGunAudioSource = nullptr;
}

// Drops lost tubes from the list for good before stepping, so the modulo uses the new size. With
// three tubes, index 2 wraps to 0; if four tubes shrink to two, index 3 also becomes 0. With no
// tube left the index stays as it is, and firing falls back to the spawn point.
void MortarWalker::advanceFireLocation() {
  auto& parts = BodyPartsToFireGrenadesFrom;
  parts.erase(std::remove_if(parts.begin(), parts.end(),
                             [](const Ref<BaseBodyPart>& part) {
                               return !part || part.get()->HasLostAllConnectionPointsToParent();
                             }),
              parts.end());
  if (parts.empty()) return;
  _bodyPartGrenadeFireIndex = (_bodyPartGrenadeFireIndex + 1) % static_cast<int>(parts.size());
}

void MortarWalker::launchShell(const Vector3& velocity) {
  // The volley spans many frames, so the walker may have died since it began; the remaining shells
  // are then skipped.
  if (!IsAlive()) return;
  ProjectileManager* projectiles = ProjectileManager::Instance();
  if (projectiles == nullptr) return;
  Grenade* shell =
      UseMindSpaceGrenade ? projectiles->CreateShockwaveGrenade(this) : projectiles->CreateMortarProjectile(this);
  if (shell == nullptr) return;
  // Uses the current tube, then the spawn point, then the walker itself. The shell is placed
  // before it is thrown, so that its flight begins at the muzzle.
  const engine::Transform* from = nullptr;
  if (!BodyPartsToFireGrenadesFrom.empty() &&
      _bodyPartGrenadeFireIndex < static_cast<int>(BodyPartsToFireGrenadesFrom.size()))
    if (const BaseBodyPart* part = BodyPartsToFireGrenadesFrom[_bodyPartGrenadeFireIndex].get())
      from = part->transform();
  if (from == nullptr) from = ProjectileSpawnPoint.get();
  if (from == nullptr) from = transform();
  shell->transform()->SetPositionAndRotation(from->position(), from->rotation());
  shell->Throw(velocity);
}

engine::Routine MortarWalker::fireGrenades() {
  _isFiringGrenades = true;
  _projectileFireCount = 0;
  // Stepping before the first shell lets successive volleys begin at different tubes.
  advanceFireLocation();
  const int count = std::max(NumProjectiles, 0);
  for (int i = 0; i < count; ++i) {
    ++_projectileFireCount;
    // The shell that causes the step is not counted for the new tube. With a limit of 2, shells 1
    // and 2 leave the first tube and shells 3, 4 and 5 the next, and shell 6 moves on again. A
    // limit of 0 changes the tube before every shell.
    if (_projectileFireCount > NumProjectilesBeforeNextFireLocation) {
      advanceFireLocation();
      _projectileFireCount = 0;
    }
    // Spreads the volley in range by making each shell faster than the one before: four shells
    // with an offset of 0.5 get 0.75, 1.0, 1.25 and 1.5 times the set speed. The direction is read
    // anew for each shell, so it follows the turning head.
    const float factor = VelocityOffset + static_cast<float>(i + 1) / static_cast<float>(count);
    launchShell(GetFireDirection() * _projectileVelocity * factor);
    co_await engine::Wait::Seconds(WaitBetweenProjectiles);
  }
  // Until this is cleared, SimulateOwner starts no new volley and does not re-centre the head.
  _isFiringGrenades = false;
}

void MortarWalker::aimCandidates(std::vector<Vector3>& out, bool firstOnly) const {
  for (const Ref<ExplodeWhenCut>& ref : EnergyCrystals) {
    const ExplodeWhenCut* crystal = ref.get();
    if (crystal == nullptr || crystal->HasExploded()) continue;
    out.push_back(CrystalAimPoint(*crystal));
    if (firstOnly) return;
  }
  // Body parts are searched only when no crystals were listed at all. If crystals were listed and
  // all have exploded, the result stays empty and the callers use the base class's aim point.
  if (!EnergyCrystals.empty()) return;
  for (const BaseBodyPart* part : const_cast<MortarWalker*>(this)->GetAllBaseBodyParts()) {
    if (part == nullptr || part->PartType != MechBodyPartType::PowerCrystal) continue;
    out.push_back(part->transform()->position());
    if (firstOnly) return;
  }
}

// Takes the first standing crystal in list order, not the nearest. Arrow deflection uses this
// point too.
Vector3 MortarWalker::GetPositionForAIToAimAt(bool isRangedAttack) const {
  std::vector<Vector3> candidates;
  aimCandidates(candidates, true);
  if (!candidates.empty()) return candidates.front();
  return Character::GetPositionForAIToAimAt(isRangedAttack);
}

Vector3 MortarWalker::GetPositionForAIToAimAt(bool isRangedAttack, const Vector3& closestToPostion) const {
  std::vector<Vector3> candidates;
  aimCandidates(candidates, false);
  if (candidates.empty()) return Character::GetPositionForAIToAimAt(isRangedAttack, closestToPostion);
  Vector3 best = candidates.front();
  // Squared distances are enough for comparing and spare the square roots. On a tie the earlier
  // candidate stays.
  float bestDistance = (best - closestToPostion).sqrMagnitude();
  for (const Vector3& c : candidates)
    if (const float d = (c - closestToPostion).sqrMagnitude(); d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  return best;
}

// Answers with a grounded point near the asking character, as the balancer finds it, since the
// body's own position can be far from where its legs stand.
Vector3 MortarWalker::GetPositionForCharacterCollisionRadiusCheck(const Character* askingCharacter) const {
  if (const SpiderBodyBalancer* body = _bodyBalancer.get(); body != nullptr && askingCharacter != nullptr)
    return body->GetGroundedPointClosestTo(askingCharacter->transform()->position());
  return Character::GetPositionForCharacterCollisionRadiusCheck(askingCharacter);
}

void MortarWalker::SetMovementSimulationDisabled(bool disabled) {
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(disabled);
}

// Has no effect without a balancer, and GetVelocity then reports zero. AddVelocity differs in also
// passing the velocity on to the base class.
void MortarWalker::SetVelocity(const Vector3& velocity) {
  if (SpiderBodyBalancer* body = _bodyBalancer.get()) body->SetVelocity(velocity);
}

void MortarWalker::AddVelocity(const Vector3& velocity) {
  if (SpiderBodyBalancer* body = _bodyBalancer.get()) body->AddVelocity(velocity);
  Character::AddVelocity(velocity);
}

Vector3 MortarWalker::GetVelocity() const {
  const SpiderBodyBalancer* body = _bodyBalancer.get();
  return body != nullptr ? body->GetVelocity() : Vector3::zero();
}

bool MortarWalker::IsHeadOnGround() const {
  const SpiderBodyBalancer* body = _bodyBalancer.get();
  return body != nullptr && body->IsHeadOnGround();
}

float MortarWalker::GetHeadDistanceToGround() const {
  const SpiderBodyBalancer* body = _bodyBalancer.get();
  return body != nullptr ? body->GetHeadDistanceToGround() : 0.0f;
}

void MortarWalker::SendFalling(const Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                               float verticalForceAddition, Character* characterWhoKickedUs) {
  Character::SendFalling(direction, powerMultiplier, stayDownMultiplier, verticalForceAddition, characterWhoKickedUs);
  SpiderBodyBalancer* body = _bodyBalancer.get();
  if (body == nullptr) return;
  const Vector3 sum = direction + Vector3::up() * verticalForceAddition;
  const float length = sum.magnitude();
  // The sum is normalised, so the vertical addition changes the angle of the kick but not its
  // speed. Direction (1, 0, 0) with an addition of 1 gives about (0.71, 0.71, 0) times the kick
  // speed. A sum near zero cannot be normalised and stops the body instead.
  body->SetVelocity(length < 1e-5f ? Vector3::zero() : sum / length * (KickedVelocityMagnitude * powerMultiplier));
}

void MortarWalker::OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart,
                                      const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                                      const Vector3& impactDirection, int attackID, bool knockbackOnImpact,
                                      Character* damageOrigin, DamageSourceType damageSourceType) {
  Character::OnBodyPartsDamaged(damagedBodyPart, disconnectedBodyParts, impactDirection, attackID, knockbackOnImpact,
                                damageOrigin, damageSourceType);
  if (SpiderBodyBalancer* body = _bodyBalancer.get()) body->RefreshLegConnectionToBodyNextFrame();
  // Counts a crystal that was hit as well as those cut off. Only the cut ones are made to explode
  // here, with the data of the attack that cut them.
  bool crystalLost = damagedBodyPart != nullptr && damagedBodyPart->PartType == MechBodyPartType::PowerCrystal;
  for (BaseBodyPart* part : disconnectedBodyParts) {
    if (part == nullptr || part->PartType != MechBodyPartType::PowerCrystal) continue;
    crystalLost = true;
    if (auto* crystal = part->gameObject()->GetComponent<ExplodeWhenCut>())
      crystal->Explode(attackID, impactDirection, damageOrigin, damageSourceType);
  }
  // Nothing in the class clears this flag again, so a lost gun stays off. The parts just cut are
  // passed along because they may still hang under the walker at this point.
  if (!hasAttachedPart(MechBodyPartType::MachineGun, disconnectedBodyParts)) _hasDamagedMachineGun = true;
  // The base class or an exploding crystal may already have killed the walker, and it must not be
  // killed a second time.
  if (!IsAlive()) return;
  // Without the crystalLost test, a walker that has no crystal parts would die from its first
  // damage, since no attached crystal would be found.
  if (KillOnAllEnergyCrystalsDestroyed && crystalLost &&
      !hasAttachedPart(MechBodyPartType::PowerCrystal, disconnectedBodyParts))
    Kill(damageOrigin, damageSourceType, attackID);
}

// A part of the kind still on the body: under the walker, not just cut off,
// still holding on to its parent.
bool MortarWalker::hasAttachedPart(MechBodyPartType type, const std::vector<BaseBodyPart*>& justCut) {
  for (BaseBodyPart* part : GetAllBaseBodyParts()) {
    if (part == nullptr || part->PartType != type || part->HasLostAllConnectionPointsToParent()) continue;
    if (std::find(justCut.begin(), justCut.end(), part) != justCut.end()) continue;
    if (!part->transform()->IsChildOf(transform()) || !part->gameObject()->activeInHierarchy()) continue;
    return true;
  }
  return false;
}

void MortarWalker::onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) {
  Character::onDeath(killer, damageSourceType, attackID);
  // SimulateOwner returns early for a dead walker and so no longer steps the gun, which means the
  // firing loop has to be ended here.
  stopMachineGunSound();
  if (CreateExplosionOnDeath) {
    // The place is read before the body is handed over as garbage further down, so the blast stays
    // where the walker died.
    const Vector3 at = ExplosionSpawnPoint ? ExplosionSpawnPoint.get()->position() : transform()->position();
    if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateMindspaceSpidertronExplosionVFX(at);
    PlayNamed("MindSpaceSpiderExplosion", at, nullptr, false, 1.0f);
    StartRoutine(sendGarbageFlyingLater(at));
  }
  if (auto* garbage = gameObject()->GetComponent<GarbageTarget>()) garbage->State = GarbageState::DestroyOnCollectStart;
  if (GameModeManager::ShouldDetachBodyParts())
    if (engine::Transform* root = RootBodyTransform.get()) {
      // The colliders are made solid before the root is unparented, so that the wreck can collide
      // as soon as it is garbage.
      for (MechBodyPart* part : GetAllBodyParts())
        if (part != nullptr) part->SetMeshColliderEnabledAndNotTrigger();
      if (GarbageManager* garbage = GarbageManager::Instance()) garbage->UnparentTransformAndMakeIntoGarbage(root);
    }
}

// Takes the position by value because the routine goes on after onDeath has returned, when a
// reference to its local variable would dangle. The short delay lets the body become garbage
// first, so the push can reach it.
engine::Routine MortarWalker::sendGarbageFlyingLater(Vector3 position) {
  co_await engine::Wait::Seconds(0.3f);
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->SendGarbageFlyingAround(position, 15.0f, 50.0f);
}

// Also ends the firing loop when the walker is switched off while alive, as no further frame step
// would do it.
void MortarWalker::OnDisable() {
  stopMachineGunSound();
  Character::OnDisable();
}

void MortarWalker::OnDestroy() {
  stopMachineGunSound();
  Character::OnDestroy();
}
