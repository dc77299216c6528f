// The game window: opens it, starts the game (splash, saved data, title
// screen) and runs the frame loop until the window is closed or the game
// quits (or, with --frames N, for N frames of a fixed 1/60 s each, so that a
// scripted capture sees the same game time on any machine). With --input the
// player's hands are a script (the window's own devices are not read) played
// in fixed frames, paced to the clock unless --frames is given, to its last
// event; with -seed=<n> as well, such a run plays alike every time. With
// --screenshot it writes the last drawn frame as a PNG and exits.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/BackendSetup.h"
#include "app/common/GameRun.h"
#include "app/common/ProgramOptions.h"
#include "app/common/ScriptedRun.h"
#include "core/CommandLineArgumentParser.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/ui/UIModule.h"
#include "platform/GooglePlayPassManager.h"

namespace {

// Frames drawn before a screenshot when no --frames is given: the scene has
// settled into its first real frame by then.
constexpr long kScreenshotFrames = 5;
// Exit status when there is no display to open the window on (scripts/play
// then starts the headless game).
constexpr int kNoDisplay = 3;

vornak::app::ProgramOptions Options() {
  std::vector<vornak::app::ProgramOptions::Option> options{
      {"frames", "<n>", "run n frames of 1/60 s of game time each, then exit (default: until the window is closed)"},
      vornak::app::InputScriptOption(
          "the window's keyboard, mouse and pads are not read; without --frames the run ends after its last event"),
      {"screenshot", "<file.png>",
       "write the last frame to the file and exit (after 5 frames without --frames or --input)"},
      {"help", "", "this text"},
  };
  for (vornak::app::ProgramOptions::Option& option : vornak::app::BackendOptions())
    options.push_back(std::move(option));
  return vornak::app::ProgramOptions(
      "vornak", std::move(options),
      "  Arguments written -name=value go to the game (it reads -game_mode=<n>, -coop_challenge_id=<id>,\n"
      "  -google_play_pc=<true|false> and -seed=<n>, which seeds the shared random generator; names it\n"
      "  does not know are ignored).\n");
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The video driver runs without a display (SDL falls back to it when no
// display server answers) although none was asked for with SDL_VIDEODRIVER.
bool WindowlessUnasked(const engine::Window& window) {
  const std::string& driver = window.videoDriver();
  return (driver == "offscreen" || driver == "dummy") && Env("SDL_VIDEODRIVER") != driver;
}

std::string NoDisplayMessage() {
  std::string displays;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const std::string value = Env(name); !value.empty())
      displays += (displays.empty() ? "" : " and ") + std::string(name) + "=\"" + value + "\"";
  }
  if (displays.empty()) return "vornak: there is no display (DISPLAY and WAYLAND_DISPLAY are not set)";
  return "vornak: no display server answers at " + displays + "; the window cannot be opened";
}

}  // namespace

int main(int argc, char** argv) {
  vornak::app::ProgramOptions options = Options();
  switch (options.Parse(argc, argv)) {
    case vornak::app::ProgramOptions::Result::Help: std::fputs(options.Usage().c_str(), stdout); return 0;
    case vornak::app::ProgramOptions::Result::Error:
      std::fprintf(stderr, "vornak: %s\n%s", options.error().c_str(), options.Usage().c_str());
      return 2;
    case vornak::app::ProgramOptions::Result::Run: break;
  }
  long frames = -1;
  if (options.Has("frames") && !vornak::app::ProgramOptions::ParseCount(options.Value("frames"), frames)) {
    std::fprintf(stderr, "vornak: --frames needs a whole number, got \"%s\"\n", options.Value("frames").c_str());
    return 2;
  }
  const std::string screenshot = options.Value("screenshot");
  if (options.Has("screenshot") && screenshot.empty()) {
    std::fprintf(stderr, "vornak: --screenshot needs a file name\n");
    return 2;
  }
  if (!screenshot.empty() && frames == 0) {
    std::fprintf(stderr, "vornak: --screenshot needs at least one frame\n");
    return 2;
  }
  const std::string inputFile = options.Value("input");
  if (options.Has("input") && inputFile.empty()) {
    std::fprintf(stderr, "vornak: --input needs a file name\n");
    return 2;
  }
  if (!screenshot.empty() && frames < 0 && inputFile.empty()) frames = kScreenshotFrames;
  std::string seedError;
  if (!vornak::app::SeedRandomFromCommandLine(argc, argv, seedError)) {
    std::fprintf(stderr, "vornak: %s\n", seedError.c_str());
    return 2;
  }
  // A script is read before the window opens: a bad one opens nothing.
  const bool scripted = !inputFile.empty();
  std::unique_ptr<engine::InputModule> input;
  if (scripted) {
    std::string inputError;
    input = vornak::app::OpenInputScript(inputFile, inputError);
    if (!input) {
      std::fprintf(stderr, "vornak: %s\n", inputError.c_str());
      return 1;
    }
  }
  // The game's own arguments (-name=value) are read from the whole command line.
  CommandLineArgumentParser::SetCommandLineArgs({argv, argv + argc});
  GooglePlayPassManager::ReadCommandLine({argv, static_cast<std::size_t>(argc)});
  std::string backendError;
  if (!vornak::app::ConfigureBackend(options, true, backendError)) {
    std::fprintf(stderr, "vornak: the game backend cannot start: %s\n", backendError.c_str());
    return 1;
  }

  engine::Engine engine;
  std::string error;
  engine::WindowSettings settings;
  settings.title = "Vornak";
  auto renderer = engine::RenderModule::CreateWindowed(settings, error);
  if (!renderer) {
    engine::Debug::LogError(engine::Format("vornak: {}", error));
    return 1;
  }
  if (WindowlessUnasked(*renderer->window())) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage().c_str());
    return kNoDisplay;
  }
  engine::Debug::Log(engine::Format("vornak: {}", renderer->device().description()));
  // Without a script, input reads the window's events (the window keeps only
  // the quit request).
  if (!input) input = engine::InputModule::CreateForDevice();
  // A counted run hears its sounds end on its own frames' clock: a sound card plays in wall time, so a run stepped
  // faster or slower than real time would hear a line end (and the game go on from it) on another frame.
  auto audio = frames >= 0 ? engine::AudioModule::CreateNull() : engine::AudioModule::CreateForDevice();
  engine.RegisterModule(*input, 0);
  engine.RegisterModule(*audio, 90);
  engine.RegisterModule(*renderer, 100);
  // A scripted or counted run plays alike on any machine.
  std::optional<vornak::app::RepeatableFrames> repeatable;
  if (scripted || frames >= 0) repeatable.emplace();
  if (repeatable) engine.RegisterModule(*repeatable, 10);
  // Canvases are laid out before the renderer draws and drawn in its overlay
  // pass: without this the window shows the scene behind the interface only.
  engine::UIModule ui;
  ui.Install(engine, renderer.get());
  // A counted or scripted run steps whole frames of game time, however fast
  // they draw; a script alone is paced to the clock, for a person to watch.
  std::unique_ptr<engine::HeadlessRunner> fixedSteps;
  if (frames >= 0 || scripted) {
    fixedSteps = std::make_unique<engine::HeadlessRunner>(engine);
    fixedSteps->SetRealtime(frames < 0);
  }
  vornak::app::StartGame();

  int status = 0;
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (renderer->window()->closeRequested() || engine::Application::quitRequested()) break;
    // A script with no count of frames ends on the frame after its last event.
    const bool last = frames >= 0 ? frame == frames - 1 : scripted && !vornak::app::ScriptStillPlaying(*input);
    if (scripted) renderer->window()->DiscardEvents();
    if (!screenshot.empty() && last) {
      // A failure is logged by the render module, naming the file.
      engine::ScreenCapture::CaptureScreenshot(screenshot, [&](bool written, const std::string&) {
        if (written)
          engine::Debug::Log(engine::Format("vornak: screenshot written to {}", screenshot));
        else
          status = 1;
      });
    }
    if (fixedSteps)
      fixedSteps->Step(1);
    else
      engine.RunFrame();
    if (last) break;
  }
  engine.Shutdown();
  fixedSteps.reset();
  ui.Uninstall();
  if (repeatable) engine.UnregisterModule(*repeatable);
  engine.UnregisterModule(*renderer);
  engine.UnregisterModule(*audio);
  engine.UnregisterModule(*input);
  return status;
}
