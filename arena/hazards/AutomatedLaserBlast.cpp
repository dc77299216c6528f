/*
 * Runs a laser beam from targeting through firing to impact, and holds the source that launches it
 * and the drop station's aim point. A beam is set up by one of two Initialize calls, follows its
 * target in Update, fires through ActivateLaser and lands its hit in shatter a short delay later.
 * For a character the server decides when to fire and does the damage, while a beam aimed at a
 * station runs on its own clock. Finished beams return to the manager's pool, so each set-up must
 * reset all state.
 */
#include "arena/hazards/AutomatedLaserBlast.h"

#include "arena/AutomatedLaserManager.h"
#include "combat/melee/AttackManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/render/Renderer.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "modes/UpgradeDropRobotStation.h"
#include "net/schema/events/CreateAutomatedLaserBlastEvent.h"
#include "voxels/bodyparts/BaseBodyPart.h"

using engine::Vector3;
using engine::net::Network;

namespace {

bool isMultiplayerServer() { return Network::IsServer() && !Network::IsSinglePlayer(); }

void playImpact(const Vector3& at) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(&library->LaserImpacts, at);
}

}  // namespace

// ---- the beam ---------------------------------------------------------------------------------

AutomatedLaserBlast::AutomatedLaserBlast() {
  RegisterMessage("OnTargetingBeamVisible", &AutomatedLaserBlast::OnTargetingBeamVisible);
  RegisterMessage("OnLaserFinished", &AutomatedLaserBlast::OnLaserFinished);
}

engine::Animator* AutomatedLaserBlast::animator() {
  // The flag remembers a failed search as well, so a beam without an animator doesn't search its
  // children again every frame.
  if (!_animatorLookedUp) {
    _animator = GetComponentInChildren<engine::Animator>(true);
    _animatorLookedUp = true;
  }
  return _animator.get();
}

void AutomatedLaserBlast::Initialize(Character* target, bool abortOnExit, int id) {
  _targetCharacter = target;
  // Stays true after the character is gone, which lets Update tell a beam that lost its target
  // from one aimed at a station.
  _isTargetingCharacter = true;
  _dropStationTarget = nullptr;
  _abortOnExit = abortOnExit;
  initializeCommon(id);
}

void AutomatedLaserBlast::Initialize(UpgradeDropRobotStationLaserTarget* station, int id) {
  _dropStationTarget = station;
  _isTargetingCharacter = false;
  _targetCharacter = nullptr;
  _abortOnExit = false;
  initializeCommon(id);
}

// Clears what the beam's last use left behind. For the two timestamps, -1 means not set.
void AutomatedLaserBlast::initializeCommon(int id) {
  _timeTargetCharacterDisappeared = -1.0f;
  _laserBlastServerID = id;
  _timeTargetedPlayer = 0.0f;
  _isStillTargeting = true;
  _timeToShatter = -1.0f;
  const AutomatedLaserManager* manager = AutomatedLaserManager::Instance();
  _timeToActivateLaser = manager != nullptr ? manager->TimeToActivateLaser : 1.0f;
  _targetingSpeedMultiplier = 1.0f;
  if (engine::Animator* beam = animator()) {
    beam->Play("Targeting");
    beam->SetFloat("TargetingSpeedMultiplier", 1.0f);
  }
}

// The z scale is the beam's length: for a point 12 units away it is 12 while targeting and 12 plus
// ScaleBeyondCharacter once fired.
void AutomatedLaserBlast::aimAt(const Vector3& point) {
  engine::Transform* self = transform();
  const Vector3 toPoint = point - self->position();
  const float distance = toPoint.magnitude();
  // At almost no distance the old direction is kept, which avoids dividing by zero.
  if (distance > 1e-5f) self->SetForward(toPoint / distance);
  self->SetLocalScale(Vector3(1.0f, 1.0f, distance + (_isStillTargeting ? 0.0f : ScaleBeyondCharacter)));
}

void AutomatedLaserBlast::Update() {
  Character* target = _targetCharacter.get();
  // A station takes priority over a character. When neither can be aimed at, the beam keeps its
  // last direction and length.
  if (UpgradeDropRobotStationLaserTarget* station = _dropStationTarget.get())
    aimAt(station->transform()->position());
  else if (target != nullptr && !target->IsDetached() && target->IsAlive())
    aimAt(target->GetPositionForAIToAimAt(true));

  _timeTargetedPlayer += engine::Time::deltaTime();
  // A client doesn't fire a character beam by its own timer, since ActivateLaser on the server
  // sends an event for it. No event is sent for a station beam, so it fires locally.
  if ((Network::IsServer() || !_isTargetingCharacter) && _isStillTargeting &&
      _timeTargetedPlayer > _timeToActivateLaser)
    ActivateLaser();
  if (_isStillTargeting) {
    // Rises evenly from 1 to the maximum. With 2 seconds to activation and a maximum of 3, after 1
    // second it is 1 * (3 - 1) / 2 + 1 = 2. An activation time of zero goes straight to the
    // maximum instead of dividing by it.
    _targetingSpeedMultiplier =
        _timeToActivateLaser > 0.0f
            ? _timeTargetedPlayer * (MaxTargetSpeedMultiplier - 1.0f) / _timeToActivateLaser + 1.0f
            : MaxTargetSpeedMultiplier;
    if (engine::Animator* beam = animator()) beam->SetFloat("TargetingSpeedMultiplier", _targetingSpeedMultiplier);
  }
  AutomatedLaserManager* manager = AutomatedLaserManager::Instance();
  if (Network::IsServer() && manager != nullptr && target != nullptr) {
    if (target->IsGrabbedByGarbageBot()) {
      manager->DismissAutomatedLaserBlast(_laserBlastServerID);
      return;
    }
    if (_abortOnExit && !manager->IsInsideTriggerZone(target)) {
      manager->DismissAutomatedLaserBlast(_laserBlastServerID);
      // If the dismissal has switched this beam off, the rest of the frame must not run on it.
      if (!gameObject()->activeSelf()) return;
    }
  }
  if (_isTargetingCharacter && (target == nullptr || !target->IsAlive())) {
    const float now = engine::Time::time();
    // The first frame without a living target starts the linger time; once that has passed the
    // beam is removed, along with any impact still pending.
    if (_timeTargetCharacterDisappeared < 0.0f) _timeTargetCharacterDisappeared = now;
    if (now - _timeTargetCharacterDisappeared > kLingerAfterTargetGone) {
      DestroyObject();
      return;
    }
  }
  if (_timeToShatter >= 0.0f && engine::Time::time() >= _timeToShatter) {
    // Cleared first, so the impact happens once per shot.
    _timeToShatter = -1.0f;
    shatter();
    // A beam without an animation has nothing to end its "Fire" clip.
    if (animator() == nullptr) OnLaserFinished();
  }
}

void AutomatedLaserBlast::ActivateLaser() {
  // A repeated call must neither send the event again nor push the impact time back.
  if (!_isStillTargeting) return;
  if (isMultiplayerServer() && _isTargetingCharacter)
    if (AutomatedLaserManager* manager = AutomatedLaserManager::Instance())
      manager->SendActivateLaserEvent(_laserBlastServerID);
  if (engine::Animator* beam = animator()) beam->Play("Fire");
  _isStillTargeting = false;
  _timeToShatter = engine::Time::time() + kImpactDelay;
}

// The target is checked again because time has passed since firing: a character who has died or
// been detached by now gets no damage, sound or explosion. Damage is left to the server, while
// sound and explosion play on every machine that gets here.
void AutomatedLaserBlast::shatter() {
  AttackManager* attacks = AttackManager::Instance();
  if (UpgradeDropRobotStationLaserTarget* station = _dropStationTarget.get()) {
    const Vector3 at = station->transform()->position();
    if (attacks != nullptr) attacks->CreateEnergyBeamExplosionVFX(at, true);
    playImpact(at);
    station->OnLaserExplosion();
    return;
  }
  Character* target = _targetCharacter.get();
  if (target == nullptr || target->IsDetached() || !target->IsAlive()) return;
  if (Network::IsServer()) {
    if (BaseBodyPart* centre = target->GetCentralBodyPartForExplosion())
      centre->CrackVolumeAround(centre->transform()->position(), Vector3::up(), AttackManager::TakeNextAttackID(),
                                nullptr, 3, nullptr, -1, DamageSourceType::AutoLaser, std::nullopt);
    target->Kill(nullptr, DamageSourceType::AutoLaser, -1);
  }
  playImpact(target->transform()->position());
  if (attacks != nullptr) attacks->CreateEnergyBeamExplosionVFX(target->GetPositionForAIToAimAt(true), true);
}

void AutomatedLaserBlast::OnTargetingBeamVisible() {
  Character* target = _targetCharacter.get();
  if (target == nullptr || !target->IsAlive()) return;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtTransform(library->AutoLaserTargeting, target->transform());
}

void AutomatedLaserBlast::DestroyObject() {
  // Cancels a pending impact before the beam is put away.
  _timeToShatter = -1.0f;
  if (AutomatedLaserManager* manager = AutomatedLaserManager::Instance())
    manager->ReturnToPool(this);
  else
    gameObject()->SetActive(false);
}

// ---- the source -------------------------------------------------------------------------------

void AutomatedLaserBlastSource::Start() {
  // In the level editor the source stays visible and untracked, so it can be seen and placed.
  if (GameModeManager::IsInLevelEditor()) return;
  if (LevelManager* levels = LevelManager::Instance()) levels->TrackAutomatedLaserBlastSource(this);
  if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

void AutomatedLaserBlastSource::OnDestroy() {
  if (LevelManager* levels = LevelManager::Instance()) levels->UnTrackAutomatedLaserBlastSource(this);
}

// Does nothing off the server. The server makes its own beam and sends clients the same ID, so a
// later activation can name the beam it means. Single player needs no event.
void AutomatedLaserBlastSource::CreateLaserBlast(Character* target, bool abortOnExit) {
  AutomatedLaserManager* manager = AutomatedLaserManager::Instance();
  if (!Network::IsServer() || manager == nullptr || target == nullptr) return;
  const int id = manager->GetNextLaserBlastServerID();
  const Vector3 origin = transform()->position();
  manager->CreateAutomatedLaserBlast(origin, target, abortOnExit, id);
  if (Network::IsSinglePlayer()) return;
  if (CreateAutomatedLaserBlastEvent* create =
          CreateAutomatedLaserBlastEvent::Create(engine::net::GlobalTargets::AllClients)) {
    create->SetProperties(target->GetNetworkID(), origin, abortOnExit, id);
    create->Send();
  }
}

// Unlike the overload for characters, this has no server check and sends nothing, so a beam
// appears only on the machine that makes the call.
void AutomatedLaserBlastSource::CreateLaserBlast(UpgradeDropRobotStationLaserTarget* target) {
  if (AutomatedLaserManager* manager = AutomatedLaserManager::Instance())
    manager->CreateAutomatedLaserBlast(transform()->position(), target);
}

// ---- the station's aim point -----------------------------------------------------------------

void UpgradeDropRobotStationLaserTarget::OnLaserExplosion() {
  // A station that is gone or already detached is not told of the hit.
  UpgradeDropRobotStation* station = ParentStation.get();
  if (station != nullptr && !station->IsDetached()) station->OnAutoLaserExplodedThis();
}
