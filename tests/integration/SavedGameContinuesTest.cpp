// An endless game left in the middle: level 1 won, an upgrade bought with
// its skill point, a spare clone, level 2 reached, then the player quits to
// the title screen from the pause menu and closes the game. The
// next start continues at level 2 with the same clones and upgrades.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeUI.h"
#include "combat/upgrades/UpgradeUIIcon.h"
#include "core/SceneTransitionManager.h"
#include "core/persistence/GameDataManager.h"
#include "flow/CloneManager.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "tests/integration/HeadlessGame.h"
#include "ui/root/GameUIRoot.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

using vornak::integration::HeadlessGame;

struct SavedRun {
  std::string level;
  int levelsWon = 0;
  int clones = 0;
  std::map<UpgradeType, int> upgrades;

  static SavedRun Now() {
    GameDataManager* data = GameDataManager::Instance();
    SavedRun run;
    run.level = LevelManager::Instance()->GetLastSpawnedLevelID();
    run.levelsWon = data->GetNumberOfLevelsWon();
    run.clones = data->GetNumClones();
    for (const auto& [type, level] : data->GetPlayerUpgradeDictionary())
      if (level > 0) run.upgrades[type] = level;
    return run;
  }
};

// Strikes every enemy of the level down; true once the round is won.
bool WinTheLevel(HeadlessGame& game) {
  HeadlessGame::Flow()->StartCombat();
  for (Character* enemy : CharacterTracker::Instance()->GetEnemyCharacters())
    enemy->Kill(HeadlessGame::Player(), DamageSourceType::Sword, -1);
  return game.StepUntil([] { return HeadlessGame::Flow()->HasWonRound(); }, 10.0);
}

// Opens the upgrade menu and buys the first upgrade it offers; its type.
std::optional<UpgradeType> BuyAnUpgrade(HeadlessGame& game) {
  UpgradeUI* menu = GameUIRoot::Instance()->UpgradeUI.get();
  if (menu == nullptr) return std::nullopt;
  menu->Show();
  game.Frame();
  std::optional<UpgradeType> bought;
  for (const engine::Ref<UpgradeUIIcon>& icon : menu->GetIcons()) {
    if (!icon || !icon->GetCanUpgradeRightNow(std::string())) continue;
    bought = icon->GetDescription()->UpgradeType;
    icon->OnButtonClicked();
    break;
  }
  game.Frame();
  menu->Hide();
  return bought;
}

TEST(SavedGame, AnEndlessGameQuitAtItsSecondLevelContinuesThereWithItsClonesAndUpgrades) {
  const vornak::integration::TemporaryFolder data;
  std::string error;
  SavedRun left;
  {
    HeadlessGame game(1, data.path());
    ASSERT_TRUE(game.StartEndless(error)) << error;
    const std::string firstLevel = LevelManager::Instance()->GetLastSpawnedLevelID();
    ASSERT_TRUE(WinTheLevel(game)) << "level 1 was not won";
    const std::optional<UpgradeType> bought = BuyAnUpgrade(game);
    ASSERT_TRUE(bought.has_value()) << "the upgrade menu offered nothing to buy after a won level";
    CloneManager::Instance()->CreateClone(false);
    HeadlessGame::Flow()->SpawnNextLevelAndMoveGarbage();
    ASSERT_TRUE(game.StepUntil(
        [&] {
          return LevelManager::Instance()->GetLastSpawnedLevelID() != firstLevel &&
                 !HeadlessGame::Flow()->HasWonRound();
        },
        10.0))
        << "level 2 never spawned";
    game.StepUntil([] { return false; }, 1.0);
    left = SavedRun::Now();
    EXPECT_EQ(left.levelsWon, 1);
    EXPECT_GE(left.upgrades[*bought], 1);
    // The player quits from the pause menu, back to the title screen.
    const int starts = GameFlowManager::StartupCount;
    SceneTransitionManager::Instance()->DisconnectAndExitToMainMenu();
    ASSERT_TRUE(game.StepUntil(
        [&] {
          return GameFlowManager::StartupCount != starts && HeadlessGame::Flow() != nullptr &&
                 HeadlessGame::Flow()->IsOnTitleScreen();
        },
        20.0))
        << "quitting never reached the title screen";
  }

  HeadlessGame game(1, data.path());
  ASSERT_TRUE(game.StartEndless(error)) << error;
  const SavedRun continued = SavedRun::Now();
  EXPECT_EQ(continued.level, left.level);
  EXPECT_EQ(continued.levelsWon, left.levelsWon);
  EXPECT_EQ(continued.clones, left.clones);
  EXPECT_EQ(continued.upgrades, left.upgrades);
}

}  // namespace
