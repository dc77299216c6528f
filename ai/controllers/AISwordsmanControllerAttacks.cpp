// The swordsman AI's decisions after it has moved and turned: which weapon to
// hold, when to swing, draw and release, kick, breathe fire, fire the laser,
// summon allies and jump.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ai/controllers/AISwordsmanController.h"
#include "ai/enemies/FleetOverseerJumpPoint.h"
#include "combat/projectiles/BombDropper.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "flow/levels/LevelManager.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "streaming/TwitchEnemySpawnManager.h"

using engine::Vector3;

namespace {
float Now() { return engine::Time::time(); }

void PlayAt(AudioClipDefinition AudioLibrary::*clip, const Vector3& position) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(library->*clip, position);
}
}  // namespace

// The arrows' flight speed; with no projectile manager an arrow arrives at once (no lead).
float AISwordsmanController::ArrowSpeed() {
  const ProjectileManager* projectiles = ProjectileManager::Instance();
  const float speed = projectiles != nullptr ? projectiles->GetArrowVelocity() : 0.0f;
  return speed > 0.0f ? speed : std::numeric_limits<float>::infinity();
}

bool AISwordsmanController::IsTwitchSpawnPending() {
  const TwitchEnemySpawnManager* spawns = TwitchEnemySpawnManager::Instance();
  return spawns != nullptr && spawns->IsWaitingToSpawnEnemies();
}

// ---------------------------------------------------------------- predicates

bool AISwordsmanController::IsUsingSpecialAbility() const {
  const FirstPersonMover* mover = robot();
  return mover != nullptr &&
         (mover->IsUsingAbility(UpgradeType::FlameBreath) || mover->IsUsingAbility(UpgradeType::EnergyLaser) ||
          mover->IsUsingAbility(UpgradeType::SummonAlly));
}

// Gate shared by flame breath, laser and summoning: a kick, a swing or a nocked arrow has to
// finish first. Robots with EnableTargetHighJump are also held back while they prepare a jump or
// are in the air; for others a jump is no obstacle.
bool AISwordsmanController::CanUseSpecialAbility() const {
  const FirstPersonMover* mover = robot();
  if (mover->IsKicking() || mover->IsSwingingMeleeWeapon(-1) || mover->IsArrowNocked()) return false;
  return !(EnableTargetHighJump && (_isHighJumpPreparing || mover->IsJumping()));
}

bool AISwordsmanController::CanUseMainAttack() const {
  return !_isDoingDriveByCharge && !robot()->IsKicking() && !IsUsingSpecialAbility();
}

// ---------------------------------------------------------------- weapons

void AISwordsmanController::UpdateWeaponBasedOnDistanceAndTimer(float distanceToTarget) {
  if (IsMovingTowardsNonEnemy() || !AllowSwitchingWeapons) return;
  FirstPersonMover* mover = robot();
  const WeaponType held = mover->GetEquippedWeaponType();
  // A RangeToSwitchToSwords of zero or less means melee at any distance. With ranges of 10 and 20,
  // a target at 5 calls for melee, one at 25 for the bow, and one at 15 leaves the weapon alone,
  // which prevents flickering at a single border. A nocked arrow holds off the change to melee.
  if ((distanceToTarget < RangeToSwitchToSwords || RangeToSwitchToSwords <= 0.0f) && !mover->IsArrowNocked()) {
    // The hammer takes precedence over the sword. The sword branch also refuses when a hammer is
    // held; without that test a robot owning both would swap between them frame after frame.
    if (mover->HasWeapon(WeaponType::Hammer) && held != WeaponType::Hammer) {
      mover->SetEquippedWeaponType(WeaponType::Hammer, true);
      _targetDistanceToPlayer = RunForwardUntilHammerDistance;
    } else if (mover->HasWeapon(WeaponType::Sword) && held != WeaponType::Sword && held != WeaponType::Hammer) {
      mover->SetEquippedWeaponType(WeaponType::Sword, true);
      _targetDistanceToPlayer = RunForwardUntilSwordDistance;
    }
    return;
  }
  if (RangeToSwitchToBow > 0.0f && distanceToTarget > RangeToSwitchToBow && held != WeaponType::Bow) {
    // A negative time means no switch is pending. The first far frame sets it, say at 8.0 to 8.5,
    // and the bow comes out on the first far frame at or after 8.5.
    if (_timeToSwitchBackToBow < 0.0f) _timeToSwitchBackToBow = Now() + 0.5f;
    if (Now() >= _timeToSwitchBackToBow) {
      mover->SetEquippedWeaponType(WeaponType::Bow, true);
      _timeToSwitchBackToBow = -1.0f;
    }
  }
}

// ---------------------------------------------------------------- melee and bow

void AISwordsmanController::MeleeUpdateAttack(float distanceToTarget) {
  FirstPersonMover* mover = robot();
  const float now = Now();
  const float range = mover->IsRidingOtherCharacter() ? MaxRangeToAttackRiding : MaxRangeToAttack;
  // An engaged jetpack with AttackOnJetpack overrides the wait, so a new swing may start on
  // successive frames, each drawing fresh times.
  if (distanceToTarget < range && (now > _nextAttack || (AttackOnJetpack && mover->IsJetpackEngaged())) &&
      CanUseMainAttack()) {
    mover->SetAttackKeyDown(true);
    _nextAttack = now + WaitBetweenAttacks.GetRandomValue();
    // Despite its name this is when holding begins: with now at 10, _nextAttack at 12 and 10.7
    // drawn here, the key goes down at 10 and is held from 10.7 up to 12.
    _nextChargeAttackEnds = engine::Random::Range(now, _nextAttack);
    _nextAttackDirection = engine::Random::Range(-1.0f, 1.0f);
    _previousFrameWasHeldAttack = true;
    _timeToStartMovingAwayFromClosestAlly = now + TimeToCommitToAttacks;
    if (DashForEachAttack && (MinDistanceToDashAttack <= 0.0f || distanceToTarget >= MinDistanceToDashAttack)) {
      _timeToStopjetpacking = now + 0.5f;
      refreshJetpackKey();
    }
  } else {
    // All three are cleared first so that a target stepping out of range, or a wait that has run
    // out, leaves no key pressed; the held key is then set again only while waiting.
    mover->SetAttackKeyDown(false);
    mover->SetAttackKeyUp(false);
    mover->SetAttackKeyHeld(false);
    if (now < _nextAttack) {
      const bool held = now >= _nextChargeAttackEnds;
      mover->SetAttackKeyHeld(held);
      _previousFrameWasHeldAttack = held;
    }
  }
  mover->SetAttackDirection(_nextAttackDirection);
}

void AISwordsmanController::BowUpdateAttack(float distanceToTarget, float relativeRotationY) {
  FirstPersonMover* mover = robot();
  const float now = Now();
  if (distanceToTarget < MaxRangeToAttackBow && !IsUsingSpecialAbility()) {
    if (now > _nextAttack) {
      mover->SetAttackKeyDown(true);
      _nextAttack = now + WaitBetweenAttacks.GetRandomValue();
      _nextKickAttempt = now + WaitBetweenAttacks.GetRandomValue();
      const float draw = AttackDuration.GetRandomValue();
      _nextAttackKeyUp = now + draw;
      // The next draw must come at least 0.2 seconds after the release time. With now at 10, a
      // wait of 1 and a draw of 1.5, release is due at 11.5, and the next attack is raised from 11
      // to 11.7.
      _nextAttack = std::max(_nextAttack, now + draw + 0.2f);
      _aimOffset.y = AimHeightRange.GetRandomValue();
      // Drawn once per shot and kept until the next, so the aim is off by a steady amount instead
      // of jittering each frame.
      const float x = engine::Random::Range(-RandomAimError.x, RandomAimError.x);
      const float y = engine::Random::Range(-RandomAimError.y, RandomAimError.y);
      const float z = engine::Random::Range(-RandomAimError.z, RandomAimError.z);
      _randomAimErrorAppliedToThisAim = Vector3(x, y, z);
    } else {
      mover->SetAttackKeyDown(false);
      if (_nextAttackKeyUp > 0.0f && now > _nextAttackKeyUp) {
        // A negative MaxAngleToFire lifts the limit. Otherwise an overdue arrow stays drawn until
        // the robot faces its target closely enough or _nextAttack begins a new draw.
        if (MaxAngleToFire < 0.0f || std::fabs(relativeRotationY) < MaxAngleToFire) {
          mover->SetAttackKeyUp(true);
          mover->SetAttackKeyHeld(false);
          // Marks that no release is pending, so the next call that starts no new draw takes the
          // last branch and clears the key-up.
          _nextAttackKeyUp = -1.0f;
        } else {
          mover->SetAttackKeyUp(false);
          mover->SetAttackKeyHeld(true);
        }
      } else if (_nextAttackKeyUp > 0.0f) {
        mover->SetAttackKeyUp(false);
        mover->SetAttackKeyHeld(true);
      } else {
        mover->SetAttackKeyUp(false);
        mover->SetAttackKeyHeld(false);
      }
    }
  }
  // A maximum of zero turns scrolling off. The speed is one end of the range or the other, at even
  // odds, never a value between.
  if (TimeBetweenScrollSpeedSelections.Max > 0.0f) {
    if (now > _timeToRefreshScrollSpeed) {
      _scrollSpeed = engine::Random::Range(0.0f, 1.0f) < 0.5f ? ScrollSpeedRange.Max : ScrollSpeedRange.Min;
      _timeToRefreshScrollSpeed = now + TimeBetweenScrollSpeedSelections.GetRandomValue();
    }
    mover->SetScrollWheelDelta(_scrollSpeed * engine::Time::deltaTime());
  }
}

// ---------------------------------------------------------------- kicks

void AISwordsmanController::ScheduleNextKick() {
  // A maximum wait of zero or less yields -1, which TryKickPlayer reads as no timed kick; kicks
  // from the jetpack can still happen.
  _nextKickAttempt = WaitBetweenKicks.Max > 0.0f ? Now() + WaitBetweenKicks.GetRandomValue() : -1.0f;
}

void AISwordsmanController::UpdateKick(float distanceToTarget, float relativeRotation) {
  const bool tryKick = (_isDoingDriveByCharge && DriveByUsesKick) ||
                       (!_isDoingDriveByCharge && distanceToTarget < MaxRangeToKick && !IsUsingSpecialAbility());
  if (tryKick) {
    TryKickPlayer(relativeRotation);
  } else {
    robot()->SetSecondAttackKeyDown(false);
  }
}

void AISwordsmanController::TryKickPlayer(float relativeRotation) {
  FirstPersonMover* mover = robot();
  if (GetTargetOpponentCharacter() == nullptr) {
    mover->SetSecondAttackKeyDown(false);
    return;
  }
  // A kick timer never comes due while the opponent lies on the floor.
  if (opponentLiesAfterKick() && WaitBetweenKicks.Max > 0.0f) ScheduleNextKick();
  const float now = Now();
  const bool due = (KickOnJetpack && mover->IsJetpackEngaged()) || (_nextKickAttempt > 0.0f && now > _nextKickAttempt);
  // A rotation of 70 or more either way blocks the kick without using up its timer, so a due kick
  // starts as soon as the robot has turned enough.
  if (due && std::fabs(relativeRotation) < 70.0f) {
    mover->SetSecondAttackKeyDown(true);
    ScheduleNextKick();
    // Delays the flame breath after a kick; each kick adds another 2.25 seconds to whatever time
    // was set.
    _timeToStartNextFlameBreath += 2.25f;
  } else {
    mover->SetSecondAttackKeyDown(false);
  }
}

// ---------------------------------------------------------------- abilities

void AISwordsmanController::UpdateFlameBreath() {
  FirstPersonMover* mover = robot();
  const float now = Now();
  if (now > _timeToStartNextFlameBreath && CanUseSpecialAbility()) {
    // Abilities are cycled, so the robot presses for the next one and returns with its timers
    // unchanged; it tries again on later calls until flame breath is the current one.
    if (!mover->CurrentAbilityIs(UpgradeType::FlameBreath)) {
      mover->SetNextAbilityButtonDown(true);
      return;
    }
    mover->SetUseAbilityButtonDown(true);
    _timeToStopCurrentFlameBreath = now + MaxFlameBreathTime.GetRandomValue();
    // Counted from the planned end of the breath: started at 20 with a length of 3 and a wait of
    // 5, it stops at 23 and may start again after 28.
    _timeToStartNextFlameBreath = _timeToStopCurrentFlameBreath + WaitBetweenFlameBreaths.GetRandomValue();
  }
  mover->SetUseAbilityButtonHeld(mover->IsUsingAbility(UpgradeType::FlameBreath) &&
                                 now < _timeToStopCurrentFlameBreath);
}

void AISwordsmanController::UpdateEnergyLaser() {
  FirstPersonMover* mover = robot();
  const float now = Now();
  // Two clocks must both have run out: the laser's own and the one it shares with UpdateHighJump,
  // which keeps the two attacks from following each other too closely.
  if (!UseEnergyLaser || now <= _timeToStartNextEnergyLaser || now <= _timeToAllowNextSpecialAttack ||
      !CanUseSpecialAbility())
    return;
  if (mover->CurrentAbilityIs(UpgradeType::EnergyLaser)) {
    mover->SetUseAbilityButtonDown(true);
    _timeToStartNextEnergyLaser = now + WaitBetweenEnergyLasers.GetRandomValue();
    _timeToAllowNextSpecialAttack = now + WaitBetweenSpecialAttacks.GetRandomValue();
  } else {
    mover->SetNextAbilityButtonDown(true);
  }
}

void AISwordsmanController::UpdateSummonAlly() {
  FirstPersonMover* mover = robot();
  const float now = Now();
  if (!UseSummonAlly || now <= _nextSummonAllyTime || !CanUseSpecialAbility()) return;
  if (mover->CurrentAbilityIs(UpgradeType::SummonAlly)) {
    mover->SetUseAbilityButtonDown(true);
    _nextSummonAllyTime = now + WaitBetweenSummonAllies.GetRandomValue();
  } else {
    mover->SetNextAbilityButtonDown(true);
  }
}

// ---------------------------------------------------------------- jumps

void AISwordsmanController::UpdateJump() {
  FirstPersonMover* mover = robot();
  const bool mayJump = !EnableTargetHighJump && !mover->HasLegDamage() && !mover->IsJumping() &&
                       !(_isDoingDriveByCharge && DriveByUsesKick) && !mover->IsUsingAbility(UpgradeType::SummonAlly);
  const float now = Now();
  if (!mayJump || now <= _nextJump) return;
  // Nor does it jump where it would come down with no floor under it.
  if (!CutSceneManager::IsCapturingGameFootage() && !CutSceneManager::IsJumpingDisabledForFootageCapture &&
      hasFloorAhead(kJumpLandingAhead))
    mover->SetJumpKeyDown(true);
  // Set even when the jump was withheld, so a robot at a ledge looks for floor again only after a
  // full wait rather than each frame.
  _nextJump = now + WaitBetweenJumps.GetRandomValue();
}

void AISwordsmanController::UpdateHighJump() {
  FirstPersonMover* mover = robot();
  const float now = Now();
  if (!EnableTargetHighJump || mover == nullptr || !mover->IsAlive() ||
      mover->IsUsingAbility(UpgradeType::EnergyLaser) || mover->IsUsingAbility(UpgradeType::FlameBreath) ||
      now <= _nextHighJumpBombSequence || now <= _timeToAllowNextSpecialAttack)
    return;
  // Set before the bombs are dropped because onBombsDropped may run within this call and
  // startHighJump clears the flag; setting it later would leave it on after the jump, and
  // CanUseSpecialAbility would keep refusing.
  _isHighJumpPreparing = true;
  PlayAt(&AudioLibrary::OverseerJumpPrep, mover->transform()->position());
  if (!_bombDropper) _bombDropper = mover->GetComponent<BombDropper>();
  BombDropper* dropper = _bombDropper.get();
  const CharacterModel* model = mover->GetCharacterModel();
  engine::Transform* origin =
      model != nullptr && model->BombSpawnPoint ? model->BombSpawnPoint.get() : mover->transform();
  if (dropper != nullptr) {
    dropper->DropBombsThen(origin, engine::Delegate<void()>::Bind(this, &AISwordsmanController::onBombsDropped));
  } else {
    onBombsDropped();  // a robot without a bomb dropper goes straight to its jump
  }
  _nextHighJumpBombSequence = now + WaitBetweenHighJumps.GetRandomValue();
  _timeToAllowNextSpecialAttack = now + WaitBetweenSpecialAttacks.GetRandomValue();
}

void AISwordsmanController::onBombsDropped() {
  if (ShouldHighJumpAfterDroppingBombs) startHighJump();
}

void AISwordsmanController::startHighJump() {
  FirstPersonMover* mover = robot();
  // Checked afresh because this may run as a callback, after UpdateHighJump made its own checks.
  if (mover == nullptr || !mover->IsAttachedAndAlive()) return;
  const Vector3 position = mover->transform()->position();
  const engine::Transform* farthest = nullptr;
  // Starting at -1 lets a point at distance 0 still be chosen; among equal distances the first one
  // found wins.
  float farthestDistance = -1.0f;
  const LevelManager* levels = LevelManager::Instance();
  engine::Transform* level = levels != nullptr ? levels->GetCurrentLevelRoot() : nullptr;
  std::vector<FleetOverseerJumpPoint*> points;
  if (level != nullptr) points = level->gameObject()->GetComponentsInChildren<FleetOverseerJumpPoint>();
  for (const FleetOverseerJumpPoint* jumpPoint : points) {
    const engine::Transform* point = jumpPoint->transform();
    const float distance = Vector3::Distance(point->position(), position);
    if (distance > farthestDistance) {
      farthest = point;
      farthestDistance = distance;
    }
  }
  // Without a level manager, a level root or any jump point, farthest stays null and the robot
  // jumps straight up instead.
  if (farthest != nullptr) {
    mover->TriggerJumpTargetPoint(farthest->position(), -1.0f);
  } else {
    mover->TriggerJump(Vector3::up() * HighJumpFallbackVelocity);
  }
  PlayAt(&AudioLibrary::OverseerHighJump, position);
  _isHighJumpPreparing = false;
}
