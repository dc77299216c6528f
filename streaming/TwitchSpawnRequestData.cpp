#include "streaming/TwitchSpawnRequestData.h"

#include "ai/enemies/EnemyFactory.h"

ExtensionQueuedEnemy TwitchSpawnRequestData::ExtensionEnemyFromSpawnData() const {
  ExtensionQueuedEnemy line;
  line.username = UserName;
  line.bitsPlaced = BitsSpent;
  if (EnemyTemplate != nullptr) line.enemyType = EnemyTemplateAudienceInfo::Of(*EnemyTemplate).SpawnID;
  line.isAlly = IsAlliedWithPlayer;
  if (RiderTemplate != nullptr) line.rider = EnemyTemplateAudienceInfo::Of(*RiderTemplate).SpawnID;
  line.hasArmor = IsArmored;
  return line;
}
