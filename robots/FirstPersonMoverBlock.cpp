// Sword blocks, bounces and deflections of a humanoid robot: what happens when
// its blade meets another blade, a block area, a shield, the level or armour,
// when its own armour shatters and when it deflects a projectile, and the
// short memory of attack ids that landed on it or that it deflected.
#include <cmath>

#include "combat/melee/AttackManager.h"
#include "combat/melee/WeaponModel.h"
#include "combat/upgrades/BlockReaction.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "net/schema/events/BlockSwordEvent.h"
#include "robots/BlockingDirection.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

namespace {

// Yaw of a direction in degrees.
float yawOf(const Vector3& direction) { return std::atan2(direction.x, direction.z) * 57.2957795f; }

// The turn from the reference yaw to the target yaw, in -180 .. 180.
float signedAngle(float referenceYaw, float targetYaw) {
  // fmod keeps the sign of its first operand, so the raw remainder lies between -360 and 360.
  // Adding a full turn to a negative one and folding values above 180 gives the shorter way round:
  // from 350 to 10 the remainder is -340, then 20; from 10 to 350 it is 340, then -20.
  float difference = std::fmod(targetYaw - referenceYaw, 360.0f);
  if (difference < 0.0f) difference += 360.0f;
  return difference > 180.0f ? difference - 360.0f : difference;
}

// The signed turn from the robot's facing to the direction towards the other robot.
float angleTowards(const FirstPersonMover& from, const FirstPersonMover& to) {
  // The sign matters more than the size here, as callers use it to pick a left or right animation.
  // A robot facing yaw 0 with the other at an offset of (1, 0, 1) gets 45, and with an offset of
  // (-1, 0, 1) it gets -45.
  const Vector3 toOther = to.transform()->position() - from.transform()->position();
  return signedAngle(from.transform()->eulerAngles().y, yawOf(toOther));
}

// The normal and the heavy swing count alike. These strings must match the animator's full state
// paths; a state under neither name is treated by the callers as a swing without a side.
bool isRightStrike(const engine::AnimatorStateInfo& state) {
  return state.IsName("Base Layer.StrikeRight") || state.IsName("Base Layer.StrikeRight_Heavy");
}
bool isLeftStrike(const engine::AnimatorStateInfo& state) {
  return state.IsName("Base Layer.StrikeLeft") || state.IsName("Base Layer.StrikeLeft_Heavy");
}

// The horizontal part of a direction, of unit length (zero when too short).
Vector3 horizontalUnit(const Vector3& direction) {
  // Height is dropped before measuring, so (3, 5, 4) becomes (0.6, 0, 0.8). A nearly vertical
  // direction gives zero instead of a division by almost nothing, and a push scaled by it is then
  // zero along the ground.
  const Vector3 flat(direction.x, 0.0f, direction.z);
  const float length = flat.magnitude();
  return length > 0.00001f ? flat / length : Vector3::zero();
}

// A null result means that there is no block state to play, which covers both None and a number
// that matches no enumerator.
const char* blockStateFor(BlockingDirection direction) {
  switch (direction) {
    case BlockingDirection::Left: return "BlockLeft";
    case BlockingDirection::Right: return "BlockRight";
    case BlockingDirection::UpLeft: return "BlockUpLeft";
    case BlockingDirection::UpRight: return "BlockUpRight";
    default: return nullptr;
  }
}

}  // namespace

// Both sword types share the same pair of upgrades, and the kind of the last attack decides which
// one counts. The result is null for the other weapons, so callers must test it before reading a
// reaction from it.
UnbalanceOpponentUpgrade* FirstPersonMover::GetUnbalanceUpgradeForCurrentWeapon() const {
  switch (_currentWeapon) {
    case WeaponType::Sword:
    case WeaponType::DualSword:
      return GetUpgrade<UnbalanceOpponentUpgrade>(WasLastMeleeWeaponAttackHeavy()
                                                      ? UpgradeType::UnbalanceOpponentHeavySword
                                                      : UpgradeType::UnbalanceOpponentSword);
    case WeaponType::Spear: return GetUpgrade<UnbalanceOpponentUpgrade>(UpgradeType::UnbalanceOpponentSpear);
    default: return nullptr;
  }
}

// The robot's own blade decides its role: with damage active it is the striker and may bounce, be
// knocked aside or fall; otherwise it is the one struck and may block or lose its balance. The
// block event may be null; when given, localIsPlayer1 tells which half of it belongs to this
// robot.
void FirstPersonMover::OnSwordHitSword(FirstPersonMover* opponent, BlockSwordEvent* blockEvent, bool localIsPlayer1) {
  if (opponent == nullptr) return;
  WeaponModel* current = _currentWeaponModel.get();
  CharacterModel* model = _characterModel.get();

  if (current != nullptr && current->IsWeaponDamageActive()) {
    // This robot struck the other's blade.
    if (!opponent->HasUpgrade(UpgradeType::BlockSwords) || opponent->IsUnbalanced()) return;
    // A striker whose own upgrade carries the strike through leaves here, before the damage is
    // turned off, so its swing goes on as if the blades had not met.
    const UnbalanceOpponentUpgrade* own = GetUnbalanceUpgradeForCurrentWeapon();
    if (own != nullptr && own->ContinueStrike) return;
    // What happens to a blocked striker is set by the blocker's upgrade, not by its own. Without
    // one the reaction is None and the blade simply bounces.
    const UnbalanceOpponentUpgrade* theirs = opponent->GetUnbalanceUpgradeForCurrentWeapon();
    const BlockReaction reaction = theirs != nullptr ? theirs->BlockReaction : BlockReaction::None;
    const bool opponentSwinging = opponent->IsSwingingMeleeWeapon();
    bool fell = false;
    // Only a blocker that is not swinging itself can knock the striker aside. When both swing, the
    // same two reactions fall through to a plain bounce.
    if (!opponentSwinging && (reaction == BlockReaction::KnockAside || reaction == BlockReaction::KnockAsideHard)) {
      // The angle is taken from the opponent's facing, so the side is the one on which the blocker
      // sees this robot.
      if (model != nullptr)
        model->PlayUpper(angleTowards(*opponent, *this) > 0.0f ? "KnockAwaySwordLeft" : "KnockAwaySwordRight");
      // The upgrade can't be null here: without one the reaction would be None and this branch
      // would not be taken.
      setUnbalanced(theirs->RecoveryMultiplier, theirs->WaitBeforeRestore);
    } else {
      // Two swinging blades can also throw this robot over. The bounce below still follows, and
      // the flag only keeps the clash sound from playing on top of the fall sounds.
      if (opponentSwinging && reaction == BlockReaction::SendFalling) {
        FallFromOpponentSwordSwing(opponent);
        fell = true;
      }
      if (model != nullptr) model->SetUpperBool("BounceSword", true);
      // The bounce is written into this robot's half of the event, from which ProcessBlockEvent
      // can replay it on another machine.
      if (blockEvent != nullptr) {
        if (localIsPlayer1)
          blockEvent->SetPlayer1BounceSword(true);
        else
          blockEvent->SetPlayer2BounceSword(true);
      }
      // The animator flag stays set until something clears it, so each place that raises it also
      // starts this short timer.
      StartRoutine(resetSwordBounceAfter(0.1f));
    }
    if (current != nullptr) {
      if (!fell) {
        AudioManager* audio = AudioManager::Instance();
        const AudioLibrary* library = AudioLibrary::Instance();
        if (audio != nullptr && library != nullptr)
          audio->PlayClipAtTransform(
              opponent->GetEquippedWeaponType() == WeaponType::Sword ? &library->SwordBlocks : &library->SwordHitShield,
              current->transform());
      }
      // This comes after the reaction has been chosen, because the same damage state is what
      // marked this robot as the striker at the top of the method.
      turnMeleeWeaponDamageOff();
    }
    return;
  }

  // This robot's blade was struck while it was not swinging.
  if (!HasUpgrade(UpgradeType::BlockSwords) || _isUnbalanced) return;
  const UnbalanceOpponentUpgrade* own = GetUnbalanceUpgradeForCurrentWeapon();
  const UnbalanceOpponentUpgrade* theirs = opponent->GetUnbalanceUpgradeForCurrentWeapon();
  // The animator state of the opponent tells from which side the blow comes. The angle is the
  // fallback for a state that is neither a left nor a right strike.
  const engine::AnimatorStateInfo strike = opponent->GetCurrentAnimatorStateInfo();
  const float angle = angleTowards(*this, *opponent);
  // A block reaction on the struck robot's own weapon makes it hold its guard: it then blocks
  // normally even if the striker's upgrade would unbalance it.
  const bool ownReactionNone = own == nullptr || own->BlockReaction == BlockReaction::None;
  if (ownReactionNone && theirs != nullptr && theirs->StrikeReaction != BlockReaction::None) {
    setUnbalanced(theirs->RecoveryMultiplier, theirs->WaitBeforeRestore);
    if (model != nullptr) {
      const char* state = isRightStrike(strike)  ? "KnockAwaySwordRight"
                          : isLeftStrike(strike) ? "KnockAwaySwordLeft"
                          : angle < 0.0f         ? "KnockAwaySwordLeft"
                                                 : "KnockAwaySwordRight";
      model->PlayUpper(state);
    }
    // The knock-away and the loss of balance come first, and a fall is added to them rather than
    // replacing them.
    if (theirs->StrikeReaction == BlockReaction::SendFalling) FallFromOpponentSwordSwing(opponent);
    return;
  }
  // A sided strike is met by the block of the same name. Any other strike is met high, on the side
  // where the opponent stands: at an angle of -30 the choice is UpLeft, at 0 or above it is
  // UpRight.
  const BlockingDirection direction = isRightStrike(strike)  ? BlockingDirection::Right
                                      : isLeftStrike(strike) ? BlockingDirection::Left
                                      : angle < 0.0f         ? BlockingDirection::UpLeft
                                                             : BlockingDirection::UpRight;
  playBlockAnimation(direction);
  // The direction travels as a plain number and ProcessBlockEvent casts it back, so both ends must
  // agree on the numbering of BlockingDirection.
  if (blockEvent != nullptr) {
    if (localIsPlayer1)
      blockEvent->SetPlayer1BlockDirection(static_cast<int>(direction));
    else
      blockEvent->SetPlayer2BlockDirection(static_cast<int>(direction));
  }
}

// A bounce takes precedence over a block direction, and just the half of the event chosen by
// isPlayer1 is read. A direction of None ends in playBlockAnimation without effect.
void FirstPersonMover::ProcessBlockEvent(BlockSwordEvent& blockEvent, bool isPlayer1) {
  const bool bounce = isPlayer1 ? blockEvent.Player1BounceSword() : blockEvent.Player2BounceSword();
  if (!bounce) {
    const int direction = isPlayer1 ? blockEvent.Player1BlockDirection() : blockEvent.Player2BlockDirection();
    playBlockAnimation(static_cast<BlockingDirection>(direction));
    return;
  }
  // A bounce makes sense only for a blade still in motion, so an event that arrives after the
  // swing has ended changes nothing. Unlike beginBounceSword, this replay shows the bounce without
  // touching the damage or the bounce time.
  if (!IsSwingingMeleeWeapon()) return;
  if (CharacterModel* model = _characterModel.get()) model->SetUpperBool("BounceSword", true);
  StartRoutine(resetSwordBounceAfter(0.1f));
}

void FirstPersonMover::playBlockAnimation(BlockingDirection direction) {
  CharacterModel* model = _characterModel.get();
  if (model == nullptr || direction == BlockingDirection::None) return;
  if (const char* state = blockStateFor(direction)) {
    model->PlayUpper(state);
    return;
  }
  // A direction from the network that no block has: nothing plays. A warning,
  // not an error, since an error stops the game.
  engine::Debug::LogWarning("Unsupporeted block direction: {}", static_cast<int>(direction));
}

// A dead robot is left as it is. The timer started here restores the recovery speed of the
// animation and does not touch the unbalanced flag.
void FirstPersonMover::setUnbalanced(float recoveryMultiplier, float waitBeforeRestore) {
  if (!IsAlive()) return;
  _isUnbalanced = true;
  const SingleValueFloatUpgrade* goodForm = GetUpgrade<SingleValueFloatUpgrade>(UpgradeType::GoodForm);
  // Without the upgrade the factor is 1. With a value of 1.5, the multiplier of 0.4 used for
  // shattered armour becomes a recovery speed of 0.6.
  const float form = goodForm != nullptr ? goodForm->Value : 1.0f;
  if (CharacterModel* model = _characterModel.get())
    model->SetUpperFloat("UnbalancedRecoverSpeed", form * recoveryMultiplier);
  StartRoutine(restoreUnbalancedRecoverSpeedAfter(waitBeforeRestore));
}

void FirstPersonMover::restoreUnbalancedRecoverSpeed() {
  if (CharacterModel* model = _characterModel.get()) model->SetUpperFloat("UnbalancedRecoverSpeed", 1.0f);
}

engine::Routine FirstPersonMover::restoreUnbalancedRecoverSpeedAfter(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  restoreUnbalancedRecoverSpeed();
}

void FirstPersonMover::FallFromOpponentSwordSwing(FirstPersonMover* opponent) {
  WeaponModel* current = _currentWeaponModel.get();
  // The fall needs a weapon in hand, since both of its sounds are played at the weapon.
  if (current == nullptr || opponent == nullptr) return;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) {
    audio->PlayClipAtTransform(library->SwordBlockFallOver, current->transform());
    audio->PlayClipAtTransform(&library->KickImpact, current->transform());
  }
  // The direction to the opponent is flattened and then negated, so the robot falls away from the
  // opponent whatever the difference in height.
  const Vector3 towards = horizontalUnit(opponent->transform()->position() - transform()->position());
  SendFalling(-towards, 1.5f, 0.5f, 0.25f, nullptr);
}

// This is the shared bounce for block areas, the level and armour. Callers check first that the
// weapon is swinging; this method does not.
void FirstPersonMover::beginBounceSword() {
  if (CharacterModel* model = _characterModel.get()) model->SetUpperBool("BounceSword", true);
  StartRoutine(resetSwordBounceAfter(0.1f));
  turnMeleeWeaponDamageOff();
  _lastSwordBounceTime = engine::Time::time();
}

void FirstPersonMover::resetSwordBounce() {
  if (CharacterModel* model = _characterModel.get()) model->SetUpperBool("BounceSword", false);
}

engine::Routine FirstPersonMover::resetSwordBounceAfter(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  resetSwordBounce();
}

// Paired weapons pass over the level without bouncing. The question is asked only for the
// environment, so they still bounce off block areas and armour.
bool FirstPersonMover::shouldCurrentWeaponBounceOffEnvironment() const {
  return _currentWeapon != WeaponType::DualSword && _currentWeapon != WeaponType::DualHammer;
}

void FirstPersonMover::OnWeaponCollidedWithSwordBlockArea() {
  if (IsSwingingMeleeWeapon()) beginBounceSword();
}

void FirstPersonMover::OnWeaponCollidedWithEnvironment() {
  if (IsSwingingMeleeWeapon() && shouldCurrentWeaponBounceOffEnvironment()) beginBounceSword();
}

// The one who hits armour is pushed back against the direction of the blow, even when the weapon
// is no longer swinging; the bounce alone depends on the swing. With no AttackManager the velocity
// is 0. A velocity of 8 gives 8 along the ground and 4 as the second argument.
void FirstPersonMover::OnWeaponCollidedWithArmor(const Vector3& impactDirection) {
  const AttackManager* attacks = AttackManager::Instance();
  const float velocity = attacks != nullptr ? attacks->ArmorBreakCharacterVelocity : 0.0f;
  SetTemporaryKnockBack(-horizontalUnit(impactDirection) * velocity, velocity * 0.5f);
  if (IsSwingingMeleeWeapon()) beginBounceSword();
}

// This is the wearer's side of a hit on armour. The switch and an active laser suppress the
// stagger, but the push below applies in both cases.
void FirstPersonMover::PlayArmorShatteredAnimation(const Vector3& impactDirection) {
  if (!DisableArmorShatterReaction && !IsUsingAbility(UpgradeType::EnergyLaser)) {
    setUnbalanced(0.4f, 1.3f);
    // The suffix selects the armour variant of a directional reaction, for example
    // HitReactionForwardsArmor.
    PlayImpactReactAnimation(impactDirection, "Armor");
    turnMeleeWeaponDamageOff();
  }
  const AttackManager* attacks = AttackManager::Instance();
  const float velocity = attacks != nullptr ? attacks->ArmorBreakCharacterVelocity : 0.0f;
  // The push follows the impact here, while OnWeaponCollidedWithArmor negates it, so the two
  // robots are driven apart.
  SetTemporaryKnockBack(horizontalUnit(impactDirection) * velocity, velocity * 0.5f);
}

// ---------------------------------------------------------------- attack ids

void FirstPersonMover::TrackAttackIDLanded(int attackID) {
  // Ids are stored with the time at which they came in, and the queries pass the same clock, so
  // both sides must keep using engine time.
  _lastAttackIDsLanded.Record(attackID, engine::Time::time());
}

bool FirstPersonMover::AlreadyRecentlyHitLastByProjectile(int attackID) const {
  return _lastAttackIDsLanded.IsRecent(attackID, engine::Time::time());
}

// Deflected ids have a memory of their own, so a deflected attack does not count as one that
// landed.
void FirstPersonMover::TrackAttackIDDeflected(int attackID) {
  _lastAttackIDsDeflected.Record(attackID, engine::Time::time());
}

bool FirstPersonMover::WasAttackIDJustDeflected(int attackID) {
  return _lastAttackIDsDeflected.IsRecent(attackID, engine::Time::time());
}

// Hits that this robot lands on others enter the same memory as TrackAttackIDLanded, so
// AlreadyRecentlyHitLastByProjectile finds those ids too.
void FirstPersonMover::OnStruckOpponent(Character* /*opponent*/, int attackID) { TrackAttackIDLanded(attackID); }

// Without a weapon model the sound and the end of the melee damage are skipped, but the body
// animation still plays.
void FirstPersonMover::PlayBlockProjectileAnimation() {
  if (WeaponModel* current = _currentWeaponModel.get()) {
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    if (audio != nullptr && library != nullptr)
      audio->PlayClipAtTransform(&library->ArrowHitSword, current->transform());
    turnMeleeWeaponDamageOff();
  }
  CharacterModel* model = _characterModel.get();
  if (model == nullptr) return;
  // A kick in flight has its own block state, which takes the place of the four standing ones.
  if (_isJetpackEngaged && _isKicking) {
    model->PlayUpper("KickJetpackSideLeftBlockArrows");
    return;
  }
  // The range below must match the number of entries, and the names are the ones blockStateFor
  // uses, so a change to the block states concerns both places.
  static constexpr const char* kBlocks[] = {"BlockUpLeft", "BlockUpRight", "BlockLeft", "BlockRight"};
  model->PlayUpper(kBlocks[engine::Random::Range(0, 4)]);
}

Vector3 FirstPersonMover::GetPositionToDeflectArrowsAt() const { return GetCenterOfChestPosition(); }
