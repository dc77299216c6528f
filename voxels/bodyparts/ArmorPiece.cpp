/*
 * Binds a worn piece to its part and its wearer, and turns it into debris once when it breaks.
 * Initialize comes first, because a break reads the part, the wearer and the covered kind that it
 * sets. DestroyArmorPieceAndAllOfSameType spreads a break over the wearer's pieces and ends in
 * DestroyArmorPiece for each, where _hasBeenDestroyed stops repeats. The part holds a plain
 * pointer back to its piece, so both DestroyArmorPiece and OnDestroy clear it, but only while it
 * still names this piece.
 */
#include "voxels/bodyparts/ArmorPiece.h"

#include "core/PooledTemplate.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/MechBodyPart.h"

void ArmorPiece::Initialize(BaseBodyPart* mechBodyPart, Character* owner) {
  _mechBodyPart = mechBodyPart;
  _owner = owner;
  _hasBeenDestroyed = false;
  // Colliders stay off while the armour is worn; detachPiece switches them on again for the
  // debris.
  for (const engine::Ref<engine::Transform>& piece : PiecesToDetach) {
    if (!piece) continue;
    if (engine::Collider* collider = piece->gameObject()->GetComponent<engine::Collider>()) {
      collider->SetIsTrigger(false);
      collider->SetEnabled(false);
    }
  }
  if (mechBodyPart == nullptr) return;
  if (MatchTypeAndScaleToBodyPart) {
    const engine::Transform* partTransform = mechBodyPart->transform();
    // The kind taken here is the one a later break uses to find the matching pieces and to update
    // the saved list.
    ShieldingBodyPart = mechBodyPart->PartType;
    transform()->SetPositionAndRotation(partTransform->position(), partTransform->rotation());
    // The margin is added, not multiplied: a part scale of 1 gives 1.2, and 0.5 gives 0.7.
    transform()->SetLocalScale(partTransform->localScale() + engine::Vector3(0.2f, 0.2f, 0.2f));
  }
  if (mechBodyPart->RequireSameParentForArmorShatterCascade) _destroySameTypeOnlyIfSharesParent = true;
}

void ArmorPiece::DestroyArmorPieceAndAllOfSameType(const engine::Vector3& impactDirection, bool playSound) {
  Character* owner = _owner.get();
  if (owner != nullptr && owner->IsMainPlayer()) ArmorManager::RemoveArmorFromPlayerData(ShieldingBodyPart);

  if (DestroyOthersOfSameType && owner != nullptr) {
    for (ArmorPiece* other : owner->GetArmorPiecesShieldingPart(ShieldingBodyPart)) {
      // This piece may be in the list too; whichever call reaches it second returns at once.
      if (_destroySameTypeOnlyIfSharesParent && !sharesGrandparentWith(*other)) continue;
      other->DestroyArmorPiece(impactDirection);
    }
  }
  // The struck piece always breaks, also when the wearer is gone or the piece
  // hangs too high in the hierarchy to share a grandparent with anything.
  DestroyArmorPiece(impactDirection);

  if (owner == nullptr) return;
  owner->PlayArmorShatteredAnimation(impactDirection);
  if (!playSound) return;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtTransform(&library->ArmorDestroyed, owner->transform());
}

void ArmorPiece::DestroyArmorPiece(const engine::Vector3& impactDirection) {
  if (_hasBeenDestroyed) return;
  // Set before anything else runs, so a call that comes back here during the break does nothing.
  _hasBeenDestroyed = true;
  for (const engine::Ref<engine::Transform>& piece : PiecesToDetach)
    if (piece) detachPiece(*piece, impactDirection);
  // The covered part stops pointing at a piece that is about to go away.
  if (_mechBodyPart && _mechBodyPart->GetArmor() == this) _mechBodyPart->SetArmor(nullptr);
  // The wearer is told before the object is handed to Destroy.
  if (Character* owner = _owner.get()) owner->OnArmorPieceDestroyed(this);
  engine::Destroy(gameObject());
}

void ArmorPiece::OnDestroy() {
  if (_mechBodyPart && _mechBodyPart->GetArmor() == this) _mechBodyPart->SetArmor(nullptr);
}

void ArmorPiece::detachPiece(engine::Transform& piece, const engine::Vector3& impactDirection) const {
  // Moved under the level's root first, so that destroying the armour object does not take the
  // debris with it.
  piece.SetParent(LevelSpecificWorldRoot::GetTransform(), true);
  engine::GameObject* object = piece.gameObject();
  engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>();
  if (body == nullptr) body = object->AddComponent<engine::Rigidbody>();
  // Drawn in this order: x, y, z, then the lifetime.
  const float x = engine::Random::Range(-5.0f, 5.0f);
  const float y = engine::Random::Range(2.0f, 8.0f);
  const float z = engine::Random::Range(-5.0f, 5.0f);
  // For an impact direction of (0, 0, 1) the speed along z lies between 10 and 20, with 2 to 8
  // upwards and up to 5 to either side.
  body->SetVelocity(impactDirection * 15.0f + engine::Vector3(x, y, z));
  if (engine::Collider* collider = object->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  object->AddComponent<DestroyAfterWait>()->SetWaitTime(engine::Random::Range(2.0f, 2.5f));
}

bool ArmorPiece::sharesGrandparentWith(const ArmorPiece& other) const {
  const engine::Transform* mine = transform()->parent();
  const engine::Transform* theirs = other.transform()->parent();
  // A piece with no grandparent matches nothing, not even itself.
  if (mine == nullptr || theirs == nullptr || mine->parent() == nullptr || theirs->parent() == nullptr) return false;
  return mine->parent() == theirs->parent();
}

const std::optional<std::string>& ArmorPiece::GetBodyPartNameToApply() const {
  // A separate flag is needed because "no name" is a valid result that must be remembered as well.
  if (!_hasCachedBodyPartName) {
    _bodyPartName = MechBodyPart::GetBodyPartNameToApply(gameObject()->name());
    _hasCachedBodyPartName = true;
  }
  return _bodyPartName;
}
