/*
 * Exercises the workshop browser opened from the title screen, together with the item, now-playing
 * and challenge displays that the tests assemble from bare widgets. Browser tests switch tabs,
 * level types and pages through the same handlers the widgets call, then check which roots are
 * active. In this configuration a list refresh logs a warning, and the tests read that log line as
 * the sign that a refresh ran. Delayed behaviour is checked by stepping time to either side of the
 * limit.
 */
#include "ui/title/WorkshopBrowserUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "engine/render/Camera.h"
#include "platform/NowPlayingWorkshopManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/title/WebImageLoader.h"
#include "ui/title/WorkshopChallengeDisplay.h"
#include "ui/title/WorkshopItemDetailsDisplay.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Has to match the browser's log text. If the wording changes there, the check that expects it
// fails, but the one that expects its absence would go on passing.
constexpr const char* kRefreshWarning = "calling RefreshWorkshopList when DISABLESTEAMWORKS is active";

class WorkshopBrowserTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    root->TitleScreenUI->Show();
    browser = root->TitleScreenUI->WorkshopBrowserUI.get();
    ASSERT_NE(browser, nullptr);
  }
  // Tries the options in turn without notifying, so that the change handler runs once, for the
  // final choice. If no option has the tag, the last one stays selected.
  void ChooseLevelType(const std::string& tag) {
    for (int i = 0; i < static_cast<int>(browser->LevelTypeDropdown->options().size()); ++i) {
      browser->LevelTypeDropdown->SetValueWithoutNotify(i);
      if (browser->getCurrentLevelTag() == tag) break;
    }
    browser->OnLevelTypeDropDownChanged();
  }
  // Looks at the object's own active flag and not at its parents, and treats a null pointer as not
  // shown.
  static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

  WorkshopBrowserUI* browser = nullptr;
};

TEST_F(WorkshopBrowserTest, OpeningSelectsTheFeaturedCollectionsAndRefreshesATenthOfASecondLater) {
  engine::LogCapture log(true);
  browser->Show();
  EXPECT_EQ(browser->GetSelectedTabIndex(), 0);
  EXPECT_FALSE(Shown(browser->LevelTypeDropdown->gameObject()));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u) << "no refresh while initialising";
  // At 0.05 seconds the delay of 0.1 is still running. The next step brings the total to 0.15,
  // past the limit, and the warning must appear.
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
    // The type is chosen again after the tab change so that the handler runs with a level tab
    // selected. The same choice on tab 0 showed no note.
    ChooseLevelType("Last Bot Standing Level");
    EXPECT_TRUE(Shown(browser->LBSContextInfo.get()));
    EXPECT_FALSE(Shown(browser->EndlessContextInfo.get()));
    EXPECT_TRUE(Shown(browser->LevelTypeDropdown->gameObject()));
    ChooseLevelType("Endless Level");
    EXPECT_FALSE(Shown(browser->LBSContextInfo.get()));
    EXPECT_TRUE(Shown(browser->EndlessContextInfo.get()));
    // Lets the delayed refresh fall due while the log capture is still alive. The view checks
    // below depend on that time having passed.
    stepSeconds(0.2);
  }
  EXPECT_TRUE(Shown(browser->LevelViewRoot.get()));
  EXPECT_TRUE(Shown(browser->SelectedDisplayBG.get()));
}

TEST_F(WorkshopBrowserTest, PagesAndCollections) {
  engine::LogCapture quiet(true);
  browser->Show();
  // Page 1 is the current page, so its button must be disabled, while the button for page 2 can be
  // clicked.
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
  // An open collection replaces the tab row with a tab of its own, so every ordinary tab button
  // has to go and come back on exit.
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
    // No item has been given yet. The vote must be refused with a log message and leave the voted
    // state untouched.
    details->VoteItemUp();
    EXPECT_TRUE(log.Contains("Workshop item for this display is null."));
  }
  EXPECT_FALSE(details->HasVotedUp());
  SteamWorkshopItem item;
  item.Title = "Spike pit";
  item.CreatorName = "Ada";
  // Called before the first frame, so the component's start runs after the panel already has
  // content. A start that hid or cleared the panel would undo this call.
  details->Show(item);
  Frame();
  EXPECT_TRUE(details->gameObject()->activeSelf()) << "a panel shown before its start keeps its item";
  EXPECT_EQ(title->text(), "Spike pit");
  details->VoteItemDown();
  EXPECT_TRUE(details->HasVotedDown());
  // Both thumbs are checked because a vote recolours the pair: the chosen one gets its selected
  // colour and the other the neutral one.
  EXPECT_EQ(down->GetComponent<engine::Image>()->color(), details->ThumbsDownSelectedColor);
  EXPECT_EQ(up->GetComponent<engine::Image>()->color(), details->UnselectedThumbColor);
}

TEST_F(WorkshopBrowserTest, TheNowPlayingDisplayShowsForTwoSecondsAfterAChange) {
  auto* nowPlaying = engine::GameObject::Create("NowPlaying")->AddComponent<NowPlayingWorkshopManager>();
  engine::RectTransform* rect = UIFactory::Rect("NowPlayingDisplay", root->GetComponent<engine::RectTransform>());
  engine::RectTransform* single = UIFactory::Rect("Single", rect);
  auto* details = UIFactory::Make<WorkshopItemDetailsDisplay>(single, [](WorkshopItemDetailsDisplay&) {});
  // The camera sits on an object of its own, outside the display's hierarchy. Hiding the display
  // would not switch it off, so the two are checked separately at the end.
  engine::GameObject* cameraObject = engine::GameObject::Create("DisplayCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* display =
      UIFactory::Make<PreviousAndNextWorkshopLevelDisplay>(rect, [&](PreviousAndNextWorkshopLevelDisplay& d) {
        d.SingleDisplay = details;
        d.DisplayCamera = camera;
      });
  // This frame lets the display start while the manager has no current item, which gives the
  // hidden state to compare with.
  Frame();
  EXPECT_FALSE(details->gameObject()->activeSelf()) << "nothing is playing";
  // The item is put in place before the event goes out, so a listener that reads it in response
  // finds the title already there.
  nowPlaying->_currentWorkshopItem = std::make_shared<SteamWorkshopItem>();
  nowPlaying->_currentWorkshopItem->Title = "Spike pit";
  events->Dispatch(GlobalEvents::WorkshopNowPlayingChanged);
  Frame();
  EXPECT_TRUE(details->gameObject()->activeSelf());
  EXPECT_TRUE(display->gameObject()->activeSelf());
  // At 1.5 seconds the camera must still be on. The next step makes it 2.2, beyond the two
  // seconds, and both objects must be off.
  stepSeconds(1.5);
  EXPECT_TRUE(cameraObject->activeSelf());
  stepSeconds(0.7);
  EXPECT_FALSE(cameraObject->activeSelf());
  EXPECT_FALSE(display->gameObject()->activeSelf());
}

// A challenge list entry with every part it can show.
WorkshopChallengeDisplay* MakeChallengeEntry(engine::RectTransform* parent) {
  // Builds the widgets first and wires them into the component in the callback at the end. The
  // callback captures these locals by reference, so it may run only while this function is on the
  // stack.
  engine::RectTransform* rect = UIFactory::Rect("ChallengeEntry", parent);
  auto object = [&](const char* name) { return UIFactory::Rect(name, rect)->gameObject(); };
  engine::Text* title = UIFactory::Label("Title", rect);
  engine::Text* author = UIFactory::Label("Author", rect);
  engine::Button* up = UIFactory::MakeButton("Up", rect);
  engine::Button* down = UIFactory::MakeButton("Down", rect);
  engine::GameObject* imageObject = object("Preview");
  auto* image = imageObject->AddComponent<engine::Image>();
  // Image and loader are put on the same object, so hiding or showing the preview affects both.
  auto* loader = imageObject->AddComponent<WebImageLoader>();
  return UIFactory::Make<WorkshopChallengeDisplay>(rect, [&](WorkshopChallengeDisplay& d) {
    d.TitleLabel = title;
    d.AuthorLabel = author;
    d.ThumbsUpButton = up;
    d.ThumbsDownButton = down;
    d.ChallengeImage = image;
    d.ImageLoader = loader;
    d.InfoButton = object("Info");
    d.PlayButton = object("Play");
    d.SubscribeButton = object("Subscribe");
    d.UnsubscribeButton = object("Unsubscribe");
    d.SubscribedLabel = object("Subscribed");
    d.LoadingSpinner = object("Spinner");
    d.InstallStatusText = object("InstallStatus");
    d.VersionIncompatibleDisplay = object("VersionIncompatible");
  });
}

TEST_F(WorkshopBrowserTest, AChallengeEntryShowsItsItemAndWhatCanBeDoneWithIt) {
  WorkshopChallengeDisplay* entry = MakeChallengeEntry(root->GetComponent<engine::RectTransform>());
  SteamWorkshopItem item;
  item.Title = "<color=red>Gauntlet</color>";
  // This exact text marks an author whose name could not be found. It must give an empty label and
  // not "by [unknown]".
  item.CreatorName = "[unknown]";
  item.Tags = {SteamWorkshopItemTag::Challenge};
  entry->Populate(item, false);
  EXPECT_EQ(entry->TitleLabel->text(), "<color=red>Gauntlet</color>");
  EXPECT_FALSE(entry->TitleLabel->supportRichText());
  EXPECT_EQ(entry->AuthorLabel->text(), "") << "an unknown author shows nothing";
  item.CreatorName = "Ada";
  entry->Populate(item, false);
  EXPECT_EQ(entry->AuthorLabel->text(), "by Ada");

  // What the subscribe state and the item's kind show.
  const struct {
    // Each row gives the input first and then the expected visibility of four widgets. An
    // unsubscribed item offers only Subscribe. A subscribed challenge or adventure offers
    // Unsubscribe and Play, while a subscribed endless level has the subscribed label in place of
    // Play.
    bool subscribed;
    const char* tag;
    bool unsubscribe, subscribe, play, subscribedLabel;
  } cases[] = {{false, SteamWorkshopItemTag::Challenge, false, true, false, false},
               {true, SteamWorkshopItemTag::Challenge, true, false, true, false},
               {true, SteamWorkshopItemTag::Adventure, true, false, true, false},
               {true, SteamWorkshopItemTag::EndlessLevel, true, false, false, true}};
  for (const auto& c : cases) {
    item.Tags = {c.tag};
    // The same entry is filled for each row, so Populate also has to undo the previous one: from
    // the first row to the second, Subscribe must disappear again.
    entry->Populate(item, c.subscribed);
    EXPECT_EQ(Shown(entry->UnsubscribeButton.get()), c.unsubscribe) << c.tag << c.subscribed;
    EXPECT_EQ(Shown(entry->SubscribeButton.get()), c.subscribe) << c.tag << c.subscribed;
    EXPECT_EQ(Shown(entry->PlayButton.get()), c.play) << c.tag << c.subscribed;
    EXPECT_EQ(Shown(entry->SubscribedLabel.get()), c.subscribedLabel) << c.tag << c.subscribed;
    EXPECT_FALSE(Shown(entry->LoadingSpinner.get()));
    EXPECT_FALSE(Shown(entry->InstallStatusText.get()));
  }

  // Votes colour the thumbs; hidden thumbs keep the vote as it was.
  entry->OnVoteDownClicked();
  EXPECT_TRUE(entry->HasVotedDown());
  EXPECT_EQ(entry->ThumbsDownButton->GetComponent<engine::Image>()->color(), entry->ThumbsDownSelectedColor);
  EXPECT_EQ(entry->ThumbsUpButton->GetComponent<engine::Image>()->color(), entry->UnselectedThumbColor);
  // Setting one vote clears the other, so the two flags are never both true here. This up vote is
  // also what the last check expects to find unchanged.
  entry->SetVote(true);
  EXPECT_TRUE(entry->HasVotedUp());
  EXPECT_FALSE(entry->HasVotedDown());

  // This edition cannot start workshop content: play says so.
  entry->OnPlayButtonClicked();
  EXPECT_FALSE(Shown(entry->PlayButton.get()));
  // After the refusal the thumbs and the info button go as well, leaving the incompatibility
  // notice in their place.
  EXPECT_FALSE(Shown(entry->ThumbsUpButton->gameObject()));
  EXPECT_FALSE(Shown(entry->InfoButton.get()));
  EXPECT_TRUE(Shown(entry->VersionIncompatibleDisplay.get()));
  entry->OnVoteDownClicked();
  EXPECT_TRUE(entry->HasVotedUp()) << "hidden thumbs take no vote";
}

TEST_F(WorkshopBrowserTest, AChallengeEntryFetchesItsPreviewOnlyOverHttps) {
  WorkshopChallengeDisplay* entry = MakeChallengeEntry(root->GetComponent<engine::RectTransform>());
  engine::LogCapture log(true);
  // The scheme alone must cause the refusal. The query carries a recognisable word so that the log
  // can be searched for it afterwards.
  entry->LoadPreviewImage("http://203.0.113.9/preview.png?key=secret");
  EXPECT_TRUE(log.Contains("fetched only over https"));
  EXPECT_FALSE(log.Contains("secret")) << "the address's query is not logged";
  EXPECT_TRUE(Shown(entry->ChallengeImage->gameObject())) << "the picture is left as it is";
  // The entry was built without a sprite, so null shows that nothing was assigned.
  EXPECT_EQ(entry->ChallengeImage->sprite(), nullptr);
}

}  // namespace
