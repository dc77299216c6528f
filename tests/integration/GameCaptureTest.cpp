// The real game drawn in a hidden window (SDL's offscreen driver and the
// OpenGL device): the title screen of a first start, a fight in the arena
// and a streamer game's HUD with its viewers' bets in the pools, each
// compared with its golden image within a tolerance. The image
// is the game's own next frame, with everything queued for it. Run with
// VORNAK_UPDATE_GOLDEN=1 to write the images again, on purpose only.

#include <gtest/gtest.h>

#include <string>

#include "app/common/GameRun.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "services/chat/ChatMessage.h"
#include "story/cutscenes/CutSceneManager.h"
#include "streaming/TwitchBetPoolDisplay.h"
#include "streaming/chat/TwitchChatClient.h"
#include "tests/TestPaths.h"
#include "tests/integration/CaptureWindow.h"
#include "tests/integration/HeadlessGame.h"
#include "tests/ui/GoldenImage.h"
#include "ui/root/GameUIRoot.h"

namespace {

using uitest::GoldenScreen;
using vornak::integration::HeadlessGame;

class GameCaptureTest : public vornak::integration::CaptureWindow<> {
 protected:
  static std::string Folder() { return std::string(VORNAK_TEST_DATA_DIR) + "/golden"; }
};

TEST_F(GameCaptureTest, TheTitleScreenOfAFirstStart) {
  HeadlessGame game(1, {}, window);
  vornak::app::StartGame();
  ASSERT_TRUE(
      game.StepUntil([] { return HeadlessGame::Flow() != nullptr && HeadlessGame::Flow()->IsOnTitleScreen(); }, 20.0));
  game.StepUntil([] { return false; }, 1.5);  // the title's opening settles
  GoldenScreen::Expect(*window, "title", Folder(), [&] { game.Frame(); });
}

TEST_F(GameCaptureTest, AFightInTheArena) {
  HeadlessGame game(1, {}, window);
  std::string error;
  ASSERT_TRUE(game.StartArenaFight(15, error)) << error;
  game.StepUntil([] { return false; }, 1.0);
  GoldenScreen::Expect(*window, "fight", Folder(), [&] { game.Frame(); });
}

// A streamer game in the start area: its viewers' killer and tier bets in the pools on the side, and a cheer
// short of a cheer bot in the cheer pool below them.
TEST_F(GameCaptureTest, TheStreamerHUDWithABetPool) {
  // The level's files are read on this thread, so the frame the level is ready on is the same under any load.
  struct ReadOnThisThread {
    const bool before = LevelManager::ReadsResourcesOnWorker;
    ReadOnThisThread() { LevelManager::ReadsResourcesOnWorker = false; }
    ~ReadOnThisThread() { LevelManager::ReadsResourcesOnWorker = before; }
  } readOnThisThread;
  HeadlessGame game(1, {}, window);
  vornak::app::StartGame();
  ASSERT_TRUE(
      game.StepUntil([] { return HeadlessGame::Flow() != nullptr && HeadlessGame::Flow()->IsOnTitleScreen(); }, 20.0));
  HeadlessGame::Flow()->StartTwitchModeGame();
  ASSERT_TRUE(game.StepUntil(
      [] { return HeadlessGame::Player() != nullptr && !HeadlessGame::Flow()->IsAsyncLoadingInProgress(); }, 20.0));
  ASSERT_TRUE(game.StepUntil([] { return !CutSceneManager::IsInCutscene(); }, 15.0));
  TwitchChatClient* chat = TwitchChatClient::Instance();
  ASSERT_NE(chat, nullptr);
  const auto say = [chat](const std::string& viewer, const std::string& text, std::uint32_t bits = 0) {
    services::chat::ChatMessage message;
    message.SenderName = viewer;
    message.ChannelName = "streamer";
    message.PlainText = text;
    message.TextWithoutEmotes = text;
    message.Bits = bits;
    chat->Chat().DeliverMessage(message);
  };
  // A panel takes its place below the one above as that one stands: each book's stakes come once the panels
  // above have slid into place.
  say("Ann", "!betkiller swordsman 30");
  say("Bob", "!betkiller other 10");
  say("Cy", "!betkiller swordsman 20");
  game.StepUntil([] { return false; }, 1.0);
  say("Dee", "!betgameover gold 25");
  game.StepUntil([] { return false; }, 1.0);
  say("Eve", "go robots", 40);  // into the cheer pool, short of a cheer bot
  game.StepUntil([] { return false; }, 1.5);
  const GameUIRoot* ui = GameUIRoot::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->TwitchKillerBetPoolDisplay->RowCount(), 2);
  EXPECT_EQ(ui->TwitchGameOverBetPoolDisplay->RowCount(), 1);
  GoldenScreen::Expect(*window, "streamer-bets", Folder(), [&] { game.Frame(); });
}

}  // namespace
