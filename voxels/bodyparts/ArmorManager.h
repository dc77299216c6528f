#pragma once
// The owner of the robots' armour: fits the default templates (and a model's
// own ones) onto robots all at once or one kind of part at a time, takes it
// off again, answers whether a robot is fully or at all armoured, keeps the
// main player's saved list of armoured part kinds and sends the armour events
// of a networked game.

#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetworkId.h"
#include "voxels/MechBodyPartType.h"
#include "voxels/bodyparts/ArmorPiece.h"

class BaseBodyPart;
class Character;

class ArmorManager : public Singleton<ArmorManager> {
 public:
  // The default armour templates, one or more per covered part kind.
  std::vector<engine::Ref<ArmorPiece>> ArmorTemplates;

  // The scene's manager with our armour (data/templates/ArmorManager.json):
  // each entry of "ArmorTemplates" ("0", "1", ...) is a switched-off child
  // named "<part's parent object>_<piece>", wearing its voxel model, which
  // is also the piece that flies off when it breaks.
  static engine::Template MakeTemplate();

  // Fits every template a part accepts: the model's own, then the defaults.
  // The main player gets only the kinds on its saved list unless forced.
  void ApplyArmorTo(Character* character, bool forceGiveArmor);
  // Fits every template of the next kind of part that lacks armour and
  // returns the new pieces in placement order; empty when nothing fits.
  std::vector<ArmorPiece*> AddOneArmorPieceTo(Character* character);
  static MechBodyPartType GetNextBodyPartTypeLackingArmor(Character* character);
  // Every part's armour shatters upwards, silently, with the break effect.
  static void RemoveArmorFrom(Character* character);
  // Breaks every piece the robot wears, without sound: the parts' own pieces
  // first, so that no part reaches a protecting child's piece (which would
  // always be heard and seen).
  static void ShatterAllArmor(Character& character, const engine::Vector3& impactDirection, bool createVFX);
  static bool HasFullArmor(Character* character);
  static bool HasAnyArmor(Character* player);

  // The saved list of the player's armoured part kinds.
  void AddArmorToPlayerData();
  static void ClearPlayerArmorData();
  static void RemoveArmorFromPlayerData(MechBodyPartType bodyPartType);

  // Events of a networked game.
  static void DispatchMultiplayerDestroyAllArmorFromEMPEvent(BaseBodyPart* bodyPart, Character* victim,
                                                             const engine::Vector3& impactDirection,
                                                             Character* meleeAttacker);
  static void SendArmorAppliedInMultiplayerEvent(const std::string& playFabID);
  static void SendArmorAppliedInMultiplayerEvent(engine::net::NetworkId networkID);
  // Sends the armour event for the robot as soon as it has a network id;
  // nothing when the robot goes away first.
  void SendArmorAppliedInMultiplayerEventOnceWeHaveNetworkID(Character* character);

 private:
  // Each template in order on each part in order that accepts it and, with an
  // approved list, whose kind the list holds.
  static void placeTemplates(const std::vector<engine::Ref<ArmorPiece>>& templates,
                             const std::vector<BaseBodyPart*>& parts,
                             const std::optional<std::vector<MechBodyPartType>>& approved, Character& character);
  static ArmorPiece* placeArmorPiece(const ArmorPiece& armorTemplate, BaseBodyPart& part, Character& character);
  engine::Routine waitForNetworkIDThenSendArmorApplied(engine::Ref<Character> character);
};
