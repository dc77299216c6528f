/*
 * Checks the multiplayer button of the title screen and the bubble that explains why multiplayer
 * is unavailable or warns the player. Tests set static login, ban and notice values, ask the
 * controller to show its message, and read the bubble's title and visibility. Showing the title in
 * SetUp already opens the bubble for a player who is not signed in, so its hide timer is running
 * when a test starts.
 */
#include "ui/title/MultiplayerButtonController.h"

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "engine/ui/Image.h"
#include "online/MultiplayerLoginErrorData.h"
#include "online/MultiplayerLoginManager.h"
#include "online/PlayFabPlayerDataManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/title/MultiplayerErrorPopupBubble.h"
#include "ui/title/TitleScreenUI.h"

namespace {

class MultiplayerButtonTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    title = root->TitleScreenUI.get();
    title->Show();
    // One frame lets the title screen settle before its controller and bubble are looked up.
    Frame();
    controller = title->gameObject()->GetComponentInChildren<MultiplayerButtonController>(true);
    ASSERT_NE(controller, nullptr);
    bubble = controller->ErrorPopup.get();
    ASSERT_NE(bubble, nullptr);
  }
  void TearDown() override {
    // Login state and notices are static and would otherwise carry over into the next test.
    MultiplayerLoginManager::_isLoggedinToPlayfab = false;
    MultiplayerLoginManager::_isBanned = false;
    PlayFabPlayerDataManager::_banOrWarningMessage.reset();
    UIRootFixture::TearDown();
  }
  std::string BubbleTitle() const { return bubble->TitleLabel->label()->text(); }
  bool BubbleShown() const { return bubble->gameObject()->activeSelf(); }

  TitleScreenUI* title = nullptr;
  MultiplayerButtonController* controller = nullptr;
  MultiplayerErrorPopupBubble* bubble = nullptr;
};

TEST_F(MultiplayerButtonTest, OfflineTheButtonIsGreyAndTheNotSignedInBubbleHidesAfterItsTime) {
  EXPECT_FALSE(controller->MultiplayerButton->interactable());
  EXPECT_NE(controller->MultiplayerButton->GetComponent<engine::Image>()->color(), engine::Color::white());
  ASSERT_TRUE(BubbleShown());
  EXPECT_EQ(BubbleTitle(), "User not signed in");
  // The checks at 2.9 and 3.1 seconds bracket a display time of three seconds, counted from the
  // showing in SetUp.
  stepSeconds(2.9);
  EXPECT_TRUE(BubbleShown());
  stepSeconds(0.2);
  EXPECT_FALSE(BubbleShown());
}

TEST_F(MultiplayerButtonTest, ABubbleShownAgainStaysForItsOwnFullTime) {
  stepSeconds(2.0);
  // Shown again at 2 seconds, the bubble must last until 5. The check at 4 would fail if the first
  // hide, due at 3, were still pending; at 5.1 it has to be gone.
  bubble->AnimateShowError("Again", "details", true, false, false);
  stepSeconds(2.0);
  EXPECT_TRUE(BubbleShown()) << "the first hide was cancelled";
  stepSeconds(1.1);
  EXPECT_FALSE(BubbleShown());
  // The third argument decides on automatic hiding: with false, TryHideError() leaves the bubble
  // open as well.
  bubble->AnimateShowError("Kept", "details", false, false, false);
  bubble->TryHideError();
  EXPECT_TRUE(BubbleShown()) << "a notice without automatic hide stays";
}

TEST_F(MultiplayerButtonTest, ALoginFailureAfterAClickLeavesOneBubbleAndAnInteractiveScreen) {
  int failures = 0;
  events->AddEventListener(
      GlobalEvents::MultiplayerLoginError,
      GlobalEventManager::TypedCallback<MultiplayerLoginErrorData>([&](MultiplayerLoginErrorData) { ++failures; }));
  controller->StartAuthorizeWithPlayfab(true);
  controller->StartAuthorizeWithPlayfab(true);  // each listener stays registered once
  EXPECT_EQ(failures, 0) << "without a games-service sign-in no login is tried and nothing is heard";
  // The screen must not stay locked and the sawblade must not stay visible after an attempt that
  // never became a login.
  EXPECT_TRUE(controller->MainCanvasGroup->interactable());
  EXPECT_FALSE(controller->Sawblade->activeSelf());
  EXPECT_EQ(BubbleTitle(), "User not signed in");
  EXPECT_FALSE(controller->MultiplayerButton->interactable());
}

TEST_F(MultiplayerButtonTest, BanNoticesAndWarnings) {
  MultiplayerLoginManager::_isBanned = true;
  controller->tryShowMultiplayerErrorOrWarningMessage();
  EXPECT_EQ(BubbleTitle(), "Banned from Multiplayer!");
  // Longer than the three seconds after which an ordinary notice hides.
  stepSeconds(3.5);
  EXPECT_TRUE(BubbleShown()) << "a ban notice is kept";

  MultiplayerLoginManager::_isBanned = false;
  BanOrWarningMessage warning;
  warning.IsWarning = true;
  warning.MessageID = "w1";
  // Here -1 stands for a warning without expiry, which is shown however often it has been seen.
  warning.NumDays = -1;
  PlayFabPlayerDataManager::_banOrWarningMessage = warning;
  // Hiding before each round makes the second showing count: a bubble left open from the first
  // would pass unnoticed.
  for (int i = 0; i < 2; ++i) {
    bubble->Hide();
    controller->tryShowMultiplayerErrorOrWarningMessage();
    EXPECT_TRUE(BubbleShown()) << "a warning without expiry shows every time";
    EXPECT_EQ(BubbleTitle(), "Warning");
  }
  // A warning limited to two days is tracked by its ID: showing it records "w2" in the settings,
  // and a repeat within the two days still appears.
  warning.NumDays = 2;
  warning.MessageID = "w2";
  PlayFabPlayerDataManager::_banOrWarningMessage = warning;
  bubble->Hide();
  controller->tryShowMultiplayerErrorOrWarningMessage();
  EXPECT_TRUE(BubbleShown());
  EXPECT_TRUE(settings->HasSeenMultiplayerWarningMessage("w2")) << "first seen now";
  bubble->Hide();
  controller->tryShowMultiplayerErrorOrWarningMessage();
  EXPECT_TRUE(BubbleShown()) << "still within its two days";

  warning.IsWarning = false;  // an expired ban record, not banned
  PlayFabPlayerDataManager::_banOrWarningMessage = warning;
  // The banned flag has been false since the warnings began, so this record is neither a warning
  // nor an active ban and the bubble stays hidden.
  bubble->Hide();
  controller->tryShowMultiplayerErrorOrWarningMessage();
  EXPECT_FALSE(BubbleShown());
}

}  // namespace
