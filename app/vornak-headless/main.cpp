// The game with no window, sound or network device: the real game for soak
// runs and end-to-end tests, and the scenarios of single subsystems. Runs the frame loop at a
// fixed step as fast as it can (or paced to real time) for a number of frames
// or seconds, or to the end of its input script, then exits; the game run that
// logged an error or an exception, like any road, exits with status 1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "HeadlessScenario.h"
#include "LoginCheck.h"
#include "NetRoad.h"
#include "OnlineRoadSteps.h"
#include "OnlineRun.h"
#include "PlatformCheck.h"
#include "ReportingAudioDevice.h"
#include "app/common/BackendSetup.h"
#include "app/common/GameRun.h"
#include "app/common/ProgramOptions.h"
#include "app/common/ScriptedRun.h"
#include "core/CommandLineArgumentParser.h"
#include "core/SceneTransitionManager.h"
#include "core/StartupScenes.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "flow/GameFlowManager.h"
#include "platform/GooglePlayPassManager.h"

namespace {

vornak::app::ProgramOptions Options() {
  std::vector<vornak::app::ProgramOptions::Option> options{
      {"frames", "<n>", "run n frames (default 60)"},
      {"seconds", "<s>", "run s seconds of game time"},
      {"realtime", "", "pace frames to the wall clock"},
      {"pace", "<times>", "pace frames to the wall clock, this many times as fast (--realtime is 1)"},
      vornak::app::InputScriptOption("without --frames or --seconds the run ends after its last event"),
  };
  for (const vornak::headless::HeadlessScenario& scenario : vornak::headless::HeadlessScenarios())
    options.push_back({scenario.option, scenario.argument != nullptr ? scenario.argument : "", scenario.help});
  for (vornak::app::ProgramOptions::Option& option : vornak::headless::NetRoadOptions())
    options.push_back(std::move(option));
  for (vornak::app::ProgramOptions::Option& option : vornak::headless::OnlineRoadOptions())
    options.push_back(std::move(option));
  options.push_back({"startup", "", "run the game (the default): splash scene, saved data, gameplay scene, title"});
  options.push_back({"exit-to-menu", "", "once the gameplay scene is up, leave to the main menu (reloads it)"});
  for (vornak::app::ProgramOptions::Option& option : vornak::app::BackendOptions())
    options.push_back(std::move(option));
  options.push_back({"login-check", "", "run the game until its backend login ends; print its events and the player"});
  options.push_back({"online", "<kind>",
                     "at the title ask for an online game of this kind (RandomDuel, ...); print each matchmaking "
                     "state until it connects or fails (a private match's invite code too; a join takes "
                     "--invite-code); with --input, goes on into the match as the script plays and prints what "
                     "the duel, co-op or last-bot-standing match does until it is over"});
  options.push_back({"platform", "",
                     "run the game and print the platform services: sign-in, cloud save, an achievement, an "
                     "analytics event, the assistant robot, a performance test and a refused admin command"});
  options.push_back({"help", "", "this text"});
  return vornak::app::ProgramOptions(
      "vornak-headless", std::move(options),
      "  The game runs 5 seconds unless told otherwise; S on the splash opens the save-data panel.\n"
      "  It prints a line \"road: <event>\" on standard output for each step of the main road.\n"
      "  Arguments written -name=value go to the game (it reads -game_mode=<n>, -coop_challenge_id=<id>,\n"
      "  -google_play_pc=<true|false> and -seed=<n>, which seeds the shared random generator; names it\n"
      "  does not know are ignored).\n"
      "  A server and a client of the main road (--serve, --join) are paced to the wall clock (at 1 unless\n"
      "  --pace says otherwise).\n");
}

}  // namespace

int main(int argc, char** argv) {
  vornak::app::ProgramOptions options = Options();
  switch (options.Parse(argc, argv)) {
    case vornak::app::ProgramOptions::Result::Help: std::fputs(options.Usage().c_str(), stdout); return 0;
    case vornak::app::ProgramOptions::Result::Error:
      std::fprintf(stderr, "vornak-headless: %s\n%s", options.error().c_str(), options.Usage().c_str());
      return 2;
    case vornak::app::ProgramOptions::Result::Run: break;
  }
  double frames = -1;
  double seconds = -1;
  if (options.Has("frames")) {
    long count = 0;
    if (!vornak::app::ProgramOptions::ParseCount(options.Value("frames"), count)) {
      std::fprintf(stderr, "vornak-headless: --frames needs a whole number, got \"%s\"\n",
                   options.Value("frames").c_str());
      return 2;
    }
    frames = static_cast<double>(count);
  }
  if (options.Has("seconds") && !vornak::app::ProgramOptions::ParseSeconds(options.Value("seconds"), seconds)) {
    std::fprintf(stderr, "vornak-headless: --seconds needs a number, got \"%s\"\n", options.Value("seconds").c_str());
    return 2;
  }
  std::string netError;
  if (!vornak::headless::ReadNetRoadOptions(options, netError)) {
    std::fprintf(stderr, "vornak-headless: %s\n", netError.c_str());
    return 2;
  }
  vornak::headless::ReadOnlineRoadOptions(options);
  // Two peers keep one clock only when both follow the wall clock.
  double pace = options.Has("realtime") ? 1.0 : 0.0;
  if (options.Has("pace") && (!vornak::app::ProgramOptions::ParseSeconds(options.Value("pace"), pace) || pace <= 0.0)) {
    std::fprintf(stderr, "vornak-headless: --pace needs a number above 0, got \"%s\"\n", options.Value("pace").c_str());
    return 2;
  }
  if (pace <= 0.0 && (vornak::headless::NetRoad().role != vornak::headless::NetRoadSettings::Role::None ||
                      options.Has("online") || options.Has("online-road")))
    pace = 1.0;
  const bool realtime = pace > 0.0;
  // The scenarios asked for; without one the run is the game itself.
  std::vector<const vornak::headless::HeadlessScenario*> scenarios;
  for (const vornak::headless::HeadlessScenario& scenario : vornak::headless::HeadlessScenarios())
    if (options.Has(scenario.option)) scenarios.push_back(&scenario);
  for (const vornak::headless::HeadlessScenario* scenario : scenarios) {
    if (scenario->readArgument == nullptr || scenario->readArgument(options.Value(scenario->option))) continue;
    std::fprintf(stderr, "vornak-headless: --%s does not take \"%s\"\n", scenario->option,
                 options.Value(scenario->option).c_str());
    return 2;
  }
  const bool startupAsked = options.Has("startup");
  const bool startup = startupAsked || scenarios.empty();
  // A road (its option ends in "-road") plays the whole game as a player would: like the game run on its own, it
  // fails on any error the game logged on the way.
  const bool isRoad = std::any_of(scenarios.begin(), scenarios.end(), [](const vornak::headless::HeadlessScenario* s) {
    return std::string_view(s->option).ends_with("-road");
  });
  bool exitToMenu = options.Has("exit-to-menu");
  std::string inputFile = options.Value("input");
  std::string seedError;
  if (!vornak::app::SeedRandomFromCommandLine(argc, argv, seedError)) {
    std::fprintf(stderr, "vornak-headless: %s\n", seedError.c_str());
    return 2;
  }
  // The game's own arguments (-name=value) are read from the whole command line.
  CommandLineArgumentParser::SetCommandLineArgs({argv, argv + argc});
  GooglePlayPassManager::ReadCommandLine({argv, static_cast<std::size_t>(argc)});
  std::string backendError;
  if (!vornak::app::ConfigureBackend(options, false, backendError)) {
    std::fprintf(stderr, "vornak-headless: %s\n", backendError.c_str());
    return 1;
  }
  vornak::app::LogErrorWatch errors;
  std::optional<vornak::headless::LoginCheck> loginCheck;
  if (options.Has("login-check")) loginCheck.emplace(stdout);
  std::optional<vornak::headless::OnlineRun> online;
  if (options.Has("online")) {
    const std::optional<GameRequestType> kind = vornak::headless::OnlineRun::ParseKind(options.Value("online"));
    if (!kind) {
      std::fprintf(stderr, "vornak-headless: --online needs a kind of game (RandomDuel, ...), got \"%s\"\n",
                   options.Value("online").c_str());
      return 2;
    }
    online.emplace(stdout, *kind, options.Has("input"));
  }
  std::optional<vornak::headless::PlatformCheck> platformCheck;
  if (options.Has("platform")) platformCheck.emplace(stdout);
  vornak::app::MainRoadLog road(stdout);
  // Modules outlive the engine that calls them.
  // A scenario with a script of its own plays it unless given another.
  for (const vornak::headless::HeadlessScenario* scenario : scenarios) {
    if (scenario->defaultInput == nullptr || !inputFile.empty()) continue;
    if (const std::optional<std::string> script = engine::Resources::Resolve(scenario->defaultInput))
      inputFile = *script;
  }
  std::string inputError;
  const std::unique_ptr<engine::InputModule> input = vornak::app::OpenInputScript(inputFile, inputError);
  if (!input) {
    std::fprintf(stderr, "vornak-headless: %s\n", inputError.c_str());
    return 1;
  }
  // No window, sound card or network device: the null renderer and the silent
  // audio device (which tells a run the clips it starts) run the same game
  // code the window would.
  const std::unique_ptr<engine::RenderModule> render = engine::RenderModule::CreateHeadless();
  const auto audio = std::make_unique<engine::AudioModule>(std::make_unique<vornak::headless::ReportingAudioDevice>());
  // Stepped faster than real time, a run must not depend on how soon a worker
  // thread finishes (a level read there could take more wall time than the
  // frames left to the run, seen on a loaded machine): every such run plays
  // frame for frame alike.
  std::optional<vornak::app::RepeatableFrames> repeatable;
  if (!realtime) repeatable.emplace();
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  runner.SetRealtime(pace == 1.0);
  engine.RegisterModule(*input, -100);
  engine.RegisterModule(*audio, 900);
  engine.RegisterModule(*render, 1000);
  if (repeatable) engine.RegisterModule(*repeatable, -90);

  for (const vornak::headless::HeadlessScenario* scenario : scenarios) {
    scenario->start();
    if (frames < 0 && seconds < 0) seconds = scenario->defaultSeconds;
  }
  // A script with no length given runs to its last event.
  const bool toEndOfScript = options.Has("input") && frames < 0 && seconds < 0;
  if (startup) {
    vornak::app::StartGame();
    if (frames < 0 && seconds < 0 && !toEndOfScript) seconds = 5.0;
  }
  // Paced at another rate than the wall clock's, each frame waits for its own moment.
  const auto paceStart = std::chrono::steady_clock::now();
  double paced = 0.0;
  const auto stepOnce = [&] {
    if (realtime && pace != 1.0) {
      paced += runner.frameSeconds() / pace;
      std::this_thread::sleep_until(paceStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>(paced)));
    }
    runner.Step(1);
    road.Poll();
    if (loginCheck) loginCheck->Poll();
    if (online) online->Poll();
    if (platformCheck) platformCheck->Poll();
    if (exitToMenu && GameFlowManager::StartupCount == 1) {
      if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
        exitToMenu = false;
        transitions->DisconnectAndExitToMainMenu();
      }
    }
  };
  // Counted in unscaled time: a paused game (time scale 0) still ends the run.
  if (online) {
    // Matchmaking waits on real time (the backend, the pings, the match server): 90 s at most; a match followed
    // after it lasts as long as its script.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!online->ended() && (online->connected() || std::chrono::steady_clock::now() < deadline) &&
           !engine::Application::quitRequested()) {
      stepOnce();
      if (online->connected() && !vornak::app::ScriptStillPlaying(*input)) online->ScriptEnded();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  } else if (platformCheck) {
    // The backend answers in real time: the run waits for every step, 60 s of wall time at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!platformCheck->ended() && std::chrono::steady_clock::now() < deadline &&
           !engine::Application::quitRequested())
      stepOnce();
  } else if (loginCheck) {
    // The backend answers in real time: the run waits for the login's end, 20 s at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!loginCheck->ended() && std::chrono::steady_clock::now() < deadline &&
           !engine::Application::quitRequested()) {
      stepOnce();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  } else if (toEndOfScript) {
    while (vornak::app::ScriptStillPlaying(*input) && !engine::Application::quitRequested()) stepOnce();
  } else if (seconds >= 0) {
    const double start = static_cast<double>(engine::Time::unscaledTime());
    while (static_cast<double>(engine::Time::unscaledTime()) - start < seconds && !engine::Application::quitRequested())
      stepOnce();
  } else {
    for (int i = 0, n = frames < 0 ? 60 : static_cast<int>(frames); i < n && !engine::Application::quitRequested();
         ++i) {
      stepOnce();
    }
  }
  engine::Debug::Log("[Headless] ran {} frames, {:.3f} s of game time", engine::Time::frameCount(),
                     engine::Time::time());
  const vornak::headless::HeadlessScenario* failed = nullptr;
  for (const vornak::headless::HeadlessScenario* scenario : scenarios) {
    if (failed == nullptr && !scenario->succeeded()) failed = scenario;
    if (scenario->stop != nullptr) scenario->stop();
  }
  const bool startupFailed = startupAsked && GameFlowManager::StartupCount == 0;
  engine.Shutdown();
  if (failed != nullptr) {
    engine::Debug::LogError("[Headless] {}", failed->failure);
    return 1;
  }
  if (online && !online->connected()) {
    std::fprintf(stderr, "vornak-headless: the online game was not joined\n");
    return 1;
  }
  if (online && !online->succeeded()) {
    std::fprintf(stderr, "vornak-headless: the online match was not seen to its settlement\n");
    return 1;
  }
  if (platformCheck && !platformCheck->succeeded()) {
    std::fprintf(stderr, "vornak-headless: the platform run %s\n",
                 platformCheck->ended() ? "had a failed step" : "did not finish its steps");
    return 1;
  }
  if (loginCheck && !loginCheck->succeeded()) {
    std::fprintf(stderr, "vornak-headless: the backend login did not succeed\n");
    return 1;
  }
  if (startupFailed) {
    engine::Debug::LogError("[Headless] the start-up never reached the gameplay scene");
    return 1;
  }
  if ((startup || isRoad) && errors.count() > 0) {
    std::fprintf(stderr, "vornak-headless: the game logged %d error%s; the first: %s\n", errors.count(),
                 errors.count() == 1 ? "" : "s", errors.firstMessage().c_str());
    return 1;
  }
  return 0;
}
