#pragma once
// Reads program arguments written as a dash, the name, '=' and the value
// ("-game_mode=Endless"). The value ends at a second '='.

#include <string>
#include <string_view>
#include <vector>

class CommandLineArgumentParser {
 public:
  struct ArgumentTypes {
    static constexpr const char* PHOTON_LOBBY_ID = "photon_lobby_id";
    static constexpr const char* MATCHMAKER_API_ENDPOINT = "matchmaker_api_endpoint";
    static constexpr const char* PHOTON_REGION_CODE = "photon_region_code";
    static constexpr const char* GAME_MODE = "game_mode";
    static constexpr const char* COOP_CHALLENGE_ID = "coop_challenge_id";
    static constexpr const char* INVITE_CODE = "invite_code";
    static constexpr const char* SERVER_ID = "server_id";
    static constexpr const char* SERVER_HOST_PORT = "server_host_port";
  };

  // The value of the first matching argument, or "" when none matches.
  static std::string GetCommandLineArgWithEquals(std::string_view parameterName);
  // The same over the given arguments (the program's path first).
  static std::string GetCommandLineArgWithEquals(std::string_view parameterName, const std::vector<std::string>& args);

  // The program's arguments; set by main, else read from the process.
  static void SetCommandLineArgs(std::vector<std::string> args);
  static std::vector<std::string> GetCommandLineArgs();
};
