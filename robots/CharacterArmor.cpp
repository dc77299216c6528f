// The robot's side of armour: the pieces it wears, the kinds they cover, the
// templates that apply to it, and breaking them on request, on a received
// event and on death.
#include <algorithm>

#include "combat/melee/AttackManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "net/schema/events/AllArmorDestroyedFromEMPEvent.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/ArmorOverride.h"
#include "voxels/bodyparts/ArmorPiece.h"
#include "voxels/bodyparts/MechBodyPart.h"

// Null is ignored and a piece already in the list is not added twice, so tracking the same piece
// again is harmless.
void Character::TrackArmorPiece(ArmorPiece* armorPiece) {
  if (armorPiece == nullptr) return;
  const auto found = std::find_if(_armorPieces.begin(), _armorPieces.end(),
                                  [armorPiece](const engine::Ref<ArmorPiece>& p) { return p.get() == armorPiece; });
  if (found == _armorPieces.end()) _armorPieces.emplace_back(armorPiece);
}

// The same pass sweeps out references that have gone empty, so the list does not collect dead
// entries. The lost-armour flag is set even when the piece was not being tracked, and nothing here
// clears it.
void Character::OnArmorPieceDestroyed(ArmorPiece* armorPiece) {
  std::erase_if(_armorPieces, [armorPiece](const engine::Ref<ArmorPiece>& p) { return !p || p.get() == armorPiece; });
  _hasLostAnyArmor = true;
}

// Several pieces over the same kind of part collapse into one entry, and empty references are
// skipped. A kind drops out of the result once its last piece has left the list.
std::set<MechBodyPartType> Character::GetBodyPartTypesCoveredByArmor() const {
  std::set<MechBodyPartType> covered;
  for (const engine::Ref<ArmorPiece>& piece : _armorPieces)
    if (piece) covered.insert(piece->ShieldingBodyPart);
  return covered;
}

// The result is a separate vector, so OnArmorPieceDestroyed erasing from the tracked list does not
// invalidate a walk over it. The pointers are not owned by the caller.
std::vector<ArmorPiece*> Character::GetArmorPiecesShieldingPart(MechBodyPartType shieldingBodyPart) const {
  std::vector<ArmorPiece*> pieces;
  for (const engine::Ref<ArmorPiece>& piece : _armorPieces)
    if (piece && piece->ShieldingBodyPart == shieldingBodyPart) pieces.push_back(piece.get());
  return pieces;
}

ArmorOverride* Character::GetArmorOverride() const {
  // A humanoid robot's visible model hangs beneath it.
  if (dynamic_cast<const FirstPersonMover*>(this) != nullptr)
    return gameObject()->GetComponentInChildren<ArmorOverride>(true);
  // Other robots are searched on their own object only, so an override on a child is not found for
  // them.
  return gameObject()->GetComponent<ArmorOverride>();
}

// An override on the model comes first, and its list is used even when it is empty, without
// falling back to the shared templates. Only humanoids fall back to the manager's list; another
// robot without an override gets an empty result.
std::vector<ArmorPiece*> Character::GetArmorTemplatesUsed() const {
  std::vector<ArmorPiece*> templates;
  const ArmorOverride* modelArmor = GetArmorOverride();
  const ArmorManager* manager = ArmorManager::Instance();
  const bool humanoid = dynamic_cast<const FirstPersonMover*>(this) != nullptr;
  const std::vector<engine::Ref<ArmorPiece>>* source = nullptr;
  if (modelArmor != nullptr)
    source = &modelArmor->ArmorPieces;
  else if (humanoid && manager != nullptr)
    source = &manager->ArmorTemplates;
  if (source == nullptr) return templates;
  // Empty slots are left out, so callers can use each returned pointer without a null test.
  for (const engine::Ref<ArmorPiece>& armorTemplate : *source)
    if (armorTemplate) templates.push_back(armorTemplate.get());
  return templates;
}

void Character::DestroyAllArmor(const engine::Vector3& impactDirection) {
  ArmorManager::ShatterAllArmor(*this, impactDirection, false);
}

void Character::ProcessDestroyArmorEvent(const std::string& bodyPartName, MechBodyPartType bodyPartType,
                                         const engine::Vector3& impactDirection) {
  // The name and the type together identify the part. An event naming a part this robot does not
  // have is ignored.
  if (MechBodyPart* part = GetBodyPart(MakeMechBodyPartID(bodyPartName, bodyPartType)))
    part->DestroyArmor(impactDirection, true, true);
}

void Character::ProcessDestroyAllArmorFromEMPEvent(const AllArmorDestroyedFromEMPEvent& allArmorDestroyedEvent) {
  // The armour goes first and does not depend on the effects: the explosion and the sound are each
  // skipped when their managers are absent. Direction drives the shattering, while position only
  // places the effects.
  DestroyAllArmor(allArmorDestroyedEvent.ImpactDirection());
  const engine::Vector3 position = allArmorDestroyedEvent.ImpactPosition();
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateEMPExplosionVFX(position);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(&library->ArmorDestroyed, position);
}
