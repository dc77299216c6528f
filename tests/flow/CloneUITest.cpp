// The clone bar on the HUD and the level object that respawns the player
// without spending a clone.
#include "flow/CloneUI.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "flow/FreeRespawnPoint.h"
#include "robots/FirstPersonMover.h"
#include "tests/flow/FlowFixture.h"

namespace {

class CloneUITest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Table("EndlessLevels", "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t2\t\tLevelEditor\t\t\n");
    BuildScene();
  }

  // The live icons under the bar, with the template each came from.
  int IconsNamed(const CloneUI& bar, const std::string& name) const {
    int count = 0;
    for (engine::Transform* child : bar.transform()->children())
      if (child->gameObject()->activeSelf() && child->GetComponent<CloneUIIcon>() != nullptr &&
          child->gameObject()->name().find(name) != std::string::npos)
        ++count;
    return count;
  }
};

TEST_F(CloneUITest, TheBarShowsOneIconPerCloneOrPerTransferLeftAndFollowsTheCounts) {
  flow->SetCurrentGameMode(GameMode::Endless);
  data->SetNumClones(3);
  CloneUI* bar = CloneUI::Create(engine::RectTransform::Create("Canvas"));
  step();  // its first frame: the listeners, and the rebuild after start-up
  EXPECT_EQ(IconsNamed(*bar, "CloneIcon"), 3);
  bar->Show();
  EXPECT_EQ(IconsNamed(*bar, "CloneIcon"), 3);

  // A count change with its event rebuilds the bar in the same frame.
  data->SetNumClones(1);
  events->Dispatch(GlobalEvents::CloneDestroyed);
  EXPECT_EQ(IconsNamed(*bar, "CloneIcon"), 1);
  EXPECT_EQ(bar->Icons().size(), 1u);
  events->Dispatch(GlobalEvents::PlayerKilled);  // a second rebuild in the frame
  step();
  EXPECT_EQ(bar->transform()->childCount(), 1);

  // In a level where the mind moves into its killer: one icon per transfer left.
  flow->SetCurrentGameMode(GameMode::Story);
  LevelDescription transfer;
  transfer.LevelID = "Chapter4";
  transfer.LevelTags = {LevelTags::TransferConsciousnessToKiller};
  levels->SetLastSpawnedLevel(transfer);
  data->SetNumConsciousnessTransfersLeft(2);  // dispatches its event
  EXPECT_EQ(IconsNamed(*bar, "TransferIcon"), 2);
  EXPECT_EQ(IconsNamed(*bar, "CloneIcon"), 0);

  // Hidden, the bar keeps its icons; shown again, it rebuilds.
  bar->Hide();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  data->SetNumConsciousnessTransfersLeft(4);
  bar->Show();
  EXPECT_EQ(IconsNamed(*bar, "TransferIcon"), 4);
}

TEST_F(CloneUITest, AFreeRespawnPointGivesANewMainRobotAfterTwoSecondsWithoutSpendingAClone) {
  flow->SetCurrentGameMode(GameMode::Endless);
  data->SetNumClones(1);
  flow->StartEndlessModeGame();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Heard(GlobalEvents::GameRestarted) < 1 && std::chrono::steady_clock::now() < deadline) step();
  ASSERT_NE(tracker->GetPlayer(), nullptr);
  flow->OnLiftArrived();

  engine::GameObject* pointObject = engine::GameObject::Create("FreeRespawnPoint");
  pointObject->transform()->SetPosition(engine::Vector3(3.0f, 0.0f, 7.0f));
  pointObject->AddComponent<FreeRespawnPoint>();
  Character* dead = tracker->GetPlayer();
  dead->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_EQ(Heard(GlobalEvents::PlayerKilled), 1);
  EXPECT_EQ(Heard(GlobalEvents::CloneAboutToBeActivated), 0);
  EXPECT_FALSE(flow->IsWaitingToSpawnClone());
  stepSeconds(1.5);
  EXPECT_EQ(tracker->GetPlayer(), dead);
  stepSeconds(0.7);
  Character* respawned = tracker->GetPlayer();
  ASSERT_NE(respawned, nullptr);
  EXPECT_NE(respawned, dead);
  EXPECT_TRUE(respawned->IsAlive());
  // Where the point stands (it may have dropped a little since).
  EXPECT_NEAR(respawned->transform()->position().x, 3.0f, 0.5f);
  EXPECT_NEAR(respawned->transform()->position().z, 7.0f, 0.5f);
  EXPECT_EQ(clones->GetNumClones(), 1);
  EXPECT_EQ(clones->GetNumCloneBodies(), 1);
  EXPECT_EQ(Heard(GlobalEvents::PlayerKilledWithNoClones), 0);
}

}  // namespace
