/*
 * Answers the game's backend calls over HTTP: sign-in, player data, statistics, reports, logs,
 * content and the chat member list. Start opens the store, reads the content folder, starts the
 * matchmaker and only then binds the port and serves. JSON calls registered through route share
 * one path: credential, nesting, parsing, then the handler; the others do their own checks.
 * Handlers run on several worker threads, so title data, news, sign-in codes and call counters are
 * shared under _lock, while lasting state goes through _store.
 */
#include "services/backend/BackendServer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "services/backend/ExtensionBackend.h"
#include "services/backend/Matchmaker.h"
#include "services/backend/RequestMembers.h"

namespace services::backend {

using nlohmann::json;

namespace {

// Each kept-alive connection holds a worker, so with 32 of them busy the next connection waits
// until one closes.
constexpr std::size_t kWorkers = 32;
// After this many calls the connection is closed and the client has to connect again.
constexpr std::size_t kCallsPerConnection = 100;

// Gives the "status" text of an error body. A code without a case here reads as
// InternalServerError, so a new code passed to SendError needs its own line.
const char* statusName(int code) {
  switch (code) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 413: return "PayloadTooLarge";
    case 429: return "TooManyRequests";
    case 503: return "ServiceUnavailable";
    default: return "InternalServerError";
  }
}

// Nesting of objects and arrays, strings skipped; stops counting past `limit`.
bool depthWithin(const std::string& text, int limit) {
  // The text {"a":[1]} reaches depth 2, so it passes a limit of 2 and fails a limit of 1. The scan
  // needs no parsed tree, which lets callers refuse a body before json::parse builds one.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" inside a string does not end it and brackets
        // after it are not counted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > limit) return false;
    } else if (c == '}' || c == ']') {
      // Matching of brackets is not checked here; json::parse runs on the text afterwards and
      // refuses stray ones.
      --depth;
    }
  }
  return true;
}

// The rfind with position 0 is a prefix test and covers the whole 127.x.x.x range. The ::ffff:
// form is how an IPv6 socket reports a local IPv4 client.
bool isLoopback(const std::string& address) {
  return address == "127.0.0.1" || address == "::1" || address.rfind("127.", 0) == 0 || address == "::ffff:127.0.0.1";
}

// Shared rule for data keys, statistic names, event names and account names. regex_match must
// cover the whole string, so an empty key or one with a space fails. The pattern is static because
// compiling a regex on each call is costly.
bool validKey(const std::string& key) {
  static const std::regex pattern("[A-Za-z0-9_]{1,64}");
  return std::regex_match(key, pattern);
}

std::string isoTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &utc);
  return text;
}

// Returns null both for a missing file and for one that does not parse, and prints a message only
// for the second. The callers test for an object or array, so in either case the values they
// already have stay.
json readJsonFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  try {
    return json::parse(file);
  } catch (const std::exception&) {
    std::fprintf(stderr, "vornak-backend: %s is not JSON; ignored\n", path.string().c_str());
    return nullptr;
  }
}

// The HTTP library listens with room for 5 connections waiting to be
// accepted; a burst of clients past that (16 players signing in at once)
// had its handshakes dropped and retried a second later. The listening
// socket on `port` is found among the process's descriptors and given the
// system's full queue (listening again only changes the queue's length).
void widenListenQueue(int port) {
  // With an error code passed in, a system without /proc gives an empty loop instead of an
  // exception, and the queue keeps its length.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    int fd = -1;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    int listening = 0;
    socklen_t size = sizeof listening;
    // The call fails on descriptors that are not sockets, and the option is zero on sockets that
    // are not listening, so files and client connections are passed over.
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0) continue;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
    int bound = 0;
    // The address structure depends on the family, and its port is in network byte order, hence
    // ntohs before the comparison.
    if (address.ss_family == AF_INET) bound = ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) bound = ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    if (bound == port) ::listen(fd, SOMAXCONN);
  }
}

}  // namespace

// Looks at every byte of the shorter length instead of leaving at the first difference, so the
// time taken does not show how much of a secret matched. Unequal lengths start the result at 1:
// "abc" and "abcd" differ even though their common bytes agree.
bool SecretsEqual(const std::string& a, const std::string& b) {
  unsigned char difference = a.size() == b.size() ? 0 : 1;
  const std::size_t count = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < count; ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

// Writes the error envelope. httpCode goes into both the HTTP status and the body's "code", while
// errorCode is a separate number for the client to tell errors apart. It only fills the response,
// so a handler must return right after it.
void SendError(httplib::Response& response, int httpCode, const char* error, int errorCode, const std::string& message,
               const json& details) {
  json body{{"code", httpCode},
            {"status", statusName(httpCode)},
            {"error", error},
            {"errorCode", errorCode},
            {"errorMessage", message}};
  // The member is left out altogether when there are no details, instead of being sent as null.
  if (!details.is_null()) body["errorDetails"] = details;
  response.status = httpCode;
  response.set_content(body.dump(), "application/json");
}

// The success envelope: the handler's result goes under "data", beside the same "code" and
// "status" members that an error carries.
void SendData(httplib::Response& response, const json& data) {
  response.status = 200;
  response.set_content(json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump(), "application/json");
}

BackendServer::BackendServer(BackendOptions options) : _options(std::move(options)) {
  // A clock given in the options stays in use, which lets a caller control expiry and rate
  // windows. The default counts whole seconds since the epoch; other clocks must use the same
  // unit, since hours are converted with 3600 throughout.
  if (!_options.Clock) {
    _options.Clock = [] {
      return static_cast<std::int64_t>(
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
              .count());
    };
  }
  // Created here because loadContent hands it the regions before it is started.
  _matchmaker = std::make_unique<Matchmaker>(*this);
}

// Stops the listening thread first; destroying a std::thread that is still joinable would end the
// program.
BackendServer::~BackendServer() { Stop(); }

std::int64_t BackendServer::Now() const { return _options.Clock(); }

// Uses the port that was really bound, so the address is meaningful only after Start has
// succeeded. The content download links are built from it.
std::string BackendServer::address() const { return "http://" + _options.Host + ":" + std::to_string(_port); }

// Changes show in the next title data call, as the handlers read the same maps under the same
// lock.
void BackendServer::SetTitleData(const std::string& key, const std::string& value, bool internal) {
  std::lock_guard<std::mutex> guard(_lock);
  (internal ? _internalTitleData : _titleData)[key] = value;
}

// Returns a copy, so the caller needs no lock afterwards. A missing key and a key holding an empty
// text look the same. It takes _lock itself and must not be called while that lock is held.
std::string BackendServer::TitleData(const std::string& key, bool internal) const {
  std::lock_guard<std::mutex> guard(_lock);
  const auto& data = internal ? _internalTitleData : _titleData;
  const auto found = data.find(key);
  return found != data.end() ? found->second : std::string();
}

// Start calls this before the HTTP thread exists, so the maps, news and limits are filled without
// _lock. With no content folder nothing is read, and LoadRegions is not called either.
void BackendServer::loadContent() {
  if (_options.ContentFolder.empty()) return;
  const std::filesystem::path folder(_options.ContentFolder);
  // Title data values are texts, so a value that is not a string is kept as its JSON text:
  // {"Rounds": 5} stores "5", and an object stores its whole dump. A key set earlier is
  // overwritten by the file.
  const auto strings = [](const json& values, std::map<std::string, std::string>& out) {
    if (!values.is_object()) return;
    for (const auto& [key, value] : values.items())
      out[key] = value.is_string() ? value.get<std::string>() : value.dump();
  };
  strings(readJsonFile(folder / "title_data.json"), _titleData);
  strings(readJsonFile(folder / "internal_title_data.json"), _internalTitleData);
  const json news = readJsonFile(folder / "news.json");
  if (news.is_array()) _news = news;
  const json limits = readJsonFile(folder / "limits.json");
  if (limits.is_object()) {
    // Takes a limit only when it is a non-negative whole number. A negative, fractional or quoted
    // value leaves the built-in limit in place, without a message.
    const auto read = [&limits](const char* name, auto& field) {
      const auto found = limits.find(name);
      if (found != limits.end() && found->is_number_unsigned())
        field = found->get<std::remove_reference_t<decltype(field)>>();
    };
    read("MaxBodyBytes", _limits.MaxBodyBytes);
    read("MaxJsonDepth", _limits.MaxJsonDepth);
    read("MaxUserDataKeys", _limits.MaxUserDataKeys);
    read("MaxUserDataValueBytes", _limits.MaxUserDataValueBytes);
    read("RequestsPerSecondPerTicket", _limits.RequestsPerSecondPerTicket);
    read("LoginsPerMinutePerAddress", _limits.LoginsPerMinutePerAddress);
    read("CodeMissesPerMinutePerAddress", _limits.CodeMissesPerMinutePerAddress);
    read("ReportsPerTenMinutes", _limits.ReportsPerTenMinutes);
    read("ReportsPerTargetPerHour", _limits.ReportsPerTargetPerHour);
    read("SessionHours", _limits.SessionHours);
  }
  // Receives null when regions.json is missing or does not parse.
  _matchmaker->LoadRegions(readJsonFile(folder / "regions.json"));
}

// The order matters: the content is read after the store opens and before the HTTP server is set
// up, because the body size limit is copied into that server here. On failure the return is false,
// with the reason in error.
bool BackendServer::Start(std::string& error) {
  if (!_store.Open(_options.StorePath, error)) return false;
  loadContent();
  if (!_matchmaker->Start(error)) return false;
  _http = std::make_unique<httplib::Server>();
  // Bodies over this size are refused by the HTTP library before a handler runs; the error handler
  // below then writes the 413 answer.
  _http->set_payload_max_length(_limits.MaxBodyBytes);
  _http->set_read_timeout(_limits.ReadTimeoutSeconds, 0);
  _http->set_write_timeout(_limits.ReadTimeoutSeconds, 0);
  _http->set_keep_alive_timeout(_limits.ReadTimeoutSeconds);
  // An answer goes out at once: held back for the peer's acknowledgement of
  // the headers, a small answer waited out the peer's delayed ack (40 ms).
  _http->set_tcp_nodelay(true);
  // A worker serves one connection for as long as it is kept alive: enough of
  // them that the clients of a busy moment each have one (the library's own
  // count follows the machine's cores), and a connection kept for many calls,
  // so that clients rarely knock again on the listening socket's short queue.
  _http->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  _http->set_keep_alive_max_count(kCallsPerConnection);

  // The calls bound directly to _http here do not pass through route, so each does its own
  // credential, rate and body checks. New JSON calls belong in route instead.
  _http->Post("/Client/LoginWithGooglePlayGamesServices",
              [this](const httplib::Request& request, httplib::Response& response) { login(request, response); });
  _http->Post("/GamesService/GetServerAuthCode", [this](const httplib::Request& request, httplib::Response& response) {
    gamesServiceCode(request, response);
  });
  _http->Post("/Vornak/ReportUser",
              [this](const httplib::Request& request, httplib::Response& response) { report(request, response); });
  // The first group is the input token and the second the tag; logPost reads them as matches[1]
  // and matches[2].
  _http->Post(R"(/inputs/([^/]+)/tag/([A-Za-z0-9_]{1,64}))",
              [this](const httplib::Request& request, httplib::Response& response) { logPost(request, response); });
  // The pattern admits dots and slashes for file names and subfolders, so content itself has to
  // refuse keys with "..".
  _http->Get(R"(/content/([A-Za-z0-9_\-./]{1,200}))",
             [this](const httplib::Request& request, httplib::Response& response) { content(request, response); });
  _http->Get(R"(/group/user/([a-z0-9_]{1,25})/chatters)",
             [this](const httplib::Request& request, httplib::Response& response) { chatters(request, response); });
  registerClientCalls();
  registerServerCalls();
  _matchmaker->RegisterCalls();
  _extension = std::make_unique<ExtensionBackend>(_store);
  _extension->RegisterCalls(*_http);
  // The library also calls this for errors the handlers answered themselves. Their body is already
  // filled, so the first line leaves it alone, and only the library's own bare 413 and 404 get an
  // envelope.
  _http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    if (response.status == 413) {
      SendError(response, 413, "InvalidRequest", 1071, "the request body is too large");
    } else if (response.status == 404) {
      SendError(response, 404, "APINotFound", 1133, "no such call");
    }
  });

  // Port 0 lets the system pick a free port, and _port keeps the one chosen. A failed bind ends up
  // as a value of 0 or less on either path, so a single check below covers both.
  _port = _options.Port == 0 ? _http->bind_to_any_port(_options.Host) : _options.Port;
  if (_options.Port != 0 && !_http->bind_to_port(_options.Host, _options.Port)) _port = -1;
  if (_port <= 0) {
    error = "cannot listen on " + _options.Host + ":" + std::to_string(_options.Port);
    return false;
  }
  // Must come after the bind, which is also where the library starts listening; before it there
  // would be no socket to find.
  widenListenQueue(_port);
  // Serves on its own thread. Start then waits until the server reports that it is running, so a
  // caller can connect as soon as Start returns, and an immediate Stop finds a running server to
  // stop.
  _thread = std::thread([this] { _http->listen_after_bind(); });
  while (!_http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// The HTTP server is told to stop, its thread is joined and only then is the server destroyed,
// since the thread runs inside it. The matchmaker stops last because handlers may call it until
// the join. Each step checks its object, so an explicit Stop followed by the destructor's is fine.
void BackendServer::Stop() {
  if (_extension) _extension->Stop();
  if (_http) _http->stop();
  if (_thread.joinable()) _thread.join();
  _http.reset();
  if (_matchmaker) _matchmaker->Stop();
}

// Counts calls per bucket in fixed windows. With a limit of 5 and 60 seconds, a window opened at
// 100 takes five calls up to 159, and the call at 160 opens a new one. Refused calls are not
// counted. The bucket's prefix, such as "l:" for logins or "t:" for players, keeps the different
// counters apart.
bool BackendServer::allow(const std::string& bucket, int limit, std::int64_t windowSeconds) {
  const std::int64_t now = Now();
  std::lock_guard<std::mutex> guard(_lock);
  Window& window = _windows[bucket];
  if (now - window.Start >= windowSeconds) window = Window{now, 0};
  if (window.Count >= limit) return false;
  ++window.Count;
  return true;
}

// Fills the caller from the request's credential. On false the error answer has normally been
// written already, so the calling code should just return.
bool BackendServer::authenticate(const httplib::Request& request, Credential credential, Caller& caller,
                                 httplib::Response& response) {
  caller.Address = request.remote_addr;
  switch (credential) {
    case Credential::None: return true;
    case Credential::Ticket:
    case Credential::EntityToken: {
      const char* header = credential == Credential::Ticket ? "X-Authorization" : "X-EntityToken";
      const std::string token = request.get_header_value(header);
      // An empty or missing header counts as no session, without asking the store.
      const std::optional<Session> session = token.empty() ? std::nullopt
                                             : credential == Credential::Ticket
                                                 ? _store.SessionByTicket(token, Now())
                                                 : _store.SessionByEntityToken(token, Now());
      if (!session) {
        SendError(response, 401, "NotAuthenticated", 1074, std::string("a valid ") + header + " header is required");
        return false;
      }
      // The bucket is the player, not the ticket, so all sessions of one player, and calls made
      // with either kind of token, share the same allowance per second.
      if (!allow("t:" + session->PlayerId, _limits.RequestsPerSecondPerTicket, 1)) {
        SendError(response, 429, "APIClientRequestRateLimitExceeded", 1199, "too many calls; slow down");
        return false;
      }
      caller.PlayerId = session->PlayerId;
      caller.EntityId = session->EntityId;
      caller.Ticket = token;
      return true;
    }
    case Credential::SecretKey: {
      const std::string secret = request.get_header_value("X-SecretKey");
      // The title's own key leaves ServerId empty, while a match server's secret, tried next, sets
      // it; handlers can tell the two apart by that. With no SecretKey configured, only the match
      // servers' secrets are accepted.
      if (!secret.empty() && !_options.SecretKey.empty() && SecretsEqual(secret, _options.SecretKey)) return true;
      if (!secret.empty()) {
        caller.ServerId = _matchmaker->ServerForSecret(secret);
        if (!caller.ServerId.empty()) return true;
      }
      SendError(response, 401, "NotAuthorized", 1089, "a valid X-SecretKey header is required");
      return false;
    }
    // Uses the same header name as a player's entity token, but the matchmaker resolves it, so a
    // player's token is not looked up in the store here.
    case Credential::ServerEntityToken: {
      const std::string token = request.get_header_value("X-EntityToken");
      caller.ServerId = token.empty() ? std::string() : _matchmaker->ServerForEntityToken(token);
      if (caller.ServerId.empty()) {
        SendError(response, 401, "NotAuthenticated", 1074, "a match server's X-EntityToken header is required");
        return false;
      }
      if (!allow("s:" + caller.ServerId, _limits.RequestsPerSecondPerTicket, 1)) {
        SendError(response, 429, "APIClientRequestRateLimitExceeded", 1199, "too many calls; slow down");
        return false;
      }
      // The server's id stands in as the entity id, and PlayerId stays empty.
      caller.EntityId = caller.ServerId;
      return true;
    }
  }
  // The kinds above all return on their own; a value outside them is refused.
  return false;
}

// Wraps a handler with the checks that JSON calls share, so that a handler can count on an
// authenticated caller and a body that is an object. The handler is moved into the closure and
// lives as long as the HTTP server.
void BackendServer::route(const char* path, Credential credential, Handler handler) {
  _http->Post(path, [this, credential, handler = std::move(handler)](const httplib::Request& request,
                                                                     httplib::Response& response) {
    Caller caller;
    // Comes first, so that a body from a caller without a valid credential is not parsed.
    if (!authenticate(request, credential, caller, response)) return;
    if (!depthWithin(request.body, _limits.MaxJsonDepth)) {
      SendError(response, 400, "InvalidParams", 1000, "the request nests too deeply");
      return;
    }
    json body;
    try {
      // An empty body counts as {}, which lets calls without parameters be sent bare.
      body = request.body.empty() ? json::object() : json::parse(request.body);
    } catch (const std::exception&) {
      SendError(response, 400, "InvalidParams", 1000, "the request body is not JSON");
      return;
    }
    if (!body.is_object()) {
      SendError(response, 400, "InvalidParams", 1000, "the request body must be an object");
      return;
    }
    try {
      // An exception that leaves the handler is reported as a member of the wrong type. Other
      // failures, such as the store refusing a write, therefore need their own SendError in the
      // handler.
      handler(caller, body, response);
    } catch (const std::exception&) {
      SendError(response, 400, "InvalidParams", 1000, "the request has a member of the wrong type");
    }
  });
}

// Creates the one-time code that login later exchanges for a session, and remembers the account it
// stands for.
std::string BackendServer::IssueServerAuthCode(const std::string& account) {
  const std::string code = RandomHex(16);
  std::lock_guard<std::mutex> guard(_lock);
  const std::int64_t now = Now();
  // Expired codes are cleared each time a new one is issued, so codes nobody redeemed do not pile
  // up. The test matches the one in login: with a life of 60 seconds, a code issued at 1000 works
  // up to 1059 and is gone at 1060.
  for (auto it = _codes.begin(); it != _codes.end();) it = it->second.Expires <= now ? _codes.erase(it) : std::next(it);
  _codes[code] = PendingCode{account, now + _limits.CodeSeconds};
  return code;
}

// Stands in for the games service on a single machine: it hands a code to whoever names an
// account, so it answers only when the option is on and the request comes from the same machine.
void BackendServer::gamesServiceCode(const httplib::Request& request, httplib::Response& response) {
  if (!_options.LocalGamesService || !isLoopback(request.remote_addr)) {
    SendError(response, 403, "NotAuthorized", 1089, "the games service is not served here");
    return;
  }
  json body;
  try {
    body = json::parse(request.body);
  } catch (const std::exception&) {
    // Null is not an object, so text that does not parse gets the same answer as a bad Account.
    body = nullptr;
  }
  std::string account;
  if (!body.is_object() || !member(body, "Account", account, true) || account.size() < 1 || account.size() > 64 ||
      !validKey(account)) {
    SendError(response, 400, "InvalidParams", 1000, "Account must be 1 to 64 letters, digits or underscores");
    return;
  }
  SendData(response, json{{"ServerAuthCode", IssueServerAuthCode(account)}});
}

// Trades a server auth code for a session: rate check, body, title, code, account, ban, then the
// new session. The ban is checked before the session is stored, so a banned player gets no ticket.
void BackendServer::login(const httplib::Request& request, httplib::Response& response) {
  // Counted before the body is read, so malformed attempts use up the address's allowance too.
  if (!allow("l:" + request.remote_addr, _limits.LoginsPerMinutePerAddress, 60)) {
    SendError(response, 429, "APIClientRequestRateLimitExceeded", 1199, "too many logins from this address");
    return;
  }
  json body;
  try {
    // A body that nests too deeply becomes null here, as does one that fails to parse, and both
    // are answered by the check below.
    body = depthWithin(request.body, _limits.MaxJsonDepth) ? json::parse(request.body) : json();
  } catch (const std::exception&) {
    body = nullptr;
  }
  std::string titleId;
  std::string code;
  bool create = false;
  if (!body.is_object() || !member(body, "TitleId", titleId) || !member(body, "ServerAuthCode", code, true) ||
      !member(body, "CreateAccount", create)) {
    SendError(response, 400, "InvalidParams", 1000, "TitleId, ServerAuthCode and CreateAccount are expected");
    return;
  }
  // With no TitleId configured, any title is accepted.
  if (!_options.TitleId.empty() && titleId != _options.TitleId) {
    SendError(response, 400, "InvalidTitleId", 1004, "unknown title");
    return;
  }
  std::string account;
  {
    // The lock covers only the lookup and removal of the code. It has to be released before allow
    // is called below, because allow takes the same mutex and std::mutex cannot be locked twice by
    // one thread.
    std::lock_guard<std::mutex> guard(_lock);
    const auto found = _codes.find(code);
    if (found != _codes.end()) {
      // An expired code leaves account empty, so it is treated just like an unknown one.
      if (found->second.Expires > Now()) account = found->second.Account;
      _codes.erase(found);  // one use, whatever its outcome
    }
  }
  if (account.empty()) {
    // Failed codes have a counter of their own beside the general login limit, so an address can
    // run out of misses while it still has logins left.
    if (!allow("m:" + request.remote_addr, _limits.CodeMissesPerMinutePerAddress, 60)) {
      SendError(response, 429, "APIClientRequestRateLimitExceeded", 1199, "too many failed sign-ins");
      return;
    }
    SendError(response, 401, "InvalidGoogleToken", 1008, "the server auth code is unknown, used or expired");
    return;
  }
  bool created = false;
  // The id comes back empty when the account is unknown and the client did not ask to create it;
  // created tells the client whether this sign-in made the account.
  const std::string playerId = _store.PlayerForAccount(account, create, created);
  if (playerId.empty()) {
    SendError(response, 400, "AccountNotFound", 1001, "no account for this sign-in");
    return;
  }
  const std::int64_t now = Now();
  // The details map the reason to a list with the expiry, for example {"Spam": ["Indefinite"]} for
  // a ban without an end.
  if (const std::optional<BanRecord> ban = _store.ActiveBan(playerId, now)) {
    const std::string expiry = ban->Expires ? isoTime(*ban->Expires) : "Indefinite";
    SendError(response, 400, "AccountBanned", 1002, "The account making this request is currently banned",
              json{{ban->Reason, json::array({expiry})}});
    return;
  }
  // One session has two tokens: the ticket goes into X-Authorization and the entity token into
  // X-EntityToken. Both end together; with SessionHours at 24 that is 86400 seconds from now.
  const std::string ticket = RandomHex(32);
  const std::string entityToken = RandomHex(32);
  const std::int64_t expires = now + static_cast<std::int64_t>(_limits.SessionHours) * 3600;
  // Nothing is sent until the store has taken the session, so a client does not receive a ticket
  // that later calls would reject.
  if (!_store.AddSession(ticket, entityToken, Session{playerId, {}, expires})) {
    SendError(response, 503, "ServiceUnavailable", 1123, "the store refused the session");
    return;
  }
  const std::string entityId = _store.EntityOf(playerId);
  SendData(response, json{{"SessionTicket", ticket},
                          {"PlayFabId", playerId},
                          {"NewlyCreated", created},
                          {"EntityToken",
                           {{"EntityToken", entityToken},
                            {"TokenExpiration", isoTime(expires)},
                            {"Entity", {{"Id", entityId}, {"Type", "title_player_account"}}}}}});
}

// Builds the handler for either map: the public data for clients, the internal data for servers.
// The flag is fixed at registration and cannot be chosen by the request.
BackendServer::Handler BackendServer::titleDataCall(bool internal) {
  return [this, internal](const Caller&, const json& body, httplib::Response& response) {
    std::vector<std::string> keys;
    if (!stringList(body, "Keys", keys)) return SendError(response, 400, "InvalidParams", 1000, "Keys must be strings");
    json data = json::object();
    std::lock_guard<std::mutex> guard(_lock);
    // No Keys means the whole map. Keys that do not exist are simply absent from the answer and
    // cause no error.
    for (const auto& [key, value] : internal ? _internalTitleData : _titleData)
      if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) data[key] = value;
    SendData(response, json{{"Data", data}});
  };
}

// A legacy cloud script and an entity function answer in their own forms.
BackendServer::Handler BackendServer::cloudCodeCall(bool entityFunction) {
  return [this, entityFunction](const Caller& caller, const json& body, httplib::Response& response) {
    std::string name;
    if (!member(body, "FunctionName", name, true))
      return SendError(response, 400, "InvalidParams", 1000, "FunctionName must be a string");
    const auto parameter = body.find("FunctionParameter");
    std::string error;
    // A missing FunctionParameter is passed on as null.
    const json result = runFunction(name, parameter != body.end() ? *parameter : json(), caller, error);
    json data =
        entityFunction
            ? json{{"FunctionName", name}, {"FunctionResultTooLarge", false}, {"ExecutionTimeMilliseconds", 0}}
            : json{{"FunctionName", name}, {"Revision", 1}, {"Logs", json::array()}, {"ExecutionTimeSeconds", 0.0}};
    // A function's failure travels inside a successful answer: the HTTP code stays 200 and "Error"
    // takes the place of "FunctionResult". Clients must look for that member.
    if (!error.empty()) {
      data["Error"] = {
          {"Error", entityFunction ? "FunctionError" : "JavascriptException"}, {"Message", error}, {"StackTrace", ""}};
    } else {
      data["FunctionResult"] = result;
    }
    SendData(response, data);
  };
}

// Registers the calls players make. Those that write player data take the player from the session,
// not from the body, so a client changes only its own account.
void BackendServer::registerClientCalls() {
  route("/Client/GetTitleData", Credential::Ticket, titleDataCall(false));

  route("/Client/GetTitleNews", Credential::Ticket,
        [this](const Caller&, const json& body, httplib::Response& response) {
          int count = 10;
          if (!member(body, "Count", count))
            return SendError(response, 400, "InvalidParams", 1000, "Count must be a number");
          json news = json::array();
          std::lock_guard<std::mutex> guard(_lock);
          for (const json& item : _news) {
            // News is given in the order of the file, up to Count items. A Count of 0 or less
            // stops at the first item and returns an empty list.
            if (static_cast<int>(news.size()) >= count) break;
            news.push_back(item);
          }
          SendData(response, json{{"News", news}});
        });

  // Makes the handler for the two reads, which differ only in which set of data they ask the store
  // for. The inner lambda copies readOnly, so it stays valid after this function returns.
  const auto getUserData = [this](bool readOnly) {
    return [this, readOnly](const Caller& caller, const json& body, httplib::Response& response) {
      std::string playerId;
      std::vector<std::string> keys;
      if (!member(body, "PlayFabId", playerId) || !stringList(body, "Keys", keys))
        return SendError(response, 400, "InvalidParams", 1000, "PlayFabId must be a string and Keys strings");
      // Without a PlayFabId the call is about the caller.
      if (playerId.empty()) playerId = caller.PlayerId;
      if (!_store.PlayerExists(playerId)) return SendError(response, 400, "AccountNotFound", 1001, "no such player");
      const bool own = playerId == caller.PlayerId;
      json data = json::object();
      for (const auto& [key, value] : _store.UserData(playerId, readOnly)) {
        if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        if (!own && value.Permission != "Public") continue;  // another player sees public keys only
        data[key] =
            json{{"Value", value.Value}, {"LastUpdated", isoTime(value.LastUpdated)}, {"Permission", value.Permission}};
      }
      SendData(response, json{{"Data", data}, {"DataVersion", _store.DataVersion(playerId)}});
    };
  };
  route("/Client/GetUserData", Credential::Ticket, getUserData(false));
  route("/Client/GetUserReadOnlyData", Credential::Ticket, getUserData(true));

  route("/Client/UpdateUserData", Credential::Ticket,
        [this](const Caller& caller, const json& body, httplib::Response& response) {
          std::string permission = "Private";
          std::vector<std::string> remove;
          // Only the two exact spellings are accepted, since the reads compare the stored text
          // with "Public". The permission applies to the whole update, not to single keys.
          if (!member(body, "Permission", permission) || (permission != "Public" && permission != "Private") ||
              !stringList(body, "KeysToRemove", remove))
            return SendError(response, 400, "InvalidParams", 1000, "Permission must be Public or Private");
          std::map<std::string, std::string> values;
          const auto data = body.find("Data");
          if (data != body.end() && !data->is_null()) {
            if (!data->is_object()) return SendError(response, 400, "InvalidParams", 1000, "Data must be an object");
            for (const auto& [key, value] : data->items()) {
              // A null value asks for removal: {"a": "1", "b": null} sets a and removes b, just as
              // if b had been listed in KeysToRemove.
              if (value.is_null()) {
                remove.push_back(key);
                continue;
              }
              if (!value.is_string())
                return SendError(response, 400, "InvalidParams", 1000, "Data values must be strings");
              if (value.get_ref<const std::string&>().size() > _limits.MaxUserDataValueBytes)
                return SendError(response, 400, "InvalidParams", 1000, "a Data value is too long");
              values[key] = value.get<std::string>();
            }
          }
          // Removals count toward the limit as well, so the example with one value and one null
          // uses two. The checks of size, count and key form all come before the store is touched,
          // so a refused update changes nothing.
          if (static_cast<int>(values.size() + remove.size()) > _limits.MaxUserDataKeys)
            return SendError(response, 400, "InvalidParams", 1000, "too many keys in one update");
          for (const auto& [key, value] : values)
            if (!validKey(key))
              return SendError(response, 400, "InvalidParams", 1000, "keys are 1 to 64 letters, digits or _");
          for (const std::string& key : remove)
            if (!validKey(key))
              return SendError(response, 400, "InvalidParams", 1000, "keys are 1 to 64 letters, digits or _");
          // The false selects the player's own data, the set that GetUserData reads; the read-only
          // set is written by the server call further down.
          if (!_store.UpdateUserData(caller.PlayerId, false, values, remove, permission, Now()))
            return SendError(response, 503, "ServiceUnavailable", 1123, "the store refused the update");
          SendData(response, json{{"DataVersion", _store.DataVersion(caller.PlayerId)}});
        });

  route("/Client/UpdateUserTitleDisplayName", Credential::Ticket,
        [this](const Caller& caller, const json& body, httplib::Response& response) {
          std::string name;
          // Sizes are in bytes. The message spells out the bounds, so it has to be changed
          // together with MinDisplayName and MaxDisplayName.
          if (!member(body, "DisplayName", name, true) || name.size() < _limits.MinDisplayName ||
              name.size() > _limits.MaxDisplayName)
            return SendError(response, 400, "InvalidParams", 1000, "DisplayName must be 3 to 25 characters");
          if (!_store.SetDisplayName(caller.PlayerId, name))
            return SendError(response, 503, "ServiceUnavailable", 1123, "the store refused the name");
          SendData(response, json{{"DisplayName", name}});
        });

  route(
      "/Client/GetPlayerStatistics", Credential::Ticket,
      [this](const Caller& caller, const json& body, httplib::Response& response) {
        std::vector<std::string> names;
        if (!stringList(body, "StatisticNames", names))
          return SendError(response, 400, "InvalidParams", 1000, "StatisticNames must be strings");
        json statistics = json::array();
        for (const PlayerStatistic& statistic : _store.Statistics(caller.PlayerId)) {
          // An empty list of names means all statistics.
          if (!names.empty() && std::find(names.begin(), names.end(), statistic.StatisticName) == names.end()) continue;
          statistics.push_back(
              {{"StatisticName", statistic.StatisticName}, {"Value", statistic.Value}, {"Version", statistic.Version}});
        }
        SendData(response, json{{"Statistics", statistics}});
      });

  route("/Client/WritePlayerEvent", Credential::Ticket,
        [this](const Caller& caller, const json& body, httplib::Response& response) {
          std::string name;
          if (!member(body, "EventName", name, true) || !validKey(name))
            return SendError(response, 400, "InvalidParams", 1000, "EventName must be 1 to 64 letters, digits or _");
          const auto found = body.find("Body");
          // An event without a Body is stored as {}. The body is kept as JSON text, so its members
          // are not checked here beyond its being an object.
          const json eventBody = found != body.end() ? *found : json::object();
          if (!eventBody.is_object()) return SendError(response, 400, "InvalidParams", 1000, "Body must be an object");
          if (!_store.AddEvent(caller.PlayerId, name, eventBody.dump(), Now()))
            return SendError(response, 503, "ServiceUnavailable", 1123, "the store refused the event");
          // The id is made for the answer only; it is not passed to the store and cannot be used
          // to find the event again.
          SendData(response, json{{"EventId", RandomHex(8)}});
        });

  route("/Client/GetContentDownloadUrl", Credential::Ticket,
        [this](const Caller&, const json& body, httplib::Response& response) {
          std::string key;
          // Refuses the same ".." that content refuses. Whether the key exists is not checked; a
          // link to a missing file gets its 404 when it is fetched.
          if (!member(body, "Key", key, true) || key.find("..") != std::string::npos)
            return SendError(response, 400, "InvalidParams", 1000, "Key must be a content key");
          SendData(response, json{{"URL", address() + "/content/" + key}});
        });

  // Cloud code: the legacy scripts and the entity functions run the same table.
  route("/Client/ExecuteCloudScript", Credential::Ticket, cloudCodeCall(false));
  route("/CloudScript/ExecuteFunction", Credential::EntityToken, cloudCodeCall(true));
}

// Answers the maintenance check itself and passes other names to the matchmaker. A function
// reports failure by filling error, which cloudCodeCall turns into the "Error" member.
json BackendServer::runFunction(const std::string& name, const json& parameter, const Caller& caller,
                                std::string& error) {
  if (name == "CheckMaintance") {
    // Maintenance that is not set, or whose text is not JSON, gives a null result and no error.
    const std::string maintenance = TitleData("Maintenance", true);
    try {
      return maintenance.empty() ? json() : json::parse(maintenance);
    } catch (const std::exception&) {
      return json();
    }
  }
  return _matchmaker->RunFunction(name, parameter, caller.PlayerId, caller.EntityId, error);
}

// Registers the calls for trusted servers, which name the player in the body instead of acting for
// themselves. The handlers that take a PlayFabId check that the player exists before they read or
// write.
void BackendServer::registerServerCalls() {
  route("/Server/GetTitleInternalData", Credential::SecretKey, titleDataCall(true));

  route(
      "/Server/BanUsers", Credential::SecretKey, [this](const Caller&, const json& body, httplib::Response& response) {
        const auto bans = body.find("Bans");
        if (bans == body.end() || !bans->is_array() || bans->empty() || bans->size() > 100)
          return SendError(response, 400, "InvalidParams", 1000, "Bans must list 1 to 100 bans");
        json answer = json::array();
        // Entries are checked and stored one after another. If the third is refused, the first two
        // are already in force although the answer is an error.
        for (const json& ban : *bans) {
          std::string playerId;
          std::string reason;
          std::int64_t hours = 0;
          if (!ban.is_object() || !member(ban, "PlayFabId", playerId, true) || !member(ban, "Reason", reason) ||
              !member(ban, "DurationInHours", hours) || hours < 0 || reason.size() > 4096)
            return SendError(response, 400, "InvalidParams", 1000, "a ban needs PlayFabId, Reason and DurationInHours");
          if (!_store.PlayerExists(playerId))
            return SendError(response, 400, "AccountNotFound", 1001, "no such player");
          BanRecord record{reason, std::nullopt};
          const std::int64_t now = Now();
          // Zero hours leaves Expires unset, a ban without end; 24 hours gives now + 86400.
          if (hours > 0) record.Expires = now + hours * 3600;
          if (!_store.AddBan(playerId, record, now))
            return SendError(response, 503, "ServiceUnavailable", 1123, "the store refused the ban");
          // Expires is null in the answer for a ban without end, whereas login words the same case
          // as "Indefinite".
          answer.push_back({{"PlayFabId", playerId},
                            {"Reason", reason},
                            {"Active", true},
                            {"Expires", record.Expires ? json(isoTime(*record.Expires)) : json()}});
        }
        SendData(response, json{{"BanData", answer}});
      });

  // A match server reads who a redeemed player is: his name, the provider he
  // signed in with (every account here comes through the games service) and,
  // when asked, his statistics.
  route("/Server/GetPlayerProfile", Credential::SecretKey,
        [this](const Caller&, const json& body, httplib::Response& response) {
          std::string playerId;
          json constraints = json::object();
          if (!member(body, "PlayFabId", playerId, true) || !member(body, "ProfileConstraints", constraints) ||
              !constraints.is_object())
            return SendError(response, 400, "InvalidParams", 1000, "PlayFabId is expected");
          if (!_store.PlayerExists(playerId))
            return SendError(response, 400, "AccountNotFound", 1001, "no such player");
          // A constraint counts only when it is present and true, so optional parts of the profile
          // stay out unless asked for.
          const auto asked = [&](const char* name) {
            bool on = false;
            return member(constraints, name, on) && on;
          };
          json profile{{"PlayerId", playerId}, {"DisplayName", _store.DisplayName(playerId)}};
          if (asked("ShowOrigination")) profile["Origination"] = "GooglePlayGames";
          if (asked("ShowStatistics")) {
            json statistics = json::array();
            for (const PlayerStatistic& statistic : _store.Statistics(playerId))
              statistics.push_back(
                  {{"Name", statistic.StatisticName}, {"Value", statistic.Value}, {"Version", statistic.Version}});
            profile["Statistics"] = statistics;
          }
          SendData(response, json{{"PlayerProfile", profile}});
        });

  route("/Server/UpdatePlayerStatistics", Credential::SecretKey,
        [this](const Caller&, const json& body, httplib::Response& response) {
          std::string playerId;
          const auto statistics = body.find("Statistics");
          if (!member(body, "PlayFabId", playerId, true) || statistics == body.end() || !statistics->is_array() ||
              statistics->size() > 50)
            return SendError(response, 400, "InvalidParams", 1000, "PlayFabId and Statistics are expected");
          if (!_store.PlayerExists(playerId))
            return SendError(response, 400, "AccountNotFound", 1001, "no such player");
          // Written one by one as they are checked, so statistics ahead of a refused entry keep
          // their new values.
          for (const json& statistic : *statistics) {
            std::string name;
            std::int64_t value = 0;
            if (!statistic.is_object() || !member(statistic, "StatisticName", name, true) || !validKey(name) ||
                !member(statistic, "Value", value, true))
              return SendError(response, 400, "InvalidParams", 1000, "a statistic needs StatisticName and Value");
            if (!_store.UpdateStatistic(playerId, name, value))
              return SendError(response, 503, "ServiceUnavailable", 1123, "the store refused the statistic");
          }
          SendData(response, json::object());
        });

  route("/Server/UpdateUserReadOnlyData", Credential::SecretKey,
        [this](const Caller&, const json& body, httplib::Response& response) {
          std::string playerId;
          const auto data = body.find("Data");
          if (!member(body, "PlayFabId", playerId, true) || data == body.end() || !data->is_object() ||
              static_cast<int>(data->size()) > _limits.MaxUserDataKeys)
            return SendError(response, 400, "InvalidParams", 1000, "PlayFabId and Data are expected");
          if (!_store.PlayerExists(playerId))
            return SendError(response, 400, "AccountNotFound", 1001, "no such player");
          std::map<std::string, std::string> values;
          for (const auto& [key, value] : data->items()) {
            // Unlike the client's update, a null here is refused and does not remove the key; this
            // call only sets values.
            if (!validKey(key) || !value.is_string() ||
                value.get_ref<const std::string&>().size() > _limits.MaxUserDataValueBytes)
              return SendError(response, 400, "InvalidParams", 1000,
                               "keys and string values of bounded size are expected");
            values[key] = value.get<std::string>();
          }
          // The true selects the read-only set, which clients can read but have no call to write.
          // Stored as Private, the values are shown to their own player and not to others.
          if (!_store.UpdateUserData(playerId, true, values, {}, "Private", Now()))
            return SendError(response, 503, "ServiceUnavailable", 1123, "the store refused the update");
          SendData(response, json{{"DataVersion", _store.DataVersion(playerId)}});
        });
}

// Takes a form, not JSON, so it is bound without route and calls authenticate itself.
void BackendServer::report(const httplib::Request& request, httplib::Response& response) {
  Caller caller;
  if (!authenticate(request, Credential::Ticket, caller, response)) return;
  // The report's fields as the log service's form has them; the sender is
  // the ticket's player, whatever the form says.
  static const char* const kFields[] = {"ReportID",       "ReportDescription", "ReportTargetId", "ReportTargetNickname",
                                        "SenderNickname", "DeviceUID",         "Platform",       "CrossplayEnabled",
                                        "GameMode",       "LevelID",           "Version"};
  json fields = json::object();
  for (const char* name : kFields) {
    // Only the listed fields are kept. Absent ones are skipped, and long ones are cut to the limit
    // where other calls would refuse them.
    if (!request.has_param(name)) continue;
    std::string value = request.get_param_value(name);
    if (value.size() > _limits.MaxReportFieldBytes) value.resize(_limits.MaxReportFieldBytes);
    fields[name] = value;
  }
  const std::string target = fields.value("ReportTargetId", std::string());
  // The target is checked for length only, not looked up among the players.
  if (target.empty() || target.size() > 64) {
    SendError(response, 400, "InvalidParams", 1000, "ReportTargetId is required");
    return;
  }
  fields["SenderId"] = caller.PlayerId;
  // The sender's name is his account's, not what the form claims.
  if (const std::string name = _store.DisplayName(caller.PlayerId); !name.empty()) fields["SenderNickname"] = name;
  const std::int64_t now = Now();
  // Two limits hold at once: the player's reports on any target in the last 600 seconds, and those
  // on this target in the last 3600. They are counted from stored reports, not with allow, so only
  // reports that were accepted count.
  if (_store.CountReports(caller.PlayerId, "", now - 600) >= _limits.ReportsPerTenMinutes ||
      _store.CountReports(caller.PlayerId, target, now - 3600) >= _limits.ReportsPerTargetPerHour) {
    SendError(response, 429, "APIClientRequestRateLimitExceeded", 1199, "too many reports");
    return;
  }
  // Saved twice: as a report, which the counts above use, and as a line in the log under
  // "UserReport".
  if (!_store.AddReport(caller.PlayerId, target, fields.dump(), now) ||
      !_store.AddLogLine("UserReport", fields.dump(), now)) {
    SendError(response, 503, "ServiceUnavailable", 1123, "the store refused the report");
    return;
  }
  SendData(response, json::object());
}

// Takes log lines from a form. The token in the path is the only credential, and without a
// configured LogToken every post is refused.
void BackendServer::logPost(const httplib::Request& request, httplib::Response& response) {
  const std::string token = request.matches[1];
  if (_options.LogToken.empty() || !SecretsEqual(token, _options.LogToken)) {
    SendError(response, 403, "NotAuthorized", 1089, "unknown input token");
    return;
  }
  json fields = json::object();
  for (const auto& [name, value] : request.params) {
    // Past 64 fields the rest are dropped, and names and values are cut to 64 and 8192 bytes; the
    // sender is not told. A name sent twice keeps its last value.
    if (fields.size() >= 64) break;
    fields[name.substr(0, 64)] = value.substr(0, 8192);
  }
  // The tag from the path is the category the line is filed under.
  if (!_store.AddLogLine(request.matches[2], fields.dump(), Now())) {
    SendError(response, 503, "ServiceUnavailable", 1123, "the store refused the line");
    return;
  }
  response.status = 200;
  // The answer has the log service's own short form, not the envelope SendData writes.
  response.set_content(R"({"response":"ok"})", "application/json");
}

// Serves a file to anyone who asks, without a credential. Every refusal gives the same 404.
void BackendServer::content(const httplib::Request& request, httplib::Response& response) {
  const std::string key = request.matches[1];
  // A leading slash must be refused because joining an absolute path with / in std::filesystem
  // drops the folder in front of it. The route's pattern needs at least one character, so front
  // has something to read.
  if (_options.ContentFolder.empty() || key.find("..") != std::string::npos || key.front() == '/') {
    SendError(response, 404, "ContentNotFound", 1135, "no such content");
    return;
  }
  // Only the "content" subfolder is served; title data, limits and the other settings files lie
  // beside it.
  const std::filesystem::path path = std::filesystem::path(_options.ContentFolder) / "content" / key;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    SendError(response, 404, "ContentNotFound", 1135, "no such content");
    return;
  }
  std::ostringstream bytes;
  // The whole file is read into memory before it is sent.
  bytes << file.rdbuf();
  response.status = 200;
  response.set_content(bytes.str(), "application/octet-stream");
}

// Asks the chat server for a channel's members on each request; nothing is kept between calls.
void BackendServer::chatters(const httplib::Request& request, httplib::Response& response) {
  // Public like the chat itself, but each address asks a bounded number of times a minute.
  if (!allow("chatters:" + request.remote_addr, _options.ChatterQueriesPerMinutePerAddress, 60)) {
    SendError(response, 429, "APIClientRequestRateLimitExceeded", 1199, "too many chatter list requests");
    return;
  }
  const std::string channel = request.matches[1];
  if (_options.ChatServer.Host.empty()) {
    SendError(response, 503, "ServiceUnavailable", 1123, "no chat server is configured");
    return;
  }
  std::vector<std::string> members;
  std::string error;
  // The query gets 2 seconds, and this worker is busy until it returns. The detailed error goes to
  // stderr, while the client learns only that there was no answer.
  if (!QueryChannelMembers(_options.ChatServer, channel, std::chrono::seconds(2), members, error)) {
    std::fprintf(stderr, "vornak-backend: chatters of #%s: %s\n", channel.c_str(), error.c_str());
    SendError(response, 503, "ServiceUnavailable", 1123, "the chat server did not answer");
    return;
  }
  response.status = 200;
  // Sent in the list's own form, without the code and data envelope of the other calls.
  response.set_content(ChatterListJson(channel, members).dump(), "application/json");
}

}  // namespace services::backend
