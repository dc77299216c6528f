/*
 * Finds online matches through PlayFab matchmaking tickets and asks the backend to create matches.
 * A ticket search creates a ticket, polls it and reads the match, then reports through one of two
 * callbacks. The private search runs one such ticket for an invite code and answers with a region;
 * the quick search first cancels the player's old tickets, then tries one queue after another
 * until one matches. Answers arrive later, so they check weak pointers, a stop flag or a
 * generation number before they touch a search.
 */
#include "online/PlayFabMatchmaking20.h"

#include <map>
#include <random>

#include "core/StaticRoutineRunner.h"
#include "engine/Log.h"
#include "flow/GameModeExtensions.h"
#include "flow/GameRequestTypeExtensions.h"
#include "online/MultiplayerLoginManager.h"
#include "platform/AnalyticsManager.h"
#include "services/playfab/PlayFabClientAPI.h"

using nlohmann::json;

namespace PlayFabMatchmaking20 {

namespace {

json entityOfPlayer() {
  const services::EntityKey& entity = MultiplayerLoginManager::GetPlayFabEntity();
  return json{{"Id", entity.Id}, {"Type", "title_player_account"}};
}

// Tolerant reading: a value that is not an array gives an empty list, and items that are not
// strings are dropped, so ["a", 5, "b"] becomes "a", "b".
std::vector<std::string> strings(const json& value) {
  std::vector<std::string> out;
  if (value.is_array())
    for (const json& item : value)
      if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

}  // namespace

json Matchmaking20Attributes::ToJson() const {
  return json{{"Latencies", Latencies},     {"InviteCode", InviteCode}, {"Challenges", Challenges},
              {"PlayerCount", PlayerCount}, {"Region", Region},         {"Regions", Regions},
              {"Exclusivity", Exclusivity}};
}

// Each field is taken only when present with the expected type, otherwise it keeps its default; a
// number such as 3.5 is not an integer and is ignored. Checking first keeps odd data from other
// members from throwing.
Matchmaking20Attributes Matchmaking20Attributes::FromJson(const json& value) {
  Matchmaking20Attributes attributes;
  if (!value.is_object()) return attributes;
  if (value.contains("Latencies") && value["Latencies"].is_number_integer()) attributes.Latencies = value["Latencies"];
  if (value.contains("InviteCode") && value["InviteCode"].is_string()) attributes.InviteCode = value["InviteCode"];
  if (value.contains("PlayerCount") && value["PlayerCount"].is_number_integer())
    attributes.PlayerCount = value["PlayerCount"];
  if (value.contains("Region") && value["Region"].is_string()) attributes.Region = value["Region"];
  if (value.contains("Exclusivity") && value["Exclusivity"].is_string()) attributes.Exclusivity = value["Exclusivity"];
  if (value.contains("Challenges")) attributes.Challenges = strings(value["Challenges"]);
  if (value.contains("Regions")) attributes.Regions = strings(value["Regions"]);
  return attributes;
}

std::string Matchmaking20Config::GenerateInviteCode() {
  // Seeded once and kept for later codes, so successive calls continue one sequence.
  static std::mt19937 random{std::random_device{}()};
  const std::string_view chars(INVITE_CODE_CHARS);
  // The distribution includes both ends, hence the - 1: the last index is the last character.
  std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
  std::string code;
  for (int i = 0; i < INVITE_CODE_LENGTH; ++i) code += chars[pick(random)];
  return code;
}

std::string Matchmaking20Config::TranslateGameModeToQueue(GameRequestType type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value >= 12) return "NULL";
  // The request types come in groups of three per queue, in this order: 0 to 2 give DuelInvite,
  // and 7 / 3 = 2 gives EndlessCoop. Reordering the enum or adding a type in the middle would
  // shift the queues. Values outside 0 to 11 have already left with the text "NULL".
  static const char* const queues[] = {"DuelInvite", "BattleRoyale", "EndlessCoop", "CoopChallenge"};
  return queues[value / 3];
}

std::string Matchmaking20Config::TranslateGameModeToQueue(const std::string& name) {
  static const std::map<std::string, std::string> queues{
      {"RandomDuel", "DuelInvite"},
      {"DuelInviteCodeJoin", "DuelInvite"},
      {"DuelInviteCodeCreate", "DuelInvite"},
      {"DuelInvite", "DuelInvite"},
      {"Normal", "DuelInvite"},
      {"RandomBattleRoyale", "BattleRoyale"},
      {"BattleRoyaleInviteCodeJoin", "BattleRoyale"},
      {"BattleRoyaleInviteCodeCreate", "BattleRoyale"},
      {"BattleRoyaleInvite", "BattleRoyale"},
      {"BattleRoyale", "BattleRoyale"},
      {"RandomEndlessCoop", "EndlessCoop"},
      {"CoopInviteCodeJoin", "EndlessCoop"},
      {"CoopInviteCodeCreate", "EndlessCoop"},
      {"CoopInvite", "EndlessCoop"},
      {"EndlessCoop", "EndlessCoop"},
      {"RandomCoopChallenge", "CoopChallenge"},
      {"CoopChallengeInviteJoin", "CoopChallenge"},
      {"CoopChallengeInviteCreate", "CoopChallenge"},
      {"CoopChallengeInvite", "CoopChallenge"},
      {"CoopChallenge", "CoopChallenge"},
  };
  // Both the request type names and the plain mode names are keys; an unknown name gives the text
  // "NULL", not an empty string.
  const auto found = queues.find(name);
  return found != queues.end() ? found->second : "NULL";
}

// Picks the region named by the largest number of members. With EUWest, USEast, USEast it returns
// USEast; members without attributes or with an empty region do not vote.
std::string Matchmaking20Config::GetBestRegionFromMembers(const json& members) {
  std::vector<std::pair<std::string, int>> counts;  // in the order first met
  if (members.is_array()) {
    for (const json& member : members) {
      if (!member.is_object() || !member.contains("Attributes")) continue;
      const json& attributes = member["Attributes"];
      json data = attributes.is_object() && attributes.contains("DataObject") ? attributes["DataObject"] : attributes;
      // The attributes may arrive as JSON text instead of an object. Backslashes are removed so
      // that escaped quotes parse, and the parse does not throw: broken text gives a discarded
      // value, which FromJson turns into default attributes.
      if (data.is_string()) {
        std::string text = data.get<std::string>();
        std::erase(text, '\\');
        data = json::parse(text, nullptr, false);
      }
      const std::string region = Matchmaking20Attributes::FromJson(data).Region;
      if (region.empty()) continue;
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == region; });
      if (it == counts.end()) {
        counts.emplace_back(region, 1);
      } else {
        ++it->second;
      }
    }
  }
  if (counts.empty()) {
    engine::Debug::Log("Something went wrong with best region from members");
    return {};
  }
  const auto* best = &counts.front();
  // Strictly greater, so on a tie the region met first wins: Japan, Brazil, Brazil, Japan counts 2
  // each and gives Japan.
  for (const auto& entry : counts)
    if (entry.second > best->second) best = &entry;
  return best->first;
}

// A ticket in one queue: created, polled every `pollTime` seconds until it
// leaves "WaitingForMatch" or `timeout` seconds were counted, then the match
// read. Stopping it makes every later answer a no-op.
class QueueTicketSearch : public std::enable_shared_from_this<QueueTicketSearch> {
 public:
  QueueTicketSearch(std::string queue, json attributes, float timeout, float pollTime)
      : _queue(std::move(queue)), _attributes(std::move(attributes)), _timeout(timeout), _pollTime(pollTime) {}

  // `onMatched(match data)` or `onEnded(error report, "" when polling just ended)` runs once.
  void Start(std::function<void(const json&)> onMatched, std::function<void(const std::string&)> onEnded) {
    _onMatched = std::move(onMatched);
    _onEnded = std::move(onEnded);
    // Requests hold only a weak pointer, so a search its owner has dropped is not kept alive by a
    // pending answer. This needs the object to be owned by a shared_ptr already, which is why
    // searches are made with make_shared.
    const std::weak_ptr<QueueTicketSearch> weak = weak_from_this();
    services::PlayFabClientAPI::Call(
        "/Match/CreateMatchmakingTicket",
        json{{"Creator", {{"Entity", entityOfPlayer()}, {"Attributes", {{"DataObject", _attributes}}}}},
             {"GiveUpAfterSeconds", static_cast<int>(_timeout)},
             {"QueueName", _queue}},
        "X-EntityToken",
        [weak](const json& data) {
          if (auto self = weak.lock(); self && !self->_stopped) {
            self->TicketId = data.value("TicketId", std::string());
            self->_routine = StaticRoutineRunner::StartStaticRoutine(self->poll());
          }
        },
        [weak](const services::PlayFabError& error) {
          if (auto self = weak.lock()) self->end(error.GenerateErrorReport());
        });
  }
  // Ends the search silently: neither callback runs afterwards. A search that has already matched
  // or ended counts as stopped too, so calling this again, or after the end, does nothing and
  // sends no cancel request.
  void Stop() {
    if (_stopped) return;
    _stopped = true;
    if (_routine) StaticRoutineRunner::StopStaticRoutine(_routine);
    if (!TicketId.empty())
      services::PlayFabClientAPI::Call("/Match/CancelAllMatchmakingTicketsForPlayer",
                                       json{{"Entity", entityOfPlayer()}, {"QueueName", _queue}}, "X-EntityToken",
                                       nullptr, nullptr);
  }

  // Empty until the service has answered the creation request, and cleared again when polling ends
  // without a match.
  std::string TicketId;

 private:
  engine::Routine poll() {
    // Held by the routine itself, so the object outlives every wait below even if its owner lets
    // go of it.
    const std::shared_ptr<QueueTicketSearch> self = shared_from_this();
    std::string status = Matchmaking20Config::TICKET_WAIT;
    std::string matchId;
    float counted = 0.0f;
    while (status == Matchmaking20Config::TICKET_WAIT && !_stopped) {
      struct Answer {
        bool done = false;
        std::string status;
        std::string matchId;
      };
      // Shared with the two answer callbacks: if the routine is stopped while a request is under
      // way, the late answer still has somewhere valid to write.
      auto answer = std::make_shared<Answer>();
      services::PlayFabClientAPI::Call(
          "/Match/GetMatchmakingTicket", json{{"TicketId", TicketId}, {"QueueName", _queue}}, "X-EntityToken",
          [answer](const json& data) {
            answer->status = data.value("Status", std::string());
            answer->matchId = data.value("MatchId", std::string());
            answer->done = true;
          },
          [answer](const services::PlayFabError& error) {
            engine::Debug::LogWarning(error.GenerateErrorReport());
            // Any status other than waiting leaves the loop, so a single failed poll ends the
            // search instead of being tried again.
            answer->status = "Error";
            answer->done = true;
          });
      const Answer* pending = answer.get();
      co_await engine::Wait::Until([pending] { return pending->done; });
      status = answer->status;
      matchId = answer->matchId;
      engine::Debug::Log("OnPollTicketResult: " + status);
      if (status != Matchmaking20Config::TICKET_MATCHED)
        engine::Debug::Log("OnPollTicketResult not mached result: " + status);
      if (status != Matchmaking20Config::TICKET_WAIT) break;
      co_await engine::Wait::Seconds(_pollTime);
      // Only the pauses are counted, not the time requests take. With a timeout of 10 and a poll
      // time of 4 the count goes 4, 8, 12, and polling ends after the third pause.
      counted += _pollTime;
      if (counted >= _timeout) break;
    }
    if (_stopped) co_return;
    // A timeout arrives here still with the waiting status, alongside failed polls and other
    // endings; all of them report an empty text.
    if (status != Matchmaking20Config::TICKET_MATCHED) {
      TicketId.clear();
      end({});
      co_return;
    }
    const std::weak_ptr<QueueTicketSearch> weak = self;
    services::PlayFabClientAPI::Call(
        "/Match/GetMatch", json{{"MatchId", matchId}, {"QueueName", _queue}, {"ReturnMemberAttributes", true}},
        "X-EntityToken",
        [weak](const json& data) {
          auto search = weak.lock();
          if (!search || search->_stopped) return;
          // Set before the callback, so that a callback which stops this search or starts another
          // finds it already finished.
          search->_stopped = true;
          if (search->_onMatched) search->_onMatched(data);
        },
        [weak](const services::PlayFabError& error) {
          if (auto search = weak.lock()) search->end(error.GenerateErrorReport());
        });
  }
  // The one way out for failures. The flag goes up first, so a second failure or a later answer
  // cannot run the callback again.
  void end(const std::string& report) {
    if (_stopped) return;
    _stopped = true;
    if (!report.empty()) engine::Debug::LogWarning(report);
    if (_onEnded) _onEnded(report);
  }

  std::string _queue;
  json _attributes;
  float _timeout;
  float _pollTime;
  bool _stopped = false;
  engine::RoutineHandle _routine;
  std::function<void(const json&)> _onMatched;
  std::function<void(const std::string&)> _onEnded;
};

void Matchmaking20Private::StartSearching(GameRequestType gameRequestType, const std::string& inviteCode,
                                          const std::vector<std::string>& challenges,
                                          const std::vector<std::string>& allRegions,
                                          std::function<void(const std::string& region)> successCallback,
                                          std::function<void()> errorCallback) {
  // The earlier search ends without a callback, and its error callback is simply replaced below.
  if (_search) _search->Stop();
  const std::string queue = Matchmaking20Config::TranslateGameModeToQueue(gameRequestType);
  engine::Debug::Log("Private - StartSearching queue: " + queue + " code: " + inviteCode);
  Matchmaking20Attributes attributes;
  attributes.InviteCode = inviteCode;
  attributes.Regions = allRegions;
  if (queue == "CoopChallenge") attributes.Challenges = challenges;
  ErrorCallback = std::move(errorCallback);
  _search = std::make_shared<QueueTicketSearch>(queue, attributes.ToJson(), config.PrivateMatchTimeout,
                                                config.PrivateMatchPollTime);
  _search->Start(
      [successCallback = std::move(successCallback)](const json& match) {
        // The region of the allocated server is preferred; without one the members' votes decide.
        std::string region;
        if (match.contains("ServerDetails") && match["ServerDetails"].is_object())
          region = match["ServerDetails"].value("Region", std::string());
        if (region.empty()) region = Matchmaking20Config::GetBestRegionFromMembers(match.value("Members", json()));
        if (successCallback) successCallback(region);
      },
      [this](const std::string&) {
        // Moved out and cleared before the call, so a callback that starts a new search can store
        // its own error callback without it being wiped here.
        const std::function<void()> callback = std::move(ErrorCallback);
        ErrorCallback = nullptr;
        if (callback) callback();
      });
}

void Matchmaking20Private::StopSearching(bool executeErrorCallback) {
  if (_search) {
    _search->Stop();
    _search.reset();
  }
  // Stopping the ticket search keeps it from reporting, so the caller decides here whether the
  // error callback runs. It runs at most once, since it is cleared first.
  if (!executeErrorCallback || !ErrorCallback) return;
  const std::function<void()> callback = std::move(ErrorCallback);
  ErrorCallback = nullptr;
  callback();
}

void Matchmaking20Quick::StartSearching(const std::vector<GameMode>& modes, const std::vector<std::string>& regions,
                                        const std::vector<std::string>& challenges,
                                        std::function<void(const GameRequest& request)> successCallback,
                                        std::function<void(const std::string& error)> errorCallback) {
  if (_search) _search->Stop();
  CurrentGameMode = GameMode::None;
  _searching = true;
  _modes = modes;
  _regions = regions;
  _challenges = challenges;
  _successCallback = std::move(successCallback);
  _errorCallback = std::move(errorCallback);
  _queues.clear();
  // Filled in the order of the modes, so one index serves both lists; startQueue relies on that.
  for (const GameMode mode : modes)
    _queues.push_back(Matchmaking20Config::TranslateGameModeToQueue(std::string(GameModeName(mode))));
  // The player's old tickets go first, in every queue.
  auto left = std::make_shared<std::size_t>(_queues.size());
  // Each start and stop raises the number, so answers that belong to an earlier search see a
  // different value and leave. The weak pointer to the same number covers a destroyed searcher: it
  // is checked before any member is used.
  const int generation = ++*_generation;
  const std::weak_ptr<int> alive = _generation;
  for (const std::string& queue : _queues) {
    services::PlayFabClientAPI::Call(
        "/Match/CancelAllMatchmakingTicketsForPlayer", json{{"Entity", entityOfPlayer()}, {"QueueName", queue}},
        "X-EntityToken",
        [this, left, generation, alive](const json&) {
          // The countdown lets only the last answer start the first queue: with three queues it
          // goes 2, 1, 0. Answers of an older generation leave before they count.
          const auto current = alive.lock();
          if (!current || *current != generation || --*left != 0 || !_searching) return;
          startQueue(0);
        },
        [this, generation, alive](const services::PlayFabError& error) {
          const auto current = alive.lock();
          if (!current || *current != generation || !_searching) return;
          engine::Debug::LogWarning(error.GenerateErrorReport());
          // One failed cancellation ends the whole search; clearing the flag makes the remaining
          // answers do nothing, so the error is reported once.
          _searching = false;
          if (_errorCallback) _errorCallback({});
        });
  }
  // Without modes no request was sent and no answer would ever come, so the error is reported
  // right away.
  if (_queues.empty()) StopSearching(true);
}

// Tries the queue at that index, and moves to the next when its search ends without a match.
// Running past the last one means no queue matched, which is reported as an error with an empty
// text.
void Matchmaking20Quick::startQueue(std::size_t index) {
  if (index >= _queues.size()) {
    _searching = false;
    CurrentGameMode = GameMode::None;
    if (_errorCallback) _errorCallback({});
    return;
  }
  CurrentGameMode = _modes[index];
  Matchmaking20Attributes attributes;
  // The first region in the list goes out as the player's single region, the one counted in
  // GetBestRegionFromMembers; the full list is sent beside it.
  if (!_regions.empty()) attributes.Region = _regions.front();
  attributes.Regions = _regions;
  if (_queues[index] == "CoopChallenge") attributes.Challenges = _challenges;
  _search = std::make_shared<QueueTicketSearch>(_queues[index], attributes.ToJson(), config.QuickModeTimeout,
                                                config.QuickMatchPollTime);
  const int generation = *_generation;
  const std::weak_ptr<int> alive = _generation;
  _search->Start(
      [this, generation, alive](const json&) {
        const auto current = alive.lock();
        if (!current || *current != generation) return;
        _searching = false;
        GameRequest request;
        // Still the mode of the queue that matched, because it changes only when another queue
        // starts or the search stops.
        const std::optional<std::string_view> mode = GameModeExtensions::GetGameModeString(CurrentGameMode);
        request.GameType = GameRequestTypeExtensions::GetGameRequestTypeFromGameModeString(mode ? *mode : "");
        if (_successCallback) _successCallback(request);
      },
      [this, index, generation, alive](const std::string&) {
        const auto current = alive.lock();
        // This replaces the search whose callback is running; that one stays alive until it
        // returns, because its caller holds a shared pointer to it.
        if (current && *current == generation && _searching) startQueue(index + 1);
      });
}

void Matchmaking20Quick::StopSearching(bool executeErrorCallback) {
  engine::Debug::Log("Quick - StopSearching");
  CurrentGameMode = GameMode::None;
  _searching = false;
  // Disarms the cancellation answers still under way, which stopping the ticket search alone would
  // not reach.
  ++*_generation;
  if (_search) {
    _search->Stop();
    _search.reset();
  }
  if (!executeErrorCallback || !_errorCallback) return;
  const auto callback = std::move(_errorCallback);
  _errorCallback = nullptr;
  callback({});
}

}  // namespace PlayFabMatchmaking20

// Builds one line of space-separated options, with the flag written as True or False, for example
// "-game_id=7 -game_mode=Duel -is_private=False" followed by the challenges and exclusivity.
std::string MatchCreator::ArgumentLine(const MatchCreationRequest& request) {
  return "-game_id=" + request.GameID + " -game_mode=" + request.GameMode +
         " -is_private=" + (request.IsPrivate ? "True" : "False") + " -challenges=" + request.Challenges +
         " -exclusivity=" + request.Exclusivity;
}

// Fire and forget: the request is logged and reported to analytics before it is sent, and the
// answer or error only reaches the log. A caller gets no sign of whether the match was created.
void MatchCreator::RequestMatchCreation(const MatchCreationRequest& request) {
  engine::Debug::Log(ArgumentLine(request));
  AnalyticsManager::LogMatchCreationRequest(request.ServerID, request.Challenges, request.Exclusivity, request.Region,
                                            request.GameMode, request.IsPrivate, request.GameID,
                                            MultiplayerLoginManager::GetLocalPlayFabID());
  services::PlayFabClientAPI::ExecuteCloudScript(
      "createMatch",
      json{{"ServerID", request.ServerID},
           {"GameID", request.GameID},
           {"GameMode", request.GameMode},
           {"Region", request.Region},
           {"IsPrivate", request.IsPrivate},
           {"Challenges", request.Challenges},
           {"Exclusivity", request.Exclusivity}},
      true,
      [](const services::FunctionExecutionResult& result) {
        engine::Debug::Log("createMatch answered {}",
                           result.FunctionResult.is_null() ? "without a result" : "with a result");
      },
      [](const services::PlayFabError& error) { engine::Debug::LogWarning(error.GenerateErrorReport()); });
}
