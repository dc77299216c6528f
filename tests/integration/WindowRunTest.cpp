// The game window itself, the vornak executable on SDL's offscreen driver,
// played from an input script with a seed, as a person at the keyboard and
// mouse would: the title screen of a first start, a fight in the arena
// reached through the title's Single player button, the Endless card and the
// lift, the level editor's screens and its challenge screen, the space
// battle of the story's last chapter from a save, the achievement screen,
// a streamer game against a chat server and the game backend run beside
// it, its viewers in the chat, and a random duel's connecting screen against
// a backend beside it. Each run captures its last frame with --screenshot,
// and the capture is compared with its golden image within the golden
// tolerance (written again with VORNAK_UPDATE_GOLDEN=1, on purpose only),
// but for the connecting screen, whose regions come in the order of their
// pings: that run tells by its log where it stood.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/common/ChatViewer.h"
#include "engine/render/Texture2D.h"
#include "tests/TestPaths.h"
#include "tests/integration/HeadlessGame.h"
#include "tests/integration/Program.h"
#include "tests/ui/GoldenImage.h"

namespace {

using vornak::integration::BuiltProgram;
using vornak::integration::Program;
using vornak::integration::TemporaryFolder;

// The window executable, built beside this test in the build folder.
std::string WindowExecutable() { return BuiltProgram("vornak"); }

struct Exit {
  int status = -1;
  std::string output;
};

// The window's environment: hidden, silent, its saved data in `dataFolder`.
std::vector<std::string> WindowEnvironment(const std::string& dataFolder) {
  std::vector<std::string> env{"VORNAK_DATA_DIR=" + dataFolder};
  // By hand, outside CTest's environment, the window is hidden all the same.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) env.emplace_back("SDL_VIDEODRIVER=offscreen");
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) env.emplace_back("SDL_AUDIODRIVER=dummy");
  if (std::getenv("VORNAK_CONTENT_DIR") == nullptr)
    env.push_back(std::string("VORNAK_CONTENT_DIR=") + VORNAK_CONTENT_DIR_DEFAULT);
  return env;
}

// Runs the program with its arguments, its output (both streams) kept in a
// file of `folder`; the game keeps its saved data in `dataFolder`.
Exit RunProgram(const std::vector<std::string>& args, const std::string& folder, const std::string& dataFolder) {
  Program program(args, folder + "/output.txt", WindowEnvironment(dataFolder));
  Exit exit;
  if (program.started()) exit.status = program.Wait();
  exit.output = program.Output();
  return exit;
}

// The window could not be opened on this machine: the run is skipped.
std::string NoWindow(const std::string& output) {
  for (const char* cannot : {"cannot start the video driver", "cannot open a window", "cannot create an OpenGL"})
    if (output.find(cannot) != std::string::npos) return cannot;
  return "";
}

struct WindowRun {
  const char* name;    // the test's name
  const char* golden;  // the golden image's name
  const char* script;  // the input script beside this test; "" for none
  int frames;
  const char* mustLog;     // a line of the game's log the run reaches
  const char* saves = "";  // a saved-data folder under saves/ to start from; "" for a first start
};

void PrintTo(const WindowRun& run, std::ostream* out) { *out << run.golden; }

class WindowRunTest : public testing::TestWithParam<WindowRun> {};

TEST_P(WindowRunTest, CapturesWhatItsGoldenShows) {
  const WindowRun& run = GetParam();
  const std::string vornak = WindowExecutable();
  ASSERT_TRUE(std::filesystem::exists(vornak)) << "no window executable at " << vornak;
  if (!uitest::GoldenScreen::HasFont()) GTEST_SKIP() << "no default font installed";
  TemporaryFolder folder;
  TemporaryFolder data;
  if (run.saves[0] != '\0')
    std::filesystem::copy(std::string(VORNAK_TEST_DATA_DIR) + "/saves/" + run.saves, data.path(),
                          std::filesystem::copy_options::recursive);
  const std::string shot = folder.path() + "/capture.png";
  std::vector<std::string> args{vornak, "--frames", std::to_string(run.frames), "--screenshot", shot, "-seed=1"};
  if (run.script[0] != '\0') {
    args.emplace_back("--input");
    args.push_back(std::string(VORNAK_TEST_DATA_DIR) + "/" + run.script);
  }
  const Exit exit = RunProgram(args, folder.path(), data.path());
  if (const std::string cannot = NoWindow(exit.output); !cannot.empty())
    GTEST_SKIP() << "no window on this machine: " << cannot;
  ASSERT_EQ(exit.status, 0) << exit.output;
  EXPECT_NE(exit.output.find(run.mustLog), std::string::npos) << "the run never logged \"" << run.mustLog << "\"";
  const auto captured = engine::Texture2D::Load(shot);
  ASSERT_TRUE(captured) << "the capture " << shot << " cannot be read; the run printed:\n" << exit.output;
  uitest::GoldenScreen::ExpectMatches(*captured, run.golden, std::string(VORNAK_TEST_DATA_DIR) + "/golden");
}

// The title: 5 s of a first start. The fight: Single player and Endless
// clicked, the player built in the bay, the lift rides up, the enemies come
// at the player, who swings. The editor's screens: the Level editor card, a
// new level, an enemy dragged in from the library's pictured rows, the
// difficulty panel out with its cost. The animation panel: that enemy's
// position keyed at two frames of a new animation, and a track folder. The
// challenge screen: a TileFull placed and selected, then the toolbar's
// Challenges, New challenge and its title typed, over the dimmed editor and
// its inspector. The space battle, from a save with chapters 1 to 4 done:
// chapter 5 from the chapter select, boarded and flown, the player's cruiser
// from behind in its shield gauge with its reticules, an enemy captain's
// portrait over his marker as he taunts. The achievements: the title's logo
// clicked, which is an achievement, then the title's Achievements; the first
// page, that one new.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowRunTest,
    testing::Values(WindowRun{"TitleScreen", "window-title", "", 300, "[Startup] gameplay scene started"},
                    WindowRun{"FightInTheArena", "window-fight", "window-fight.input", 2250, "GameFlow StartCombat"},
                    WindowRun{"EditorScreens", "window-editor-screens", "window-editor-screens.input", 527,
                              "[Startup] gameplay scene started"},
                    WindowRun{"EditorAnimation", "window-editor-animation", "window-editor-animation.input", 787,
                              "[Startup] gameplay scene started"},
                    WindowRun{"ChallengeScreenOfTheEditor", "window-editor-challenge", "window-editor-challenge.input",
                              720, "[Startup] gameplay scene started"},
                    WindowRun{"SpaceBattle", "window-space-battle", "window-space-battle.input", 1700,
                              "TryCreateLocationMarker", "story-before-chapter-5"},
                    WindowRun{"AchievementScreen", "window-achievements", "window-achievements.input", 520,
                              "Achievement complete!!! achievement_firstSteps_name"}),
    [](const testing::TestParamInfo<WindowRun>& info) { return std::string(info.param.name); });

}  // namespace

// --- a streamer game in the window ---------------------------------------

// The chat server's connection password, which the streamer types as the chat token.
constexpr const char* kChatPassword = "oauth:headlessstreamer";
constexpr const char* kChannel = "vornakstreamer";

std::uint16_t FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  std::uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

bool Answers(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return answered;
}

// Polls `done` every 50 ms for at most `seconds`.
bool WaitFor(const std::function<bool()>& done, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The rest of the first output line that starts with `prefix`; "" while there is none.
std::string LineAfter(const std::string& output, const std::string& prefix) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return "";
}

// The streamer's game in the window, its chat server (ngircd) and the game
// backend (vornak-backend, which gives that chat the chat service's tags, a
// cheer's bits) beside it, played from the title screen by its input script:
// Single player, the streamer card, the login name and chat token typed, the
// login, Start. Once the player is built, four viewers in the chat spawn two
// robots, bet on the killer and on the final tier and cheer short of a cheer
// bot. The lift takes the player up and the viewers' robots fly in from the
// crowd under their names; the capture has them landing in the arena, with
// the two bet pools and the cheer pool on the side.
TEST(StreamerWindowRunTest, TheViewersRobotsLandInTheArenaBesideThePools) {
  const std::string vornak = WindowExecutable();
  ASSERT_TRUE(std::filesystem::exists(vornak)) << "no window executable at " << vornak;
  if (!uitest::GoldenScreen::HasFont()) GTEST_SKIP() << "no default font installed";
  TemporaryFolder folder;
  TemporaryFolder data;
  // ngircd reads its configuration as an unprivileged user.
  std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
  const std::uint16_t chatPort = FreePort();
  const std::string config = folder.path() + "/ngircd.conf";
  std::ofstream(config) << "[Global]\nName = irc.vornak.test\nInfo = loopback chat\nListen = 127.0.0.1\nPorts = "
                        << chatPort << "\nPassword = " << kChatPassword
                        << "\nMotdPhrase = hello\n[Limits]\nMaxNickLength = 25\nMaxConnectionsIP = 0\n"
                           "[Options]\nPAM = no\nDNS = no\nIdent = no\n";
  std::filesystem::permissions(config, std::filesystem::perms(0644));
  Program chat({"ngircd", "--nodaemon", "-f", config}, folder.path() + "/ngircd.txt");
  if (!chat.started()) GTEST_SKIP() << "no ngircd on this machine (scripts/setup installs it)";
  ASSERT_TRUE(WaitFor([&] { return Answers(chatPort); }, 10.0)) << chat.Output();

  // The backend stands in for the chatter list and the extension too: it knows the streamer's account.
  Program backend(
      {BuiltProgram("vornak-backend"), "--data=:memory:", "--chat-server=127.0.0.1:" + std::to_string(chatPort),
       "--chat-tags", std::string("--streamer-account=1001:") + kChannel},
      folder.path() + "/backend.txt",
      {std::string("VORNAK_CHAT_SERVER_PASSWORD=") + kChatPassword,
       std::string("VORNAK_STREAMER_CHAT_TOKEN=") + kChatPassword});
  std::string address, tags;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::string output = backend.Output();
        address = LineAfter(output, "vornak-backend: serving on ");
        tags = LineAfter(output, "vornak-backend: chat with tags on 127.0.0.1:");
        return !address.empty() && !tags.empty();
      },
      20.0))
      << backend.Output();
  const auto tagsPort = static_cast<std::uint16_t>(std::stoi(tags));

  std::vector<std::unique_ptr<vornak::app::ChatViewer>> viewers;
  for (const char* nick : {"ann", "bob", "cy", "dee"}) {
    viewers.push_back(std::make_unique<vornak::app::ChatViewer>(nick, kChannel, kChatPassword));
    ASSERT_TRUE(viewers.back()->Connect(tagsPort)) << "the chat's gateway does not answer";
  }
  std::vector<std::string> heard, scratch;
  const auto pump = [&] {
    for (std::size_t i = 0; i < viewers.size(); ++i) viewers[i]->Pump(i == 0 ? heard : scratch);
  };
  const auto all = [&](bool (vornak::app::ChatViewer::*state)() const) {
    pump();
    for (const auto& viewer : viewers)
      if (!((*viewer).*state)()) return false;
    return true;
  };
  ASSERT_TRUE(WaitFor([&] { return all(&vornak::app::ChatViewer::welcomed); }, 20.0)) << chat.Output();
  for (const auto& viewer : viewers) viewer->Join();
  ASSERT_TRUE(WaitFor([&] { return all(&vornak::app::ChatViewer::joined); }, 20.0)) << chat.Output();

  const std::string shot = folder.path() + "/capture.png";
  // Paced to the clock: the login and the chat take their real time.
  Program game(
      {vornak, "--screenshot", shot, "-seed=1", "--input", std::string(VORNAK_TEST_DATA_DIR) + "/window-streamer.input",
       "--backend=" + address, "-twitch_chat=127.0.0.1:" + tags},
      folder.path() + "/output.txt", WindowEnvironment(data.path()));
  ASSERT_TRUE(game.started());
  const auto playing = [&] {
    pump();
    return game.Ended() || game.Output().find("GameFlow SpawnPlayer") != std::string::npos;
  };
  ASSERT_TRUE(WaitFor(playing, 900.0)) << "no streamer game came";
  if (const std::string cannot = NoWindow(game.Output()); !cannot.empty())
    GTEST_SKIP() << "no window on this machine: " << cannot;
  ASSERT_FALSE(game.Ended()) << "the game ended before its player was built:\n" << game.Output();
  // Each viewer's line, and the start of the game's reply it waits for.
  const struct {
    std::size_t viewer;
    const char* line;
    const char* reply;
  } chatLines[] = {
      {0, "!spawn swordsman", "Ann Will spawn swordsman!"},
      {1, "!spawn swordsman", "Bob Will spawn swordsman!"},
      {2, "!betkiller swordsman 20", "Cy DxCat Bet Placed!"},
      {3, "!betgameover gold 25", "Dee DxCat Bet Placed!"},
  };
  for (const auto& say : chatLines) {
    const std::size_t from = heard.size();
    viewers[say.viewer]->Say(say.line);
    const auto replied = [&] {
      pump();
      for (std::size_t i = from; i < heard.size(); ++i)
        if (heard[i].rfind(say.reply, 0) == 0) return true;
      return game.Ended();
    };
    ASSERT_TRUE(WaitFor(replied, 120.0)) << "no reply to \"" << say.line << "\"";
    ASSERT_FALSE(game.Ended()) << "no reply to \"" << say.line << "\" before the game ended:\n" << game.Output();
  }
  viewers[3]->Cheer("go robots", 40);  // into the cheer pool, short of a cheer bot
  ASSERT_TRUE(WaitFor(
      [&] {
        pump();
        return game.Ended();
      },
      900.0))
      << "the run did not end";
  const std::string output = game.Output();
  ASSERT_EQ(game.Wait(), 0) << output;
  EXPECT_NE(output.find("GameFlow StartCombat"), std::string::npos) << "the round never started";
  EXPECT_NE(output.find("[TwitchCurrencyManager] the chatter list names"), std::string::npos)
      << "the backend's chatter list never reached the game";
  const auto captured = engine::Texture2D::Load(shot);
  ASSERT_TRUE(captured) << "the capture " << shot << " cannot be read";
  uitest::GoldenScreen::ExpectMatches(*captured, "window-streamer", std::string(VORNAK_TEST_DATA_DIR) + "/golden");
}

// The window signed in to the games service as A and logged in to a game backend run beside it, as a person starts
// it with --backend=<url> --games-account=A --screenshot F: from the title its input script clicks Multiplayer and
// the Quick duel card. The backend's matchmaker makes the match at once, but its match server never gets ready, so
// the match is never listed and the game stays on the connecting screen, "Connecting..." under the regions it
// measured, which the capture holds. The pings (loopback, a few milliseconds) sort the regions differently from run
// to run: the frame has no golden; the run's log tells where it stood.
TEST(ConnectingWindowRunTest, CapturesTheConnectingScreenWithItsRegions) {
  const std::string vornak = WindowExecutable();
  ASSERT_TRUE(std::filesystem::exists(vornak)) << "no window executable at " << vornak;
  TemporaryFolder folder;
  TemporaryFolder data;
  Program backend({BuiltProgram("vornak-backend"), "--data=:memory:", "--local-games-service",
                   "--match-server=" + std::string(VORNAK_TEST_DATA_DIR) + "/never-ready-server.sh"},
                  folder.path() + "/backend.txt");
  std::string address;
  ASSERT_TRUE(WaitFor(
      [&] {
        address = LineAfter(backend.Output(), "vornak-backend: serving on ");
        return !address.empty();
      },
      20.0))
      << backend.Output();
  const std::string shot = folder.path() + "/capture.png";
  const Exit exit = RunProgram({vornak, "--backend=" + address, "--games-account=A", "--input",
                                std::string(VORNAK_TEST_DATA_DIR) + "/window-connecting.input", "--screenshot", shot},
                               folder.path(), data.path());
  if (const std::string cannot = NoWindow(exit.output); !cannot.empty())
    GTEST_SKIP() << "no window on this machine: " << cannot;
  ASSERT_EQ(exit.status, 0) << exit.output;
  const std::size_t written = exit.output.find("vornak: screenshot written to " + shot);
  ASSERT_NE(written, std::string::npos) << exit.output;
  // The regions pinged, the match found, and no connection nor error before the capture.
  const std::string before = exit.output.substr(0, written);
  EXPECT_NE(before.find("pingRegionsThen"), std::string::npos) << "the search never started:\n" << exit.output;
  EXPECT_NE(before.find("\"MatchConnectData\":{"), std::string::npos) << "no match was found:\n" << exit.output;
  EXPECT_EQ(before.find("SuccessfulConnection"), std::string::npos) << exit.output;
  EXPECT_EQ(before.find("Matchmaking failed"), std::string::npos) << exit.output;
  const auto captured = engine::Texture2D::Load(shot);
  ASSERT_TRUE(captured) << "the capture " << shot << " cannot be read";
  EXPECT_EQ(captured->width(), 1280);
  EXPECT_EQ(captured->height(), 720);
}
