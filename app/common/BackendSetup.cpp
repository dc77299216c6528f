#include "app/common/BackendSetup.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "platform/MobileServicesManager.h"
#include "services/backend/BackendServer.h"
#include "services/logservice/LogServiceClient.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "streaming/chat/StreamingSettings.h"

namespace vornak::app {

namespace {

std::unique_ptr<services::backend::BackendServer>& standIn() {
  static std::unique_ptr<services::backend::BackendServer> server;
  return server;
}

std::string logToken() {
  const char* token = std::getenv("VORNAK_LOG_TOKEN");
  return token != nullptr ? token : "";
}

}  // namespace

std::string MatchServerProgramBeside(const std::string& program) {
  const std::filesystem::path self(program);
  for (const std::filesystem::path& candidate :
       {self.parent_path() / "vornak-server", self.parent_path().parent_path() / "vornak-server" / "vornak-server"})
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  return "";
}

std::vector<ProgramOptions::Option> BackendOptions() {
  return {
      {"backend", "<url>", "the game backend's address, or \"offline\" (window default: its own on this machine)"},
      {"games-account", "<name>", "sign in to the games service of this machine as <name>"},
  };
}

bool ConfigureBackend(const ProgramOptions& options, bool runStandIn, std::string& error) {
  std::string address = options.Value("backend");
  if (address.empty() && runStandIn) {
    services::backend::BackendOptions settings;
    const std::filesystem::path folder = std::filesystem::path(engine::Paths::persistentDataPath()) / "backend";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    settings.StorePath = (folder / "backend.sqlite").string();
    settings.ContentFolder = engine::Paths::Combine(engine::Paths::contentPath(), "backend");
    settings.LocalGamesService = true;
    settings.LogToken = logToken();
    // Online matches get their own server process, as with the backend program.
    std::error_code noLink;
    settings.MatchServerProgram = MatchServerProgramBeside(std::filesystem::read_symlink("/proc/self/exe", noLink));
    if (settings.MatchServerProgram.empty())
      engine::Debug::LogWarning("No match server program (vornak-server) beside the game: online matches cannot start");
    auto server = std::make_unique<services::backend::BackendServer>(settings);
    if (!server->Start(error)) return false;
    address = server->address();
    engine::Debug::Log("The game backend runs on this machine at {}", address);
    standIn() = std::move(server);
  }
  const bool named = !address.empty();
  if (address.empty()) address = "offline";
  services::PlayFabClientAPI::Configure(address, "");
  // A backend named on the command line also stands in for the streamer mode's chatter list and extension,
  // unless the streaming settings name their own.
  if (named && address != "offline") {
    StreamingSettings streaming = StreamingSettings::Get();
    if (streaming.ChattersHost.empty()) streaming.ChattersHost = address;
    if (!streaming.HasExtensionBackend()) streaming.UseExtensionBackendAt(address);
    StreamingSettings::Override(streaming);
  }
  // The token is a credential: it goes to the log client only, never to a log line.
  // The log service's input token is a setting of the environment
  // (VORNAK_LOG_TOKEN, none by default: nothing is posted).
  if (address != "offline" && !logToken().empty()) services::LogServiceClient::Configure(address, logToken());
  const std::string account = options.Value("games-account");
  if (!account.empty()) MobileServicesManager::UseSignedInGamesService(account, address);
  return true;
}

void StopBackend() { standIn().reset(); }

}  // namespace vornak::app
