/*
 * Turns trigger contacts into hits. Contacts come in through onTriggerEnter, which remembers a
 * weapon's block area and puts body parts on two lists: the touched parts, which lapse after a few
 * physics steps, and the parts inside the trigger, from which a routine refreshes the touched ones
 * at the end of the frame. runHitPipeline reads the touched parts in the physics step and tries
 * shields, block area, armour and damage in that order; success in one of the first three ends the
 * step. An attack has to begin with SetDamageActive, which empties the lists and draws the id that
 * the once-per-attack tests compare.
 */
#include "combat/melee/MeleeImpactArea.h"

#include <algorithm>
#include <cmath>

#include "arena/FireSpreadDefinition.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/NetworkRole.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioManager.h"
#include "core/util/NotImplementedException.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "online/MultiplayerDamageManager.h"
#include "platform/Arpu.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "robots/SwordBlockArea.h"
#include "voxels/Chunk.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {

// A new contact has count 0. A step evaluates it, then adds one and drops it once the count
// exceeds 2, so it is evaluated at counts 0, 1 and 2 and goes when it reaches 3.
constexpr int kStepsToKeepAContact = 2;
// Counted the same way: a block area can still stop the attack at counts 0 to 9, ten steps, well
// after an unrefreshed body part has lapsed.
constexpr int kStepsToKeepABlockArea = 9;
constexpr float kEnvironmentBladePause = 2.0f;

// The body part a collider stands for: a voxel chunk's part three levels up
// (chunk, frame holder, volume), else the part on the collider's own object.
BaseBodyPart* BodyPartOfContact(engine::Collider& collider) {
  engine::Transform* t = collider.transform();
  if (CacheManager::GetChunk(t) != nullptr) {
    engine::Transform* up = t->parent();
    if (up != nullptr) up = up->parent();
    if (up != nullptr) up = up->parent();
    // A chunk that does not hang under a volume stands for no part, and the contact is then
    // ignored.
    if (up == nullptr || CacheManager::GetVolume(up) == nullptr) return nullptr;
    return CacheManager::GetMechBodyPart(up);
  }
  return CacheManager::GetBaseBodyPart(t);
}

bool IsEnvironmentTag(const engine::Collider& collider) { return collider.CompareTag("Environment"); }

}  // namespace

MeleeImpactArea::MeleeImpactArea() = default;

void MeleeImpactArea::Awake() {
  // Room for the parts a swing touches, made here rather than at the first
  // hits (an area cloned from its template copies no room).
  _bodyPartsTouched.reserve(kTouchedPartsReserved);
  _bodyPartsTouchedKeys.reserve(kTouchedPartsReserved);
  _framesSinceBodyPartTouched.reserve(kTouchedPartsReserved);
  _bodyPartsInsideTrigger.reserve(kTouchedPartsReserved);
  _touchedThisStep.reserve(kTouchedPartsReserved);
  _struckThisStep.reserve(kStruckRobotsReserved);
  _playedSoundForTheseLimbOwners.reserve(kStruckRobotsReserved);
  _collider = GetComponent<engine::Collider>();
  // The collider is on exactly while damage is: what it overlaps when a swing
  // starts then reaches it as new contacts.
  if (engine::Collider* collider = _collider.get()) collider->SetEnabled(_isDamageActive);
}

void MeleeImpactArea::Start() {
  // Goes through the virtual SetDamageActive rather than setting the flag, so the area also gets
  // its attack id, its enabled collider and whatever a subclass adds there.
  if (StartEnabled && !LevelEditorScreenshotManager::_isScreenshotting) SetDamageActive(true);
}

// A flag left set would keep onTriggerEnter from starting the refresh routine again, and parts
// resting in the trigger would lapse after three steps.
void MeleeImpactArea::OnEnable() { _objectIsInsideTriggerUpdateIsActiveFlag = false; }

void MeleeImpactArea::SetDamageActive(bool value) {
  _isDamageActive = value;
  // Touched parts, keys and counts share one index, so they are emptied together. This precedes
  // the switching of the collider, so that contacts brought by enabling it are not wiped.
  _bodyPartsTouched.clear();
  _bodyPartsTouchedKeys.clear();
  _bodyPartsInsideTrigger.clear();
  _framesSinceBodyPartTouched.clear();
  _potentialBlockAreaCollision = nullptr;
  _framesSinceBlockAreaTouched = 0;
  if (engine::Collider* collider = _collider.get()) collider->SetEnabled(value);
  // With a new id, a part hit by the last swing can be hit again under OnlyDamageOncePerAttackID,
  // and the impact sounds start over.
  if (value) _attackID = AttackManager::TakeNextAttackID();
}

// Overwrites the damage origin, so a different origin has to be set after the owner. A former
// owner stays immune until it is removed from the list.
void MeleeImpactArea::SetOwner(FirstPersonMover* owner) {
  _owner = owner;
  AddImmuneCharacter(owner);
  _damageOrigin = owner;
}

void MeleeImpactArea::SetDamageOrigin(Character* damageOrigin) { _damageOrigin = damageOrigin; }

void MeleeImpactArea::AddImmuneCharacter(Character* character) {
  // Each character is listed once, so the single erase in RemoveImmuneCharacter is enough to end
  // its immunity.
  if (character == nullptr || IsImmune(character)) return;
  _immuneCharacters.emplace_back(character);
}

void MeleeImpactArea::RemoveImmuneCharacter(Character* character) {
  const auto it = std::find_if(_immuneCharacters.begin(), _immuneCharacters.end(),
                               [character](const engine::Ref<Character>& c) { return c.get() == character; });
  if (it != _immuneCharacters.end()) _immuneCharacters.erase(it);
}

bool MeleeImpactArea::IsImmune(const Character* character) const {
  // Without this test a part that has no owner would match an entry whose character is gone, since
  // both read as null, and would count as immune.
  if (character == nullptr) return false;
  return std::any_of(_immuneCharacters.begin(), _immuneCharacters.end(),
                     [character](const engine::Ref<Character>& c) { return c.get() == character; });
}

void MeleeImpactArea::SetIsEMPDamage(bool value, float empStunDuration) {
  _isEMPDamage = value;
  _empStunDuration = empStunDuration;
}

::DamageSourceType MeleeImpactArea::GetDamageSourceType() const {
  // The field has the same name as its enum, so the enum needs the leading :: inside this class.
  return _overrideDamageSourceType != ::DamageSourceType::None ? _overrideDamageSourceType : DamageSourceType;
}

FireType MeleeImpactArea::GetFireType() const {
  return _fireSpreadDefinition != nullptr ? _fireSpreadDefinition->FireType : FireType::None;
}

void MeleeImpactArea::TemporarilyDisableCutting(float timeToWait) {
  // The latest call wins, even if it shortens the pause. Called at time 10 with 0.5, it lets
  // evaluation resume in the first step later than 10.5. Contacts keep ageing meanwhile, so one
  // that is not refreshed can lapse unevaluated.
  _cuttingDisabledUntilTime = engine::Time::time() + timeToWait;
}

void MeleeImpactArea::ClearBodyPartsTouched() {
  _bodyPartsTouched.clear();
  _bodyPartsTouchedKeys.clear();
  _framesSinceBodyPartTouched.clear();
}

FirstPersonMover* MeleeImpactArea::getAttackingMover() const {
  return dynamic_cast<FirstPersonMover*>(_damageOrigin.get());
}

bool MeleeImpactArea::isInEditorMode() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  return flow != nullptr && flow->IsInEditorMode();
}

// ---- virtual defaults the subclasses must replace

engine::Vector3 MeleeImpactArea::GetImpactDirection(BaseBodyPart*) {
  // runHitPipeline calls this and the next two as soon as a contact gets that far, so an area of
  // the base class itself throws there instead of silently doing no damage.
  throw NotImplementedException("Override in subclasses!");
}

bool MeleeImpactArea::wouldAttackDamageBodyPart(BaseBodyPart*, Character*) {
  throw NotImplementedException("Override in subclasses! ");
}

bool MeleeImpactArea::tryDamageBodyPart(BaseBodyPart*) { throw NotImplementedException("Override in subclasses! "); }

// The base takes the remembered contact as proof enough that the weapons met; an override can
// demand more before the block is processed.
bool MeleeImpactArea::DidHitAreaIntersectWithBlockAreaLastFrame(SwordBlockArea*) { return true; }

const AudioLibrary::Clips* MeleeImpactArea::GetPrimaryImpactSounds(BaseBodyPart* bodyPartHit) {
  // A part's own sounds win over the fire and the plain set alike.
  if (bodyPartHit != nullptr) {
    if (const AudioLibrary::Clips* overrides = bodyPartHit->GetSwordHitSoundOverrides()) return overrides;
  }
  const AudioLibrary* library = AudioLibrary::Instance();
  if (library == nullptr) return nullptr;
  return _fireSpreadDefinition != nullptr ? &library->FireSwordImpacts : &library->SwordImpacts;
}

const AudioLibrary::Clips* MeleeImpactArea::GetSecondaryImpactSounds() {
  const AudioLibrary* library = AudioLibrary::Instance();
  if (library == nullptr || _fireSpreadDefinition == nullptr) return nullptr;
  return &library->FireSwordImpactsSecondary;
}

// ---- contacts

void MeleeImpactArea::OnTriggerEnter(engine::Collider& other) { onTriggerEnter(other); }

void MeleeImpactArea::HandleTriggerEnter(engine::Collider& other) { onTriggerEnter(other); }

void MeleeImpactArea::onTriggerEnter(engine::Collider& other) {
  // Contacts made while damage is off are dropped, not saved up for the next attack.
  if (!_isDamageActive || isInEditorMode() || IsEnvironmentTag(other)) return;
  if (engine::Rigidbody* body = other.attachedRigidbody()) {
    SwordBlockArea* blockArea = CacheManager::GetSwordBlockArea(body->transform());
    if (blockArea != nullptr) {
      const FirstPersonMover* blockOwner = blockArea->GetOwner();
      // The wielder's own block area never stops its attack. An area without an owner can be
      // stopped by any block area except one of the bypassed weapon type. A later contact replaces
      // the remembered one.
      if ((_owner.get() == nullptr || blockOwner != _owner.get()) && !blockArea->IsWeaponType(BypassBlockAreaForType)) {
        _potentialBlockAreaCollision = blockArea;
        _framesSinceBlockAreaTouched = 0;
      }
    }
    if (Arpu* arpu = other.GetComponent<Arpu>()) {
      // The direction handed over is level and of length one: an offset of (3, 2, 4) becomes (3,
      // 0, 4), length 5, and so (0.6, 0, 0.8). When the two stand almost exactly above each other
      // the length is near 0, and zero is passed instead of dividing by it.
      engine::Vector3 d = arpu->transform()->position() - transform()->position();
      d.y = 0.0f;
      const float length = d.magnitude();
      arpu->HandleArpuHit(length < 1e-5f ? engine::Vector3::zero() : d / length);
    }
  }
  BaseBodyPart* bodyPart = BodyPartOfContact(other);
  if (bodyPart == nullptr) return;
  touchBodyPart(bodyPart);
  // Added without a search for duplicates, unlike the touched list: a part made of several chunks
  // gets one entry per chunk collider that enters.
  _bodyPartsInsideTrigger.emplace_back(bodyPart);
  if (!_objectIsInsideTriggerUpdateIsActiveFlag) StartRoutine(insideTriggerUpdate());
}

void MeleeImpactArea::OnTriggerExit(engine::Collider& other) {
  if (isInEditorMode() || IsEnvironmentTag(other)) return;
  BaseBodyPart* bodyPart = CacheManager::GetBaseBodyPart(other.transform());
  if (bodyPart == nullptr) {
    engine::Transform* up = other.transform()->parent();
    if (up != nullptr) up = up->parent();
    if (up != nullptr) up = up->parent();
    if (up != nullptr) bodyPart = CacheManager::GetMechBodyPart(up);
  }
  if (bodyPart == nullptr) return;
  const auto it = std::find_if(_bodyPartsInsideTrigger.begin(), _bodyPartsInsideTrigger.end(),
                               [bodyPart](const engine::Ref<BaseBodyPart>& p) { return p.get() == bodyPart; });
  // Removes one entry only. If two chunks of a part entered and one leaves, the other entry
  // remains and the part goes on being refreshed until the second leaves too.
  if (it != _bodyPartsInsideTrigger.end()) _bodyPartsInsideTrigger.erase(it);
}

void MeleeImpactArea::touchBodyPart(BaseBodyPart* bodyPart) {
  // Immune parts never reach the touched list, so the pipeline does not test immunity again. A
  // character made immune later may still be hit through contacts already listed.
  if (!_immuneCharacters.empty() && IsImmune(bodyPart->GetOwner())) return;
  const auto found = std::find(_bodyPartsTouchedKeys.begin(), _bodyPartsTouchedKeys.end(), bodyPart);
  if (found != _bodyPartsTouchedKeys.end()) {
    const auto i = static_cast<std::size_t>(found - _bodyPartsTouchedKeys.begin());
    // A key whose part is gone may be reused by a new part at the same place.
    if (_bodyPartsTouched[i].get() == bodyPart) {
      _framesSinceBodyPartTouched[i] = 0;
      return;
    }
    _bodyPartsTouched[i] = bodyPart;
    _framesSinceBodyPartTouched[i] = 0;
    return;
  }
  _bodyPartsTouched.emplace_back(bodyPart);
  _bodyPartsTouchedKeys.push_back(bodyPart);
  _framesSinceBodyPartTouched.push_back(0);
}

// Keeps a long contact alive: parts still inside the trigger have their counts set back to 0 at
// the end of the frame, so they do not lapse as a brief touch does. The flag keeps a second
// routine from being started, and the routine ends itself when nothing is left inside.
engine::Routine MeleeImpactArea::insideTriggerUpdate() {
  _objectIsInsideTriggerUpdateIsActiveFlag = true;
  co_await engine::Wait::EndOfFrame();
  while (true) {
    // Walks backwards so that erasing a vanished part does not shift the entries still to be
    // visited.
    for (std::size_t i = _bodyPartsInsideTrigger.size(); i-- > 0;) {
      BaseBodyPart* part = _bodyPartsInsideTrigger[i].get();
      if (part == nullptr) {
        _bodyPartsInsideTrigger.erase(_bodyPartsInsideTrigger.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      touchBodyPart(part);
    }
    if (_bodyPartsInsideTrigger.empty()) {
      _objectIsInsideTriggerUpdateIsActiveFlag = false;
      co_return;
    }
    co_await engine::Wait::EndOfFrame();
  }
}

// ---- the physics step

void MeleeImpactArea::FixedUpdate() { runHitPipeline(); }

// Runs the stages in order. A stage that returns also skips the ageing at the bottom, so the
// counts stand still for that step. The closing hook runs even when damage is off or paused, so
// overrides must not expect it to pair with the opening one.
void MeleeImpactArea::runHitPipeline() {
  if (_isDamageActive && engine::Time::time() > _cuttingDisabledUntilTime) {
    // Has to come before the parts are copied below: an override may add contacts here, as the
    // moving laser does with its sweep, and they are then evaluated in this same step.
    OnBodyPartDamageEvaluationStarted();
    _struckThisStep.clear();
    // Objects are destroyed at the end of the frame: what lives now lives
    // through the step. A pass stops where the list ends, so a pass that
    // empties the list (a spear's stab) ends there.
    _touchedThisStep.clear();
    for (const engine::Ref<BaseBodyPart>& ref : _bodyPartsTouched) _touchedThisStep.push_back(ref.get());
    const auto touched = [this](std::size_t i) -> BaseBodyPart* {
      return i < _bodyPartsTouched.size() && i < _touchedThisStep.size() ? _touchedThisStep[i] : nullptr;
    };
    // Both sizes matter: the live list ends a pass when it is emptied, and the copy ends it before
    // parts that were added during the pass, which wait for the next step.
    const auto more = [this](std::size_t i) { return i < _bodyPartsTouched.size() && i < _touchedThisStep.size(); };

    // Shields: a touched part that is an active shield's own part.
    for (std::size_t i = 0; more(i); ++i) {
      BaseBodyPart* part = touched(i);
      if (part == nullptr) continue;
      SwordBlockArea* blockArea = part->GetSwordBlockArea();
      if (blockArea == nullptr || !blockArea->gameObject()->activeInHierarchy()) continue;
      BaseBodyPart* shield = blockArea->ShieldingBodyPart;
      if (shield == nullptr || !shield->CanBeDamaged) continue;
      if (OnlyDamageOncePerAttackID && shield->GetLastDamageByAttackID() == _attackID) continue;
      // The shield takes the damage first, and only a hit that counts is treated as a block. The
      // step then ends, so bodies behind the shield are not damaged in it. The null part means
      // that overrides of GetImpactDirection must cope with null.
      if (!tryDamageBodyPart(part)) continue;
      blockArea->TryProcessBlockCollision(this, GetImpactDirection(nullptr));
      return;
    }

    // A blade or hammer meeting another weapon's block area.
    if (SwordBlockArea* blockArea = _potentialBlockAreaCollision.get()) {
      // Block areas with a shielding part belong to the shield pass above.
      // TryProcessBlockCollision stands last because it acts on the block, so the mere tests must
      // pass first. If it declines, the attack goes on to armour and damage.
      if (blockArea->ShieldingBodyPart == nullptr && DidHitAreaIntersectWithBlockAreaLastFrame(blockArea) &&
          blockArea->TryProcessBlockCollision(this, GetImpactDirection(nullptr)))
        return;
    }

    // Armour: the first armoured part this attack would reach loses it.
    if (!IgnoreArmor) {
      Character* origin = _damageOrigin.get();
      FirstPersonMover* attacker = getAttackingMover();
      const bool clientMay = canClientCalculateDamage();
      for (std::size_t i = 0; more(i); ++i) {
        BaseBodyPart* part = touched(i);
        if (part == nullptr) continue;
        // Asks only whether the attack would reach the part, as nothing may be damaged yet. Parts
        // this machine may not decide about are passed over.
        if (!part->IsProtectedByArmor() || !part->IsAllowedToCalculateDamage(attacker, clientMay) ||
            !wouldAttackDamageBodyPart(part, origin))
          continue;
        const engine::Vector3 direction = GetImpactDirection(part);
        Character* victim = part->GetOwner();
        // An ordinary hit breaks the armour of this one part; an EMP hit strips the whole robot,
        // and so needs an owner to act on.
        if (!_isEMPDamage) {
          destroyArmorForBodyPartAndDispatchMultiplayerEvent(part, direction, false);
        } else if (victim != nullptr) {
          victim->DestroyAllArmor(direction);
          // A networked server sends the event in place of the effect and the sound. The effect is
          // set 0.1 back against the blow: for a part at (5, 1, 0) struck along (1, 0, 0) it
          // appears at (4.9, 1, 0).
          if (!NetworkRole::IsNetworkedServer()) {
            if (AttackManager* attacks = AttackManager::Instance())
              attacks->CreateEMPExplosionVFX(part->transform()->position() - direction * 0.1f);
            AudioManager* audio = AudioManager::Instance();
            const AudioLibrary* library = AudioLibrary::Instance();
            if (audio != nullptr && library != nullptr)
              audio->PlayClipAtPosition(&library->ArmorDestroyed, part->transform()->position());
          } else {
            ArmorManager::DispatchMultiplayerDestroyAllArmorFromEMPEvent(part, victim, direction, _owner.get());
          }
        }
        if (FirstPersonMover* owner = _owner.get()) owner->OnWeaponCollidedWithArmor(direction);
        if (victim != nullptr && !victim->IsDetached()) {
          if (_isEMPDamage) victim->SetStunned(_empStunDuration);
          onArmorDestroyedForCharacter(victim, direction, part);
        }
        if (_armorCollisionCallback) _armorCollisionCallback();
        // Armour broken at time 30 keeps this blade from evaluating anything until after 32.
        // Without the pause it could go on to the body in the very next step.
        if (IsEnvironmentBlade) {
          ClearBodyPartsTouched();
          _cuttingDisabledUntilTime = engine::Time::time() + kEnvironmentBladePause;
        }
        // One piece of armour absorbs the whole step: no other part is damaged in it, armoured or
        // not.
        return;
      }
    }

    // Damage.
    bool hitAnything = false;
    for (std::size_t i = 0; more(i); ++i) {
      BaseBodyPart* part = touched(i);
      if (part == nullptr || !part->CanBeDamaged) continue;
      if (OnlyDamageOncePerAttackID && part->GetLastDamageByAttackID() == _attackID) continue;
      // Searched afresh: the owner a part remembers outlives its severing, and
      // a severed limb belongs to no robot.
      Character* robot = part->gameObject()->GetComponentInParent<Character>(true);
      // Limits only loose pieces, and a negative value turns the limit off. With 2, a piece cut
      // once can be cut again and one cut twice is left alone; with 0, no loose piece is cut.
      if (DontCutPiecesAbove >= 0 && robot == nullptr && part->GetNumTimesCut() >= DontCutPiecesAbove) continue;
      if (DontCutAfterDeflection && robot != nullptr && robot->WasAttackIDJustDeflected(_attackID)) continue;
      // Being touched is not yet being hit: a part the subclass does not damage brings no sound,
      // no event and no credit for its robot.
      if (!tryDamageBodyPart(part)) continue;
      if (robot != nullptr && std::find(_struckThisStep.begin(), _struckThisStep.end(), robot) == _struckThisStep.end())
        _struckThisStep.push_back(robot);
      if (robot == nullptr && _owner && _owner->IsMainPlayer()) {
        if (GlobalEventManager* events = GlobalEventManager::Instance())
          events->Dispatch<int>(GlobalEvents::PlayerAttackedGarbage, _attackID);
      }
      TryPlayImpactSoundForAttackID(_attackID, part, robot);
      DamagedBodyPart.Invoke(part);
      hitAnything = true;
    }
    if (hitAnything) onHitAnything();
    // Done after all parts, once per robot: a swing that damages three parts of one robot in a
    // step stuns it and reports it once.
    for (std::size_t i = 0; i < _struckThisStep.size(); ++i) {
      Character* robot = _struckThisStep[i];
      if (auto* mover = dynamic_cast<FirstPersonMover*>(robot)) mover->TrackAttackIDLanded(_attackID);
      if (_isEMPDamage) robot->SetStunned(_empStunDuration);
      onStruckOpponent(robot);
    }
  }

  // Stands outside the damage test, so contacts also lapse while cutting is paused.
  ageContacts();
  if (_potentialBlockAreaCollision.assigned()) {
    if (++_framesSinceBlockAreaTouched > kStepsToKeepABlockArea) {
      _potentialBlockAreaCollision = nullptr;
      _framesSinceBlockAreaTouched = 0;
    }
  }
  OnBodyPartDamageEvaluationEnded();
}

void MeleeImpactArea::ageContacts() {
  // Goes backwards because it erases, and erases from all three lists at the same index to keep
  // them parallel.
  for (std::size_t i = _bodyPartsTouched.size(); i-- > 0;) {
    if (++_framesSinceBodyPartTouched[i] > kStepsToKeepAContact) {
      _bodyPartsTouched.erase(_bodyPartsTouched.begin() + static_cast<std::ptrdiff_t>(i));
      _bodyPartsTouchedKeys.erase(_bodyPartsTouchedKeys.begin() + static_cast<std::ptrdiff_t>(i));
      _framesSinceBodyPartTouched.erase(_framesSinceBodyPartTouched.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void MeleeImpactArea::destroyArmorForBodyPartAndDispatchMultiplayerEvent(BaseBodyPart* bodyPart,
                                                                         const engine::Vector3& impactDirection,
                                                                         bool sendFallingFromHammer) {
  // Read before the armour is destroyed, so the event names the owner the part had when it was
  // hit.
  Character* victim = bodyPart->GetOwner();
  bodyPart->DestroyArmor(impactDirection, true, true);
  if (!NetworkRole::IsSinglePlayerGame())
    MultiplayerDamageManager::DispatchMultiplayerDestroyArmorEvent(bodyPart, victim, impactDirection, _owner.get(),
                                                                   sendFallingFromHammer);
}

// ---- impact sounds

bool MeleeImpactArea::TryPlayImpactSoundForAttackID(int attackID, BaseBodyPart* bodyPartHit, Character* limbOwner) {
  if (bodyPartHit == nullptr) return false;
  // Say attack 7 hits a loose piece, robot A, A again, another loose piece, then robot B: the
  // first, second and fifth hits sound. The new id clears the list, and A and B are each added at
  // their first hit.
  if (attackID != _lastAttackIDPlayedSoundFor) {
    _lastAttackIDPlayedSoundFor = attackID;
    _playedSoundForTheseLimbOwners.clear();
    if (limbOwner != nullptr) _playedSoundForTheseLimbOwners.push_back(limbOwner);
  } else {
    if (limbOwner == nullptr) return false;
    if (std::find(_playedSoundForTheseLimbOwners.begin(), _playedSoundForTheseLimbOwners.end(), limbOwner) !=
        _playedSoundForTheseLimbOwners.end())
      return false;
    _playedSoundForTheseLimbOwners.push_back(limbOwner);
  }
  engine::Transform* at = bodyPartHit->transform();
  AudioManager* audio = AudioManager::Instance();
  if (audio != nullptr) {
    // Doppler level 0 keeps the pitch steady however fast the struck part moves.
    if (WorldAudioSource* primary = audio->PlayClipAtTransform(GetPrimaryImpactSounds(bodyPartHit), at))
      primary->SetDopplerLevel(0.0f);
    if (_fireSpreadDefinition != nullptr) {
      if (const AudioLibrary* library = AudioLibrary::Instance())
        audio->PlayClipAtTransform(&library->FireSwordImpactsCrunch, at);
    }
    if (const AudioLibrary::Clips* secondary = GetSecondaryImpactSounds()) {
      if (WorldAudioSource* sound = audio->PlayClipAtTransform(secondary, at)) sound->SetDopplerLevel(0.0f);
    }
  }
  // The hook runs and true is returned even when there is no audio manager to play anything.
  onPlaySoundForBodyPart(at);
  return true;
}
