// The real game drawn in a hidden window (SDL's offscreen driver and the
// OpenGL device): the title screen of a first start, a fight in the arena,
// a streamer game's HUD with its viewers' bets in the pools, then its
// viewers' robots in the arena under their names, and the connecting screen
// of an online duel, each compared with its golden image within a
// tolerance. The image
// is the game's own next frame, with everything queued for it. Run with
// VORNAK_UPDATE_GOLDEN=1 to write the images again, on purpose only.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/common/GameRun.h"
#include "arena/ArenaLiftManager.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/GameRequest.h"
#include "online/MultiplayerConnectingScreen.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "platform/MobileServicesManager.h"
#include "services/backend/BackendServer.h"
#include "services/chat/ChatMessage.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "services/playgames/PlayGamesClient.h"
#include "story/cutscenes/CutSceneManager.h"
#include "streaming/TwitchBetPoolDisplay.h"
#include "streaming/chat/TwitchChatClient.h"
#include "tests/TestPaths.h"
#include "tests/integration/CaptureWindow.h"
#include "tests/integration/HeadlessGame.h"
#include "tests/ui/GoldenImage.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/EnemyNameTag.h"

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

// The level's files are read on this thread while it lives, so the frame a level is ready on is the same under any
// load.
struct ReadLevelsOnThisThread {
  const bool before = LevelManager::ReadsResourcesOnWorker;
  ReadLevelsOnThisThread() { LevelManager::ReadsResourcesOnWorker = false; }
  ~ReadLevelsOnThisThread() { LevelManager::ReadsResourcesOnWorker = before; }
};

// A streamer game from the title screen, its player standing in the start area once built.
void StartStreamerGame(HeadlessGame& game) {
  vornak::app::StartGame();
  ASSERT_TRUE(
      game.StepUntil([] { return HeadlessGame::Flow() != nullptr && HeadlessGame::Flow()->IsOnTitleScreen(); }, 20.0));
  HeadlessGame::Flow()->StartTwitchModeGame();
  ASSERT_TRUE(game.StepUntil(
      [] { return HeadlessGame::Player() != nullptr && !HeadlessGame::Flow()->IsAsyncLoadingInProgress(); }, 20.0));
  ASSERT_TRUE(game.StepUntil([] { return !CutSceneManager::IsInCutscene(); }, 15.0));
  ASSERT_NE(TwitchChatClient::Instance(), nullptr);
}

// A viewer's chat line, with the bits it cheers, as the chat link hands it over.
void Say(const std::string& viewer, const std::string& text, std::uint32_t bits = 0) {
  services::chat::ChatMessage message;
  message.SenderName = viewer;
  message.ChannelName = "streamer";
  message.PlainText = text;
  message.TextWithoutEmotes = text;
  message.Bits = bits;
  TwitchChatClient::Instance()->Chat().DeliverMessage(message);
}

// A streamer game in the start area: its viewers' killer and tier bets in the pools on the side, and a cheer
// short of a cheer bot in the cheer pool below them.
TEST_F(GameCaptureTest, TheStreamerHUDWithABetPool) {
  const ReadLevelsOnThisThread readOnThisThread;
  HeadlessGame game(1, {}, window);
  ASSERT_NO_FATAL_FAILURE(StartStreamerGame(game));
  // A panel takes its place below the one above as that one stands: each book's stakes come once the panels
  // above have slid into place.
  Say("Ann", "!betkiller swordsman 30");
  Say("Bob", "!betkiller other 10");
  Say("Cy", "!betkiller swordsman 20");
  game.StepUntil([] { return false; }, 1.0);
  Say("Dee", "!betgameover gold 25");
  game.StepUntil([] { return false; }, 1.0);
  Say("Eve", "go robots", 40);  // into the cheer pool, short of a cheer bot
  game.StepUntil([] { return false; }, 1.5);
  const GameUIRoot* ui = GameUIRoot::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->TwitchKillerBetPoolDisplay->RowCount(), 2);
  EXPECT_EQ(ui->TwitchGameOverBetPoolDisplay->RowCount(), 1);
  GoldenScreen::Expect(*window, "streamer-bets", Folder(), [&] { game.Frame(); });
}

// The matchmaker's answer: a match whose server the region's list never
// shows, so the client stays connecting.
class MatchWithoutServer : public CustomMatchmakerClientAPI::Backend {
 public:
  void FindMatch(const CustomMatchmakeRequest&, const CustomMatchmakerClientAPI::ResultCallback& onResultFound,
                 const CustomMatchmakerClientAPI::ErrorCallback&) override {
    CustomMatchmakeResult result;
    result.TicketID = "capture-ticket";
    result.PhotonSessionID = "capture-match";
    onResultFound(result);
  }
};

// A random duel asked for at the title, signed in to the games service as A
// and logged in to the game backend on this machine, with the region forced
// in the settings: "Connecting..." with the region, a second later.
TEST_F(GameCaptureTest, TheConnectingScreenOfADuel) {
  services::backend::BackendOptions options;
  options.ContentFolder = std::string(vornak::testing::ContentDirDefault()) + "/backend";
  options.LocalGamesService = true;
  services::backend::BackendServer backend(options);
  std::string error;
  ASSERT_TRUE(backend.Start(error)) << error;
  services::PlayFabClientAPI::Configure(backend.address(), "");
  MobileServicesManager::UseSignedInGamesService("A", backend.address());
  CustomMatchmakerClientAPI::SetBackend(std::make_shared<MatchWithoutServer>());
  struct Restore {
    ~Restore() {
      MultiplayerMatchmakingManager::CancelQuickJoinMatch();
      CustomMatchmakerClientAPI::SetBackend(nullptr);
      services::PlayFabClientAPI::Configure("offline", "");
      MobileServicesManager::SetImplementation(nullptr);
      MobileServicesManager::ForceNullImplementation = true;
      services::playgames::PlayGamesClient::Install(nullptr);
    }
  } restore;
  {
    HeadlessGame game(1, {}, window);
    vornak::app::StartGame();
    // The sign-in and the backend's answers come in real time, before anything is asked for.
    const auto ready = [] {
      return HeadlessGame::Flow() != nullptr && HeadlessGame::Flow()->IsOnTitleScreen() &&
             MultiplayerLoginManager::HasLoginSucceeded() && PlayfabLevelDownloadManager::HasDownloadedRequiredLevels();
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ready() && std::chrono::steady_clock::now() < until) {
      game.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ready()) << "the title, the login or the levels never came";
    SettingsManager* settings = SettingsManager::Instance();
    ASSERT_NE(settings, nullptr);
    settings->SetPreferredRegion(PreferredRegion::EUWest);
    GameRequest request;
    request.GameType = GameRequestType::RandomDuel;
    MultiplayerMatchmakingManager::FindAndJoinMatch(request);
    ASSERT_TRUE(game.StepUntil(
        [] { return MultiplayerMatchmakingManager::GetConnectionState() == MultiplayerConnectionState::Connecting; },
        5.0));
    game.StepUntil([] { return false; }, 1.0);
    const GameUIRoot* ui = GameUIRoot::Instance();
    ASSERT_TRUE(ui != nullptr && ui->MultiplayerConnectingScreen && ui->MultiplayerConnectingScreen->ConnectingLabel);
    EXPECT_EQ(ui->MultiplayerConnectingScreen->ConnectingLabel->text(),
              MultiplayerConnectingScreen::ProgressText(MultiplayerConnectionState::Connecting));
    GoldenScreen::Expect(*window, "connecting", Folder(), [&] { game.Frame(); });
  }
}

// The arena of a streamer game: two viewers' robots flown in from the crowd come under their names, with the
// bets on the killer and on the final tier in their pools.
TEST_F(GameCaptureTest, TheViewersRobotsInTheArenaUnderTheirNames) {
  const ReadLevelsOnThisThread readOnThisThread;
  HeadlessGame game(1, {}, window);
  ASSERT_NO_FATAL_FAILURE(StartStreamerGame(game));
  Say("Ann", "!spawn swordsman");
  Say("Bob", "!spawn swordsman");
  Say("Cy", "!betkiller swordsman 20");
  game.StepUntil([] { return false; }, 1.0);
  Say("Dee", "!betgameover gold 25");
  game.StepUntil([] { return false; }, 0.5);
  ArenaLiftManager::Instance()->SendLiftToArena();
  ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::Flow()->HasRoundStarted(); }, 60.0))
      << "the round never started";
  const auto namedRobots = [] {
    int tags = 0;
    for (const EnemyNameTag* tag : engine::FindObjectsOfType<EnemyNameTag>())
      if (tag->gameObject()->activeInHierarchy()) ++tags;
    return tags;
  };
  // Captured as they land, before they reach the player.
  ASSERT_TRUE(game.StepUntil([&] { return namedRobots() >= 2; }, 30.0)) << "the viewers' robots never came named";
  game.StepUntil([] { return false; }, 0.25);
  GoldenScreen::Expect(*window, "streamer-spawns", Folder(), [&] { game.Frame(); });
}

}  // namespace
