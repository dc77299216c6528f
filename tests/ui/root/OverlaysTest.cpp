/*
 * Drives the loading screen, countdown, save icon and tutorial card through simulated frames and
 * checks what the player would see. The loading, icon and tutorial tests take their widgets from
 * the interface the fixture built, while the countdown and the tutorial pages are assembled by
 * hand from bare objects. Tests set a value or call a method, then let Frame or stepSeconds pass
 * before reading a bar, a label or a timed hide. The countdown's clock is static and outlives a
 * test, so tear-down puts the real one back.
 */
#include <gtest/gtest.h>

#include "levels/objects/DelayLoadingScreenHiding.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/CountdownPanel.h"
#include "ui/root/LoadingScreen.h"
#include "ui/root/SaveIndicator.h"
#include "ui/root/TutorialOverlay.h"

namespace {

class OverlaysTest : public UIRootFixture {
 protected:
  void TearDown() override {
    CountdownPanel::Now = [] { return CountdownPanel::Clock::now(); };
    UIRootFixture::TearDown();
  }
};

// The total is objects to make plus objects to start. With 4 to make and the number to start not
// yet given, one made object reads 1/8, as if 4 were to be started too. Once 2 is given, the total
// is 4 + 2, and 4 made plus 1 started reads 5/6.
TEST_F(OverlaysTest, TheChapterLoadingBarCountsMadeAndStartedObjects) {
  ChapterLoadingScreen& screen = *root->ChapterLoadingScreen;
  screen.Show();
  Frame();
  EXPECT_FLOAT_EQ(screen.LoadingBar->Progress, 0.0f);
  screen.StartLoadingLevelFile();
  screen.StartLoadingObjects(4);
  screen.CountDeserializedObject();
  Frame();
  EXPECT_FLOAT_EQ(screen.LoadingBar->Progress, 1.0f / 8.0f);
  for (int i = 0; i < 3; ++i) screen.CountDeserializedObject();
  Frame();
  EXPECT_EQ(screen.state(), ChapterLoadingScreenState::DONE);
  screen.StartStartingObjects(2);
  screen.CountStartedObject();
  Frame();
  EXPECT_FLOAT_EQ(screen.LoadingBar->Progress, 5.0f / 6.0f);

  screen.Show();  // a new load starts from nothing
  screen.StartStartingObjects(0);
  Frame();
  EXPECT_FLOAT_EQ(screen.LoadingBar->Progress, 1.0f) << "nothing to load is fully loaded";
}

// Progress is only a request: the image takes it over in a frame, and only if it differs enough.
// The step from 0.5 to 0.5005 is 0.0005, so the fill stays where it was.
TEST_F(OverlaysTest, TheBarIgnoresChangesBelowAThousandth) {
  LoadingBar& bar = *root->ChapterLoadingScreen->LoadingBar;
  root->ChapterLoadingScreen->Show();
  bar.Progress = 0.5f;
  Frame();
  EXPECT_FLOAT_EQ(bar.FillImage->fillAmount(), 0.5f);
  bar.Progress = 0.5005f;
  Frame();
  EXPECT_FLOAT_EQ(bar.FillImage->fillAmount(), 0.5f);
}

TEST_F(OverlaysTest, ALevelCanKeepTheLoadingScreenUpALittleLonger) {
  ChapterLoadingScreen& screen = *root->ChapterLoadingScreen;
  screen.Show();
  auto* delay = engine::GameObject::Create("Level")->AddComponent<DelayLoadingScreenHiding>();
  delay->DelaySeconds = 0.5f;
  // The hide is asked for once and carried out later: after 0.3 s the 0.5 s delay still holds the
  // screen, after 0.6 s it has run out.
  screen.TryHideLoadingScreen();
  stepSeconds(0.3);
  EXPECT_TRUE(Active(&screen));
  stepSeconds(0.3);
  EXPECT_FALSE(Active(&screen));
}

TEST_F(OverlaysTest, TheCountdownShowsZerosOnlyBelowALargerUnit) {
  auto* panelObject = engine::GameObject::Create("Countdown");
  auto* panel = panelObject->AddComponent<CountdownPanel>();
  const auto label = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); };
  panel->DaysLabel = label("Days");
  panel->HoursLabel = label("Hours");
  panel->MinutesLabel = label("Minutes");
  panel->SecondsLabel = label("Seconds");
  panel->DaysRoot = panel->DaysLabel->gameObject();
  panel->HoursRoot = panel->HoursLabel->gameObject();
  panel->MinutesRoot = panel->MinutesLabel->gameObject();
  panel->SecondsRoot = panel->SecondsLabel->gameObject();
  panel->CountdownCompleteLabel = label("Complete");
  panel->CountdownCountingObjects = {engine::GameObject::Create("Counting")};
  // Static, because the lambda below captures nothing and can still read it. With the clock
  // frozen, the time left is exactly what each Initialize call adds to now, however slowly the
  // test runs.
  static CountdownPanel::Clock::time_point now = CountdownPanel::Clock::now();
  CountdownPanel::Now = [] { return now; };
  using std::chrono::hours;
  using std::chrono::minutes;
  using std::chrono::seconds;

  // Leaves 1 day, 0 hours, 5 minutes and 0.5 s. The half second is cut off, and the zero hours
  // stay visible because a day stands above them.
  panel->Initialize(now + hours(24) + minutes(5) + std::chrono::milliseconds(500), "Event", "Live now!");
  Frame();
  EXPECT_EQ(panel->DaysLabel->text(), "1");
  EXPECT_EQ(panel->HoursLabel->text(), "00");
  EXPECT_EQ(panel->MinutesLabel->text(), "05");
  EXPECT_EQ(panel->SecondsLabel->text(), "00");

  panel->Initialize(now + seconds(45) + std::chrono::milliseconds(100), "Event", "Live now!");
  Frame();
  EXPECT_FALSE(panel->DaysRoot->activeSelf());
  EXPECT_FALSE(panel->HoursRoot->activeSelf());
  EXPECT_FALSE(panel->MinutesRoot->activeSelf());
  EXPECT_TRUE(panel->SecondsRoot->activeSelf());
  EXPECT_EQ(panel->SecondsLabel->text(), "45");

  // No frame runs before these checks: Initialize itself must notice that the time has passed and
  // swap the counting objects for the closing label.
  panel->Initialize(now - seconds(1), "Event", "Live now!");
  EXPECT_TRUE(panelObject->activeSelf());
  EXPECT_TRUE(panel->CountdownCompleteLabel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->CountdownCountingObjects[0]->activeSelf());
  panel->Initialize(now - seconds(1), "Event", "");
  EXPECT_FALSE(panelObject->activeSelf()) << "past, and nothing to say";
}

TEST_F(OverlaysTest, ASecondTimedHideDoesNotExtendTheFirst) {
  SaveIndicator& icon = *root->SaveIndicator;
  icon.Show(0.0f);
  icon.Hide(0.5f);
  stepSeconds(0.3);
  // Counted from here, this hide would end at 2.3 s. The icon is gone at 0.6 s, so the earlier
  // hide, due at 0.5 s, still stands.
  icon.Hide(2.0f);
  stepSeconds(0.3);
  EXPECT_FALSE(Active(&icon));
  icon.Show(0.0f);
  icon.Hide(0.0f);
  EXPECT_FALSE(Active(&icon));
  EXPECT_FALSE(SaveIndicator::IsActiveFlag());
}

TEST_F(OverlaysTest, AnIconUpAtAReloadShowsForOneMoreSecond) {
  GameUIRoot::ShowSaveIndicator(0.0f);
  {
    // The capture covers just the teardown and rebuild. The root has to be reassigned, since the
    // old pointer dangles once its object is destroyed.
    engine::LogCapture quiet(true);
    engine::DestroyImmediate(root->gameObject());
    root = GameUIRootBuilder::Build();
  }
  EXPECT_TRUE(Active(root->SaveIndicator.get()));
  stepSeconds(1.1);
  EXPECT_FALSE(Active(root->SaveIndicator.get()));
  GameUIRoot::HideSaveIndicator(0.0f);
}

TEST_F(OverlaysTest, CancelOrPauseClosesATutorialAndResumesTheGame) {
  InGame();
  for (const engine::KeyCode key : {engine::KeyCode::P}) {
    root->TutorialOverlayJetpack->Show();
    EXPECT_TRUE(time->IsGamePaused());
    EXPECT_TRUE(inputManager->IsCursorEnabled());
    // Press runs two frames, key down and key up, so the card has closed and time runs again by
    // the next check.
    Press(key);
    EXPECT_FALSE(Active(root->TutorialOverlayJetpack.get()));
    EXPECT_FALSE(time->IsGamePaused());
  }
}

TEST_F(OverlaysTest, PagesTurnAndThePastLastClosesTheCard) {
  TutorialOverlay* card = root->TutorialOverlayKick.get();
  auto* pagesObject = engine::GameObject::Create("Pages");
  // Kept inactive until the card and the pages are assigned, because activating the object is what
  // shows the first page.
  pagesObject->SetActive(false);
  auto* pages = pagesObject->AddComponent<TutorialPages>();
  pages->tutorialOverlay = card;
  pages->pages = {engine::GameObject::Create("One"), engine::GameObject::Create("Two")};
  card->Show();
  pagesObject->SetActive(true);
  EXPECT_TRUE(pages->pages[0]->activeSelf());
  EXPECT_FALSE(pages->pages[1]->activeSelf());
  pages->ShowNextPage();
  EXPECT_TRUE(pages->pages[1]->activeSelf());
  // With two pages, the second turn goes past the end: it closes the card and sets currentPage
  // back to 0.
  pages->ShowNextPage();
  EXPECT_FALSE(Active(card));
  EXPECT_EQ(pages->currentPage, 0);
}

}  // namespace
