#pragma once
// The game backend's stand-in: a loopback HTTP server that speaks the
// backend's REST calls (Client/*, CloudScript/ExecuteFunction, Match/*,
// Server/*), the games service's one-time sign-in codes, the report route
// and the log service's form posts, over its own store. It treats every
// request as hostile: a credential on every route but login, content and the
// games-service route, bounded bodies and JSON, typed members, per-ticket and
// per-address rate limits, and no secret or SQL in an answer or a log line.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/backend/BackendStore.h"
#include "services/backend/ChatterList.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace services::backend {

class ExtensionBackend;
class Matchmaker;

// What a request may carry and how often; the defaults are the stand-in's,
// data/backend/limits.json may change them.
struct BackendLimits {
  std::size_t MaxBodyBytes = 64 * 1024;
  int MaxJsonDepth = 16;
  int MaxUserDataKeys = 10;
  std::size_t MaxUserDataValueBytes = 32 * 1024;
  std::size_t MinDisplayName = 3;
  std::size_t MaxDisplayName = 25;
  int RequestsPerSecondPerTicket = 30;
  int LoginsPerMinutePerAddress = 10;
  int CodeMissesPerMinutePerAddress = 10;
  int ReportsPerTenMinutes = 5;
  int ReportsPerTargetPerHour = 1;
  std::size_t MaxReportFieldBytes = 1024;
  int ReadTimeoutSeconds = 5;
  int SessionHours = 24;
  int CodeSeconds = 300;
};

struct BackendOptions {
  std::string Host = "127.0.0.1";
  int Port = 0;                        // 0: a free port
  std::string StorePath = ":memory:";  // the SQLite file, or ":memory:"
  std::string ContentFolder;           // title data, news, regions, limits (data/backend)
  std::string TitleId;                 // the title logins must name; empty: any
  std::string SecretKey;               // the title's server secret (X-SecretKey); empty: none accepted
  std::string LogToken;                // the log service's input token; empty: the log route refuses
  bool LocalGamesService = false;      // serve one-time sign-in codes to loopback peers
  std::string MatchServerProgram;      // the match server's program; empty: servers cannot start
  int MaxMatchServers = 8;
  // Handed to every match server as -seed=<n> so that a test's matches draw alike; empty: none.
  std::string MatchServerSeed;
  // The chat server whose channel members the chatter list gives; no host: the route answers 503.
  ChatServerAddress ChatServer;
  int ChatterQueriesPerMinutePerAddress = 30;
  // Seconds since 1970; tests move it.
  std::function<std::int64_t()> Clock;
};

class BackendServer {
 public:
  explicit BackendServer(BackendOptions options);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Opens the store, binds and serves on a thread of its own. False with the
  // reason when the store or the port cannot be had.
  bool Start(std::string& error);
  void Stop();
  int port() const { return _port; }
  // "http://127.0.0.1:<port>"
  std::string address() const;

  BackendStore& store() { return _store; }
  Matchmaker& matchmaker() { return *_matchmaker; }
  // The stream extension's backend (its routes start with the server).
  ExtensionBackend& extension() { return *_extension; }
  const BackendOptions& options() const { return _options; }
  const BackendLimits& limits() const { return _limits; }
  std::int64_t Now() const;

  // The title's public and internal data (strings by key).
  void SetTitleData(const std::string& key, const std::string& value, bool internal = false);
  std::string TitleData(const std::string& key, bool internal = false) const;

  // What the games-service route hands out, for callers in this process.
  std::string IssueServerAuthCode(const std::string& account);

 private:
  friend class Matchmaker;
  // Who a request comes from, once its credential is checked.
  struct Caller {
    std::string PlayerId;
    std::string EntityId;
    std::string Address;
    std::string Ticket;
    std::string ServerId;  // a match server calling with its own secret
  };
  using Handler = std::function<void(const Caller&, const nlohmann::json&, httplib::Response&)>;
  // ServerEntityToken: the entity token a match server got for its own key.
  enum class Credential { None, Ticket, EntityToken, SecretKey, ServerEntityToken };

  void loadContent();
  void route(const char* path, Credential credential, Handler handler);
  bool authenticate(const httplib::Request& request, Credential credential, Caller& caller,
                    httplib::Response& response);
  bool allow(const std::string& bucket, int limit, std::int64_t windowSeconds);

  void login(const httplib::Request& request, httplib::Response& response);
  void gamesServiceCode(const httplib::Request& request, httplib::Response& response);
  void report(const httplib::Request& request, httplib::Response& response);
  void logPost(const httplib::Request& request, httplib::Response& response);
  void content(const httplib::Request& request, httplib::Response& response);
  void chatters(const httplib::Request& request, httplib::Response& response);
  Handler titleDataCall(bool internal);
  Handler cloudCodeCall(bool entityFunction);
  void registerClientCalls();
  void registerServerCalls();
  nlohmann::json runFunction(const std::string& name, const nlohmann::json& parameter, const Caller& caller,
                             std::string& error);

  BackendOptions _options;
  BackendLimits _limits;
  BackendStore _store;
  std::unique_ptr<Matchmaker> _matchmaker;
  std::unique_ptr<ExtensionBackend> _extension;
  std::unique_ptr<httplib::Server> _http;
  std::thread _thread;
  int _port = 0;

  mutable std::mutex _lock;
  std::map<std::string, std::string> _titleData;
  std::map<std::string, std::string> _internalTitleData;
  nlohmann::json _news = nlohmann::json::array();
  struct PendingCode {
    std::string Account;
    std::int64_t Expires = 0;
  };
  std::map<std::string, PendingCode> _codes;
  struct Window {
    std::int64_t Start = 0;
    int Count = 0;
  };
  std::map<std::string, Window> _windows;
};

// Helpers the matchmaker shares with the server.
// Compares two secrets in time that depends on their lengths only.
bool SecretsEqual(const std::string& a, const std::string& b);
// The backend's error answer: {"code", "status", "error", "errorCode", "errorMessage"[, "errorDetails"]}.
void SendError(httplib::Response& response, int httpCode, const char* error, int errorCode, const std::string& message,
               const nlohmann::json& details = nullptr);
void SendData(httplib::Response& response, const nlohmann::json& data);

}  // namespace services::backend
