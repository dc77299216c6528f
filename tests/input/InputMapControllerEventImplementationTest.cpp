/*
 * Plugs and unplugs simulated gamepads and checks what the player is told: a pause with a
 * disconnect dialog when the last pad goes, a reconnect dialog when it returns, and no dialog
 * while another pad remains. Each change is queued as an input event and takes effect in the next
 * frame, after which the tests read the dialog, the log and the watcher's count. The last test
 * creates a watcher while the input layer is down and checks that it gets its player later.
 */
#include "input/InputMapControllerEventImplementation.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/input/mapping/InputMapping.h"
#include "ui/root/EscMenu.h"
#include "ui/root/MessageMenu.h"
#include "ui/root/UIRootFixture.h"
#include "ui/text/LocalizedStrings.h"

namespace {

class ControllerWatcherTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame();
    watcher = engine::GameObject::Create("Repository")->AddComponent<InputMapControllerEventImplementation>();
    watcher->SetAndRefreshMainPlayer();
  }
  void pad(int slot, bool connect) {
    engine::InputEvent e;
    e.type = connect ? engine::InputEventType::GamepadConnected : engine::InputEventType::GamepadDisconnected;
    e.device = slot;
    e.code = 15;
    e.axisCount = 6;
    e.SetText("Pad");
    // The event is only queued here; the frame run after it lets the watcher see the change, so
    // callers can check results at once.
    input.PushNext(e);
    Frame();
  }
  bool dialogShows(const std::string& title) const {
    // The title tells the disconnect dialog from the reconnect one. The null check before it turns
    // a missing title into a plain false.
    return root->MessageMenu->IsShown() && root->MessageMenu->_title && root->MessageMenu->_title->text() == title;
  }

  InputMapControllerEventImplementation* watcher = nullptr;
  engine::LogCapture log{true};
};

TEST_F(ControllerWatcherTest, LosingTheLastPadPausesAndTellsAndItsReturnIsAnnounced) {
  pad(0, true);
  EXPECT_FALSE(root->MessageMenu->IsShown()) << "none was lost before";
  pad(0, false);
  EXPECT_TRUE(Active(root->EscMenu.get()));
  EXPECT_TRUE(dialogShows(LocalizedStrings::CONTROLLER_DISCONNECTED()));
  EXPECT_TRUE(watcher->IsDisconnectedMessageShown());
  pad(0, true);
  EXPECT_TRUE(dialogShows(LocalizedStrings::CONTROLLER_RECONNECTED()));
  EXPECT_FALSE(watcher->IsDisconnectedMessageShown());
  // Closed by hand, so the next loss has to open the dialog again.
  root->MessageMenu->Hide(MessageMenu::PressedButton::None);
  pad(0, false);
  EXPECT_TRUE(dialogShows(LocalizedStrings::CONTROLLER_DISCONNECTED())) << "each time the last pad goes";
}

TEST_F(ControllerWatcherTest, LosingOneOfTwoPadsSaysNothing) {
  pad(0, true);
  pad(1, true);
  pad(1, false);
  EXPECT_FALSE(root->MessageMenu->IsShown());
  EXPECT_EQ(watcher->PreviousControllerCount(), 1);
  EXPECT_TRUE(log.Contains("A controller is being disconnected! Name = Pad"));
}

TEST_F(ControllerWatcherTest, AWatcherStartedBeforeTheInputLayerWaitsForIt) {
  engine::mapping::InputMapping::Shutdown();
  auto* early = engine::GameObject::Create("Early")->AddComponent<InputMapControllerEventImplementation>();
  early->SetAndRefreshMainPlayer();
  EXPECT_EQ(early->MainPlayer(), nullptr);
  // The early watcher is not asked to refresh again: readying the mapping is enough to give it
  // Player0.
  EXPECT_TRUE(InputManager::EnsureInputMappingReady());
  ASSERT_NE(early->MainPlayer(), nullptr);
  EXPECT_EQ(early->MainPlayer()->name(), "Player0");
}

}  // namespace
