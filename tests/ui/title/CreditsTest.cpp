/*
 * Plays the credits roll frame by frame and checks its fade, speed, exit button, time freeze and
 * the ways out of it, then the links of the title screen's credits panel. The fixture sets a known
 * fade time and speed, so positions can be worked out from elapsed seconds. Input is queued for a
 * coming frame and takes effect once frames run, while exits to the main menu are counted through
 * the global event. Leaving differs by where the roll runs: over the title it ends at once, during
 * the story it needs the exit button.
 */
#include "ui/title/CreditsCrawlAnimation.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/input/InputEvent.h"
#include "flow/levels/LevelManager.h"
#include "platform/SimpleAchievementEvent.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/settings/WebLinkSettings.h"
#include "ui/title/CreditsUI.h"
#include "ui/title/TitleScreenUI.h"

namespace {

class CreditsTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    transitions = engine::GameObject::Create("Transitions")->AddComponent<SceneTransitionManager>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    crawl = root->CreditsCrawl.get();
    ASSERT_NE(crawl, nullptr);
    // With a fade of 1 second and 100 units per second, the position t seconds after showing is
    // about -595 + 100 * (t - 1) once the fade is over.
    crawl->FadeInTime = 1.0f;
    crawl->ScrollSpeed = {0.0f, 100.0f};
    // Captures the fixture, so a test can tell from exits both whether and how often the event was
    // sent.
    events->AddEventListener(GlobalEvents::ExitingToMainMenu, GlobalEventManager::Callback([this] { ++exits; }));
  }
  float RollY() const { return crawl->ScrollView->anchoredPosition().y; }
  // Holds a finger on the screen (or lifts it) from the next frame on.
  void Touch(engine::InputEventType type) {
    engine::InputEvent touch;
    touch.type = type;
    // Press and lift carry the same code and position, so the lift belongs to the finger that was
    // put down.
    touch.code = 1;
    touch.x = 300.0f;
    touch.y = 300.0f;
    input.PushNext(touch);
  }
  void Seconds(double seconds) {
    // Counts 60 frames to a second and rounds to the nearest whole frame: 0.9 gives 54, 0.5 gives
    // 30.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }

  SceneTransitionManager* transitions = nullptr;
  LevelManager* levels = nullptr;
  CreditsCrawlAnimation* crawl = nullptr;
  int exits = 0;
};

TEST_F(CreditsTest, TheRollWaitsForTheFadeThenScrollsFasterWhileATouchIsHeld) {
  crawl->Show();
  EXPECT_FLOAT_EQ(RollY(), -595.0f);
  EXPECT_FALSE(crawl->BottomFadeImage->activeSelf());
  Touch(engine::InputEventType::TouchDown);
  Seconds(0.9);
  EXPECT_FLOAT_EQ(RollY(), -595.0f) << "the roll keeps still while the background fades in";
  EXPECT_LT(crawl->BGImage->color().a, 1.0f);
  // Now 1.4 seconds after showing, so the roll has had about 0.4 seconds: 40 units at normal
  // speed, 200 at five times. The limit of 100 below tells the two apart.
  Seconds(0.5);
  EXPECT_TRUE(crawl->BottomFadeImage->activeSelf());
  EXPECT_TRUE(crawl->FastForwardButton->activeSelf());
  const float fast = RollY();
  EXPECT_GT(fast, -595.0f + 100.0f) << "five times the speed";
  Touch(engine::InputEventType::TouchUp);
  // The lift arrives with the next frame, so two frames pass before the normal speed is measured.
  Frame();
  Frame();
  const float before = RollY();
  Seconds(1.0);
  EXPECT_NEAR(RollY() - before, 100.0f, 5.0f);
  EXPECT_FALSE(crawl->FastForwardButton->activeSelf());
}

TEST_F(CreditsTest, TheExitButtonComesBeforeTheStopAndTheGameFreezesBehind) {
  crawl->Show();
  // At 2000 units per second the roll is near -395 after 1.1 seconds and near 3605 after 3.1,
  // which is past both the 3310 mark and the three-second freeze.
  crawl->ScrollSpeed = {0.0f, 2000.0f};
  Seconds(1.1);
  EXPECT_FALSE(crawl->IsShowingExitButton());
  EXPECT_GT(time->GetBaseTimeScale(), 0.0f);
  Seconds(2.0);
  EXPECT_TRUE(crawl->IsShowingExitButton()) << "past 3310";
  // Asked for 0 three seconds after showing; the time manager holds it at its lowest.
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), time->MinBaseTimeScale);
  EXPECT_EQ(inputManager->GetCurrentControllerTarget(), crawl->ExitButton.get());
  Seconds(1.0);
  // The roll went on from about 3605 to beyond 4000 although the time scale had already dropped,
  // so the freeze does not hold it back.
  const float stopped = RollY();
  EXPECT_GT(stopped, 4000.0f);
  Touch(engine::InputEventType::TouchDown);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(RollY(), stopped);
  EXPECT_FALSE(crawl->FastForwardButton->activeSelf()) << "no indicator once the roll has stopped";
}

TEST_F(CreditsTest, CancelOverTheTitleLeavesAtOnceAndSwapsInANewTitleLevel) {
  crawl->Show();
  // Runs past the three-second mark so that the time scale is already lowered; the check for 1.0
  // after Cancel then proves it was restored.
  Seconds(3.5);
  ASSERT_FLOAT_EQ(time->GetBaseTimeScale(), time->MinBaseTimeScale);
  engine::LogCapture log(true);
  Press(engine::KeyCode::Escape);
  EXPECT_FALSE(Active(crawl));
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 1.0f);
  // This fixture has no levels: the swap is seen by the level manager's complaint.
  EXPECT_TRUE(log.Contains("the title screen has no level to swap in"));
  EXPECT_EQ(exits, 0);
}

TEST_F(CreditsTest, DuringTheStoryCancelOnlyShowsTheExitButtonWhichLeavesForTheMainMenuOnce) {
  InGame(GameMode::Story);
  crawl->Show();
  Seconds(1.5);
  Press(engine::KeyCode::Escape);
  EXPECT_TRUE(Active(crawl));
  EXPECT_TRUE(crawl->IsShowingExitButton());
  // Two clicks within the one-second wait must still give a single exit; the checks at 0.9 and 1.2
  // seconds bracket that wait.
  crawl->OnExitButtonClicked();
  crawl->OnExitButtonClicked();
  Seconds(0.9);
  EXPECT_EQ(exits, 0) << "the exit waits one second";
  Seconds(0.3);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(flow->IsSwappingTitleScreenLevel());
}

TEST_F(CreditsTest, ThePanelsLinksOpenOnlyTheirSetAddresses) {
  CreditsUI* panel = root->TitleScreenUI->CreditsUI.get();
  ASSERT_NE(panel, nullptr);
  WebLinkSettings links;
  links.CreditsWebsiteURL = "https://example.org/vornak";
  // A file address is set on purpose: clicking it must not add to the opened URLs. The Facebook
  // address is not set at all, so of three clicks one URL is opened.
  links.CreditsTwitterURL = "file:///etc/passwd";
  WebLinkSettings::Override(links);
  engine::Application::Reset();
  std::vector<SimpleAchievementEvent> sent;
  events->AddEventListener(GlobalEvents::SimpleAchivementEvent,
                           GlobalEventManager::TypedCallback<SimpleAchievementEvent>(
                               [&](SimpleAchievementEvent event) { sent.push_back(event); }));
  panel->OnWebsiteButtonClicked();
  EXPECT_EQ(sent, std::vector{SimpleAchievementEvent::ClickedOmbreltButton}) << "the makers' site is an achievement";
  {
    engine::LogCapture quiet(true);
    panel->OnTwitterButtonClicked();
  }
  panel->OnFacebookButtonClicked();
  ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
  EXPECT_EQ(engine::Application::openedURLs()[0], "https://example.org/vornak");
  // The override belongs to the class and not to the fixture, so default settings are put in its
  // place.
  WebLinkSettings::Override(WebLinkSettings{});
  panel->Show();
  panel->OnExitButtonClicked();
  EXPECT_FALSE(Active(panel));
}

}  // namespace
