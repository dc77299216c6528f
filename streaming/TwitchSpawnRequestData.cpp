/*
 * Turns a spawn request into the extension's queue line, with its templates given as spawn IDs.
 */
#include "streaming/TwitchSpawnRequestData.h"

#include "ai/enemies/EnemyFactory.h"

ExtensionQueuedEnemy TwitchSpawnRequestData::ExtensionEnemyFromSpawnData() const {
  ExtensionQueuedEnemy line;
  line.username = UserName;
  line.bitsPlaced = BitsSpent;
  // Without a template the type stays an empty string, while a missing rider leaves the optional
  // unset.
  if (EnemyTemplate != nullptr) line.enemyType = EnemyTemplateAudienceInfo::SpawnIDOf(*EnemyTemplate);
  line.isAlly = IsAlliedWithPlayer;
  if (RiderTemplate != nullptr) line.rider = EnemyTemplateAudienceInfo::SpawnIDOf(*RiderTemplate);
  line.hasArmor = IsArmored;
  return line;
}
