/*
 * Holds what every kind of part shares: its identity, the lookup of its owner, its armour link and
 * the decision whether this peer computes a hit. The damage operations here do nothing and report
 * no hit, so a subclass overrides those it supports. DestroyArmor finds the piece that takes the
 * blow, on this part or further down among its children, and leaves the break itself to
 * ArmorPiece.
 */
#include "voxels/bodyparts/BaseBodyPart.h"

#include "combat/melee/AttackManager.h"
#include "core/SceneTransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "online/MultiplayerDamageManager.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/ArmorPiece.h"

// The ID combines the parent object's name, or an empty one without a parent, with PartType, so
// both must be in place before Awake; later changes do not reach it.
void BaseBodyPart::Awake() {
  engine::Transform* parent = transform()->parent();
  _bodyPartID = MakeMechBodyPartID(parent ? parent->name() : std::string(), PartType);
}

// Links carried over from the source would point at another robot's objects; with the cache empty,
// GetOwner searches the copy's own hierarchy.
void BaseBodyPart::OnAfterRestore() {
  _protectedByArmor = nullptr;
  _partOfSwordBlockArea = nullptr;
  _cachedCharacter = nullptr;
}

bool BaseBodyPart::TryCutVolume(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&,
                                const engine::Vector3&, int, bool, Character*, DamageSourceType,
                                const FireSpreadDefinition*, bool) {
  return false;
}
bool BaseBodyPart::WouldCutVolume(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&,
                                  const engine::Vector3&) {
  return false;
}
void BaseBodyPart::CrackVolumeAround(const engine::Vector3&, const engine::Vector3&, int, Character*, int,
                                     const FireSpreadDefinition*, int, DamageSourceType,
                                     std::optional<Cubrix::CubrixPoint>) {}
bool BaseBodyPart::TryStabVolume(const engine::Vector3&, const engine::Vector3&, int, int, Character*, FireType, bool,
                                 DamageSourceType) {
  return false;
}
void BaseBodyPart::TrySetOnFire(const engine::Vector3&, const FireSpreadDefinition*, DamageSourceType) {}

void BaseBodyPart::dispatchBodyPartDamaged(int attackID, const engine::Vector3& impactDirection,
                                           Character* damageOrigin, DamageSourceType damageSourceType) {
  BodyPartDamaged.Invoke(attackID, impactDirection, damageOrigin, damageSourceType);
}

// A found owner is reused, while a failed search is repeated at the next call, so a part attached
// later still finds its robot.
Character* BaseBodyPart::GetOwner() {
  if (Character* owner = _cachedCharacter.get()) return owner;
  if (gameObject() != nullptr && transform()->parent() != nullptr)
    _cachedCharacter = gameObject()->GetComponentInParent<Character>(true);
  return _cachedCharacter.get();
}

void BaseBodyPart::DestroyArmor(const engine::Vector3& impactDirection, bool playSound, bool createVFX) {
  // Without a piece of its own the part's armour is a child's that protects
  // it: the one on the side the blow came from. Breaking a child's piece is
  // always heard and seen.
  BaseBodyPart* p = this;
  // Goes down level by level, since the chosen child may itself be covered only by a child of its
  // own.
  while (p->_protectedByArmor == nullptr) {
    const std::vector<BaseBodyPart*> children = p->getChildBodyPartsThatCouldTakeHitToArmor();
    // The reference point lies 10 units back along the blow. With the part at the origin and a
    // direction of (1, 0, 0) it is (-10, 0, 0): a child at x = -1 scores 81, one at x = 1 scores
    // 121, and the first is hit. On a tie the earlier child wins.
    const engine::Vector3 from = p->transform()->position() - impactDirection * 10.0f;
    BaseBodyPart* nearest = nullptr;
    float best = 0.0f;
    for (BaseBodyPart* child : children) {
      const float d = (child->transform()->position() - from).sqrMagnitude();
      if (nearest == nullptr || d < best) {
        nearest = child;
        best = d;
      }
    }
    // No child can take the hit, so nothing breaks and no effect or sound is made.
    if (nearest == nullptr) return;
    p = nearest;
    playSound = true;
    createVFX = true;
  }
  if (AttackManager* attacks = AttackManager::Instance(); createVFX && attacks != nullptr)
    attacks->CreateArmorBreakVFX(p->transform()->position() - impactDirection * 0.1f);
  ArmorPiece* piece = p->_protectedByArmor;
  // The link is cut before the break, so the part already counts as without a piece of its own
  // while the cascade runs.
  p->_protectedByArmor = nullptr;
  piece->DestroyArmorPieceAndAllOfSameType(impactDirection, playSound);
}

bool BaseBodyPart::IsArmorProtectingParent() const {
  return _protectedByArmor != nullptr && _protectedByArmor->ProtectParent;
}

// The checks run from general to specific: game mode, connection, state of the victim, then the
// roles of both sides.
bool BaseBodyPart::IsAllowedToCalculateDamage(FirstPersonMover* attacker, bool allowClientForAliveCharacter) {
  if (GameModeManager::CurrentMode() == GameMode::None) return true;
  const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  if ((transitions != nullptr && transitions->IsDisconnecting()) || !engine::net::Network::IsRunning()) return false;

  Character* owner = GetOwner();
  bool victimLiving = false;
  if (owner != nullptr && !owner->IsDetached() && owner->IsAlive()) {
    if (owner->IsImmuneToDamage()) return false;
    victimLiving = true;
  } else if (!CalculateDamageOnServerIfDetached) {
    // Loose, dead or ownerless parts are computed by each connected peer for itself unless the
    // part asks for the server rule.
    return true;
  }
  const Character* attackerCharacter = attacker;
  const bool attackerPlayer = attackerCharacter != nullptr && attackerCharacter->IsPlayer();
  // victimLiving is true only with an owner, which makes the dereference valid.
  const bool victimPlayer = victimLiving && owner->IsPlayer();
  const bool attackerLocal = attackerCharacter != nullptr && attackerCharacter->HasLocalControl();
  const bool victimLocal = owner != nullptr && owner->HasLocalControl();
  const bool isServer = engine::net::Network::IsServer();
  if (!victimLiving || allowClientForAliveCharacter)
    return MultiplayerDamageManager::CanCalculateDamage(attackerPlayer, victimPlayer, attackerLocal, victimLocal,
                                                        isServer);
  // A client gets false here. On the server a player hitting a non-player passes, while player
  // against player also needs friendly fire.
  return isServer && (!(attackerPlayer && victimPlayer) || MultiplayerDamageManager::IsFriendlyFireEnalbed());
}
