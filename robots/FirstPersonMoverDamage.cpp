// A humanoid robot's reactions to damage of its body parts: which weapons
// fall out of which hand, when it limps or crawls, when the damage kills it,
// and how it flinches.
#include <algorithm>
#include <cmath>
#include <string>

#include "arena/hazards/LavaFloor.h"
#include "combat/abilities/FlameBreathAbility.h"
#include "combat/melee/WeaponModel.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameModeManager.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/DamageSerializationManager.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Vector3;

// The rules below only clear _isAlive, and the death itself is handled once, after the weapons
// have dropped and the robot was pushed. A robot that is already dead is turned away at the top,
// so later hits can't kill it again.
void FirstPersonMover::OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart,
                                          const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                                          const Vector3& impactDirection, int attackID, bool knockbackOnImpact,
                                          Character* damageOrigin, DamageSourceType damageSourceType) {
  if (!IsAlive() || damagedBodyPart == nullptr) return;
  Character::OnBodyPartsDamaged(damagedBodyPart, disconnectedBodyParts, impactDirection, attackID, knockbackOnImpact,
                                damageOrigin, damageSourceType);
  // Taking damage breaks off the robot's own attack, whichever part was hit.
  turnMeleeWeaponDamageOff();

  const MechBodyPartType partType = damagedBodyPart->PartType;
  // A head that is still attached kills only if enough voxels are gone and one of the vital ones
  // is among them. Many lost voxels at harmless places are not enough.
  if (KillOnHeadDamage && partType == MechBodyPartType::Head &&
      damagedBodyPart->HasDestroyedNumVoxels(MinHeadVoxelsDamagedForDeath) && hasHeadTakenLethalDamage()) {
    _isAlive = false;
    _damagedBodyParts[MechBodyPartType::Head] = true;
  }
  // A minimum of 0 switches this rule off, so such a robot does not die from spine voxels alone.
  if (MinSpineVoxelsDamagedForDeath > 0 && partType == MechBodyPartType::Spine &&
      damagedBodyPart->HasDestroyedNumVoxels(MinSpineVoxelsDamagedForDeath))
    _isAlive = false;

  // Both values are taken before parts are marked and weapons fall, because they are compared with
  // the state afterwards to see what this hit changed.
  const bool heldWeapons = _currentWeapon != WeaponType::None;
  const bool hadLegDamage = HasLegDamage();
  bool playNormalHitReaction = true;
  // The part that was hit is treated as lost only when nothing joins it to its parent any more.
  // The parts in the list have already come off, so they need no such test.
  if (damagedBodyPart->HasLostAllConnectionPointsToParent())
    dropWeaponsOrKillPlayerFromDamagedBodyPart(damagedBodyPart, playNormalHitReaction);
  for (BaseBodyPart* disconnected : disconnectedBodyParts)
    if (disconnected != nullptr) dropWeaponsOrKillPlayerFromDamagedBodyPart(disconnected, playNormalHitReaction);

  if (partType == MechBodyPartType::Shield) {
    // A shield counts as damaged from its first hit, even while it is still attached.
    _damagedBodyParts[MechBodyPartType::Shield] = true;
    if (DamageSerializationManager* damage = DamageSerializationManager::Instance())
      damage->AddPartDamaged(this, damagedBodyPart->GetBodyPartID());
  }

  Vector3 knockDirection = impactDirection;
  // A downward push is removed and an upward one kept: (0.5, -1, 0) becomes (0.5, 0, 0). The hit
  // reaction further down still gets the unchanged direction.
  knockDirection.y = std::max(knockDirection.y, 0.0f);
  if (knockbackOnImpact) KnockBackCharacter(knockDirection * VelocityKnockbackOnImpact, DistanceToKnockback);

  if (!IsAlive()) {
    onDeath(damageOrigin, damageSourceType, attackID);
    return;
  }
  // Robots run by the AI are left out of the weapon message. The robot must have held something
  // before the hit, so an unarmed one does not report a loss.
  const bool droppedAllWeapons = heldWeapons && _currentWeapon == WeaponType::None && !IsAIControlled();
  // This is true for the first damaged leg only; when the second goes, hadLegDamage is already
  // set.
  const bool lostLeg = !hadLegDamage && HasLegDamage();
  if (droppedAllWeapons || lostLeg) StartRoutine(dispatchSurvivedDamageAfter(droppedAllWeapons, lostLeg, 0.5f));
  if (playNormalHitReaction) PlayImpactReactAnimation(impactDirection, "");
  refreshOneLeggedness();
}

// This handles one part that has come off: it marks the part, decides whether the robot can live
// without it, and then drops what that arm carried. The flag passed by reference is cleared when a
// weapon-switch animation takes the place of the normal flinch.
void FirstPersonMover::dropWeaponsOrKillPlayerFromDamagedBodyPart(BaseBodyPart* bodyPart, bool& playNormalHitReaction) {
  const MechBodyPartType partType = bodyPart->PartType;
  // The mark must come first, as the leg tests below read it: a leg lost in this very call already
  // counts.
  _damagedBodyParts[partType] = true;
  if (partType != MechBodyPartType::None) {
    if (DamageSerializationManager* damage = DamageSerializationManager::Instance())
      damage->AddPartDamaged(this, bodyPart->GetBodyPartID());
  }

  const bool rangedAbility = HasAbility(UpgradeType::EnergyLaser) || HasAbility(UpgradeType::FlameBreath);
  // This describes a robot that fights with its feet alone: nothing in hand, the kick unlocked and
  // no laser or flame to fall back on.
  const bool kickOnlyFighter = _currentWeapon == WeaponType::None && HasUpgrade(UpgradeType::KickUnlock) &&
                               !HasAbility(UpgradeType::FlameBreath) && !HasAbility(UpgradeType::EnergyLaser);
  // In game modes that allow it, the kick keeps a disarmed robot alive, but only on two undamaged
  // legs.
  const bool kickSurvival = GameModeManager::ShouldPlayerSurviveWeaponlessWithKick() &&
                            HasUpgrade(UpgradeType::KickUnlock) && !HasLegDamage();

  // The first rule that applies ends the robot's life; the weapons still drop.
  if (partType == MechBodyPartType::RightArm) {
    // Losing the right arm kills unless some means of attack is left. A robot with just a sword
    // and no kick or ability dies, while one that also owns the left claw lives.
    if (!kickOnlyFighter && !rangedAbility && !kickSurvival && !HasWeapon(WeaponType::ClawLeft)) _isAlive = false;
  } else if (partType == MechBodyPartType::Head) {
    if (hasHeadTakenLethalDamage()) _isAlive = false;
  } else if (partType == MechBodyPartType::Spine && !HasArtificialBodyPartRoot()) {
    // A robot whose body hangs on an artificial root survives the loss of its spine.
    _isAlive = false;
  }
  if (IsAlive() && KillIfNoLegs && HasLegDamageInBothLegs()) _isAlive = false;
  // For a robot that can only kick, one lost leg is enough, while KillIfNoLegs asks for both.
  if (IsAlive() && kickOnlyFighter && HasLegDamage()) _isAlive = false;

  if (partType == MechBodyPartType::RightArm) {
    // The weapon of the remaining hand is equipped before the drops, because dropping the weapon
    // in use leaves the robot empty-handed.
    if (_currentWeapon == WeaponType::DualSword && HasWeapon(WeaponType::DualHammer))
      SetEquippedWeaponType(WeaponType::DualHammer, false);
    if (_currentWeapon == WeaponType::ClawRight && HasWeapon(WeaponType::ClawLeft))
      SetEquippedWeaponType(WeaponType::ClawLeft, false);
    // DualHammer and ClawLeft are missing from this list because they go with the left arm.
    // Hammer, Bow and Shield are in both lists, so losing either arm costs them.
    for (WeaponType weapon : {WeaponType::Sword, WeaponType::Hammer, WeaponType::Bow, WeaponType::Shield,
                              WeaponType::Spear, WeaponType::DualSword, WeaponType::ClawRight})
      dropWeapon(weapon);
  } else if (partType == MechBodyPartType::LeftArm) {
    // The choice of a replacement is made for a living robot only, in the order right claw, sword,
    // spear. With none of these and no kick or ability to rely on, the robot dies.
    if (IsAlive()) {
      if (_currentWeapon == WeaponType::ClawLeft && HasWeapon(WeaponType::ClawRight))
        SetEquippedWeaponType(WeaponType::ClawRight, true);
      else if (HasWeapon(WeaponType::Sword))
        playLeftHandHitReactionThenSwitchTo(WeaponType::Sword, playNormalHitReaction);
      else if (HasWeapon(WeaponType::Spear))
        playLeftHandHitReactionThenSwitchTo(WeaponType::Spear, playNormalHitReaction);
      else if (!kickOnlyFighter && !kickSurvival && !rangedAbility && !HasWeapon(WeaponType::ClawRight))
        _isAlive = false;
    }
    for (WeaponType weapon :
         {WeaponType::Bow, WeaponType::Hammer, WeaponType::Shield, WeaponType::DualHammer, WeaponType::ClawLeft})
      dropWeapon(weapon);
  }
}

// The switch is always scheduled, even for a robot on the ground. Just the animation is skipped
// there, and the normal flinch stays allowed.
void FirstPersonMover::playLeftHandHitReactionThenSwitchTo(WeaponType weaponType, bool& playNormalHitReaction) {
  StartRoutine(equipIfEmptyHandedAfter(weaponType, 1.5f));
  if (_isOnFloorFromKick || _isFalling) return;
  if (CharacterModel* model = _characterModel.get()) model->PlayUpper("DroppedBow_SwitchToSword");
  // For one second PlayImpactReactAnimation does nothing, so a further hit can't break the switch
  // animation. The new weapon follows after 1.5 s.
  _hitReactionsDisabledUntil = engine::Time::time() + 1.0f;
  playNormalHitReaction = false;
}

engine::Routine FirstPersonMover::equipIfEmptyHandedAfter(WeaponType weaponType, float seconds) {
  co_await engine::Wait::Seconds(seconds);
  // Both conditions are tested again after the wait, since the robot may have died or taken up
  // another weapon in the meantime.
  if (IsAlive() && _currentWeapon == WeaponType::None) SetEquippedWeaponType(weaponType, true);
}

engine::Routine FirstPersonMover::dispatchSurvivedDamageAfter(bool droppedAllWeapons, bool lostLeg, float seconds) {
  co_await engine::Wait::Seconds(seconds);
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Surviving is judged at the end of the wait, so a robot that dies within that time sends
  // neither event.
  if (!IsAlive() || events == nullptr) co_return;
  if (droppedAllWeapons) events->Dispatch(GlobalEvents::PlayerSurvivedDamageButDroppedAllWeapons);
  if (lostLeg) events->Dispatch(GlobalEvents::PlayerSurvivedDamageButLostLeg);
}

// Without KillOnHeadDamage the answer is true. That matters for a head that has come off, as the
// check for an attached head tests the switch first. A robot with no head part also counts as
// lethally hit.
bool FirstPersonMover::hasHeadTakenLethalDamage() {
  if (!KillOnHeadDamage) return true;
  MechBodyPart* head = nullptr;
  for (MechBodyPart* part : GetAllBodyParts())
    if (part->PartType == MechBodyPartType::Head) {
      head = part;
      break;
    }
  if (head == nullptr) return true;
  // One missing voxel out of the listed positions is enough. With an empty list the result is
  // false.
  return std::any_of(_headArrayPositionsForLethalDamage.begin(), _headArrayPositionsForLethalDamage.end(),
                     [head](int position) { return !head->HasVoxelAtPosition(position); });
}

// This puts a part into its damaged state without a hit: there is no push, no flinch and no test
// for death, just the dropped weapons and the changed gait.
void FirstPersonMover::SetBodyPartDamaged(MechBodyPartType bodyPartType) {
  _damagedBodyParts[bodyPartType] = true;
  if (bodyPartType == MechBodyPartType::LeftArm) {
    for (WeaponType weapon :
         {WeaponType::Hammer, WeaponType::Bow, WeaponType::Shield, WeaponType::DualHammer, WeaponType::ClawLeft})
      dropWeapon(weapon);
    // The sword comes back into the hand after the same delay as in a fight, but without the
    // switch animation.
    if (HasWeapon(WeaponType::Sword)) StartRoutine(equipIfEmptyHandedAfter(WeaponType::Sword, 1.5f));
  } else if (bodyPartType == MechBodyPartType::RightArm) {
    for (WeaponType weapon : {WeaponType::Sword, WeaponType::Spear, WeaponType::DualSword, WeaponType::Hammer,
                              WeaponType::Bow, WeaponType::ClawRight})
      dropWeapon(weapon);
  }
  refreshOneLeggedness();
}

// The weapon moves from the equipped list to the dropped one, at most one entry per call. A weapon
// that is not in the equipped list is not recorded as dropped.
void FirstPersonMover::dropWeapon(WeaponType weaponType) {
  if (_equippedWeapons) {
    const auto found = std::find(_equippedWeapons->begin(), _equippedWeapons->end(), weaponType);
    if (found != _equippedWeapons->end()) {
      _droppedWeapons.push_back(weaponType);
      _equippedWeapons->erase(found);
    }
  }
  if (CharacterModel* model = _characterModel.get()) {
    if (WeaponModel* weaponModel = model->GetWeaponModel(weaponType)) {
      weaponModel->DropWeapon();
      // Both handles are cleared so that no later code works on a model that has left the hand.
      if (_currentWeaponModel.get() == weaponModel) _currentWeaponModel = nullptr;
      if (_secondaryWeaponModel.get() == weaponModel) _secondaryWeaponModel = nullptr;
    }
  }
  // A dead robot keeps its last weapon type; only a living one is switched to empty hands.
  if (weaponType == _currentWeapon && IsAlive()) SetEquippedWeaponType(WeaponType::None, false);
}

// The gait is worked out anew from the two leg marks, so it can be called after any change to
// them. Crawling excludes both one-legged poses, hence the flags are cleared first.
void FirstPersonMover::refreshOneLeggedness() {
  CharacterModel* model = _characterModel.get();
  const bool left = IsDamaged(MechBodyPartType::LeftLeg);
  const bool right = IsDamaged(MechBodyPartType::RightLeg);
  if (left && right) {
    if (model != nullptr) {
      model->SetLegsBool("IsOneLeggedRight", false);
      model->SetLegsBool("IsOneLeggedLeft", false);
      model->SetLegsBool("IsCrawling", true);
      model->SetUpperBool("IsCrawling", true);
    }
    _moveSpeedMultiplier = CrawlingMoveSpeedMultiplier;
    RefreshWeaponAnimatorProperties();
    SetRunAnimationSpeedMultiplier(1.0f);
    return;
  }
  if (model != nullptr) {
    model->SetLegsBool("IsCrawling", false);
    model->SetUpperBool("IsCrawling", false);
  }
  RefreshWeaponAnimatorProperties();
  if (left || right) {
    // The flag names the leg that is left: damage to the left leg sets IsOneLeggedRight.
    if (model != nullptr) model->SetLegsBool(left ? "IsOneLeggedRight" : "IsOneLeggedLeft", true);
    _moveSpeedMultiplier = 0.5f;
    SetRunAnimationSpeedMultiplier(OneLeggedAnimatorRunSpeedMultiplier);
    return;
  }
  if (model != nullptr) {
    model->SetLegsBool("IsOneLeggedRight", false);
    model->SetLegsBool("IsOneLeggedLeft", false);
  }
  _moveSpeedMultiplier = 1.0f;
}

void FirstPersonMover::SetRunAnimationSpeedMultiplier(float value) {
  // The value is applied to the base speed and not to the current one, so repeated calls do not
  // add up.
  if (CharacterModel* model = _characterModel.get()) model->SetLegsFloat("RunSpeed", BaseAnimatorRunSpeed * value);
}

// The test counts entries and ignores their values, so it relies on the map holding damaged parts
// only.
bool FirstPersonMover::HasDamageOnlyTo(MechBodyPartType bodyPartType) const {
  return _damagedBodyParts.size() == 1 && _damagedBodyParts.count(bodyPartType) == 1;
}

// The result is the parent of the head part, not the part itself, and null when there is no head.
engine::Transform* FirstPersonMover::GetHeadTransform() {
  for (MechBodyPart* part : GetAllBodyParts())
    if (part->PartType == MechBodyPartType::Head) return part->transform()->parent();
  return nullptr;
}

BaseBodyPart* FirstPersonMover::GetCentralBodyPartForExplosion() {
  // A torso that has come off is passed over, and the base class then chooses the part.
  for (MechBodyPart* part : GetAllBodyParts())
    if (part->PartType == MechBodyPartType::Torso && part->IsConnectedToParent()) return part;
  return Character::GetCentralBodyPartForExplosion();
}

bool FirstPersonMover::IsAnyVoxelWaitingToBeDestroyed() {
  for (MechBodyPart* part : GetAllBodyParts())
    if (part->IsAnyVoxelWaitingtoBeDestroyed()) return true;
  return false;
}

bool FirstPersonMover::HasLegDamage() const {
  return IsDamaged(MechBodyPartType::RightLeg) || IsDamaged(MechBodyPartType::LeftLeg);
}

bool FirstPersonMover::HasLegDamageInBothLegs() const {
  return IsDamaged(MechBodyPartType::RightLeg) && IsDamaged(MechBodyPartType::LeftLeg);
}

bool FirstPersonMover::HasLimbDamage() const {
  // The shield counts as a limb here; head, spine and torso do not.
  for (const MechBodyPartType part : {MechBodyPartType::LeftArm, MechBodyPartType::RightArm, MechBodyPartType::LeftLeg,
                                      MechBodyPartType::RightLeg, MechBodyPartType::Shield})
    if (IsDamaged(part)) return true;
  return false;
}

void FirstPersonMover::PlayImpactReactAnimation(const engine::Vector3& impactDirection,
                                                const std::string& animationNameSuffix) {
  CharacterModel* model = _characterModel.get();
  // The time limit is the one set by playLeftHandHitReactionThenSwitchTo, which protects its
  // animation from being replaced.
  if (model == nullptr || !IsAlive() || engine::Time::time() < _hitReactionsDisabledUntil) return;
  if (_isOnFloorFromKick || _isFalling) {
    // A robot on its way up shows no reaction, so the movement is not interrupted.
    if (_isGettingUpFromKick) return;
    model->PlayUpper("Fallen_HitReaction");
    model->PlayLegs("Fallen_HitReaction");
    return;
  }
  // The upper body can be turned away from the legs, so the torso decides the facing, then the
  // spine, and the robot itself if neither bone exists.
  const engine::Transform* facingBone = model->TorsoTransform   ? model->TorsoTransform.get()
                                        : model->SpineTransform ? model->SpineTransform.get()
                                                                : transform();
  const float facing = facingBone->eulerAngles().y;
  const float impactYaw = std::atan2(impactDirection.x, impactDirection.z) * 57.2957795f;
  struct Reaction {
    float offset;
    const char* state;
  };
  static constexpr Reaction kReactions[] = {{0.0f, "HitReactionForwards"},
                                            {180.0f, "HitReactionBackwards"},
                                            {90.0f, "HitReactionRight"},
                                            {-90.0f, "HitReactionLeft"}};
  const char* best = kReactions[0].state;
  // The start value lies above any possible difference, which is at most 180, so the first entry
  // is always taken as a candidate.
  float bestAngle = 1000.0f;
  for (const Reaction& reaction : kReactions) {
    // The difference is folded into -180 .. 180 before comparing. For a facing of 100, the right
    // entry with offset 90 and an impact yaw of -120, it is -310, which becomes 50.
    float difference = std::fmod(impactYaw - (facing + reaction.offset), 360.0f);
    if (difference < -180.0f) difference += 360.0f;
    if (difference > 180.0f) difference -= 360.0f;
    // The closest direction wins. At a facing of 0, an impact along +x has yaw 90 and differs by
    // 90, 90, 0 and 180, so HitReactionRight plays. On a tie the earlier entry stays: at 45 that
    // is HitReactionForwards over HitReactionRight.
    if (std::fabs(difference) < bestAngle) {
      bestAngle = std::fabs(difference);
      best = reaction.state;
    }
  }
  // The name is put together in a list kept by the robot, not anew per hit.
  _hitReactionName.assign(best).append(animationNameSuffix);
  model->PlayUpper(_hitReactionName);
}

// The floor burns the robot only during a kick with the jetpack running, and then just the right
// leg.
void FirstPersonMover::OnProbeTouchedLavaFloor(LavaFloor* lavaFloor) {
  if (lavaFloor == nullptr || !_characterModel || !_isKicking || !IsJetpackEngaged()) return;
  for (MechBodyPart* part : GetAllBodyParts()) {
    if (part == nullptr || part->PartType != MechBodyPartType::RightLeg) continue;
    if (const Cubrix::Volume* volume = part->GetMyVolume())
      lavaFloor->SetBodyPartOnFire(volume->GetVoxelWorldPosition(0, 0, 5), part);
    // The search ends at the first right leg, whether or not it has a volume to burn.
    return;
  }
}
