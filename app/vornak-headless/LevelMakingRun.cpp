/*
 * Brackets a level-making run: the data folder and two static settings are in place before the
 * game starts, and the folder is left only after playtest data is cleared and the server has shut
 * down.
 */
#include "LevelMakingRun.h"

#include "OwnDataFolder.h"
#include "app/common/GameRun.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "online/SingleplayerServerStarter.h"

namespace vornak::headless {

void StartLevelMakingGame(const std::string& folderPrefix) {
  UseOwnDataFolder(folderPrefix);
  LevelManager::ReadsResourcesOnWorker = false;
  LevelEditorDataManager::PlacingClock = [] { return 0.0; };
  vornak::app::StartGame();
}

void EndLevelMakingRun() {
  WorkshopLevelManager::SetPlaytestActive(false);
  WorkshopLevelManager::ClearPlaytestData();
  SingleplayerServerStarter::ShutDown();
  LeaveOwnDataFolder();
}

}  // namespace vornak::headless
