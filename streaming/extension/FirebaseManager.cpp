/*
 * Signs the game in to the extension's backend, writes the game's state to its database and passes
 * on what viewers put there. Signing in is a chain of answers: sign up, register the channel,
 * refresh the token, then the caller's callback. Requests return at once and wait in _pending
 * until Update sees them done and runs their handlers; Update also polls the streams, reopens
 * broken ones and renews the token. Writes gather in _dueWrites, one per path, and leave in
 * LateUpdate, or earlier when a delete or function call must follow them. Paths are built from
 * _channelID, so listeners and writes belong after sign-in.
 */
#include "streaming/extension/FirebaseManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "core/ErrorManager.h"
#include "core/persistence/JsonTextWriter.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "streaming/TwitchManager.h"
#include "streaming/chat/StreamingSettings.h"

namespace {

constexpr float FirstRefreshRetrySeconds = 5.0f;
constexpr float LongestRefreshRetrySeconds = 60.0f;

// The clock for _firebaseRefreshAt and for each stream's ReopenAt; those deadlines mean nothing
// against another clock.
float RealTime() { return engine::Time::realtimeSinceStartup(); }

// Goes through ReadWholeNumber because a lifetime may come as a number or as text: 3600 and "3600"
// give the same result. None lets the caller choose its own default.
std::optional<std::int64_t> Seconds(const nlohmann::json& answer, const char* key) {
  const auto found = answer.find(key);
  return found != answer.end() ? ReadWholeNumber(*found) : std::nullopt;
}

// An absent member and one that is not a text both give an empty string, so callers test for
// empty() to refuse an incomplete answer.
std::string Text(const nlohmann::json& answer, const char* key) {
  const auto found = answer.find(key);
  return found != answer.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void Report(const std::string& message, const std::string& data) {
  if (ErrorManager* errors = ErrorManager::Instance()) {
    errors->LogExceptionWithoutPausingGame(std::runtime_error(message), data, true);
  } else {
    engine::Debug::LogWarning("{} {}", message, data);
  }
}

}  // namespace

// ---- set-up

void FirebaseManager::Awake() {
  Singleton<FirebaseManager>::Awake();
  _isInitialized = true;
  const StreamingSettings& settings = StreamingSettings::Get();
  // Configurations already present win over the settings. The entry built here carries the
  // environment in use, so currentConfig is certain to find it.
  if (FirebaseEnvironmentConfigs.empty()) {
    FirebaseEnvironmentConfig config;
    config.Environment = EnvironmentToUseProduction;
    config.FirebaseBaseURL = settings.ExtensionFunctionsBaseURL;
    config.FirebaseDBID = settings.ExtensionDatabaseID;
    config.FirebaseAPIKey = settings.ExtensionAPIKey;
    FirebaseEnvironmentConfigs.push_back(config);
  }
  services::extension::ExtensionBackendConfig backend;
  backend.AuthHost = settings.ExtensionAuthHost;
  backend.TokenHost = settings.ExtensionTokenHost;
  backend.DatabaseRootTemplate = settings.ExtensionDatabaseRoot;
  if (const FirebaseEnvironmentConfig* config = currentConfig()) {
    backend.FunctionsBaseURL = config->FirebaseBaseURL;
    backend.DatabaseID = config->FirebaseDBID;
    backend.APIKey = config->FirebaseAPIKey;
  } else {
    engine::Debug::LogError("FirebaseManager: no configuration for the environment in use");
  }
  _client.Configure(backend);
}

// The first entry for the environment in use wins; later duplicates are ignored. The pointer leads
// into FirebaseEnvironmentConfigs and is valid only until that list changes.
const FirebaseEnvironmentConfig* FirebaseManager::currentConfig() const {
  for (const FirebaseEnvironmentConfig& config : FirebaseEnvironmentConfigs)
    if (config.Environment == EnvironmentToUseProduction) return &config;
  return nullptr;
}

void FirebaseManager::OnDestroy() {
  // Sent first, while the token and the client are still in place, because no further LateUpdate
  // will flush them. Clearing _isInitialized then keeps Update from handling puts or reopening
  // streams.
  SendDueWrites();
  _isInitialized = false;
  CloseAllConnections();
}

// ---- requests and their answers

void FirebaseManager::LogIfRequestFailed(const services::HttpResponse& response, const std::string& url) {
  if (response.succeeded()) return;
  // Without an error text the HTTP status is reported instead, for example "answer 404".
  const std::string state = !response.error.empty() ? response.error : "answer " + std::to_string(response.status);
  Report("Request error on " + services::extension::ExtensionBackendClient::Redacted(url),
         "Request finished with state " + state + " and error no exception");
}

// Written straight into text: 500 requests are a few thousand members.
std::string FirebaseManager::SpawnStatusesText(const std::vector<TwitchSpawnRequestHandle>& queue) {
  std::unordered_map<std::string_view, std::size_t> last;
  last.reserve(queue.size());
  // Later entries overwrite earlier ones, which leaves the last index of each name. The keys are
  // views of the requests' own names, so the requests must stay alive and unrenamed until the map
  // is gone.
  for (std::size_t i = 0; i < queue.size(); ++i) last[queue[i]->UserName] = i;
  JsonTextWriter out(false);
  out.BeginObject();
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const auto found = last.find(queue[i]->UserName);
    if (found == last.end()) continue;  // written at its first place already
    // Copied out before the erase, which ends the life of the map entry.
    const std::size_t place = found->second;
    last.erase(found);
    const ExtensionQueuedEnemy enemy = queue[place]->ExtensionEnemyFromSpawnData();
    out.Key(queue[i]->UserName);
    out.BeginObject();
    out.Key("queuePosition");
    out.Int(static_cast<std::int64_t>(place));
    out.Key("enemySpawnInfo");
    out.BeginObject();
    out.Key("username");
    out.String(enemy.username);
    out.Key("bitsPlaced");
    out.Int(enemy.bitsPlaced);
    out.Key("enemyType");
    out.String(enemy.enemyType);
    out.Key("isAlly");
    out.Bool(enemy.isAlly);
    out.Key("rider");
    if (enemy.rider.has_value()) {
      out.String(*enemy.rider);
    } else {
      out.Null();
    }
    out.Key("hasArmor");
    out.Bool(enemy.hasArmor);
    out.EndObject();
    out.EndObject();
  }
  out.EndObject();
  return out.Take();
}

// Holds at most one write per path. A second write to the same path in a frame replaces the first
// but keeps its place in the order, so ten coin changes for one viewer cost one request with the
// last balance.
void FirebaseManager::writeAtFrameEnd(const std::string& path, DueKind kind, std::string body) {
  for (DueWrite& due : _dueWrites) {
    if (due.Path != path) continue;
    due.Kind = kind;
    due.Body = std::move(body);
    return;
  }
  _dueWrites.push_back({path, kind, std::move(body)});
}

// Game info and spawn statuses are turned into text only here, so repeated updates within a frame
// are serialized once. track merely stores the response and runs no handler, so _dueWrites cannot
// change under the loop.
void FirebaseManager::SendDueWrites() {
  for (DueWrite& due : _dueWrites) {
    switch (due.Kind) {
      case DueKind::GameInfo: due.Body = nlohmann::ordered_json(_dueGameInfo).dump(); break;
      case DueKind::SpawnStatuses: due.Body = SpawnStatusesText(_dueSpawnQueue); break;
      case DueKind::Text: break;
    }
    track(_client.Put(due.Path, due.Body, _firebaseIdToken), due.Path);
  }
  _dueWrites.clear();
  // Lets go of the queued request handles; otherwise they would be held until the next spawn
  // status update.
  _dueSpawnQueue.clear();
}

void FirebaseManager::LateUpdate() { SendDueWrites(); }

// The url serves only for error reports. onDone may be empty; otherwise it runs in a later Update,
// so it must capture by value whatever belongs to the caller's stack.
void FirebaseManager::track(std::shared_ptr<services::HttpResponse> response, std::string url,
                            std::function<void(const services::HttpResponse&)> onDone) {
  _pending.push_back({std::move(response), std::move(url), std::move(onDone)});
}

void FirebaseManager::Update() {
  // Answers that arrived, in the order they were asked for.
  for (std::size_t i = 0; i < _pending.size();) {
    if (!_pending[i].Response->done()) {
      ++i;
      continue;
    }
    // Moved out and erased before the handler runs, because a handler may call track, and growing
    // _pending would invalidate a reference into it. The index stays put, as the next entry has
    // slid into this place.
    Pending done = std::move(_pending[i]);
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
    LogIfRequestFailed(*done.Response, done.Url);
    if (done.OnDone) done.OnDone(*done.Response);
  }
  // Stream events.
  std::vector<services::extension::StreamEvent> events;
  // Counted by index, with a reference to the Stream itself and not to its slot, since a put
  // handler may register another stream and make the vector reallocate.
  for (std::size_t i = 0; i < _eventSources.size(); ++i) {
    Stream& stream = *_eventSources[i];
    events.clear();
    stream.Source->Poll(events);
    for (const services::extension::StreamEvent& event : events) {
      if (event.Type == services::extension::StreamEvent::Kind::Message) {
        // A message proves that the connection works, so the next break starts again with a wait
        // of one second.
        stream.Backoff = 1.0f;
        if (event.Name == "put" && _isInitialized) stream.OnPut(event.Data);
        continue;
      }
      if (event.Type == services::extension::StreamEvent::Kind::Error)
        Report("Event Source Error on " + services::extension::ExtensionBackendClient::Redacted(stream.Source->Url()),
               event.Data);
      // Reached for every event that is not a message, with or without an error. After a message,
      // breaks in a row wait 1, 2, 4, 8, 16 and then 30 seconds.
      stream.ReopenAt = RealTime() + stream.Backoff;
      stream.Backoff = std::min(stream.Backoff * 2.0f, 30.0f);
    }
    // A negative ReopenAt means that no reopening is planned. The factory reads the token when
    // called, so the new connection uses the current one.
    if (stream.ReopenAt >= 0.0f && RealTime() >= stream.ReopenAt && _isInitialized) {
      stream.ReopenAt = -1.0f;
      stream.Source->Close();
      stream.Source = stream.Factory();
    }
  }
  // The token, half-way through its life.
  if (isAuthenticated() && RealTime() > _firebaseRefreshAt) {
    // Pushed out of reach so that the following frames do not send more refreshes while this one
    // is under way. The handler of the answer sets the next time.
    _firebaseRefreshAt = std::numeric_limits<float>::max();
    RefreshAuthToken(nullptr);
  }
}

// ---- signing in

void FirebaseManager::clearSignIn() {
  _firebaseIdToken.clear();
  _firebaseUid.clear();
  _firebaseRefreshToken.clear();
  _channelID.clear();
  _firebaseRefreshAt = std::numeric_limits<float>::max();
}

void FirebaseManager::AuthenticateWithFirebase(const Callback& onFirebaseAuthenticated, const Callback& onFailure) {
#ifndef NDEBUG
  if (DebugHTTP && !StreamingSettings::Get().ExtensionDebugProxy.empty()) {
    services::extension::ExtensionBackendConfig config = _client.Config();
    config.Proxy = StreamingSettings::Get().ExtensionDebugProxy;
    _client.Configure(config);
    // The web client's requests follow the process's proxy.
    setenv("http_proxy", config.Proxy.c_str(), 1);
    setenv("https_proxy", config.Proxy.c_str(), 1);
  }
#endif
  const std::string signUpUrl = _client.Config().AuthHost + "/identitytoolkit/v3/relyingparty/signupNewUser";
  track(_client.SignUp(), signUpUrl, [this, onFirebaseAuthenticated, onFailure](const services::HttpResponse& answer) {
    // With exceptions switched off, a body that is not JSON gives a discarded value. It fails
    // is_object() and so takes the same path as a refused sign-up.
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    if (!answer.succeeded() || !body.is_object() || Text(body, "idToken").empty()) {
      clearSignIn();
      if (onFailure) onFailure();
      return;
    }
    _firebaseIdToken = Text(body, "idToken");
    _firebaseUid = Text(body, "localId");
    _firebaseRefreshToken = Text(body, "refreshToken");
    // Half the lifetime leaves time for retries before the token expires: 3600 seconds, also the
    // default when none is given, plan the refresh 1800 seconds from now.
    _firebaseRefreshAt = RealTime() + static_cast<float>(Seconds(body, "expiresIn").value_or(3600)) / 2.0f;
    const TwitchManager* twitch = TwitchManager::Instance();
    const std::string oauth = twitch != nullptr ? twitch->GetOauthToken(false) : std::string();
    // Needs the uid just stored above. The second handler is nested in the first because
    // registration can only be asked for once the sign-up has been answered.
    track(_client.RegisterStreamer(oauth, _firebaseUid), _client.FunctionAddress("/registerTwitchUsername", {}),
          [this, onFirebaseAuthenticated, onFailure](const services::HttpResponse& registration) {
            const nlohmann::json answer = nlohmann::json::parse(registration.body, nullptr, false);
            const auto success = answer.is_object() ? answer.find("success") : answer.end();
            // An HTTP success is not enough: the answer must also hold success as a true boolean
            // and a non-empty twitchID, from which the database paths are built.
            const bool registered = registration.succeeded() && answer.is_object() && success != answer.end() &&
                                    success->is_boolean() && success->get<bool>() && !Text(answer, "twitchID").empty();
            if (!registered) {
              clearSignIn();
              if (onFailure) onFailure();
              return;
            }
            _channelID = Text(answer, "twitchID");
            // _channelID is set before this call, so the callback can already register listeners
            // and write to the channel's paths.
            RefreshAuthToken(onFirebaseAuthenticated);
          });
  });
}

void FirebaseManager::RefreshAuthToken(const Callback& onFinished) {
  if (_firebaseRefreshToken.empty()) return;
  track(_client.RefreshToken(_firebaseRefreshToken), _client.Config().TokenHost + "/v1/token",
        [this, onFinished](const services::HttpResponse& answer) {
          OnRefreshAuthTokenResponse(answer);
          // Runs after the answer has been handled, so a callback sees the stored token and the
          // reopened streams; it runs after a failed refresh too.
          if (onFinished) onFinished();
        });
}

void FirebaseManager::OnRefreshAuthTokenResponse(const services::HttpResponse& response) {
  const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  if (!response.succeeded() || !body.is_object() || Text(body, "id_token").empty()) {
    // Tried again after 5 s, then twice as long each time, up to a minute.
    if (isAuthenticated()) {
      // A delay of 0 means that the last refresh succeeded. Failures in a row give 5, 10, 20, 40
      // and then 60, as 80 is cut to the limit.
      _refreshRetryDelay = _refreshRetryDelay <= 0.0f ? FirstRefreshRetrySeconds
                                                      : std::min(_refreshRetryDelay * 2.0f, LongestRefreshRetrySeconds);
      _firebaseRefreshAt = RealTime() + _refreshRetryDelay;
    }
    return;
  }
  _refreshRetryDelay = 0.0f;
  _firebaseIdToken = Text(body, "id_token");
  const std::string refresh = Text(body, "refresh_token");
  // An answer without a new refresh token keeps the old one, since an empty one would make
  // RefreshAuthToken return without asking.
  if (!refresh.empty()) _firebaseRefreshToken = refresh;
  _firebaseRefreshAt = RealTime() + static_cast<float>(Seconds(body, "expires_in").value_or(3600)) / 2.0f;
  RefreshAllConnections();
}

// ---- the database

std::string FirebaseManager::channelPath(const std::string& rest) const {
  return std::string(GamesFolder) + services::extension::ExtensionBackendClient::EncodePathPiece(_channelID) + rest;
}

// Keeps a copy, so changes the caller makes to its record later in the frame are not sent unless
// it calls again.
void FirebaseManager::UpdateGameInfo(const ExtensionGameInfo& extensionGameInfo) {
  if (_channelID.empty()) {
    engine::Debug::Log("Cannot update game data without channel yet.");
    return;
  }
  _dueGameInfo = extensionGameInfo;
  writeAtFrameEnd(channelPath("/gameInfo"), DueKind::GameInfo);
}

void FirebaseManager::UpdateSpawnStatuses(const std::vector<TwitchSpawnRequestHandle>& gameSpawnQueue) {
  _dueSpawnQueue = gameSpawnQueue;
  writeAtFrameEnd(channelPath("/spawnStatuses/"), DueKind::SpawnStatuses);
}

void FirebaseManager::SendCoinUpdate(const std::string& userName, int numCoins) {
  const std::string path =
      channelPath("/coins/" + services::extension::ExtensionBackendClient::EncodePathPiece(userName));
  // The balance is sent as a JSON text, not a number: 25 becomes "25" with its quotes.
  writeAtFrameEnd(path, DueKind::Text, nlohmann::json(std::to_string(numCoins)).dump());
}

void FirebaseManager::SendViewerResponse(const std::string& userID, const std::string& requestListName,
                                         const std::string& responseMessage) {
  const std::string path =
      channelPath("/commandResponses/" + services::extension::ExtensionBackendClient::EncodePathPiece(userID) + "/" +
                  services::extension::ExtensionBackendClient::EncodePathPiece(requestListName));
  writeAtFrameEnd(path, DueKind::Text, nlohmann::json(responseMessage).dump());
}

void FirebaseManager::ResetAllGameData(const Callback& onComplete) {
  if (_channelID.empty()) {
    engine::Debug::Log("Cannot reset without channel ID");
    return;
  }
  // Writes already waiting go out ahead of the delete; left until the end of the frame, they would
  // put data back under the path just cleared.
  SendDueWrites();
  const std::string path = channelPath("/");
  track(_client.Delete(path, _firebaseIdToken), path, [onComplete](const services::HttpResponse&) {
    if (onComplete) onComplete();
  });
}

void FirebaseManager::CallFirebaseFunction(const std::string& pathStartingWithSlash,
                                           const std::optional<std::map<std::string, std::string>>& dataToSend) {
  // Sends waiting writes first, so that they are on their way before the function is called.
  SendDueWrites();
  std::optional<std::string> body;
  if (dataToSend.has_value()) body = nlohmann::json(*dataToSend).dump();
  track(_client.CallFunction(pathStartingWithSlash, _firebaseIdToken, body),
        _client.FunctionAddress(pathStartingWithSlash, std::string_view()));
}

void FirebaseManager::RemoveListItemAtPath(const std::string& requestListName, const std::string& itemIdPath) {
  // A bare "/" would otherwise address the whole list, and a longer path something inside an item.
  if (!IsItemIdPath(itemIdPath)) return;
  SendDueWrites();
  const std::string path = channelPath("/" + requestListName + itemIdPath);
  track(_client.Delete(path, _firebaseIdToken), path);
}

// ---- streams

bool FirebaseManager::IsInitialStreamEvent(const std::string& data) { return data.starts_with(R"({"path":"/",)"); }

// Takes a slash and 1 to 64 letters, digits, hyphens or underscores, hence the sizes 2 to 65.
// "/-Nab_1" passes; "/a/b" fails at its second slash, so an accepted path names exactly one direct
// child of the list.
bool FirebaseManager::IsItemIdPath(const std::string& itemIdPath) {
  if (itemIdPath.size() < 2 || itemIdPath.size() > 65 || itemIdPath.front() != '/') return false;
  return std::all_of(itemIdPath.begin() + 1, itemIdPath.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// Opens the stream at once. The path is fixed here, so it must already hold the right channel ID,
// while the token is read anew by each call of the factory.
void FirebaseManager::registerStream(const std::string& path, PutHandler onPut) {
  auto stream = std::make_shared<Stream>();
  stream->Factory = [this, path] { return _client.OpenStream(path, _firebaseIdToken); };
  stream->Source = stream->Factory();
  stream->OnPut = std::move(onPut);
  _eventSources.push_back(std::move(stream));
}

void FirebaseManager::RefreshAllConnections() {
  if (!_isInitialized) return;
  // Every stream is opened again with the new token.
  for (const std::shared_ptr<Stream>& stream : _eventSources) {
    // A connection keeps the token it was opened with, so it must be closed and replaced. OnPut
    // stays with the Stream, and listeners need not register again.
    stream->Source->Close();
    stream->Source = stream->Factory();
  }
}

void FirebaseManager::CloseAllConnections() {
  for (const std::shared_ptr<Stream>& stream : _eventSources) stream->Source->Close();
  _eventSources.clear();
}

void FirebaseManager::AddViewerListListener(const ViewerCallback& onViewerAdded) {
  registerStream(channelPath("/extensionPlayers/"), [onViewerAdded](const std::string& data) {
    if (IsInitialStreamEvent(data)) return;
    const nlohmann::json event = nlohmann::json::parse(data, nullptr, false);
    // Null data means that the entry was removed. The contains test must come first, because a
    // const JSON object may not be indexed with an absent key.
    if (!event.is_object() || !event.contains("data") || event["data"].is_null()) return;
    std::string key = Text(event, "path");
    std::erase(key, '/');
    if (onViewerAdded) onViewerAdded(key);
  });
}

void FirebaseManager::AddQueuedCreditsListener(const CreditsCallback& onCreditsUpdated) {
  const std::string path =
      std::string(QueuedCreditsFolder) + services::extension::ExtensionBackendClient::EncodePathPiece(_channelID) + "/";
  registerStream(path, [onCreditsUpdated](const std::string& data) {
    if (IsInitialStreamEvent(data)) return;
    const nlohmann::json event = nlohmann::json::parse(data, nullptr, false);
    if (!event.is_object() || !event.contains("data") || event["data"].is_null()) return;
    std::string key = Text(event, "path");
    std::erase(key, '/');
    const std::optional<std::int64_t> amount = ReadWholeNumber(event["data"]);
    // An amount that is not a whole number or lies outside int is passed on as 0 instead of being
    // cut by the cast: "12" gives 12, 3000000000 gives 0.
    const bool fits =
        amount.has_value() && *amount >= std::numeric_limits<int>::min() && *amount <= std::numeric_limits<int>::max();
    if (onCreditsUpdated) onCreditsUpdated(key, fits ? static_cast<int>(*amount) : 0);
  });
}

void FirebaseManager::reportListError(const std::string& text, const std::string& rawEvent) {
  // Only the first 2048 bytes of the event go into the report, as its size is up to the sender.
  Report(text, rawEvent.substr(0, 2048));
}

void FirebaseManager::addRawListListener(const std::string& requestListName, const RawRequestCallback& onRequest) {
  registerStream(channelPath("/" + requestListName), [this, requestListName, onRequest](const std::string& data) {
    if (IsInitialStreamEvent(data)) return;
    const nlohmann::json event = nlohmann::json::parse(data, nullptr, false);
    if (!event.is_object()) {
      reportListError("Malformed event in " + requestListName + ".", data);
      return;
    }
    // Removals arrive as null, among them the echo of the removal made below; without this test
    // each handled request would come back as a second one.
    if (!event.contains("data") || event["data"].is_null()) return;
    const std::string itemIdPath = Text(event, "path");
    // Checked before the removal because the path comes from the event and becomes part of the
    // address to delete.
    if (!IsItemIdPath(itemIdPath)) {
      reportListError("Extension request with an invalid item path in " + requestListName + ".", data);
      return;
    }
    // Read once: the item leaves the list at once, whatever it holds.
    RemoveListItemAtPath(requestListName, itemIdPath);
    if (onRequest) onRequest(event["data"], data);
  });
}
