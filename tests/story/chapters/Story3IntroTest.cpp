// The chapter-three intro's upgrade choice for the two escaped humans: each
// switch saves the human left and loads the human entered, and each human
// gets the chapter's points less his own counted upgrade levels.
#include "story/chapters/Story3_IntroCutScene.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "combat/upgrades/UpgradeManager.h"
#include "core/persistence/records/HumanFactSet.h"
#include "core/persistence/records/MetagameData.h"
#include "flow/GameModeManager.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/flow/FlowFixture.h"

namespace {

class Story3IntroTest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    BuildScene();
    upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
    upgrades->Initialize();
    upgrades->Chapter3SkillPoints = 10;
    progress = MetagameProgressManager::Instance();
    progress->Initialize();
    // The two humans as the escapes stored them.
    human(progress->GetFirstEscapedHumanData(), "Ada", {{UpgradeType::KickUnlock, 1}, {UpgradeType::Clone, 3}});
    human(progress->GetSecondEscapedHumanData(), "Bo",
          {{UpgradeType::BowUnlock, 1}, {UpgradeType::ArrowWidth, 2}, {UpgradeType::BlockSwords, 1}});
    intro = engine::GameObject::Create("Story3Intro")->AddComponent<Story3_IntroCutScene>();
    step();
  }
  static void human(EscapedHumanData& record, const char* name, std::map<UpgradeType, int> levels) {
    auto facts = std::make_shared<HumanFactSet>();
    facts->FirstName = name;
    facts->Age = 30;
    record.HumanFacts = facts;
    record.Upgrades.clear();
    for (const auto& [type, level] : levels) record.Upgrades[type] = level;
  }
  int Level(UpgradeType type) const { return upgrades->GetPlayerUpgradeLevel(type, std::string()); }

  UpgradeManager* upgrades = nullptr;
  MetagameProgressManager* progress = nullptr;
  Story3_IntroCutScene* intro = nullptr;
};

TEST_F(Story3IntroTest, SwitchingBetweenTheHumansKeepsEachOnesUpgradesAndGrantsEachHisOwnPoints) {
  intro->StartUpgradeSequenceForHuman1();
  EXPECT_FALSE(Story3_IntroCutScene::IsSelectingUpgradesForHuman2());
  EXPECT_EQ(Level(UpgradeType::KickUnlock), 1);
  EXPECT_EQ(data->GetAvailableSkillPoints(), 10 - 1) << "clones are not counted";
  // The first human picks a jetpack, then it is the second's turn.
  data->SetUpgradeDictironary({{UpgradeType::KickUnlock, 1}, {UpgradeType::Clone, 3}, {UpgradeType::Jetpack, 1}});
  intro->OnUpgradeConfirmButtonClicked();
  EXPECT_TRUE(Story3_IntroCutScene::IsSelectingUpgradesForHuman2());
  EXPECT_EQ(Level(UpgradeType::ArrowWidth), 2);
  EXPECT_EQ(data->GetAvailableSkillPoints(), 10 - 3) << "blocking swords is not counted";
  EXPECT_EQ(progress->GetFirstEscapedHumanData().Upgrades.at(UpgradeType::Jetpack), 1) << "the first was saved";
  // The second picks a kick and goes back to the first.
  data->SetUpgradeDictironary(
      {{UpgradeType::BowUnlock, 1}, {UpgradeType::ArrowWidth, 2}, {UpgradeType::KickUnlock, 1}});
  intro->StartUpgradeSequenceForHuman1();
  EXPECT_FALSE(Story3_IntroCutScene::IsSelectingUpgradesForHuman2());
  EXPECT_EQ(Level(UpgradeType::Jetpack), 1) << "the first human's choice is back";
  EXPECT_EQ(data->GetAvailableSkillPoints(), 10 - 2);
  EXPECT_EQ(progress->GetSecondEscapedHumanData().Upgrades.at(UpgradeType::KickUnlock), 1) << "the second was saved";
  // And to the second again: his kick is still there.
  intro->OnUpgradeConfirmButtonClicked();
  EXPECT_EQ(Level(UpgradeType::KickUnlock), 1);
  EXPECT_EQ(Level(UpgradeType::BowUnlock), 1);
  EXPECT_EQ(data->GetAvailableSkillPoints(), 10 - 4);
}

TEST_F(Story3IntroTest, ARestartOutsideStoryDoesNothingAndAfterTheBeaconCombatStarts) {
  flow->SetCurrentGameMode(GameMode::Endless);
  events->Dispatch(GlobalEvents::GameRestarted);
  step();
  EXPECT_NE(Story3_IntroCutScene::Instance(), nullptr);
  EXPECT_FALSE(CutSceneManager::IsInCutscene());
  flow->SetCurrentGameMode(GameMode::Story);
  progress->SetProgress(MetagameProgress::P6_EnteredFleetBeacon);
  events->Dispatch(GlobalEvents::GameRestarted);
  step();
  EXPECT_EQ(Story3_IntroCutScene::Instance(), nullptr) << "the skip path removes the intro";
  EXPECT_TRUE(flow->HasRoundStarted());
}

}  // namespace
