#pragma once
// A scene with what the upgrade rules ask: the event bus, the delegate
// scheduler, the game flow (for the mode), game data in a temporary folder,
// the challenges, story progress and an upgrade manager with a small
// catalogue given as catalogue-file text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/DelegateScheduler.h"
#include "core/persistence/GameDataManager.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace upgradestest {

// Sword and kick roots; a block that needs the sword; a bow that needs the
// kick and the block; a repeatable limited upgrade; the consumables.
inline constexpr const char* kSmallCatalogue = R"({
  "CloseUIDelay": 0.5, "CloseUIDelayIfRandomSelection": 1.5, "Chapter3SkillPoints": 4,
  "PlayerStartUpgrades": [{"UpgradeType": "SwordUnlock", "Level": 1}],
  "Upgrades": [
    {"UpgradeType": "SwordUnlock", "SortOrder": 5},
    {"UpgradeType": "KickUnlock", "SortOrder": 5},
    {"Class": "BlockSwordsUpgrade", "UpgradeType": "BlockSwords", "Requirement": "SwordUnlock"},
    {"UpgradeType": "BowUnlock", "Requirement": "KickUnlock", "Requirement2": "BlockSwords"},
    {"Class": "SingleValueFloatUpgrade", "UpgradeType": "GoodForm", "Requirement": "KickUnlock",
     "IsRepeatable": true, "MaxRepetitions": 3, "Value": 1.5},
    {"Class": "CloneUpgrade", "UpgradeType": "Clone", "IsRepeatable": true, "IsConsumable": true},
    {"Class": "RepairUpgrade", "UpgradeType": "Repair", "IsRepeatable": true, "IsConsumable": true}
  ]
})";

class UpgradeFixture : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    MakeRepository(false);
    scheduler = engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
    progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
    LoadCatalogue(kSmallCatalogue);
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    flow->SetCurrentGameMode(GameMode::Endless);
  }

  // Replaces the catalogue; the manager is initialised again.
  std::vector<std::string> LoadCatalogue(const std::string& text) {
    for (const auto& d : upgrades->UpgradeDescriptions)
      if (d) engine::DestroyImmediate(d->gameObject());
    std::vector<std::string> errors;
    UpgradeCatalogue::LoadFromText(*upgrades, text, "test catalogue", errors);
    upgrades->Initialize();
    return errors;
  }

  UpgradeDescription* Get(UpgradeType type, int level = 1) const { return upgrades->GetUpgrade(type, level); }
  int Level(UpgradeType type) const { return upgrades->GetPlayerUpgradeLevel(type, std::string()); }
  int Points() const { return upgrades->GetAvailableSkillPoints(std::string()); }
  void SetPoints(int points) { upgrades->SetAvailableSkillPoints(points); }
  void Own(UpgradeType type, int level = 1) { data->SetUpgradeLevel(type, level); }
  void Enter(GameMode mode) { flow->SetCurrentGameMode(mode); }

  DelegateScheduler* scheduler = nullptr;
  GameFlowManager* flow = nullptr;
  ChallengeManager* challenges = nullptr;
  MetagameProgressManager* progress = nullptr;
  UpgradeManager* upgrades = nullptr;
  GameDataManager* data = nullptr;
};

}  // namespace upgradestest
