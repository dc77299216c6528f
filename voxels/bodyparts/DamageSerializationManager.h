#pragma once
// Records the damage robots take so that the player's robot carries its
// wounds from level to level: hidden voxels, severed parts and damaged parts
// per body part. The main player's records live in the game data; other
// robots' records are held in memory, so they can become the player's when
// the player's mind moves into the robot that killed it.
#include <map>
#include <vector>

#include "core/Singleton.h"
#include "voxels/bodyparts/MechBodyPartDamage.h"
#include "voxels/bodyparts/MechBodyPartID.h"

class Character;
class MechBodyPart;

class DamageSerializationManager : public Singleton<DamageSerializationManager> {
 public:
  bool DamageToCharacterShouldBeSerialized(const Character* damagedCharacter) const;
  // The record of that part, appended empty on first use; none when the
  // robot is missing or its list cannot be reached.
  MechBodyPartDamage* GetDamageDataFor(const Character* damagedCharacter, const MechBodyPartID& bodyPartID);
  void AddDamagePointToPlayerData(const Character* damagedCharacter, const MechBodyPartID& part,
                                  const Cubrix::CubrixPoint& valueVoxelPoint);
  void AddPartDetachment(const Character* damagedCharacter, const MechBodyPartID& child);
  void AddPartDamaged(const Character* damagedCharacter, const MechBodyPartID& damagedPart);
  void ClearPlayerDamageData();
  void ClearEnemyDamageData(const Character* damagedCharacter) { _enemyDamageDictionary.erase(damagedCharacter); }
  void ClearAllEnemyDamageData() { _enemyDamageDictionary.clear(); }
  void CopyDamageFromEnemyToPlayerData(const Character* transferTarget);
  // Re-applies the saved damage to the parts of the player's robot (the
  // tracker's, whichever robot asks): severed parts come back cut off and
  // inactive, hidden voxels hidden, and the part kinds saved as damaged are
  // marked damaged on that robot when it is a humanoid robot.
  void ApplyDamageTo(Character* character) const;

 protected:
  // Listens for the player's death or new clone (forget the player's damage)
  // and for a new level (forget the other robots' damage).
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<MechBodyPartDamage>* listOf(const Character* damagedCharacter);
  void markDirtyFor(const Character* damagedCharacter) const;

  std::map<const Character*, std::vector<MechBodyPartDamage>> _enemyDamageDictionary;
  bool _hasAddedEventListeners = false;
};
