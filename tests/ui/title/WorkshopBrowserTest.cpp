#include "ui/title/WorkshopBrowserUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "engine/render/Camera.h"
#include "platform/NowPlayingWorkshopManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/title/WorkshopItemDetailsDisplay.h"
#include "ui/widgets/UIFactory.h"

namespace {

constexpr const char* kRefreshWarning = "calling RefreshWorkshopList when DISABLESTEAMWORKS is active";

class WorkshopBrowserTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    root->TitleScreenUI->Show();
    browser = root->TitleScreenUI->WorkshopBrowserUI.get();
    ASSERT_NE(browser, nullptr);
  }
  void ChooseLevelType(const std::string& tag) {
    for (int i = 0; i < static_cast<int>(browser->LevelTypeDropdown->options().size()); ++i) {
      browser->LevelTypeDropdown->SetValueWithoutNotify(i);
      if (browser->getCurrentLevelTag() == tag) break;
    }
    browser->OnLevelTypeDropDownChanged();
  }
  static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

  WorkshopBrowserUI* browser = nullptr;
};

TEST_F(WorkshopBrowserTest, OpeningSelectsTheFeaturedCollectionsAndRefreshesATenthOfASecondLater) {
  engine::LogCapture log(true);
  browser->Show();
  EXPECT_EQ(browser->GetSelectedTabIndex(), 0);
  EXPECT_FALSE(Shown(browser->LevelTypeDropdown->gameObject()));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u) << "no refresh while initialising";
  stepSeconds(0.05);
  EXPECT_FALSE(log.Contains(engine::LogType::Warning, kRefreshWarning));
  stepSeconds(0.1);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, kRefreshWarning));
  EXPECT_TRUE(Shown(browser->FeaturedCollectionsRoot->gameObject()));
  EXPECT_FALSE(Shown(browser->LevelViewRoot.get()));
  EXPECT_TRUE(browser->ListItems().empty());
}

TEST_F(WorkshopBrowserTest, TheLevelTypeNotesShowOnLevelTabsOnly) {
  {
    engine::LogCapture quiet(true);
    browser->Show();
    ChooseLevelType("Last Bot Standing Level");
    EXPECT_FALSE(Shown(browser->LBSContextInfo.get())) << "tab 0 shows neither note";
    EXPECT_FALSE(Shown(browser->EndlessContextInfo.get()));
    browser->TabButtons[1]->OnButtonClicked();
    ChooseLevelType("Last Bot Standing Level");
    EXPECT_TRUE(Shown(browser->LBSContextInfo.get()));
    EXPECT_FALSE(Shown(browser->EndlessContextInfo.get()));
    EXPECT_TRUE(Shown(browser->LevelTypeDropdown->gameObject()));
    ChooseLevelType("Endless Level");
    EXPECT_FALSE(Shown(browser->LBSContextInfo.get()));
    EXPECT_TRUE(Shown(browser->EndlessContextInfo.get()));
    stepSeconds(0.2);
  }
  EXPECT_TRUE(Shown(browser->LevelViewRoot.get()));
  EXPECT_TRUE(Shown(browser->SelectedDisplayBG.get()));
}

TEST_F(WorkshopBrowserTest, PagesAndCollections) {
  engine::LogCapture quiet(true);
  browser->Show();
  WorkshopPagingNumberButton* current = browser->createPagingNumber(1);
  WorkshopPagingNumberButton* next = browser->createPagingNumber(2);
  EXPECT_FALSE(current->GetComponent<engine::Button>()->interactable());
  EXPECT_TRUE(next->GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(next->NumberLabel->text(), "2");
  next->OnButtonClicked();
  EXPECT_EQ(browser->CurrentPage(), 2);

  SteamWorkshopItem collection;
  collection.Title = "Robot <i>Rumble</i>";
  browser->setSelectedCollection(&collection);
  EXPECT_TRUE(Shown(browser->SelectedCollectionTabRoot.get()));
  EXPECT_EQ(browser->SelectedCollectionLabel->text(), "Robot <i>Rumble</i>");
  for (const auto& tab : browser->TabButtons) EXPECT_FALSE(Shown(tab->gameObject()));
  browser->OnFeaturedCollectionExitClicked();
  EXPECT_FALSE(Shown(browser->SelectedCollectionTabRoot.get()));
  for (const auto& tab : browser->TabButtons) EXPECT_TRUE(Shown(tab->gameObject()));
  browser->TabButtons[2]->OnButtonClicked();
  EXPECT_EQ(browser->CurrentPage(), 1) << "a tab change starts at page 1";
}

TEST_F(WorkshopBrowserTest, TheDetailPanelKeepsItsItemAndVotesOnlyWithOne) {
  engine::RectTransform* rect = UIFactory::Rect("Details", root->GetComponent<engine::RectTransform>());
  engine::Button* up = UIFactory::MakeButton("Up", rect);
  engine::Button* down = UIFactory::MakeButton("Down", rect);
  engine::Text* title = UIFactory::Label("Title", rect);
  auto* details = UIFactory::Make<WorkshopItemDetailsDisplay>(rect, [&](WorkshopItemDetailsDisplay& d) {
    d.ThumbsUpButton = up;
    d.ThumbsDownButton = down;
    d.WorkshopItemTitleLabel = title;
  });
  {
    engine::LogCapture log(true);
    details->VoteItemUp();
    EXPECT_TRUE(log.Contains("Workshop item for this display is null."));
  }
  EXPECT_FALSE(details->HasVotedUp());
  SteamWorkshopItem item;
  item.Title = "Spike pit";
  item.CreatorName = "Ada";
  details->Show(item);
  Frame();
  EXPECT_TRUE(details->gameObject()->activeSelf()) << "a panel shown before its start keeps its item";
  EXPECT_EQ(title->text(), "Spike pit");
  details->VoteItemDown();
  EXPECT_TRUE(details->HasVotedDown());
  EXPECT_EQ(down->GetComponent<engine::Image>()->color(), details->ThumbsDownSelectedColor);
  EXPECT_EQ(up->GetComponent<engine::Image>()->color(), details->UnselectedThumbColor);
}

TEST_F(WorkshopBrowserTest, TheNowPlayingDisplayShowsForTwoSecondsAfterAChange) {
  auto* nowPlaying = engine::GameObject::Create("NowPlaying")->AddComponent<NowPlayingWorkshopManager>();
  engine::RectTransform* rect = UIFactory::Rect("NowPlayingDisplay", root->GetComponent<engine::RectTransform>());
  engine::RectTransform* single = UIFactory::Rect("Single", rect);
  auto* details = UIFactory::Make<WorkshopItemDetailsDisplay>(single, [](WorkshopItemDetailsDisplay&) {});
  engine::GameObject* cameraObject = engine::GameObject::Create("DisplayCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* display =
      UIFactory::Make<PreviousAndNextWorkshopLevelDisplay>(rect, [&](PreviousAndNextWorkshopLevelDisplay& d) {
        d.SingleDisplay = details;
        d.DisplayCamera = camera;
      });
  Frame();
  EXPECT_FALSE(details->gameObject()->activeSelf()) << "nothing is playing";
  nowPlaying->_currentWorkshopItem = std::make_shared<SteamWorkshopItem>();
  nowPlaying->_currentWorkshopItem->Title = "Spike pit";
  events->Dispatch(GlobalEvents::WorkshopNowPlayingChanged);
  Frame();
  EXPECT_TRUE(details->gameObject()->activeSelf());
  EXPECT_TRUE(display->gameObject()->activeSelf());
  stepSeconds(1.5);
  EXPECT_TRUE(cameraObject->activeSelf());
  stepSeconds(0.7);
  EXPECT_FALSE(cameraObject->activeSelf());
  EXPECT_FALSE(display->gameObject()->activeSelf());
}

}  // namespace
