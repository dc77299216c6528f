// The real game drawn in a hidden window (SDL's offscreen driver and the
// OpenGL device): the title screen of a first start, a fight in the arena,
// a streamer game's HUD with its viewers' bets in the pools, then its
// viewers' robots in the arena under their names, the connecting screen
// of an online duel and the result screen of a duel played against a match
// server, each compared with its golden image within a tolerance. The image
// is the game's own next frame, with everything queued for it. Run with
// VORNAK_UPDATE_GOLDEN=1 to write the images again, on purpose only.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/common/GameRun.h"
#include "arena/ArenaLiftManager.h"
#include "combat/upgrades/UpgradeUI.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/Multiplayer1v1ResultScreen.h"
#include "modes/Multiplayer1v1UI.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/GameRequest.h"
#include "online/MultiplayerConnectingScreen.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "platform/MobileServicesManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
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
#include "tests/integration/Program.h"
#include "tests/ui/GoldenImage.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/EnemyNameTag.h"

namespace {

using uitest::GoldenScreen;
using vornak::integration::HeadlessGame;
using vornak::integration::TemporaryFolder;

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

// The game backend of this machine served in this process, its games service signing the player in as `account`;
// the game's backend settings put back at the end.
struct SignedInAtTheBackend {
  services::backend::BackendServer backend;
  std::string error;
  bool started = false;

  SignedInAtTheBackend(const std::string& account, services::backend::BackendOptions options)
      : backend(std::move(options)) {
    started = backend.Start(error);
    if (!started) return;
    services::PlayFabClientAPI::Configure(backend.address(), "");
    MobileServicesManager::UseSignedInGamesService(account, backend.address());
  }
  ~SignedInAtTheBackend() {
    MultiplayerMatchmakingManager::CancelQuickJoinMatch();
    CustomMatchmakerClientAPI::SetBackend(nullptr);
    services::PlayFabClientAPI::Configure("offline", "");
    MobileServicesManager::SetImplementation(nullptr);
    MobileServicesManager::ForceNullImplementation = true;
    services::playgames::PlayGamesClient::Install(nullptr);
  }

  static services::backend::BackendOptions Options() {
    services::backend::BackendOptions options;
    options.ContentFolder = std::string(vornak::testing::ContentDirDefault()) + "/backend";
    options.LocalGamesService = true;
    return options;
  }
};

// Frames of the game in step with the wall clock, as the other processes of a match run: `done` is asked before
// each; false when it never held within `seconds`.
bool FramesInRealTime(HeadlessGame& game, const std::function<bool()>& done, double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  Clock::time_point next = Clock::now();
  while (!done()) {
    if (Clock::now() > until) return false;
    game.Frame();
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  return true;
}

// Started to the title screen, logged in to the backend and with the levels the online modes need.
bool ReadyForOnlineGames(HeadlessGame& game) {
  vornak::app::StartGame();
  // The sign-in and the backend's answers come in real time, before anything is asked for.
  return FramesInRealTime(
      game,
      [] {
        return HeadlessGame::Flow() != nullptr && HeadlessGame::Flow()->IsOnTitleScreen() &&
               MultiplayerLoginManager::HasLoginSucceeded() &&
               PlayfabLevelDownloadManager::HasDownloadedRequiredLevels();
      },
      60.0);
}

// A random duel asked for at the title, signed in to the games service as A
// and logged in to the game backend on this machine, with the region forced
// in the settings: "Connecting..." with the region, a second later.
TEST_F(GameCaptureTest, TheConnectingScreenOfADuel) {
  SignedInAtTheBackend signedIn("A", SignedInAtTheBackend::Options());
  ASSERT_TRUE(signedIn.started) << signedIn.error;
  CustomMatchmakerClientAPI::SetBackend(std::make_shared<MatchWithoutServer>());
  {
    HeadlessGame game(1, {}, window);
    ASSERT_TRUE(ReadyForOnlineGames(game)) << "the title, the login or the levels never came";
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

MatchProgress1v1 DuelProgress() {
  const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
  return duel != nullptr && duel->state && MultiplayerMatchManager::HasLoadedCurrentLevel()
             ? duel->GetProgress()
             : MatchProgress1v1::NotStarted;
}

// The spawn pad (its place among the level's pads) the local player's robot stands on, or -1: which one she gets
// hangs on which of the two players reached the match server first.
int PadOfThePlayersRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const FirstPersonMover* robot = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  if (robot == nullptr) return -1;
  int nearest = -1;
  float nearestDistance = 0.0f;
  const std::vector<MultiplayerSpawnPoint*>& pads = MultiplayerSpawnPoint::GetAllSpawnPoints();
  for (std::size_t i = 0; i < pads.size(); ++i) {
    const float distance = (pads[i]->GetSpawnPosition() - robot->transform()->position()).sqrMagnitude();
    if (nearest < 0 || distance < nearestDistance) {
      nearest = static_cast<int>(i);
      nearestDistance = distance;
    }
  }
  return nearest;
}

const Multiplayer1v1ResultScreen* ShownDuelResult() {
  const GameUIRoot* ui = GameUIRoot::Instance();
  const Multiplayer1v1ResultScreen* result =
      ui != nullptr && ui->Multiplayer1v1UI ? ui->Multiplayer1v1UI->WinUI.get() : nullptr;
  return result != nullptr && result->IsVisible() && result->gameObject()->activeInHierarchy() ? result : nullptr;
}

// A random duel played against the match server the backend starts for it: Ada here, and Bea in a vornak-headless
// beside this test, who only waits. Ada closes her upgrade choice, Bea's runs out, and the two robots stand facing
// each other; once the fight is on Bea's game ends, and the server settles the duel for Ada. Her result screen as it
// comes (long before the automatic exit is counted down): the winner's banner in her colours with her name and the
// two buttons, over Bea's robot under her name across the arena, seen from the pad Ada got (a golden for each).
TEST_F(GameCaptureTest, TheResultScreenOfADuelTheOpponentLeft) {
  const std::string server = vornak::integration::BuiltProgram("vornak-server");
  const std::string headless = vornak::integration::BuiltProgram("vornak-headless");
  ASSERT_TRUE(std::filesystem::exists(server) && std::filesystem::exists(headless)) << "no " << server;
  services::backend::BackendOptions options = SignedInAtTheBackend::Options();
  options.MatchServerProgram = server;
  options.MatchServerSeed = "1";
  SignedInAtTheBackend signedIn("Ada", options);
  ASSERT_TRUE(signedIn.started) << signedIn.error;
  const TemporaryFolder bea;
  std::optional<vornak::integration::Program> opponent;
  {
    HeadlessGame game(1, {}, window);
    ASSERT_TRUE(ReadyForOnlineGames(game)) << "the title, the login or the levels never came";
    GameRequest request;
    request.GameType = GameRequestType::RandomDuel;
    MultiplayerMatchmakingManager::FindAndJoinMatch(request);
    opponent.emplace(
        std::vector<std::string>{headless, "--backend=" + signedIn.backend.address(), "--games-account=Bea",
                                 "--online=RandomDuel", "--input",
                                 std::string(VORNAK_TEST_DATA_DIR) + "/online-duel-waits-to-be-ended.input"},
        bea.path() + "/Bea.out",
        std::vector<std::string>{"VORNAK_DATA_DIR=" + bea.path() + "/data",
                                 std::string("VORNAK_CONTENT_DIR=") + VORNAK_CONTENT_DIR_DEFAULT});
    ASSERT_TRUE(opponent->started());
    const auto beaFighting = [&] { return opponent->Output().find("online: duel Fighting") != std::string::npos; };
    // Ada closes her upgrade choice as it opens; Bea leaves hers open, and the server ends it after its time.
    const auto fighting = [&] {
      const GameUIRoot* ui = GameUIRoot::Instance();
      if (ui != nullptr && ui->UpgradeUI && ui->UpgradeUI->IsVisible() && ui->UpgradeUI->IsExitButtonShown())
        ui->UpgradeUI->OnExitButtonClicked();
      return DuelProgress() == MatchProgress1v1::Fighting && beaFighting();
    };
    ASSERT_TRUE(FramesInRealTime(game, fighting, 150.0)) << "the duel's fight never started for both:\n"
                                                         << opponent->Output();
    // Her camera comes down behind her robot over the fight's first seconds; then she stands. On a loaded machine
    // the camera's way down can begin later: she waits until it has stood still for half a second. Bea's script
    // outlasts that wait on any machine (her game would otherwise end by itself and settle the duel early).
    const float fightFrom = engine::Time::unscaledTime();
    engine::Vector3 lastPlace;
    engine::Vector3 lastAngles;
    int stillFrames = 0;
    const auto cameraAtRest = [&] {
      const engine::Camera* camera = engine::Camera::main();
      if (camera == nullptr) return false;
      const engine::Vector3 place = camera->transform()->position();
      const engine::Vector3 angles = camera->transform()->eulerAngles();
      stillFrames = (place - lastPlace).sqrMagnitude() < 1e-8f && (angles - lastAngles).sqrMagnitude() < 1e-6f
                        ? stillFrames + 1
                        : 0;
      lastPlace = place;
      lastAngles = angles;
      return engine::Time::unscaledTime() - fightFrom >= 8.0f && stillFrames >= 30;
    };
    ASSERT_TRUE(FramesInRealTime(game, cameraAtRest, 180.0))
        << "her camera never came to rest" << (opponent->Ended() ? " (Bea's game had ended by itself)" : "");
    opponent->Signal(SIGTERM);
    // The result screen comes with the settled duel, whole at once. From that frame on the camera starts to circle
    // her robot, slowly at first: captured on the next, it has hardly turned, so that a frame more or less (how the
    // settled duel's news fell among her frames) makes no difference.
    ASSERT_TRUE(FramesInRealTime(
        game, [] { return ShownDuelResult() != nullptr; }, 60.0))
        << "the duel never settled with its result screen";
    const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(duel->GetWinnerName(), "Ada");
    EXPECT_TRUE(duel->IsLocalPlayerTheWinner());
    const Multiplayer1v1ResultScreen* result = ShownDuelResult();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->WinnerName && result->AutoExitLabel);
    EXPECT_EQ(result->WinnerName->text(), "Ada");
    EXPECT_FALSE(result->AutoExitLabel->gameObject()->activeSelf());
    // Whoever reached the match server first takes the first pad the server draws: her arena seen from either.
    // On a loaded machine her camera can stand a pixel or two further round when the result comes: two pixels'
    // turn are forgiven.
    const int pad = PadOfThePlayersRobot();
    ASSERT_GE(pad, 0) << "her robot is not there";
    GoldenScreen::Expect(
        *window, pad == 0 ? "duel-result" : "duel-result-pad-" + std::to_string(pad), Folder(), [&] { game.Frame(); },
        2);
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
