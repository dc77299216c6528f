/*
 * Puts armour pieces on robots, takes them off, and keeps the player's armour list and other
 * machines informed. Pieces are copies of templates: ApplyArmorTo and AddOneArmorPieceTo choose
 * pairs of template and body part, and placeArmorPiece makes the copy and links it to both part
 * and robot. The body part decides through CanApplyArmorPiece whether a template fits, and removal
 * goes through the part's DestroyArmor. Placing or removing armour here sends no network event;
 * the send methods are called separately.
 */
#include "voxels/bodyparts/ArmorManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/persistence/GameDataManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/net/NetEvent.h"
#include "engine/physics/BoxCollider.h"
#include "net/schema/events/AllArmorDestroyedFromEMPEvent.h"
#include "net/schema/events/ArmorAppliedEvent.h"
#include "robots/Character.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"
#include "voxels/bodyparts/ArmorOverride.h"
#include "voxels/bodyparts/BaseBodyPart.h"

namespace {

bool contains(const std::vector<MechBodyPartType>& list, MechBodyPartType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

// The piece's look: the voxel model with one solid box over it on the model's
// own object (the volume's hit box child goes), so that the piece that flies
// off collides as a whole.
engine::Transform* AddModel(engine::GameObject& piece, const std::string& model) {
  Cubrix::Volume* volume = Cubrix::VoxelModel::Load(model).Instantiate(piece.transform());
  engine::GameObject* object = volume->gameObject();
  // This is the child BuildVoxelObject adds. It goes so that the box below is the one that stands
  // for the piece.
  if (engine::Transform* hitbox = volume->transform()->Find("Hitbox")) engine::DestroyImmediate(hitbox->gameObject());
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(volume->HitboxSize());
  // The centre is taken relative to the pivot: a centre of 0.8 on one axis with a pivot of 0.5
  // gives 0.3.
  box->SetCenter(volume->HitboxCenter() - volume->Pivot);
  return volume->transform();
}

}  // namespace

engine::Template ArmorManager::MakeTemplate() {
  return engine::Template("ArmorManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* manager = root.AddComponent<ArmorManager>();
    for (int i = 0;; ++i) {
      const std::string key = "ArmorTemplates." + std::to_string(i) + ".";
      // Entries are numbered from 0 and the first missing Name ends the list: with names at 0, 1
      // and 3, entry 3 is not read.
      if (!v.Has(key + "Name")) break;
      engine::GameObject* object = engine::GameObject::Create(v.GetString(key + "Name"), root.transform());
      object->SetActive(false);  // a template: only its copies are worn
      auto* piece = object->AddComponent<ArmorPiece>();
      piece->ShieldingBodyPart = static_cast<MechBodyPartType>(v.GetInt(key + "ShieldingBodyPart"));
      // Without a value in the template data, the piece keeps the default set by ArmorPiece.
      piece->ProtectParent = v.GetBool(key + "ProtectParent", piece->ProtectParent);
      piece->DestroyOthersOfSameType = v.GetBool(key + "DestroyOthersOfSameType", piece->DestroyOthersOfSameType);
      const std::string model = v.GetString(key + "Model");
      try {
        if (!model.empty()) piece->PiecesToDetach.emplace_back(AddModel(*object, model));
      } catch (const std::exception& e) {
        // The piece is still added as a template, with no model to detach. Decoding fails before a
        // voxel object is built, so unreadable voxel data leaves no half-made child behind.
        engine::Debug::LogWarning("ArmorManager: the model of {} could not be read: {}", object->name(), e.what());
      }
      manager->ArmorTemplates.emplace_back(piece);
    }
  });
}

// Tries each template on each part. An `approved` without a value sets no limit, while an empty
// list approves nothing, so the two must not be confused.
void ArmorManager::placeTemplates(const std::vector<engine::Ref<ArmorPiece>>& templates,
                                  const std::vector<BaseBodyPart*>& parts,
                                  const std::optional<std::vector<MechBodyPartType>>& approved, Character& character) {
  for (const engine::Ref<ArmorPiece>& armorTemplate : templates) {
    if (!armorTemplate) continue;
    for (BaseBodyPart* part : parts) {
      // Asked for each pair at its turn, after the earlier pairs have been placed, so the answer
      // can take their armour into account.
      if (part == nullptr || !part->CanApplyArmorPiece(armorTemplate.get())) continue;
      if (approved && !contains(*approved, armorTemplate->ShieldingBodyPart)) continue;
      placeArmorPiece(*armorTemplate, *part, character);
    }
  }
}

ArmorPiece* ArmorManager::placeArmorPiece(const ArmorPiece& armorTemplate, BaseBodyPart& part, Character& character) {
  // The copy becomes a sibling of the part, not its child.
  engine::GameObject* copy = engine::Instantiate(*armorTemplate.gameObject(), part.transform()->parent());
  engine::Transform* placed = copy->transform();
  // The position is reset to the parent's origin, while rotation and scale are taken from the
  // template.
  placed->SetLocalPosition(engine::Vector3::zero());
  placed->SetLocalRotation(armorTemplate.transform()->localRotation());
  placed->SetLocalScale(armorTemplate.transform()->localScale());
  ArmorPiece* piece = copy->GetComponent<ArmorPiece>();
  // The piece learns its part and robot first; then the part and the robot are told about the
  // piece, and it is switched on last.
  piece->Initialize(&part, &character);
  part.SetArmor(piece);
  character.TrackArmorPiece(piece);
  // Templates may be switched-off objects of the scene; what is worn shows.
  copy->SetActive(true);
  return piece;
}

void ArmorManager::ApplyArmorTo(Character* character, bool forceGiveArmor) {
  if (character == nullptr) return;
  // Copied: placing armour must not depend on the robot's cached part list.
  const std::vector<BaseBodyPart*> parts = character->GetAllBaseBodyParts();
  std::optional<std::vector<MechBodyPartType>> approved;
  // The main player gets just the types in the saved list, unless `forceGiveArmor` lifts the
  // limit. Other robots are not limited.
  if (character->IsMainPlayer() && !forceGiveArmor) {
    GameDataManager* data = GameDataManager::Instance();
    // Without a data manager the list is empty, so nothing is placed on the main player. The
    // optional holds a copy of the list, not a reference to it.
    approved = data != nullptr ? data->GetPlayerArmorList() : std::vector<MechBodyPartType>{};
  }
  // The robot's own armour set goes first, so its pieces are on before the shared templates are
  // tried on the same parts.
  if (const ArmorOverride* modelArmor = character->GetArmorOverride()) {
    placeTemplates(modelArmor->ArmorPieces, parts, approved, *character);
    character->OnAttemptedToAddArmorPieces();
  }
  placeTemplates(ArmorTemplates, parts, approved, *character);
  // Called after each pass, even when no piece was placed, so a robot with an override gets this
  // call twice.
  character->OnAttemptedToAddArmorPieces();
}

// Returns the type of the first part that can take a piece, with templates as the outer loop: for
// templates A, B and parts p, q the order is A-p, A-q, B-p, B-q. None stands both for a null robot
// and for nothing left to cover.
MechBodyPartType ArmorManager::GetNextBodyPartTypeLackingArmor(Character* character) {
  if (character == nullptr) return MechBodyPartType::None;
  const std::vector<ArmorPiece*> templates = character->GetArmorTemplatesUsed();
  const std::vector<BaseBodyPart*>& parts = character->GetAllBaseBodyParts();
  for (const ArmorPiece* armorTemplate : templates)
    for (const BaseBodyPart* part : parts)
      if (part != nullptr && part->CanApplyArmorPiece(armorTemplate)) return part->PartType;
  return MechBodyPartType::None;
}

// Adds armour for one body part type, which can be several pieces: two parts that accept a
// matching template each get a copy, and both are returned.
std::vector<ArmorPiece*> ArmorManager::AddOneArmorPieceTo(Character* character) {
  const MechBodyPartType type = GetNextBodyPartTypeLackingArmor(character);
  // Also covers a null `character`, which gives None above, so the code below can use the pointer.
  if (type == MechBodyPartType::None) return {};
  const std::vector<BaseBodyPart*> parts = character->GetAllBaseBodyParts();
  std::vector<ArmorPiece*> added;
  for (const ArmorPiece* armorTemplate : character->GetArmorTemplatesUsed()) {
    if (armorTemplate == nullptr || armorTemplate->ShieldingBodyPart != type) continue;
    for (BaseBodyPart* part : parts)
      if (part != nullptr && part->CanApplyArmorPiece(armorTemplate))
        added.push_back(placeArmorPiece(*armorTemplate, *part, *character));
  }
  character->OnAttemptedToAddArmorPieces();
  return added;
}

void ArmorManager::ShatterAllArmor(Character& character, const engine::Vector3& impactDirection, bool createVFX) {
  // A copy, so the loops do not depend on the robot's own list while armour is being destroyed.
  const std::vector<BaseBodyPart*> parts = character.GetAllBaseBodyParts();
  // Parts that hold a piece themselves come first. The second loop asks again, so it acts just on
  // parts that are still protected after this one.
  for (BaseBodyPart* part : parts)
    if (part != nullptr && part->GetArmor() != nullptr) part->DestroyArmor(impactDirection, false, createVFX);
  // What is left is shielded by a child outside the robot's own parts.
  for (BaseBodyPart* part : parts)
    if (part != nullptr && part->IsProtectedByArmor()) part->DestroyArmor(impactDirection, false, createVFX);
}

void ArmorManager::RemoveArmorFrom(Character* character) {
  // There is no impact here, so a fixed direction of (0, 1, 0) is passed, with effects on.
  if (character != nullptr) ShatterAllArmor(*character, engine::Vector3(0.0f, 1.0f, 0.0f), true);
}

bool ArmorManager::HasFullArmor(Character* character) {
  if (character == nullptr || !character->IsAlive()) return false;
  const std::vector<ArmorPiece*> templates = character->GetArmorTemplatesUsed();
  // all_of is true for an empty list, so without this check a robot with no templates would count
  // as fully armoured.
  if (templates.empty()) return false;
  const std::set<MechBodyPartType> covered = character->GetBodyPartTypesCoveredByArmor();
  return std::all_of(templates.begin(), templates.end(), [&covered](const ArmorPiece* armorTemplate) {
    // A null template asks for no cover and does not stop the result from being true.
    return armorTemplate == nullptr || covered.count(armorTemplate->ShieldingBodyPart) != 0;
  });
}

bool ArmorManager::HasAnyArmor(Character* player) {
  return player != nullptr && !player->GetBodyPartTypesCoveredByArmor().empty();
}

void ArmorManager::AddArmorToPlayerData() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  // A reference, so the additions below go straight into the manager's list. Types already there
  // are skipped, including one added by an earlier template in the same loop.
  std::vector<MechBodyPartType>& list = data->GetPlayerArmorList();
  for (const engine::Ref<ArmorPiece>& armorTemplate : ArmorTemplates)
    if (armorTemplate && !contains(list, armorTemplate->ShieldingBodyPart))
      list.push_back(armorTemplate->ShieldingBodyPart);
  data->SetDirty();
}

void ArmorManager::ClearPlayerArmorData() {
  if (GameDataManager* data = GameDataManager::Instance()) data->ClearPlayerArmorData();
}

void ArmorManager::RemoveArmorFromPlayerData(MechBodyPartType bodyPartType) {
  if (GameDataManager* data = GameDataManager::Instance()) data->RemovePlayerArmorIfPresent(bodyPartType);
}

void ArmorManager::DispatchMultiplayerDestroyAllArmorFromEMPEvent(BaseBodyPart* bodyPart, Character* victim,
                                                                  const engine::Vector3& impactDirection,
                                                                  Character* meleeAttacker) {
  if (bodyPart == nullptr || victim == nullptr) return;
  AllArmorDestroyedFromEMPEvent* event = AllArmorDestroyedFromEMPEvent::Create(engine::net::GlobalTargets::AllClients);
  if (event == nullptr) return;
  event->SetArmorOwnerNetworkID(victim->GetNetworkID());
  // Set back from the part against the impact: a part at (0, 1, 0) hit along (0, 0, 1) gives (0,
  // 1, -0.1). The distance is 0.1 only for a direction of length 1.
  event->SetImpactPosition(bodyPart->transform()->position() - impactDirection * 0.1f);
  event->SetImpactDirection(impactDirection);
  // Left unset when there is no melee attacker.
  if (meleeAttacker != nullptr) event->SetMeleeAttackerNetworkID(meleeAttacker->GetNetworkID());
  // The qualified name calls NetEvent's own Send, whatever the event class declares under that
  // name.
  event->engine::net::NetEvent::Send();
}

// The two overloads name the robot in different ways; each event carries either a PlayFab ID or a
// network ID, not both.
void ArmorManager::SendArmorAppliedInMultiplayerEvent(const std::string& playFabID) {
  ArmorAppliedEvent* event = ArmorAppliedEvent::Create(engine::net::GlobalTargets::Everyone);
  if (event == nullptr) return;
  event->SetPlayFabID(playFabID);
  event->engine::net::NetEvent::Send();
}

void ArmorManager::SendArmorAppliedInMultiplayerEvent(engine::net::NetworkId networkID) {
  ArmorAppliedEvent* event = ArmorAppliedEvent::Create(engine::net::GlobalTargets::Everyone);
  if (event == nullptr) return;
  event->SetNetworkID(networkID);
  event->engine::net::NetEvent::Send();
}

void ArmorManager::SendArmorAppliedInMultiplayerEventOnceWeHaveNetworkID(Character* character) {
  // The routine outlives this call, so it holds a Ref, which it tests after each wait, instead of
  // the bare pointer.
  StartRoutine(waitForNetworkIDThenSendArmorApplied(engine::Ref<Character>(character)));
}

engine::Routine ArmorManager::waitForNetworkIDThenSendArmorApplied(engine::Ref<Character> character) {
  co_await engine::Wait::Seconds(0.5f);
  // There is no time limit: the routine polls until the ID is set, and ends without sending if the
  // robot is gone or detached. An ID set 0.57 seconds after the start is seen at the check near
  // 0.6.
  while (character && character->gameObject() != nullptr && !character->IsDetached()) {
    if (!character->GetNetworkID().IsZero()) {
      SendArmorAppliedInMultiplayerEvent(character->GetNetworkID());
      co_return;
    }
    co_await engine::Wait::Seconds(0.1f);
  }
}
