// The last-bot-standing HUD's level preview: the upgrade menu opening shows
// the current level's picture, title and author, closing it hides the
// preview, and a hidden HUD no longer follows the menu; a hosted level's
// picture is its downloaded thumbnail, and none when the download fails.
#include "modes/BattleRoyaleUI.h"

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "tests/flow/FlowFixture.h"
#include "tests/flow/progression/FakeContentServices.h"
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
  void TearDown() override {
    services::PlayFabClientAPI::SetBackend(nullptr);
    services::HttpClient::SetDefault(nullptr);
    EndlessOnServerFixture::TearDown();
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

TEST_F(BattleRoyaleUITest, AHostedLevelShowsItsDownloadedThumbnailOrNoneWhenTheDownloadFails) {
  auto backend = std::make_shared<flowtest::FakeBackend>();
  auto web = std::make_shared<flowtest::FakeWeb>();
  services::PlayFabClientAPI::SetBackend(backend);
  services::HttpClient::SetDefault(web);
  engine::GameObject::Create("Downloads")->AddComponent<PlayfabLevelDownloadManager>();
  // A hosted level of the last-bot-standing table, its picture on the web.
  auto hosted = std::make_shared<LevelDescription>();
  hosted->LevelID = "lbs/Yard.json";
  hosted->IsPlayfabHostedLevel = true;
  levels->AddLevelToBattleRoyaleLevels(hosted);
  flow->SetCurrentGameMode(GameMode::BattleRoyale);
  data->SetCurrentLevelID("lbs/Yard.json");
  web->pages[backend->baseUrl + "lbs/Yard.png"] = {
      200, engine::Files::ReadAllText(std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/ui/challenges/Gauntlet.png")};

  ui->Show();
  events->Dispatch(GlobalEvents::UpgradeUIOpened);
  step(3);  // downloads are taken up at the end of a frame
  ASSERT_NE(ui->LevelPreviewImage->sprite(), nullptr);
  EXPECT_EQ(ui->LevelPreviewImage->sprite()->texture()->width(), 128) << "the downloaded picture, not a built-in one";

  web->pages.clear();
  events->Dispatch(GlobalEvents::UpgradeUIOpened);
  step(3);
  EXPECT_EQ(ui->LevelPreviewImage->sprite(), nullptr);
}

}  // namespace
