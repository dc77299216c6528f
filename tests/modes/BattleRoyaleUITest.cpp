// The last-bot-standing HUD's level preview: the upgrade menu opening shows
// the current level's picture, title and author, closing it hides the
// preview, and a hidden HUD no longer follows the menu.
#include "modes/BattleRoyaleUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/levels/LevelManager.h"
#include "tests/flow/FlowFixture.h"
#include "ui/widgets/UIFactory.h"

namespace {

class BattleRoyaleUITest : public flowtest::EndlessOnServerFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Table("EndlessLevels", "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t1\t\tLevelEditor\t\t\n");
    StartScene();
    data->SetCurrentLevelID("Bridge-Bronze");
    levels->SpawnCurrentLevelNow();
    ASSERT_TRUE(levels->LastSpawnSucceeded());
    engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    engine::RectTransform* hud = UIFactory::Screen("BattleRoyaleUI", canvas);
    ui = UIFactory::Make<BattleRoyaleUI>(hud, [](BattleRoyaleUI&) {});
  }
  bool PreviewShown() const { return ui->LevelPreviewImageRoot->activeInHierarchy(); }

  BattleRoyaleUI* ui = nullptr;
};

TEST_F(BattleRoyaleUITest, TheUpgradeMenuShowsTheCurrentLevelsPictureTitleAndAuthor) {
  ui->Show();
  ASSERT_TRUE(ui->LevelPreviewImageRoot);
  EXPECT_FALSE(PreviewShown());
  events->Dispatch(GlobalEvents::UpgradeUIOpened);
  ASSERT_TRUE(PreviewShown());
  ASSERT_NE(ui->LevelPreviewImage->sprite(), nullptr);
  EXPECT_EQ(ui->LevelPreviewImage->sprite()->texture()->width(), 256);
  EXPECT_EQ(ui->LevelPreviewNameLabel->text(), levels->GetCurrentLevelTitle());
  EXPECT_FALSE(levels->GetCurrentLevelTitle().empty());
  EXPECT_EQ(ui->LevelPreviewAuthorLabel->text(), "by Vornak");
  events->Dispatch(GlobalEvents::UpgradeUIClosed);
  EXPECT_FALSE(PreviewShown());

  ui->Hide();
  ui->gameObject()->SetActive(true);
  events->Dispatch(GlobalEvents::UpgradeUIOpened);
  EXPECT_FALSE(PreviewShown()) << "a hidden HUD no longer follows the upgrade menu";
}

}  // namespace
