// The game window itself, the vornak executable on SDL's offscreen driver,
// played from an input script with a seed, as a person at the keyboard and
// mouse would: the title screen of a first start, a fight in the arena
// reached through the title's Single player button, the Endless card and the
// lift, the level editor's screens and its challenge screen, and the space
// battle of the story's last chapter from a save. Each run
// captures its last frame with --screenshot, and the capture is compared with
// its golden image within the golden tolerance (written again with
// VORNAK_UPDATE_GOLDEN=1, on purpose only).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/TestPaths.h"
#include "tests/integration/HeadlessGame.h"
#include "tests/ui/GoldenImage.h"

extern char** environ;

namespace {

using vornak::integration::TemporaryFolder;

// The window executable, built beside this test in the build folder.
std::string WindowExecutable() {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path().parent_path() / "app" / "vornak" / "vornak").string();
}

struct Exit {
  int status = -1;
  std::string output;
};

// Runs the program with its arguments, its output (both streams) kept in a
// file of `folder`; the game keeps its saved data in `dataFolder`.
Exit RunProgram(const std::vector<std::string>& args, const std::string& folder, const std::string& dataFolder) {
  const std::string log = folder + "/output.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (!std::string_view(*e).starts_with("VORNAK_DATA_DIR=")) env.emplace_back(*e);
  env.push_back("VORNAK_DATA_DIR=" + dataFolder);
  // By hand, outside CTest's environment, the window is hidden all the same.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) env.emplace_back("SDL_VIDEODRIVER=offscreen");
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) env.emplace_back("SDL_AUDIODRIVER=dummy");
  if (std::getenv("VORNAK_CONTENT_DIR") == nullptr)
    env.push_back(std::string("VORNAK_CONTENT_DIR=") + VORNAK_CONTENT_DIR_DEFAULT);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  Exit exit;
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    exit.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&files);
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  exit.output = text.str();
  return exit;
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
  for (const char* cannot : {"cannot start the video driver", "cannot open a window", "cannot create an OpenGL"})
    if (exit.output.find(cannot) != std::string::npos) GTEST_SKIP() << "no window on this machine: " << cannot;
  ASSERT_EQ(exit.status, 0) << exit.output;
  EXPECT_NE(exit.output.find(run.mustLog), std::string::npos) << "the run never logged \"" << run.mustLog << "\"";
  const auto captured = engine::Texture2D::Load(shot);
  ASSERT_TRUE(captured) << "the capture " << shot << " cannot be read";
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
// portrait over his marker as he taunts.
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
                              "TryCreateLocationMarker", "story-before-chapter-5"}),
    [](const testing::TestParamInfo<WindowRun>& info) { return std::string(info.param.name); });

}  // namespace
