/*
 * Marks the statistics for storing when an achievement with a non-empty id arrives, provided the
 * store is initialised and the build is not experimental.
 */
#include "platform/SteamManager.h"

#include "core/persistence/ExperimentalBranchManager.h"

void SteamAchievementsManager::GiveAchievement(const std::string& steamAchievementID) {
  if (!SteamManager::Initialized() || steamAchievementID.empty() ||
      ExperimentalBranchManager::IsExperimentalBranchBuild())
    return;
  _needsToStoreStats = true;
}
