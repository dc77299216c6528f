// The dedicated match server: the headless game on the same game library,
// started by the backend's matchmaker for one match. It reads the match from
// its arguments (-game_mode=, -server_id=, -exclusivity=, -server_host_port=,
// ...), its backend and key from the environment (VORNAK_BACKEND_URL,
// VORNAK_SERVER_SECRET; the key is never logged), serves the match on UDP
// and reports to the backend (and with --agones to the Agones sidecar) until
// the match is over.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "MatchServer.h"
#include "app/common/GameRun.h"
#include "app/common/ProgramOptions.h"
#include "core/CommandLineArgumentParser.h"
#include "core/GameVersionManager.h"
#include "engine/Log.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "online/SingleplayerServerStarter.h"
#include "services/http/PendingCalls.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "services/playfab/PlayFabServerAPI.h"

namespace {

// Set by the signal handler and read once per turn of the loop in main, which hands it to Poll.
// Nothing resets it, so a second signal changes nothing.
std::atomic<bool> g_terminate{false};

// Does no more than store a flag: a signal can interrupt any code, and logging, allocating or
// shutting down from here could deadlock. The real ending happens in main, between frames.
void onTerminate(int) { g_terminate.store(true); }

// A variable that is not set and one set to nothing both come back as "", so callers only test for
// empty. The null from getenv must not reach the std::string constructor.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

// Returns 0 after the help text, 2 for arguments it cannot use, and otherwise the match server's
// own exit code. Arguments are checked before any module or engine exists, so the early returns
// have nothing to tear down.
int main(int argc, char** argv) {
  vornak::app::ProgramOptions options(
      "vornak-server",
      {{"agones", "", "also report Ready, Health and Shutdown to the Agones sidecar (AGONES_SDK_HTTP_PORT, 9358)"},
       {"help", "", "this text"}},
      "  The match comes from the game's arguments: -game_mode=<mode> -server_id=<id> -exclusivity=<name>\n"
      "  -server_host_port=<port> (0 or none: any, printed) -is_private=<True|False> -invite_code=<code>.\n"
      "  -seed=<n> seeds the shared random generator, as in the game, so that a test's matches draw alike.\n"
      "  The backend's address and this server's key come from VORNAK_BACKEND_URL and VORNAK_SERVER_SECRET.\n");
  switch (options.Parse(argc, argv)) {
    case vornak::app::ProgramOptions::Result::Help: std::fputs(options.Usage().c_str(), stdout); return 0;
    case vornak::app::ProgramOptions::Result::Error:
      std::fprintf(stderr, "vornak-server: %s\n%s", options.error().c_str(), options.Usage().c_str());
      return 2;
    case vornak::app::ProgramOptions::Result::Run: break;
  }
  std::string seedError;
  if (!vornak::app::SeedRandomFromCommandLine(argc, argv, seedError)) {
    std::fprintf(stderr, "vornak-server: %s\n", seedError.c_str());
    return 2;
  }
  // Must come before the lookups below, which read from the list stored here.
  CommandLineArgumentParser::SetCommandLineArgs({argv, argv + argc});
  vornak::server::MatchServerSettings settings;
  settings.Agones = options.Has("agones");
  settings.ServerId = CommandLineArgumentParser::GetCommandLineArgWithEquals("server_id");
  settings.GameMode = CommandLineArgumentParser::GetCommandLineArgWithEquals("game_mode");
  settings.InviteCode =
      CommandLineArgumentParser::GetCommandLineArgWithEquals(CommandLineArgumentParser::ArgumentTypes::INVITE_CODE);
  // Assigned only when given, so that the default in MatchServerSettings survives a missing
  // argument. The id, mode and invite code above are taken even when empty.
  if (const std::string exclusivity = CommandLineArgumentParser::GetCommandLineArgWithEquals("exclusivity");
      !exclusivity.empty())
    settings.ExclusivityName = exclusivity;
  if (const std::string port = CommandLineArgumentParser::GetCommandLineArgWithEquals("server_host_port");
      !port.empty()) {
    long value = 0;
    // Compared as a long before the cast to int: 65535 passes, 65536 ends the program with status
    // 2. 0 passes too and means any port.
    if (!vornak::app::ProgramOptions::ParseCount(port, value) || value > 65535) {
      std::fprintf(stderr, "vornak-server: -server_host_port needs a port, got \"%s\"\n", port.c_str());
      return 2;
    }
    settings.Port = static_cast<int>(value);
  }
  const std::string backend = env("VORNAK_BACKEND_URL");
  services::PlayFabClientAPI::Configure(backend.empty() ? "offline" : backend, "");
  services::PlayFabServerAPI::SetSecretKey(env("VORNAK_SERVER_SECRET"));
  GameVersionManager::SetRunsAsMatchServer(true);
  // From here on SIGTERM and SIGINT no longer kill the process at once. One that arrives while the
  // game is still starting is noticed at the first Poll.
  std::signal(SIGTERM, onTerminate);
  std::signal(SIGINT, onTerminate);

  // Both modules are declared outside the block below, so they outlive the engine they are
  // registered with.
  const std::unique_ptr<engine::RenderModule> render = engine::RenderModule::CreateHeadless();
  render->SetDrawsFrames(false);  // nobody watches a match server
  const std::unique_ptr<engine::AudioModule> audio = engine::AudioModule::CreateNull();
  int exitCode = 0;
  {
    vornak::app::LogErrorWatch errors;
    engine::Engine engine;
    engine::HeadlessRunner runner(engine);
    runner.SetRealtime(true);
    engine.RegisterModule(*audio, 900);
    engine.RegisterModule(*render, 1000);
    vornak::server::MatchServer server(settings);
    // No frame has run yet. Each turn of the loop asks Poll first and steps one frame only if it
    // returns true, so the match gets no further frame after a false.
    vornak::app::StartGame();
    while (server.Poll(engine::Time::realtimeSinceStartup(), g_terminate.load())) runner.Step(1);
    // The last reports go out before the process ends (1 s at most).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Ends at whichever comes first, no pending call or the deadline, and is skipped when nothing
    // is pending. Frames are still stepped while it waits, but Poll is no longer asked. With 5 ms
    // of sleep a turn, that is at most about 200 frames.
    while (!services::PendingCalls::Empty() && std::chrono::steady_clock::now() < deadline) {
      runner.Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Read while the server object still exists; it is destroyed at the closing brace, before the
    // return.
    exitCode = server.exitCode();
    SingleplayerServerStarter::ShutDown();
    engine.Shutdown();
  }
  return exitCode;
}
