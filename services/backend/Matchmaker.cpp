/*
 * Runs match servers as child processes and seats players in them. A find call picks a match, or
 * starts one, and reserves a seat under a short-lived ticket; the server redeems that ticket,
 * which turns the reserved seat into a player. Separately, queue tickets are paired by a step that
 * runs on a timer and inside several ticket calls. Start opens the ping listeners and two threads,
 * one taking pings and one watching tickets and processes, and Stop ends both before it ends the
 * servers. Matches and both sorts of ticket are guarded by one lock, which the lower-case helpers
 * expect their caller to hold.
 */
#include "services/backend/Matchmaker.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <random>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include "services/backend/BackendServer.h"
#include "services/backend/RequestMembers.h"

// POSIX leaves the declaration of environ to the program. startMatch copies it, with two entries
// replaced, into the environment of a match server.
extern char** environ;

namespace services::backend {

using nlohmann::json;

namespace {

// Random joins an open public match or starts one, Join only looks up an invite code, Create
// starts a private match without looking for an existing one, and Quick takes a public match of
// whatever mode but never starts one.
enum class Kind { Random, Join, Create, Quick };

// What each request type asks for, by its number: the public and the invite
// mode string, the kind and the seats of its match.
struct RequestKind {
  const char* Name;
  // A public match gets PublicMode; a private one gets InviteMode, which a Join request must also
  // match. A duel code typed into a co-op join therefore finds nothing.
  const char* PublicMode;
  const char* InviteMode;
  Kind KindOf;
  // Read only when findMatch starts a match. Joining goes by the MaxPlayers stored in the match
  // itself, so the seats in the Join rows and the 0 of the Quick row are not used.
  int MaxPlayers;
};
// The position of a row is its number in a request, so rows must not be reordered or inserted in
// the middle: GameType 4 is BattleRoyaleInviteCodeJoin. Row 0 also serves a request that names no
// GameType.
constexpr RequestKind kRequestKinds[] = {
    {"RandomDuel", "Normal", "DuelInvite", Kind::Random, 2},
    {"DuelInviteCodeJoin", "Normal", "DuelInvite", Kind::Join, 2},
    {"DuelInviteCodeCreate", "Normal", "DuelInvite", Kind::Create, 2},
    {"RandomBattleRoyale", "BattleRoyale", "BattleRoyaleInvite", Kind::Random, 15},
    {"BattleRoyaleInviteCodeJoin", "BattleRoyale", "BattleRoyaleInvite", Kind::Join, 15},
    {"BattleRoyaleInviteCodeCreate", "BattleRoyale", "BattleRoyaleInvite", Kind::Create, 15},
    {"RandomEndlessCoop", "EndlessCoop", "CoopInvite", Kind::Random, 3},
    {"CoopInviteCodeJoin", "EndlessCoop", "CoopInvite", Kind::Join, 5},
    {"CoopInviteCodeCreate", "EndlessCoop", "CoopInvite", Kind::Create, 5},
    {"RandomCoopChallenge", "CoopChallenge", "CoopChallengeInvite", Kind::Random, 3},
    {"CoopChallengeInviteJoin", "CoopChallenge", "CoopChallengeInvite", Kind::Join, 5},
    {"CoopChallengeInviteCreate", "CoopChallenge", "CoopChallengeInvite", Kind::Create, 5},
    {"RandomAnyQuickMatch", "", "", Kind::Quick, 0},
};
// Positions are the numbers a request may use for a region, so 2 means EUEast. The same list
// bounds what LoadRegions accepts.
constexpr const char* kRegions[] = {"USEast", "USWest", "EUEast", "EUWest", "AsiaEast", "Japan", "Brazil", "Australia"};
// The empty name holds position 0, so number 0 counts as unknown and findMatch refuses it, while 5
// gives CrossNetwork.
constexpr const char* kExclusivities[] = {"", "XboxOnly", "PS4Only", "SwitchOnly", "PcOnly", "CrossNetwork"};

// An enumeration member by name or number; `fallback` when null or missing.
template <std::size_t N>
std::string enumName(const json& object, const char* member, const char* const (&names)[N], const char* fallback) {
  // Callers can tell two cases apart: a missing or null member gives the fallback, while a value
  // that is present but unknown gives an empty string.
  if (!object.is_object()) return fallback;
  const auto found = object.find(member);
  if (found == object.end() || found->is_null()) return fallback;
  // The range is checked before the table is indexed. With the eight regions, 1 gives "USWest",
  // while 8 and -1 give an empty string.
  if (found->is_number_integer()) {
    const auto value = found->get<long long>();
    return value >= 0 && value < static_cast<long long>(N) && names[value][0] != '\0' ? names[value] : "";
  }
  if (!found->is_string()) return "";
  const std::string text = found->get<std::string>();
  for (const char* name : names)
    if (text == name) return text;
  return "";
}

// Returns the row of kRequestKinds, 0 when GameType is missing or null, and -1 when it is present
// but unknown. A request that is no object also counts as missing and so becomes a RandomDuel.
int requestKindIndex(const json& request) {
  constexpr int count = static_cast<int>(sizeof(kRequestKinds) / sizeof(kRequestKinds[0]));
  const auto found = request.is_object() ? request.find("GameType") : request.end();
  // is_object is tested first, so the iterator is never looked into when the request is null or an
  // array.
  if (!request.is_object() || found == request.end() || found->is_null()) return 0;
  if (found->is_number_integer()) {
    const auto value = found->get<long long>();
    return value >= 0 && value < count ? static_cast<int>(value) : -1;
  }
  if (!found->is_string()) return -1;
  for (int i = 0; i < count; ++i)
    if (found->get_ref<const std::string&>() == kRequestKinds[i].Name) return i;
  return -1;
}

// The regions of a list of pings, in order.
std::vector<std::string> regionsOf(const json& request, const char* member) {
  std::vector<std::string> regions;
  const auto found = request.is_object() ? request.find(member) : request.end();
  if (!request.is_object() || found == request.end() || !found->is_array()) return regions;
  for (const json& ping : *found) {
    // Entries without a known region are dropped and the rest keep their order, which findMatch
    // treats as the order of preference. Duplicates stay in the list.
    const std::string region = enumName(ping, "Region", kRegions, "");
    if (!region.empty()) regions.push_back(region);
  }
  return regions;
}

// A missing member and one that is not a string both give an empty string, so callers that need
// the value must test for empty.
std::string stringMember(const json& object, const char* member) {
  if (!object.is_object()) return {};
  const auto found = object.find(member);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string relayRegionCode(const std::string& region) {
  static const std::map<std::string, std::string> codes{{"USEast", "US"}, {"USWest", "USW"},    {"EUWest", "EU"},
                                                        {"EUEast", "EU"}, {"AsiaEast", "ASIA"}, {"Japan", "JP"},
                                                        {"Brazil", "SA"}, {"Australia", "AU"}};
  // The mapping loses detail: EUWest and EUEast both become "EU", so a region cannot be recovered
  // from its code. A region outside the table gets "US".
  const auto found = codes.find(region);
  return found != codes.end() ? found->second : "US";
}

// Refusals of findMatch travel as a normal result with ErrorResponse set, not through the error
// string that RunFunction hands back.
json errorAnswer(const char* name) { return json{{"ErrorResponse", name}}; }

// Returns a listening socket that the caller must close, or -1 with nothing left open. The port is
// written only on success.
int openListener(int& port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  // The zeroed address leaves the port at 0, which makes the kernel choose a free one; getsockname
  // then reads back which it chose. Binding to loopback keeps the listener reachable from this
  // machine only.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket, 64) != 0 ||
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(socket);
    return -1;
  }
  port = ntohs(address.sin_port);
  return socket;
}

}  // namespace

Matchmaker::Matchmaker(BackendServer& server) : _server(server) {}

Matchmaker::~Matchmaker() { Stop(); }

std::string Matchmaker::GenerateInviteCode() {
  // One generator per thread, seeded once, so concurrent callers share no state and need no lock.
  static thread_local std::mt19937 random{std::random_device{}()};
  const std::string_view chars(InviteCodeChars);
  // The distribution includes both ends, hence size minus one; with size itself the pick could
  // land past the last character. Uniqueness is not checked here: findMatch redraws until the code
  // is free.
  std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
  std::string code;
  for (int i = 0; i < 4; ++i) code += chars[pick(random)];
  return code;
}

// Names outside kRegions are skipped, and a list that leaves nothing, or is no array, selects
// every region. Call it before Start, which opens one listener per name; a later call does not
// change the open listeners.
void Matchmaker::LoadRegions(const json& regions) {
  _regionNames.clear();
  if (regions.is_array()) {
    for (const json& region : regions) {
      if (!region.is_string()) continue;
      const std::string name = region.get<std::string>();
      if (std::find(std::begin(kRegions), std::end(kRegions), name) != std::end(kRegions)) _regionNames.push_back(name);
    }
  }
  if (_regionNames.empty()) _regionNames.assign(std::begin(kRegions), std::end(kRegions));
}

bool Matchmaker::Start(std::string& error) {
  // A null value is no array, so this picks all regions when LoadRegions was not called before.
  if (_regionNames.empty()) LoadRegions(nullptr);
  if (::pipe2(_wakePipe, O_CLOEXEC) != 0) {
    error = "cannot make the matchmaker's wake pipe";
    return false;
  }
  for (const std::string& region : _regionNames) {
    Listener listener{region, -1, 0};
    listener.Socket = openListener(listener.Port);
    if (listener.Socket < 0) {
      error = "cannot listen for the pings of region " + region;
      return false;
    }
    _listeners.push_back(listener);
  }
  // Set only once the pipe and all listeners exist. Stop does nothing while this is false, so it
  // has to be true before the threads run.
  _running = true;
  // Pings are connections: each is taken and closed at once.
  _acceptThread = std::thread([this] {
    // Built once when the thread starts, so _listeners must not change while it runs. The wake
    // pipe goes last, which lets the loop below address it as back() and stop one short of it.
    std::vector<pollfd> polls;
    for (const Listener& listener : _listeners) polls.push_back(pollfd{listener.Socket, POLLIN, 0});
    polls.push_back(pollfd{_wakePipe[0], POLLIN, 0});
    while (true) {
      // Waits without a time limit; only a ping, the wake byte or an interrupted call ends the
      // wait. After an interruption revents holds nothing useful, so the loop polls again.
      if (::poll(polls.data(), polls.size(), -1) < 0) continue;
      if (polls.back().revents != 0) return;
      for (std::size_t i = 0; i + 1 < polls.size(); ++i) {
        if ((polls[i].revents & POLLIN) == 0) continue;
        const int connection = ::accept4(polls[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) ::close(connection);
      }
    }
  });
  _watchThread = std::thread([this] {
    while (true) {
      pollfd wake{_wakePipe[0], POLLIN, 0};
      // The timeout is also the clock of the watch: while the pipe stays quiet, Watch runs about
      // four times a second. Readable means Stop was called.
      if (::poll(&wake, 1, 250) > 0) return;
      Watch();
    }
  });
  return true;
}

// Calling it again, or without a successful Start, has no effect, so the destructor may follow an
// explicit Stop.
void Matchmaker::Stop() {
  if (!_running) return;
  _running = false;
  const char byte = 0;
  // One byte is enough for two threads: neither reads it, so the pipe stays readable and both
  // polls return.
  if (::write(_wakePipe[1], &byte, 1) != 1) {
  }
  // Both joins come before the sockets and the pipe are closed, because the threads still poll
  // those descriptors. They also come before _lock is taken: Watch needs that lock, and joining
  // while holding it would wait forever.
  if (_acceptThread.joinable()) _acceptThread.join();
  if (_watchThread.joinable()) _watchThread.join();
  for (Listener& listener : _listeners) ::close(listener.Socket);
  _listeners.clear();
  ::close(_wakePipe[0]);
  ::close(_wakePipe[1]);
  std::lock_guard<std::mutex> guard(_lock);
  for (auto& [id, match] : _matches) {
    // Must be skipped: kill with pid 0 signals the caller's whole process group, and a negative
    // pid reaches groups too. For the others waitpid blocks until the child has ended, so no
    // zombie is left.
    if (match.Pid <= 0) continue;
    ::kill(match.Pid, SIGTERM);
    ::waitpid(match.Pid, nullptr, 0);
  }
  _matches.clear();
}

// The listeners are filled in Start and cleared in Stop, so the list is empty outside that span.
std::vector<std::pair<std::string, int>> Matchmaker::RegionPorts() {
  std::vector<std::pair<std::string, int>> ports;
  for (const Listener& listener : _listeners) ports.emplace_back(listener.Region, listener.Port);
  return ports;
}

int Matchmaker::RunningServers() {
  std::lock_guard<std::mutex> guard(_lock);
  return static_cast<int>(
      std::count_if(_matches.begin(), _matches.end(), [](const auto& m) { return m.second.Pid > 0; }));
}

// Hands out a copy, because Watch may erase the match as soon as the lock is released. Changes to
// the copy do not reach the stored match.
std::optional<Matchmaker::Match> Matchmaker::FindMatchById(const std::string& serverId) {
  std::lock_guard<std::mutex> guard(_lock);
  const auto found = _matches.find(serverId);
  if (found == _matches.end()) return std::nullopt;
  return found->second;
}

std::string Matchmaker::ServerForSecret(const std::string& secret) {
  std::lock_guard<std::mutex> guard(_lock);
  for (const auto& [id, match] : _matches)
    if (SecretsEqual(secret, match.Secret)) return id;
  return {};
}

// A match has no entity token until its server asks for one, and such matches are skipped so that
// an empty token cannot be taken for theirs.
std::string Matchmaker::ServerForEntityToken(const std::string& token) {
  std::lock_guard<std::mutex> guard(_lock);
  for (const auto& [id, match] : _matches)
    if (!match.EntityToken.empty() && SecretsEqual(token, match.EntityToken)) return id;
  return {};
}

// The order matters: lapsed tickets give their seats back first, then ended servers are removed,
// and only then does queueStep look for matches with room.
void Matchmaker::Watch() {
  const std::int64_t now = _server.Now();
  std::lock_guard<std::mutex> guard(_lock);
  for (auto it = _tickets.begin(); it != _tickets.end();) {
    // A ticket whose Expires equals the current time has lapsed, the same limit that redeeming
    // applies.
    if (it->second.Expires > now) {
      ++it;
      continue;
    }
    const auto match = _matches.find(it->second.ServerId);
    // The match may be gone already, as tickets hold its id and not a pointer. The test for more
    // than 0 keeps the count from going negative, which would make a match look emptier than it
    // is.
    if (match != _matches.end() && match->second.Reserved > 0) --match->second.Reserved;
    it = _tickets.erase(it);
  }
  for (auto it = _matches.begin(); it != _matches.end();) {
    Match& match = it->second;
    bool gone = false;
    if (match.Pid > 0) {
      // With WNOHANG, waitpid returns the pid only when the child has ended, and reaps it in the
      // same call; it returns 0 while the child runs. A running server has two time limits: until
      // it is ready the time counts from Created, afterwards from LastHeard, which its reports
      // renew.
      int status = 0;
      if (::waitpid(match.Pid, &status, WNOHANG) == match.Pid) {
        match.Pid = 0;
        gone = true;
      } else if ((!match.Ready && now - match.Created >= ReadySeconds) ||
                 (match.Ready && now - match.LastHeard >= SilentSeconds)) {
        std::fprintf(stderr, "vornak-backend: match server %s %s; killed\n", it->first.c_str(),
                     match.Ready ? "fell silent" : "did not get ready");
        ::kill(match.Pid, SIGKILL);
        ::waitpid(match.Pid, nullptr, 0);
        // Once reaped, the pid may be given to another process, so it must not be kept where a
        // later kill could use it.
        match.Pid = 0;
        gone = true;
      }
    }
    // Removing the match also frees its invite code and ends the use of its secret and entity
    // token, since these are found by searching _matches.
    it = gone ? _matches.erase(it) : std::next(it);
  }
  queueStep();
}

// The caller holds _lock. Returns the new server's id, or an empty string with errorName set; a
// failure leaves _matches unchanged.
std::string Matchmaker::startMatch(Match match, std::string& errorName) {
  const int running =
      static_cast<int>(std::count_if(_matches.begin(), _matches.end(), [](const auto& m) { return m.second.Pid > 0; }));
  const BackendOptions& options = _server.options();
  if (options.MatchServerProgram.empty() || running >= options.MaxMatchServers) {
    errorName = "MATCH_CREATION_ERROR";
    return {};
  }
  // This id serves as map key, game id, server id and the session id given to players, so the
  // server and its players name the match alike.
  match.ServerId = RandomHex(8);
  match.Secret = RandomHex(32);
  // LastHeard needs a start value, since the silence limit applies as soon as the server is ready.
  match.Created = match.LastHeard = _server.Now();
  {
    int port = 0;
    const int probe = openListener(port);  // a free loopback port for the server to take
    // The probe only finds out a port number. It has to be closed before the server starts, as it
    // would otherwise hold the port itself.
    if (probe >= 0) ::close(probe);
    match.HostPort = port;
  }
  const std::string mode = match.Mode;
  std::vector<std::string> args{options.MatchServerProgram,
                                "-game_id=" + match.ServerId,
                                "-game_mode=" + mode,
                                std::string("-is_private=") + (match.Private ? "True" : "False"),
                                "-challenges=" + match.Challenge,
                                "-exclusivity=" + match.Exclusivity,
                                "-server_id=" + match.ServerId,
                                "-photon_region_code=" + relayRegionCode(match.Region),
                                "-server_host_port=" + std::to_string(match.HostPort)};
  // The game's co-op manager takes the challenge its server plays from an argument of its own.
  if ((mode == "CoopChallenge" || mode == "CoopChallengeInvite") && !match.Challenge.empty())
    args.push_back("-coop_challenge_id=" + match.Challenge);
  if (!match.InviteCode.empty()) args.push_back("-invite_code=" + match.InviteCode);
  if (!options.MatchServerSeed.empty()) args.push_back("-seed=" + options.MatchServerSeed);
  std::vector<std::string> env;
  // Inherited values of the two variables are left out and fresh ones added below, so each name
  // occurs once. With duplicates it would depend on the child which value it reads, possibly
  // another server's secret.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (text.rfind("VORNAK_SERVER_SECRET=", 0) == 0 || text.rfind("VORNAK_BACKEND_URL=", 0) == 0) continue;
    env.emplace_back(text);
  }
  env.push_back("VORNAK_SERVER_SECRET=" + match.Secret);
  env.push_back("VORNAK_BACKEND_URL=" + _server.address());
  // posix_spawn takes arrays of plain pointers ended by a null pointer. They point into args and
  // env, so neither may grow or go away until the call is done.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  // The result is the error number itself; zero means the child was started. The server has yet to
  // report Ready at that point.
  if (::posix_spawn(&pid, options.MatchServerProgram.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
    std::fprintf(stderr, "vornak-backend: cannot start the match server %s\n", options.MatchServerProgram.c_str());
    errorName = "MATCH_CREATION_ERROR";
    return {};
  }
  match.Pid = pid;
  // Copied out first, because the next line moves the match away and ServerId with it. The match
  // is stored with Ready unset, yet findMatch may already hand out seats in it.
  const std::string id = match.ServerId;
  _matches[id] = std::move(match);
  return id;
}

// The caller holds _lock. The seat counts as taken from here until the server redeems the ticket
// or Watch drops it after TicketSeconds, so a player who never arrives blocks it only for that
// long.
std::string Matchmaker::reserve(Match& match, const std::string& playerId) {
  const std::string ticket = RandomHex(16);
  ++match.Reserved;
  _tickets[ticket] = Ticket{match.ServerId, playerId, _server.Now() + TicketSeconds};
  return ticket;
}

json Matchmaker::findMatch(const json& parameter, const std::string& playerId) {
  // contains must come first: operator[] on a const object needs an existing key. Without
  // GameRequest the value is null, which the helpers below treat as all members missing.
  const json request = parameter.is_object() && parameter.contains("GameRequest") ? parameter["GameRequest"] : json();
  const int kindIndex = requestKindIndex(request);
  if (kindIndex < 0) return errorAnswer("MATCH_CREATION_ERROR");
  const RequestKind& kind = kRequestKinds[kindIndex];
  const std::string version = stringMember(parameter, "GameVersion");
  // A missing value means CrossNetwork. Empty therefore only arises from a value that was given
  // but is unknown, and that is refused.
  const std::string exclusivity = enumName(request, "Exclusivity", kExclusivities, "CrossNetwork");
  if (exclusivity.empty()) return errorAnswer("WRONG_PLATFORM_EXCLUSIVITY");
  std::vector<std::string> challenges;
  if (request.is_object() && request.contains("ChallengeIDsToInclude") && request["ChallengeIDsToInclude"].is_array())
    for (const json& id : request["ChallengeIDsToInclude"])
      if (id.is_string()) challenges.push_back(id.get<std::string>());

  // Building the answer also takes a seat, so it must be called once per request, with _lock held,
  // and only after the seats were checked.
  const auto answer = [this, &playerId](Match& match) {
    const std::string ticket = reserve(match, playerId);
    return json{{"MatchConnectData",
                 {{"PhotonSessionID", match.ServerId},
                  {"PhotonRegionCode", relayRegionCode(match.Region)},
                  {"TicketID", ticket},
                  {"ServerID", match.ServerId}}},
                {"InviteData", {{"InviteCode", match.InviteCode}}},
                {"ErrorResponse", nullptr}};
  };
  // Reserved seats count like players. In a duel with 2 seats, one player and one open reservation
  // make 2, so a third request is turned away before the second player has even connected.
  const auto seated = [](const Match& match) { return static_cast<int>(match.Players.size()) + match.Reserved; };

  // Held to the end, so that checking for a free seat and reserving it are one step; otherwise two
  // requests could both take the last seat.
  std::lock_guard<std::mutex> guard(_lock);
  if (kind.KindOf == Kind::Join) {
    std::string code = stringMember(request, "InviteCodeToJoin");
    // The character functions are undefined for negative values, hence unsigned char. The trimming
    // and upper-casing turn " ab3k " into "AB3K", the form that codes are compared in.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    code.erase(code.begin(), std::find_if(code.begin(), code.end(), notSpace));
    code.erase(std::find_if(code.rbegin(), code.rend(), notSpace).base(), code.end());
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    for (auto& [id, match] : _matches) {
      // An empty code is never matched. Once the code fits, the player learns the precise
      // obstacle, checked in the order version, exclusivity, seats.
      if (!match.Private || match.InviteCode != code || code.empty() || match.Mode != kind.InviteMode) continue;
      if (match.Version != version) return errorAnswer("DIFFERENT_GAME_VERSION_FROM_MATCH");
      if (match.Exclusivity != exclusivity) return errorAnswer("WRONG_PLATFORM_EXCLUSIVITY");
      if (seated(match) >= match.MaxPlayers) return errorAnswer("INVITE_MATCH_FULL");
      return answer(match);
    }
    return errorAnswer("INVITE_CODE_NOT_FOUND");
  }

  // A match closed to new players has MaxPlayers 0, so the seat test fails even when nobody is in
  // it.
  const auto open = [&](const Match& match, const char* mode) {
    return !match.Private && match.Mode == mode && match.Version == version && match.Exclusivity == exclusivity &&
           seated(match) < match.MaxPlayers;
  };
  if (kind.KindOf == Kind::Quick) {
    // Takes the fullest match that still has room, which fills matches up instead of spreading
    // players. On a tie the first one met stays, as only a larger count replaces it.
    Match* best = nullptr;
    for (auto& [id, match] : _matches)
      if (!match.Private && match.Version == version && seated(match) < match.MaxPlayers &&
          (best == nullptr || seated(match) > seated(*best)))
        best = &match;
    if (best == nullptr) return errorAnswer("NO_QUICK_JOIN_FOUND");
    return answer(*best);
  }

  // The regions to look in: the forced one, else the green, then the yellow ones.
  std::vector<std::string> regions;
  // An unknown region comes back empty just like a missing one, so both fall through to the ping
  // lists.
  const std::string forced = enumName(request, "ForceRegion", kRegions, "");
  if (!forced.empty()) {
    regions.push_back(forced);
  } else {
    regions = regionsOf(request, "GreenRegions");
    for (const std::string& region : regionsOf(request, "YellowRegions")) regions.push_back(region);
  }
  if (kind.KindOf == Kind::Random) {
    // The region counts before the number of players: with USEast before USWest, a match in USEast
    // holding 1 player is chosen over one in USWest holding 2.
    for (const std::string& region : regions) {
      Match* fullest = nullptr;
      for (auto& [id, match] : _matches)
        if (match.Region == region && open(match, kind.PublicMode) &&
            (fullest == nullptr || seated(match) > seated(*fullest)))
          fullest = &match;
      if (fullest != nullptr) return answer(*fullest);
    }
  }
  if (regions.empty()) {
    const std::vector<std::string> all = regionsOf(request, "RegionPings");
    // Only a Create request falls back to the complete ping list; a Random one needs a forced,
    // green or yellow region.
    if (kind.KindOf == Kind::Random || all.empty()) return errorAnswer("NO_SUITABLE_REGION");
    regions.push_back(all.front());  // an invite match goes where its creator is
  }
  Match match;
  // For a Random request no region had an open match, so the new one goes to the most preferred
  // region.
  match.Region = regions.front();
  match.Version = version;
  match.Exclusivity = exclusivity;
  match.Private = kind.KindOf == Kind::Create;
  match.Mode = match.Private ? kind.InviteMode : kind.PublicMode;
  match.MaxPlayers = kind.MaxPlayers;
  // A match plays a single challenge, so only the first id in the request has an effect.
  match.Challenge = challenges.empty() ? std::string() : challenges.front();
  if (match.Private) {
    // Redraws until no current match has the code, since Join returns the first match that fits.
    // Public matches have an empty code and never collide with one of four characters.
    do {
      match.InviteCode = GenerateInviteCode();
    } while (std::any_of(_matches.begin(), _matches.end(),
                         [&match](const auto& m) { return m.second.InviteCode == match.InviteCode; }));
  }
  std::string errorName;
  const std::string id = startMatch(std::move(match), errorName);
  if (id.empty()) return errorAnswer(errorName.c_str());
  // The local match was moved away, so the stored one is looked up; it must be there because the
  // lock has been held since startMatch added it. The creator gets a seat by the same reservation
  // as a joiner.
  return answer(_matches[id]);
}

// Unlike findMatch, this starts a match without looking for an open one and reserves no seat: the
// result is just the server's id. Failures go through error with a null result.
json Matchmaker::createMatch(const json& parameter, const std::string& playerId, std::string& error) {
  if (!parameter.is_object()) {
    error = "createMatch needs its request";
    return nullptr;
  }
  Match match;
  match.Mode = stringMember(parameter, "GameMode");
  // A missing region becomes USEast, whereas an unknown one gives an empty string and is refused
  // below.
  match.Region = enumName(parameter, "Region", kRegions, "USEast");
  match.Exclusivity = stringMember(parameter, "Exclusivity");
  match.Challenge = stringMember(parameter, "Challenges");
  const auto isPrivate = parameter.find("IsPrivate");
  // Only a JSON true makes the match private; a missing member, the string "true" or the number 1
  // leave it public.
  match.Private = isPrivate != parameter.end() && isPrivate->is_boolean() && isPrivate->get<bool>();
  match.MaxPlayers = 15;
  if (match.Mode.empty() || match.Region.empty()) {
    error = "createMatch needs GameMode and Region";
    return nullptr;
  }
  if (match.Private) match.InviteCode = GenerateInviteCode();
  (void)playerId;
  std::lock_guard<std::mutex> guard(_lock);
  std::string errorName;
  const std::string id = startMatch(std::move(match), errorName);
  if (id.empty()) {
    error = errorName;
    return nullptr;
  }
  return json{{"ServerID", id}};
}

// On failure the result is null and error is set. A refusal by findMatch is no failure in this
// sense: error stays untouched and the reason is in the result.
json Matchmaker::RunFunction(const std::string& name, const json& parameter, const std::string& playerId,
                             const std::string& entityId, std::string& error) {
  (void)entityId;
  if (name == "customMatchmakerFindMatchForGameVersion" || name == "customMatchmakerFindMatchForGameVersion-dev" ||
      name == "customMatchmakerFindMatchForGameVersionV2")
    return findMatch(parameter, playerId);
  if (name == "getRegionPingIps") {
    json entries = json::array();
    for (const auto& [region, port] : RegionPorts())
      entries.push_back({{"Region", region}, {"Ips", json::array({"127.0.0.1:" + std::to_string(port)})}});
    return json{{"RegionPingIpsList", entries}};
  }
  if (name == "createMatch") return createMatch(parameter, playerId, error);
  error = "no function named " + name;
  return nullptr;
}

// The caller holds _lock. It runs from Watch and also when tickets are made or read, so a caller
// sees a pairing without waiting for the next tick. A ticket leaves WaitingForMatch once and is
// then passed over.
void Matchmaker::queueStep() {
  const std::int64_t now = _server.Now();
  // By queue and invite code: the servers' backfill tickets and the players' tickets.
  std::map<std::string, std::pair<std::vector<QueueTicket*>, std::vector<QueueTicket*>>> waiting;
  // The groups store pointers into _queueTickets, which stay valid because nothing is added to or
  // removed from that map during the step.
  for (auto& [id, ticket] : _queueTickets) {
    if (ticket.Status != "WaitingForMatch") continue;
    if (now >= ticket.GiveUpAt) {
      ticket.Status = "Canceled";
      continue;
    }
    const std::string code = ticket.Attributes.is_object() ? stringMember(ticket.Attributes, "InviteCode") : "";
    // The line break keeps the two parts of the key apart: queue "ab" with code "c" and queue "a"
    // with code "bc" would otherwise share a group. Tickets without a code meet only others
    // without one.
    auto& group = waiting[ticket.Queue + "\n" + code];
    (ticket.ServerId.empty() ? group.second : group.first).push_back(&ticket);
  }
  const auto exclusivity = [](const QueueTicket& ticket) {
    const std::string name = ticket.Attributes.is_object() ? stringMember(ticket.Attributes, "Exclusivity") : "";
    // A ticket without the attribute counts as CrossNetwork, so it fits a backfill that states
    // CrossNetwork outright.
    return name.empty() ? std::string("CrossNetwork") : name;
  };
  // Marks every ticket given as Matched and records them under one new match id. An empty serverId
  // means that no running server belongs to the match. The list must not be empty, as the queue is
  // read from its first ticket.
  const auto pair = [this](const std::string& serverId, std::initializer_list<QueueTicket*> tickets) {
    const std::string matchId = RandomHex(8);
    QueueMatch& match = _queueMatches[matchId];
    match.Queue = (*tickets.begin())->Queue;
    match.ServerId = serverId;
    for (QueueTicket* ticket : tickets) {
      ticket->Status = "Matched";
      ticket->MatchId = matchId;
      match.TicketIds.push_back(ticket->TicketId);
    }
  };
  for (auto& [key, group] : waiting) {
    auto& [backfills, players] = group;
    // A match under way with room takes a player before two players start one.
    for (QueueTicket* backfill : backfills) {
      const auto server = _matches.find(backfill->ServerId);
      // The server must have reported Ready and have a free seat now; otherwise its backfill keeps
      // waiting for a later step or its time limit.
      if (server == _matches.end() || !server->second.Ready ||
          static_cast<int>(server->second.Players.size()) + server->second.Reserved >= server->second.MaxPlayers)
        continue;
      const auto player = std::find_if(players.begin(), players.end(), [&](const QueueTicket* p) {
        return p->Status == "WaitingForMatch" && exclusivity(*p) == exclusivity(*backfill);
      });
      if (player == players.end()) continue;
      pair(backfill->ServerId, {backfill, *player});
      // The player has to leave the list, or the pairing below would put the same ticket into a
      // second match.
      players.erase(player);
    }
    // Takes neighbours two at a time: of five players, the first and second and the third and
    // fourth are paired, and the fifth stays waiting. With none or one left the loop does not run.
    for (std::size_t i = 0; i + 1 < players.size(); i += 2) pair("", {players[i], players[i + 1]});
  }
}

void Matchmaker::RegisterCalls() {
  using Caller = BackendServer::Caller;
  using Credential = BackendServer::Credential;
  // Wraps a report from a match server: it finds the caller's match under _lock, renews LastHeard
  // and then runs the step on it. The handler keeps its own copy of step, since it outlives this
  // method.
  const auto serverCall = [this](const char* path, auto&& step) {
    _server.route(path, Credential::SecretKey,
                  [this, step](const Caller& caller, const json& body, httplib::Response& response) {
                    std::lock_guard<std::mutex> guard(_lock);
                    const auto found = _matches.find(caller.ServerId);
                    if (found == _matches.end())
                      return SendError(response, 403, "NotAuthorized", 1089, "only a match server reports here");
                    found->second.LastHeard = _server.Now();
                    step(found->second, body);
                    SendData(response, json::object());
                  });
  };
  serverCall("/MatchServer/Ready", [](Match& match, const json&) { match.Ready = true; });
  // The step is empty because the wrapper already does the work: the call itself renews LastHeard
  // and so holds off the silence limit.
  serverCall("/MatchServer/Health", [](Match&, const json&) {});
  serverCall("/MatchServer/Players", [](Match& match, const json& body) {
    std::vector<std::string> players;
    if (body.contains("Players") && body["Players"].is_array())
      for (const json& id : body["Players"])
        if (id.is_string() && players.size() < 64) players.push_back(id.get<std::string>());
    // The report replaces the whole list, so players who left disappear from it and a body without
    // Players empties it. Open reservations are counted apart and stay as they are.
    match.Players = std::move(players);
  });
  // A match that takes no one any more (a last-bot-standing match under way) stays listed, full.
  serverCall("/MatchServer/Closed", [](Match& match, const json&) { match.MaxPlayers = 0; });
  serverCall("/MatchServer/Shutdown", [](Match& match, const json&) {
    // Without Ready the match drops out of GetRegionSessions, and queueStep sends it no more
    // backfill players.
    match.Ready = false;
    match.MaxPlayers = 0;  // closed to new players; the watch reaps the process
  });

  _server.route("/Server/RedeemMatchmakerTicket", Credential::SecretKey,
                [this](const Caller& caller, const json& body, httplib::Response& response) {
                  std::string ticketId;
                  if (!member(body, "Ticket", ticketId, true))
                    return SendError(response, 400, "InvalidParams", 1000, "Ticket must be a string");
                  std::lock_guard<std::mutex> guard(_lock);
                  const auto found = _tickets.find(ticketId);
                  // A ticket is good once, before it lapses, at the server it was made for.
                  if (found == _tickets.end() || found->second.Expires <= _server.Now() ||
                      (!caller.ServerId.empty() && found->second.ServerId != caller.ServerId))
                    return SendData(response, json{{"TicketIsValid", false}});
                  // Copied, because erasing the entry would leave a reference dangling while its
                  // fields are still needed.
                  const Ticket ticket = found->second;
                  _tickets.erase(found);
                  const auto match = _matches.find(ticket.ServerId);
                  if (match != _matches.end()) {
                    // The reserved seat becomes a player, so the total stays the same: 1 player
                    // and 1 reservation turn into 2 players and none. Adding the player without
                    // lowering Reserved would count the person twice.
                    if (match->second.Reserved > 0) --match->second.Reserved;
                    match->second.Players.push_back(ticket.PlayerId);
                  }
                  SendData(response,
                           json{{"TicketIsValid", true},
                                {"UserInfo",
                                 {{"PlayFabId", ticket.PlayerId},
                                  {"TitleInfo", {{"DisplayName", _server.store().DisplayName(ticket.PlayerId)}}}}}});
                });

  _server.route("/Vornak/GetRegionSessions", Credential::Ticket,
                [this](const Caller&, const json& body, httplib::Response& response) {
                  // By region name, or by the relay cloud's region code ("EU" holds both EU regions).
                  const std::string region = enumName(body, "Region", kRegions, "");
                  const std::string code = stringMember(body, "RegionCode");
                  json sessions = json::array();
                  std::lock_guard<std::mutex> guard(_lock);
                  // Both filters must hold when both are given. Servers that have not reported
                  // Ready are left out, although findMatch may already have reserved seats on
                  // them.
                  for (const auto& [id, match] : _matches) {
                    if (!match.Ready || (!region.empty() && match.Region != region) ||
                        (!code.empty() && relayRegionCode(match.Region) != code))
                      continue;
                    sessions.push_back({{"SessionID", id},
                                        {"Host", "127.0.0.1"},
                                        {"Port", match.HostPort},
                                        {"Players", match.Players.size()},
                                        {"MaxPlayers", match.MaxPlayers}});
                  }
                  SendData(response, json{{"Sessions", sessions}});
                });

  _server.route("/Match/CreateMatchmakingTicket", Credential::EntityToken,
                [this](const Caller& caller, const json& body, httplib::Response& response) {
                  std::string queue;
                  std::int64_t giveUp = 0;
                  const json creator = body.value("Creator", json::object());
                  const json entity = creator.is_object() ? creator.value("Entity", json::object()) : json();
                  if (!member(body, "QueueName", queue, true) || !member(body, "GiveUpAfterSeconds", giveUp, true) ||
                      giveUp < 1 || giveUp > 600 || !entity.is_object())
                    return SendError(response, 400, "InvalidParams", 1000,
                                     "QueueName, GiveUpAfterSeconds and Creator.Entity are expected");
                  // The entity in the body is only compared; the ticket takes its owner from the
                  // authenticated caller.
                  if (stringMember(entity, "Id") != caller.EntityId)
                    return SendError(response, 403, "NotAuthorized", 1089, "a ticket's creator is the caller");
                  const json attributes = creator.value("Attributes", json::object());
                  QueueTicket ticket;
                  ticket.TicketId = RandomHex(16);
                  ticket.Queue = queue;
                  ticket.EntityId = caller.EntityId;
                  ticket.PlayerId = caller.PlayerId;
                  ticket.Attributes = attributes.is_object() ? attributes.value("DataObject", json::object()) : json();
                  // Kept as a point in time, so that queueStep only needs a comparison with the
                  // clock.
                  ticket.GiveUpAt = _server.Now() + giveUp;
                  std::lock_guard<std::mutex> guard(_lock);
                  _queueTickets[ticket.TicketId] = ticket;
                  // Pairs at once: if one player already waits in the same queue with the same
                  // code, both tickets are Matched before this call answers.
                  queueStep();
                  SendData(response, json{{"TicketId", ticket.TicketId}});
                });

  _server.route(
      "/Match/GetMatchmakingTicket", Credential::EntityToken,
      [this](const Caller& caller, const json& body, httplib::Response& response) {
        std::string ticketId;
        if (!member(body, "TicketId", ticketId, true))
          return SendError(response, 400, "InvalidParams", 1000, "TicketId must be a string");
        std::lock_guard<std::mutex> guard(_lock);
        // Comes before the lookup so that the status is current; a ticket whose time has just run
        // out is already reported as Canceled.
        queueStep();
        const auto found = _queueTickets.find(ticketId);
        // A ticket of someone else gets the same answer as one that does not exist, so the caller
        // cannot tell the two apart.
        if (found == _queueTickets.end() || found->second.EntityId != caller.EntityId)
          return SendError(response, 404, "MatchmakingTicketNotFound", 2016, "no such ticket");
        json data{{"TicketId", ticketId}, {"Status", found->second.Status}, {"QueueName", found->second.Queue}};
        if (!found->second.MatchId.empty()) data["MatchId"] = found->second.MatchId;
        if (found->second.Status == "Canceled") data["CancellationReasonString"] = "Timeout";
        SendData(response, data);
      });

  _server.route(
      "/Match/GetMatch", Credential::EntityToken,
      [this](const Caller& caller, const json& body, httplib::Response& response) {
        std::string matchId;
        bool withAttributes = false;
        if (!member(body, "MatchId", matchId, true) || !member(body, "ReturnMemberAttributes", withAttributes))
          return SendError(response, 400, "InvalidParams", 1000, "MatchId must be a string");
        std::lock_guard<std::mutex> guard(_lock);
        const auto found = _queueMatches.find(matchId);
        if (found == _queueMatches.end())
          return SendError(response, 404, "MatchmakingMatchNotFound", 2017, "no such match");
        json members = json::array();
        bool caller_in = false;
        for (const std::string& id : found->second.TicketIds) {
          // Tickets stay in the map after they are matched, so the ids stored in a match can still
          // be looked up here.
          const QueueTicket& ticket = _queueTickets[id];
          caller_in = caller_in || ticket.EntityId == caller.EntityId;
          json member_{{"Entity", {{"Id", ticket.EntityId}, {"Type", "title_player_account"}}}};
          if (withAttributes) member_["Attributes"] = {{"DataObject", ticket.Attributes}};
          members.push_back(member_);
        }
        // Membership is known only after the loop. Nothing has been sent by then, so the collected
        // members do not reach an outsider.
        if (!caller_in) return SendError(response, 403, "NotAuthorized", 1089, "not a member of this match");
        json data{{"MatchId", matchId}, {"Members", members}};
        // A match a server backfilled is played on that server.
        if (const auto server = _matches.find(found->second.ServerId); server != _matches.end())
          data["ServerDetails"] = {{"Region", server->second.Region},
                                   {"IPV4Address", "127.0.0.1"},
                                   {"Ports", json::array({{{"Name", "game"}, {"Num", server->second.HostPort}}})}};
        SendData(response, data);
      });

  _server.route(
      "/Match/CancelAllMatchmakingTicketsForPlayer", Credential::EntityToken,
      [this](const Caller& caller, const json& body, httplib::Response& response) {
        std::string queue;
        const json entity = body.value("Entity", json::object());
        if (!member(body, "QueueName", queue, true) || !entity.is_object())
          return SendError(response, 400, "InvalidParams", 1000, "QueueName and Entity are expected");
        if (stringMember(entity, "Id") != caller.EntityId)
          return SendError(response, 403, "NotAuthorized", 1089, "only the caller's tickets are cancelled");
        std::lock_guard<std::mutex> guard(_lock);
        // Only waiting tickets change. One that is already Matched keeps its status, since its
        // partner has been told about the match.
        for (auto& [id, ticket] : _queueTickets)
          if (ticket.Queue == queue && ticket.EntityId == caller.EntityId && ticket.Status == "WaitingForMatch")
            ticket.Status = "Canceled";
        SendData(response, json::object());
      });

  // A match server's own entity, for its backfill tickets.
  _server.route("/Authentication/GetEntityToken", Credential::SecretKey,
                [this](const Caller& caller, const json&, httplib::Response& response) {
                  if (caller.ServerId.empty())
                    return SendError(response, 403, "NotAuthorized", 1089, "only a match server gets a token here");
                  std::lock_guard<std::mutex> guard(_lock);
                  const auto found = _matches.find(caller.ServerId);
                  if (found == _matches.end())
                    return SendError(response, 403, "NotAuthorized", 1089, "only a match server gets a token here");
                  // Made on the first call and then reused, so a server that asks again gets the
                  // same token and its earlier copy keeps working.
                  if (found->second.EntityToken.empty()) found->second.EntityToken = RandomHex(32);
                  // Asking for the token counts as a sign of life, like the reports above.
                  found->second.LastHeard = _server.Now();
                  SendData(response, json{{"EntityToken", found->second.EntityToken},
                                          {"Entity", {{"Id", caller.ServerId}, {"Type", "game_server"}}}});
                });

  _server.route("/Match/CreateServerBackfillTicket", Credential::ServerEntityToken,
                [this](const Caller& caller, const json& body, httplib::Response& response) {
                  std::string queue;
                  std::int64_t giveUp = 0;
                  const json members = body.value("Members", json());
                  if (!member(body, "QueueName", queue, true) || !member(body, "GiveUpAfterSeconds", giveUp, true) ||
                      giveUp < 1 || giveUp > 600 || !members.is_array() || members.size() > 64)
                    return SendError(response, 400, "InvalidParams", 1000,
                                     "QueueName, GiveUpAfterSeconds and at most 64 Members are expected");
                  // The match's attributes travel with its members; the first one's stand for all.
                  json attributes = json::object();
                  if (!members.empty() && members[0].is_object()) {
                    const json memberAttributes = members[0].value("Attributes", json::object());
                    if (memberAttributes.is_object()) attributes = memberAttributes.value("DataObject", json::object());
                  }
                  QueueTicket ticket;
                  ticket.TicketId = RandomHex(16);
                  ticket.Queue = queue;
                  ticket.EntityId = caller.EntityId;
                  ticket.ServerId = caller.ServerId;
                  ticket.Attributes = attributes.is_object() ? attributes : json::object();
                  // Times out like a player's ticket. What marks it as a backfill is the ServerId,
                  // by which queueStep sorts it into the other list.
                  ticket.GiveUpAt = _server.Now() + giveUp;
                  std::lock_guard<std::mutex> guard(_lock);
                  // One backfill per server and queue: a new one replaces the last.
                  for (auto& [id, old] : _queueTickets)
                    if (old.ServerId == caller.ServerId && old.Queue == queue && old.Status == "WaitingForMatch")
                      old.Status = "Canceled";
                  // Added after the older tickets are canceled; the other way round the loop would
                  // cancel the new one too.
                  _queueTickets[ticket.TicketId] = ticket;
                  queueStep();
                  SendData(response, json{{"TicketId", ticket.TicketId}});
                });

  // The caller must hold _lock, also while it uses the returned pointer, which leads into
  // _queueTickets. On null the error response has already been written and the caller just
  // returns.
  const auto ownBackfill = [this](const Caller& caller, const json& body, httplib::Response& response,
                                  std::string& ticketId) -> QueueTicket* {
    if (!member(body, "TicketId", ticketId, true)) {
      SendError(response, 400, "InvalidParams", 1000, "TicketId must be a string");
      return nullptr;
    }
    const auto found = _queueTickets.find(ticketId);
    if (found == _queueTickets.end() || found->second.ServerId != caller.ServerId) {
      SendError(response, 404, "MatchmakingTicketNotFound", 2016, "no such ticket");
      return nullptr;
    }
    return &found->second;
  };
  _server.route("/Match/GetServerBackfillTicket", Credential::ServerEntityToken,
                [this, ownBackfill](const Caller& caller, const json& body, httplib::Response& response) {
                  std::string ticketId;
                  std::lock_guard<std::mutex> guard(_lock);
                  queueStep();
                  const QueueTicket* ticket = ownBackfill(caller, body, response, ticketId);
                  if (ticket == nullptr) return;
                  json data{{"TicketId", ticketId}, {"Status", ticket->Status}, {"QueueName", ticket->Queue}};
                  if (!ticket->MatchId.empty()) data["MatchId"] = ticket->MatchId;
                  if (ticket->Status == "Canceled") data["CancellationReasonString"] = "Timeout";
                  SendData(response, data);
                });
  _server.route("/Match/CancelServerBackfillTicket", Credential::ServerEntityToken,
                [this, ownBackfill](const Caller& caller, const json& body, httplib::Response& response) {
                  std::string ticketId;
                  std::lock_guard<std::mutex> guard(_lock);
                  QueueTicket* ticket = ownBackfill(caller, body, response, ticketId);
                  if (ticket == nullptr) return;
                  // A ticket that is already matched or canceled stays as it is, and the call
                  // still succeeds, so canceling twice does no harm.
                  if (ticket->Status == "WaitingForMatch") ticket->Status = "Canceled";
                  SendData(response, json::object());
                });
}

}  // namespace services::backend
