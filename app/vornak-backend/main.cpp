// vornak-backend: the game backend on this machine. Serves the backend's
// calls on a loopback port over a store in its data folder until it is
// stopped (Ctrl+C or SIGTERM). Secrets come from the environment, never
// from the command line: VORNAK_BACKEND_SECRET (the title's server key)
// and VORNAK_LOG_TOKEN (the log route's input token).
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "services/backend/BackendServer.h"
#include "services/backend/ExtensionBackend.h"
#include "services/chat/ChatTagGateway.h"

namespace {

// The handler does nothing but set this flag, since very little else is permitted inside a signal
// handler. volatile makes the waiting loop in main read it afresh each time.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

const char* const kUsage =
    "usage: vornak-backend --data=<dir> [options]\n"
    "  --data=<dir>            the data folder; the store is <dir>/backend.sqlite (\":memory:\": none)\n"
    "  --port=<n>              the port (default: a free one)\n"
    "  --host=<address>        the address to listen on (default 127.0.0.1)\n"
    "  --content=<dir>         title data, news, regions and limits (default: the checkout's data/backend)\n"
    "  --title-id=<id>         the title logins must name (default: any)\n"
    "  --local-games-service   hand one-time sign-in codes to programs on this machine\n"
    "  --match-server=<path>   the match server program the matchmaker starts\n"
    "  --max-servers=<n>       match servers at most at once (default 8)\n"
    "  --match-server-seed=<n> start every match server with -seed=<n>, for tests whose matches must draw alike\n"
    "  --chat-server=<host:port> the chat server whose channel members the chatter list gives\n"
    "  --chat-tags             also serve that chat server (on this machine) with the chat service's\n"
    "                          message tags (a cheer's bits), on a free loopback port it prints\n"
    "  --streamer-account=<id>:<login> a streamer the extension's registration accepts, with the\n"
    "                          chat token of VORNAK_STREAMER_CHAT_TOKEN\n"
    "  environment: VORNAK_BACKEND_SECRET (server key), VORNAK_LOG_TOKEN (log route token),\n"
    "               VORNAK_CHAT_SERVER_PASSWORD (the chat server's connection password),\n"
    "               VORNAK_STREAMER_CHAT_TOKEN (the --streamer-account's chat token)\n";

// Matches "name=value" and writes value only on a match. The character after the name must be '=',
// so "--match-server-seed=3" is not taken for "--match-server": index 14 holds '-'. "--port"
// without '=' fails too and ends up as an unknown argument, while "--data=" matches with an empty
// value.
bool option(std::string_view arg, std::string_view name, std::string& value) {
  if (arg.rfind(name, 0) != 0 || arg.size() <= name.size() || arg[name.size()] != '=') return false;
  value = std::string(arg.substr(name.size() + 1));
  return true;
}

std::string environment(const char* name) {
  // getenv returns null for an unset variable, which a std::string cannot be built from, so unset
  // and empty both become "".
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

// Exit status 0 is help or a normal stop, 1 a server or chat gateway that could not start, and 2 a
// setup the options or environment do not allow. Once the server runs, each early return stops it
// first.
int main(int argc, char** argv) {
  services::backend::BackendOptions options;
  // Set before the arguments are read, so --content can replace it.
  options.ContentFolder = VORNAK_BACKEND_CONTENT_DEFAULT;
  std::string data;
  bool chatTags = false;
  std::string streamerAccount;
  // Branches with an empty body are complete: option() has already written the value into its
  // target as part of the condition. For a repeated option the later value replaces the earlier
  // one.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    std::string value;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--chat-tags") {
      chatTags = true;
    } else if (arg == "--local-games-service") {
      options.LocalGamesService = true;
    } else if (option(arg, "--data", data)) {
    } else if (option(arg, "--port", value)) {
      options.Port = std::atoi(value.c_str());
    } else if (option(arg, "--host", options.Host)) {
    } else if (option(arg, "--content", options.ContentFolder)) {
    } else if (option(arg, "--title-id", options.TitleId)) {
    } else if (option(arg, "--match-server", options.MatchServerProgram)) {
    } else if (option(arg, "--match-server-seed", options.MatchServerSeed)) {
      // The number is parsed only to check it; the option itself is kept as text. The whole text
      // must be used up, so "7x" is refused, as is a value beyond the range of int.
      int seed = 0;
      const char* const end = options.MatchServerSeed.data() + options.MatchServerSeed.size();
      const auto [stop, failure] = std::from_chars(options.MatchServerSeed.data(), end, seed);
      if (options.MatchServerSeed.empty() || failure != std::errc() || stop != end) {
        std::fprintf(stderr, "vornak-backend: --match-server-seed needs a whole number\n%s", kUsage);
        return 2;
      }
    } else if (option(arg, "--max-servers", value)) {
      options.MaxMatchServers = std::atoi(value.c_str());
    } else if (option(arg, "--streamer-account", streamerAccount)) {
      const std::size_t colon = streamerAccount.find(':');
      // Both halves must be present: "7:ann" passes, while ":ann", "7:" and "7" are refused.
      if (colon == 0 || colon == std::string::npos || colon + 1 == streamerAccount.size()) {
        std::fprintf(stderr, "vornak-backend: --streamer-account wants <id>:<login>\n%s", kUsage);
        return 2;
      }
    } else if (option(arg, "--chat-server", value)) {
      // Split at the last colon, so a host may contain colons itself. "localhost:6667" splits at 9
      // into "localhost" and 6667.
      const std::size_t colon = value.rfind(':');
      // A missing colon gives port 0, which the range check below refuses, so substr never sees
      // npos. The same check keeps the later cast to 16 bits from cutting the number.
      const int port = colon == std::string::npos ? 0 : std::atoi(value.c_str() + colon + 1);
      if (colon == 0 || port <= 0 || port > 65535) {
        std::fprintf(stderr, "vornak-backend: --chat-server wants host:port\n%s", kUsage);
        return 2;
      }
      options.ChatServer.Host = value.substr(0, colon);
      options.ChatServer.Port = static_cast<std::uint16_t>(port);
    } else {
      std::fprintf(stderr, "vornak-backend: unknown argument %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  // Checked after the loop because the options may come in any order; an empty --data= counts as
  // missing.
  if (data.empty()) {
    std::fprintf(stderr, "vornak-backend: --data=<dir> is required\n%s", kUsage);
    return 2;
  }
  // This is SQLite's name for a database held in memory, so it is passed on unchanged and no
  // folder is made.
  if (data == ":memory:") {
    options.StorePath = data;
  } else {
    std::error_code error;
    std::filesystem::create_directories(data, error);
    // With --data=store the path becomes store/backend.sqlite.
    options.StorePath = (std::filesystem::path(data) / "backend.sqlite").string();
  }
  options.SecretKey = environment("VORNAK_BACKEND_SECRET");
  options.LogToken = environment("VORNAK_LOG_TOKEN");
  options.ChatServer.Password = environment("VORNAK_CHAT_SERVER_PASSWORD");

  // Installed before the server starts, so a stop requested during start-up is recorded in the
  // flag and the waiting loop is skipped.
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // A client that hangs up while being written to would otherwise end the whole process; with the
  // signal ignored the write reports an error instead.
  std::signal(SIGPIPE, SIG_IGN);
  services::backend::BackendServer server(options);
  std::string error;
  if (!server.Start(error)) {
    std::fprintf(stderr, "vornak-backend: %s\n", error.c_str());
    return 1;
  }
  if (!streamerAccount.empty()) {
    // The token is a credential: it comes from the environment, and the store keeps only its hash.
    std::string token = environment("VORNAK_STREAMER_CHAT_TOKEN");
    // Chat tokens are often written with this six-character prefix, so "oauth:abc" becomes "abc".
    // Removing it before the empty check also refuses a bare "oauth:".
    if (token.rfind("oauth:", 0) == 0) token.erase(0, 6);
    if (token.empty()) {
      std::fprintf(stderr, "vornak-backend: --streamer-account wants VORNAK_STREAMER_CHAT_TOKEN\n");
      server.Stop();
      return 2;
    }
    // The colon is known to exist, as the argument loop refused a value without one. The first
    // colon divides, so a login keeps any later ones.
    const std::size_t colon = streamerAccount.find(':');
    server.extension().AddStreamerAccount(token, streamerAccount.substr(0, colon), streamerAccount.substr(colon + 1));
  }
  // Printed only after a successful start, so seeing this line means the server is up; the default
  // port is a free one, so callers learn the address here.
  std::printf("vornak-backend: serving on %s\n", server.address().c_str());
  services::chat::ChatTagGateway tags;
  if (chatTags) {
    const std::string& host = options.ChatServer.Host;
    // Only the port is handed to the gateway, so a host on another machine could not be honoured
    // and is refused. The argument loop never stores port 0, so it stands for no chat server
    // named.
    if (options.ChatServer.Port == 0 || (host != "127.0.0.1" && host != "localhost")) {
      std::fprintf(stderr, "vornak-backend: --chat-tags wants --chat-server on 127.0.0.1\n");
      server.Stop();
      return 2;
    }
    if (!tags.Start(options.ChatServer.Port)) {
      std::fprintf(stderr, "vornak-backend: the chat with tags cannot listen\n");
      server.Stop();
      return 1;
    }
    std::printf("vornak-backend: chat with tags on 127.0.0.1:%u\n", static_cast<unsigned>(tags.Port()));
  }
  // Output to a pipe is buffered in blocks, and the process is about to sleep; without the flush a
  // program waiting for the printed addresses would not see them until the stop.
  std::fflush(stdout);
  while (g_stop == 0) ::pause();
  // Reached with or without --chat-tags, so Stop is also called on a gateway that was never
  // started.
  tags.Stop();
  server.Stop();
  std::printf("vornak-backend: stopped\n");
  return 0;
}
