#pragma once
// The progress record of one play context (story, endless run, streaming
// mode, one challenge, a playtest, the title screen): what a run carries from
// level to level. Saved as JSON under the member names below; the dirty flag
// is the owner's and never written.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/EnemyType.h"
#include "core/persistence/records/HumanFactSet.h"
#include "core/persistence/records/UpgradeType.h"
#include "voxels/MechBodyPartType.h"
#include "voxels/bodyparts/MechBodyPartDamage.h"

class GameData {
 public:
  GameData();

  int NumClones = 0;
  int NumTwitchClones = 0;
  int NumLevelsWon = 0;
  std::string CurentLevelID;
  std::vector<std::string> CurrentLevelSectionsVisible;
  std::map<UpgradeType, int> PlayerUpgrades;
  std::vector<MechBodyPartType> PlayerArmorParts;
  int AvailableSkillPoints = 0;
  std::shared_ptr<HumanFactSet> HumanFacts;
  std::vector<std::string> LevelIDsBeatenThisPlaythrough;
  std::vector<std::string> LevelTemplatesBeatenThisPlaythrough;
  std::vector<std::string> LevelIDsExcludedThisGame;
  int NumHumansInStorage = 0;
  std::vector<MechBodyPartDamage> PlayerBodyPartDamages;
  int CheerBitPool = 0;
  int NumConsciousnessTransfersLeft = 0;
  EnemyType TransferredToEnemyType = EnemyType::None;
  EnemyType AllyTransferredToEnemyType = EnemyType::None;
  EnemyType OldAllyTransferredToEnemyType = EnemyType::None;
  EnemyType OldTransferredToEnemyType = EnemyType::None;
  std::string CheckPointID;
  std::string StoryCheckpointName;
  EnemyType StoryCheckpointEnemyType = EnemyType::None;
  int CharacterModelOverride = 0;
  bool IgnoreFavouriteColor = false;

  void SetDirty(bool value) { _isDirty = value; }
  bool IsDirty() const { return _isDirty; }

  // Run on every record loaded from storage. Lists read back from a JSON null
  // or an old file without them are already empty; the upgrade map gets the
  // start upgrades it lacks when asked (existing levels stay).
  void RepairAnyMissingFields(bool addAllStartUpgradesIfMissing);

 private:
  bool _isDirty = false;
};

VORNAK_JSON_RECORD(GameData, NumClones, NumTwitchClones, NumLevelsWon, CurentLevelID, CurrentLevelSectionsVisible,
                   PlayerUpgrades, PlayerArmorParts, AvailableSkillPoints, HumanFacts, LevelIDsBeatenThisPlaythrough,
                   LevelTemplatesBeatenThisPlaythrough, LevelIDsExcludedThisGame, NumHumansInStorage,
                   PlayerBodyPartDamages, CheerBitPool, NumConsciousnessTransfersLeft, TransferredToEnemyType,
                   AllyTransferredToEnemyType, OldAllyTransferredToEnemyType, OldTransferredToEnemyType, CheckPointID,
                   StoryCheckpointName, StoryCheckpointEnemyType, CharacterModelOverride, IgnoreFavouriteColor)
