/*
 * Serves a small JSON tree over HTTP, with sign-in tokens for the game and separate tokens for
 * viewers. Requests from both sides end in writeLocked, which changes the tree in memory, saves
 * the touched top-level subtree in the store and queues an event for each open stream that the
 * change concerns. The threads that serve those streams sleep on _changed and send what was
 * queued. The tree, the token maps and the streams share _lock, which is not recursive: methods
 * ending in "Locked" and channelOfToken expect it held, while Read, Write and IssueViewerToken
 * take it themselves.
 */
#include "services/backend/ExtensionBackend.h"

#include <httplib.h>
#include <openssl/sha.h>

#include <algorithm>
#include <chrono>

#include "services/backend/BackendServer.h"
#include "services/backend/BackendStore.h"

namespace services::backend {

namespace {

using json = nlohmann::json;

// database() refuses a PUT to these lists. The viewer route's pattern in RegisterCalls spells out
// the same four names, so a new list has to be added in both places.
constexpr const char* kRequestLists[] = {"spawns", "clones", "gameOverBets", "killerBets"};

// Gives 64 lower-case digits. Accounts are stored and looked up by this text, so changing its form
// would orphan the stored ones.
std::string Sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char byte : digest) {
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

bool IsLoopback(const std::string& address) { return address == "127.0.0.1" || address == "::1"; }

// Capitals are refused, so callers pass the name through Lower first.
bool IsViewerName(const std::string& name) {
  return !name.empty() && name.size() <= 25 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A database key: 1 to 128 bytes, none of the characters a path cannot hold.
bool IsKey(const std::string& key) {
  if (key.empty() || key.size() > 128) return false;
  return std::none_of(key.begin(), key.end(), [](char c) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative and
    // count as control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' ||
           c == '/' || c == 0x7f;
  });
}

// "games/1/coins/ann" into its keys (percent-decoded); false for a malformed path.
bool SplitPath(const std::string& text, std::vector<std::string>& keys) {
  keys.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    // Empty segments are skipped, so "games//1/" gives games and 1, and an empty text gives no
    // keys at all.
    if (end > start) {
      // Decoding comes after the split, so an encoded slash cannot add a level: "a%2Fb" becomes
      // the single key "a/b", which IsKey refuses.
      std::string key = httplib::detail::decode_url(text.substr(start, end - start), false);
      if (!IsKey(key)) return false;
      keys.push_back(std::move(key));
    }
    start = end + 1;
  }
  return keys.size() <= 16;
}

void Answer(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
  Answer(response, status, json{{"error", why}});
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// One open event stream, owned jointly by _streams and the response's callbacks. Events holds
// serialized events not yet sent; like Ended, it is touched only under _lock.
struct ExtensionBackend::Stream {
  std::vector<std::string> Path;
  std::vector<std::string> Events;
  bool Ended = false;
};

ExtensionBackend::ExtensionBackend(BackendStore& store) : _store(store) {
  for (const auto& [key, value] : _store.ExtensionData()) {
    // Parsing without exceptions lets one unreadable entry be left out of the tree without
    // stopping the rest from loading.
    json parsed = json::parse(value, nullptr, false);
    if (!parsed.is_discarded()) _root[key] = std::move(parsed);
  }
}

ExtensionBackend::~ExtensionBackend() { Stop(); }

void ExtensionBackend::Stop() {
  std::lock_guard<std::mutex> guard(_lock);
  _stopping = true;
  // Marking and waking is enough: each stream's provider sees Ended, returns false and so closes
  // its response. Calling this again is harmless, as the destructor does after an explicit Stop.
  for (const std::shared_ptr<Stream>& stream : _streams) stream->Ended = true;
  _changed.notify_all();
}

void ExtensionBackend::AddStreamerAccount(const std::string& chatToken, const std::string& twitchID,
                                          const std::string& twitchUsername) {
  _store.AddStreamerAccount(Sha256Hex(chatToken), twitchID, twitchUsername);
}

std::string ExtensionBackend::IssueViewerToken(const std::string& channelID, const std::string& viewer) {
  const std::string token = RandomHex(16);
  std::lock_guard<std::mutex> guard(_lock);
  // Lower-cased because the viewer name becomes a key in the tree, where "Ann" and "ann" would be
  // two viewers.
  _viewerTokens[token] = {channelID, Lower(viewer)};
  return token;
}

json ExtensionBackend::Read(const std::string& path) const {
  std::vector<std::string> keys;
  // A malformed path answers null, just like a path with nothing stored.
  if (!SplitPath(path, keys)) return nullptr;
  std::lock_guard<std::mutex> guard(_lock);
  const json* node = &_root;
  for (const std::string& key : keys) {
    // The check must come before the lookup: on a const object, operator[] with an absent key is
    // undefined behaviour.
    if (!node->is_object() || !node->contains(key)) return nullptr;
    node = &(*node)[key];
  }
  // Returns a copy made while the lock is still held, so the caller may keep it.
  return *node;
}

void ExtensionBackend::Write(const std::string& path, const json& value) {
  std::vector<std::string> keys;
  // Malformed paths are dropped silently, and so is the empty path, in writeLocked. A null value
  // removes what is there.
  if (!SplitPath(path, keys)) return;
  std::lock_guard<std::mutex> guard(_lock);
  writeLocked(keys, value);
}

std::vector<std::string> ExtensionBackend::FunctionCalls() const {
  std::lock_guard<std::mutex> guard(_lock);
  return _functionCalls;
}

int ExtensionBackend::OpenStreams() const {
  std::lock_guard<std::mutex> guard(_lock);
  // Streams ended by Stop stay in the list until their response is released, so they have to be
  // left out of the count.
  return static_cast<int>(std::count_if(_streams.begin(), _streams.end(), [](const auto& s) { return !s->Ended; }));
}

// ---- the tree

json* ExtensionBackend::nodeLocked(const std::vector<std::string>& path, bool create) {
  // Without `create`, a missing step gives nullptr. With it, missing steps are added, and a plain
  // value on the way is replaced by an object: writing games/1/coins/ann while coins is 5 loses
  // the 5. The pointer leads into the tree, so use it only under the lock and before the next
  // change.
  json* node = &_root;
  for (const std::string& key : path) {
    if (!node->is_object()) {
      if (!create) return nullptr;
      *node = json::object();
    }
    if (!node->contains(key) && !create) return nullptr;
    node = &(*node)[key];
  }
  return node;
}

void ExtensionBackend::persistLocked(const std::string& topKey) {
  const auto found = _root.find(topKey);
  // The whole subtree under the top key is saved at each change. An absent key sends an empty
  // string, which makes the store remove its entry.
  _store.PutExtensionData(topKey, found != _root.end() ? found->dump() : std::string());
}

void ExtensionBackend::writeLocked(const std::vector<std::string>& path, const json& value) {
  // The root itself cannot be replaced or removed; front() and back() below rely on at least one
  // key.
  if (path.empty()) return;
  if (value.is_null()) {
    std::vector<std::string> parent(path.begin(), path.end() - 1);
    if (json* node = nodeLocked(parent, false); node != nullptr && node->is_object()) node->erase(path.back());
    // Parents left empty go too.
    while (!parent.empty()) {
      json* node = nodeLocked(parent, false);
      // Climbs until a parent still holds something. Removing games/1/coins/ann when ann is the
      // only entry takes coins, then 1, then games with it.
      if (node == nullptr || !(node->is_object() && node->empty())) break;
      const std::string key = parent.back();
      parent.pop_back();
      if (json* above = nodeLocked(parent, false)) above->erase(key);
    }
  } else {
    *nodeLocked(path, true) = value;
  }
  persistLocked(path.front());
  for (const std::shared_ptr<Stream>& stream : _streams) {
    if (stream->Ended) continue;
    const std::size_t common = std::min(stream->Path.size(), path.size());
    // A stream is concerned when one path is the start of the other, so a write above its node
    // reaches it as well as one below.
    if (!std::equal(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(common), stream->Path.begin())) continue;
    // The ordered type keeps "path" ahead of "data"; plain json would sort the keys and put "data"
    // first.
    nlohmann::ordered_json event;
    // For a stream on games/1, a write to games/1/coins/ann sends the path "/coins/ann" with just
    // the new value. A write to games/1 or to games sends "/" with all that games/1 now holds, or
    // null if it is gone.
    if (path.size() > stream->Path.size()) {
      std::string relative;
      for (std::size_t i = stream->Path.size(); i < path.size(); ++i) relative += "/" + path[i];
      event["path"] = relative;
      event["data"] = value;
    } else {
      const json* node = nodeLocked(stream->Path, false);
      event["path"] = "/";
      event["data"] = node != nullptr ? *node : json(nullptr);
    }
    stream->Events.push_back(event.dump());
  }
  _changed.notify_all();
}

bool ExtensionBackend::channelOfToken(const std::string& idToken, std::string& channel) const {
  const auto found = _idTokens.find(idToken);
  // A known token can still have an empty channel, because signUp issues it before a streamer is
  // registered. Callers that need a channel test for that as well.
  if (found == _idTokens.end()) return false;
  channel = found->second.Channel;
  return true;
}

// ---- routes

void ExtensionBackend::RegisterCalls(httplib::Server& server) {
  // Event streams each hold a worker while open.
  server.new_task_queue = [] { return new httplib::ThreadPool(32); };
  server.Post("/identitytoolkit/v3/relyingparty/signupNewUser",
              [this](const httplib::Request& request, httplib::Response& response) { signUp(request, response); });
  server.Post("/v1/token",
              [this](const httplib::Request& request, httplib::Response& response) { refresh(request, response); });
  server.Post(
      "/functions/registerTwitchUsername",
      [this](const httplib::Request& request, httplib::Response& response) { registerStreamer(request, response); });
  // The handlers keep the bare pointer, which is fine for string literals because they live as
  // long as the program.
  for (const char* name : {"clearRound", "enemySpawned"}) {
    server.Post(std::string("/functions/") + name,
                [this, name](const httplib::Request& request, httplib::Response& response) {
                  function(request, response, name);
                });
  }
  const auto db = [this](const httplib::Request& request, httplib::Response& response) { database(request, response); };
  // The first path segment is matched but not captured, so for "/db/x/games/1.json" the handler
  // sees only "games/1".
  server.Get(R"(/db/[A-Za-z0-9_\-]{1,64}/(.*)\.json)", db);
  server.Put(R"(/db/[A-Za-z0-9_\-]{1,64}/(.*)\.json)", db);
  server.Delete(R"(/db/[A-Za-z0-9_\-]{1,64}/(.*)\.json)", db);
  server.Post("/extension/viewerToken",
              [this](const httplib::Request& request, httplib::Response& response) { viewerToken(request, response); });
  server.Post(
      R"(/extension/(open|credits|spawns|clones|gameOverBets|killerBets))",
      [this](const httplib::Request& request, httplib::Response& response) { viewerRequest(request, response); });
  server.Get("/api_cache/v3/global.json",
             [this](const httplib::Request& request, httplib::Response& response) { emoteList(request, response); });
}

void ExtensionBackend::signUp(const httplib::Request& request, httplib::Response& response) {
  if (request.get_param_value("key").empty()) return Refuse(response, 400, "API key not valid");
  const std::string uid = RandomHex(14);
  const std::string idToken = RandomHex(24);
  const std::string refreshToken = RandomHex(24);
  {
    std::lock_guard<std::mutex> guard(_lock);
    // The channel stays empty until registerStreamer fills it in; until then function() and
    // database() refuse this token.
    _idTokens[idToken] = {uid, ""};
    _refreshTokens[refreshToken] = uid;
  }
  // The service writes its lifetime as a numeric string.
  Answer(response, 200,
         json{{"idToken", idToken}, {"localId", uid}, {"refreshToken", refreshToken}, {"expiresIn", "3600"}});
}

void ExtensionBackend::refresh(const httplib::Request& request, httplib::Response& response) {
  std::lock_guard<std::mutex> guard(_lock);
  // Counted before any check, so refused refreshes are included.
  ++_refreshCount;
  if (_refreshFails) return Refuse(response, 500, "INTERNAL");
  const auto found = _refreshTokens.find(request.get_param_value("refresh_token"));
  if (request.get_param_value("grant_type") != "refresh_token" || found == _refreshTokens.end())
    return Refuse(response, 400, "INVALID_REFRESH_TOKEN");
  const std::string uid = found->second;
  const std::string idToken = RandomHex(24);
  // The new token takes over a channel registered earlier, so a refresh does not cost the streamer
  // access.
  const auto channel = _channelOfUid.find(uid);
  _idTokens[idToken] = {uid, channel != _channelOfUid.end() ? channel->second : ""};
  Answer(response, 200,
         json{{"id_token", idToken}, {"refresh_token", found->first}, {"expires_in", "3600"}, {"user_id", uid}});
}

void ExtensionBackend::registerStreamer(const httplib::Request& request, httplib::Response& response) {
  const json body = json::parse(request.body, nullptr, false);
  // The object test comes first because value() throws on other types. A missing field reads as
  // null and fails the string test.
  if (!body.is_object() || !body.value("oauthToken", json()).is_string() ||
      !body.value("firebaseIdToken", json()).is_string())
    return Answer(response, 400, json{{"success", false}});
  const std::optional<std::pair<std::string, std::string>> account =
      _store.StreamerAccount(Sha256Hex(body["oauthToken"].get<std::string>()));
  // An unknown chat token is a normal answer with success false, unlike the 400 for a malformed
  // body.
  if (!account.has_value()) return Answer(response, 200, json{{"success", false}});
  const std::string uid = body["firebaseIdToken"].get<std::string>();
  std::lock_guard<std::mutex> guard(_lock);
  _channelOfUid[uid] = account->first;
  // Tokens already issued carry their own copy of the channel and are updated here; later ones get
  // it from _channelOfUid in refresh().
  for (auto& [token, owner] : _idTokens)
    if (owner.Uid == uid) owner.Channel = account->first;
  Answer(response, 200, json{{"success", true}, {"twitchID", account->first}, {"twitchUsername", account->second}});
}

void ExtensionBackend::function(const httplib::Request& request, httplib::Response& response, const std::string& name) {
  std::lock_guard<std::mutex> guard(_lock);
  std::string channel;
  // The channel comes from the token, not from the request, so a caller can only act on its own
  // round.
  if (!channelOfToken(request.get_param_value("firebaseJWT"), channel) || channel.empty())
    return Refuse(response, 401, "unauthenticated");
  std::string call = "/" + name;
  if (name == "enemySpawned") {
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.value("viewerUsername", json()).is_string())
      return Refuse(response, 400, "viewerUsername missing");
    call += " " + body["viewerUsername"].get<std::string>();
  } else {
    // A new round: the viewers' waiting spawns are gone.
    writeLocked({"games", channel, "spawnStatuses"}, nullptr);
  }
  // Reached only by accepted calls, so FunctionCalls() lists them in order, for example
  // "/clearRound" or "/enemySpawned ann".
  _functionCalls.push_back(call);
  Answer(response, 200, json{{"success", true}});
}

void ExtensionBackend::database(const httplib::Request& request, httplib::Response& response) {
  std::vector<std::string> path;
  // At least two keys are needed because the second is compared with the token's channel below.
  if (!SplitPath(request.matches[1].str(), path) || path.size() < 2) return Refuse(response, 400, "Invalid path");
  std::unique_lock<std::mutex> lock(_lock);
  std::string channel;
  if (!channelOfToken(request.get_param_value("auth"), channel) || channel.empty() || path[1] != channel)
    return Refuse(response, 401, "Permission denied");
  const bool games = path[0] == "games";
  const bool credits = path[0] == "queuedCredits";
  if (!games && !credits) return Refuse(response, 401, "Permission denied");

  if (request.method == "GET") {
    // The same address serves both uses: the Accept header decides between one answer and an open
    // stream.
    const bool stream = request.get_header_value("Accept").find("text/event-stream") != std::string::npos;
    if (!stream) {
      const json* node = nodeLocked(path, false);
      return Answer(response, 200, node != nullptr ? *node : json(nullptr));
    }
    auto opened = std::make_shared<Stream>();
    opened->Path = path;
    const json* node = nodeLocked(path, false);
    nlohmann::ordered_json first;
    first["path"] = "/";
    first["data"] = node != nullptr ? *node : json(nullptr);
    opened->Events.push_back(first.dump());
    // The snapshot and the registration happen under one lock, so no write can fall between them:
    // a change is either in the first event or queued after it.
    _streams.push_back(opened);
    lock.unlock();
    response.set_header("Cache-Control", "no-cache");
    response.set_chunked_content_provider(
        "text/event-stream",
        [this, opened](std::size_t, httplib::DataSink& sink) {
          // Runs again and again on a worker thread while the stream is open. It waits at most 200
          // ms per round, so a quiet stream sends a keep-alive about five times a second, and a
          // failed write then reveals a client that has gone.
          std::unique_lock<std::mutex> wait(_lock);
          _changed.wait_for(wait, std::chrono::milliseconds(200),
                            [&] { return opened->Ended || !opened->Events.empty(); });
          if (opened->Ended) return false;
          std::vector<std::string> events;
          events.swap(opened->Events);
          // Sending happens without the lock, since a slow client would otherwise hold up every
          // other request. The swap keeps events queued meanwhile for the next round.
          wait.unlock();
          for (const std::string& data : events) {
            const std::string frame = "event: put\ndata: " + data + "\n\n";
            if (!sink.write(frame.data(), frame.size())) return false;
          }
          if (events.empty()) {
            static constexpr char kKeepAlive[] = "event: keep-alive\ndata: null\n\n";
            if (!sink.write(kKeepAlive, sizeof(kKeepAlive) - 1)) return false;
          }
          return true;
        },
        [this, opened](bool) {
          std::lock_guard<std::mutex> guard(_lock);
          opened->Ended = true;
          // Runs when the response is released, however it ended. Both callbacks use this object,
          // so it has to outlive the open responses.
          std::erase(_streams, opened);
        });
    return;
  }
  // queuedCredits can be read here but not changed; only viewerRequest writes it.
  if (!games) return Refuse(response, 401, "Permission denied");
  if (request.method == "PUT") {
    // The viewers' lists are written by the viewer routes only.
    if (path.size() >= 3) {
      for (const char* list : kRequestLists)
        if (path[2] == list) return Refuse(response, 401, "Permission denied");
      if (path[2] == "extensionPlayers") return Refuse(response, 401, "Permission denied");
    }
    if (request.body.size() > MaxBodyBytes) return Refuse(response, 413, "too large");
    const json value = json::parse(request.body, nullptr, false);
    // A body of "null" is valid JSON and passes this test; writeLocked then removes the node, just
    // as DELETE does.
    if (value.is_discarded()) return Refuse(response, 400, "Invalid data; couldn't parse JSON object");
    writeLocked(path, value);
    return Answer(response, 200, value);
  }
  writeLocked(path, nullptr);  // DELETE
  Answer(response, 200, nullptr);
}

void ExtensionBackend::viewerToken(const httplib::Request& request, httplib::Response& response) {
  if (!IsLoopback(request.remote_addr)) return Refuse(response, 403, "only on this machine");
  const json body = json::parse(request.body, nullptr, false);
  if (!body.is_object() || !body.value("channel", json()).is_string() || !body.value("viewer", json()).is_string())
    return Refuse(response, 400, "channel and viewer are needed");
  const std::string viewer = Lower(body["viewer"].get<std::string>());
  // The name later becomes a key that writeLocked takes unchecked, so it has to be vetted here.
  if (!IsViewerName(viewer)) return Refuse(response, 400, "not a viewer name");
  // IssueViewerToken takes _lock itself, so this handler must not hold it.
  Answer(response, 200, json{{"token", IssueViewerToken(body["channel"].get<std::string>(), viewer)}});
}

void ExtensionBackend::viewerRequest(const httplib::Request& request, httplib::Response& response) {
  const std::string kind = request.matches[1].str();
  std::lock_guard<std::mutex> guard(_lock);
  const auto found = _viewerTokens.find(request.get_header_value("X-Viewer-Token"));
  if (found == _viewerTokens.end()) return Refuse(response, 401, "no viewer token");
  // These are references into the map, valid here because the lock is held to the end.
  const auto& [channel, viewer] = found->second;
  if (kind == "open") {
    writeLocked({"games", channel, "extensionPlayers", viewer}, true);
    return Answer(response, 200, json{{"success", true}});
  }
  // An empty body counts as an empty object, so a request without fields is accepted.
  const json body = json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
  if (!body.is_object()) return Refuse(response, 400, "the request is no object");
  // The amount replaces the stored one and is not added to it: 100 followed by 50 leaves 50. A
  // missing amount is stored as 0.
  if (kind == "credits") {
    // What the extension's own backend records after a bits transaction.
    writeLocked({"queuedCredits", channel, viewer}, body.value("amount", json(0)));
    return Answer(response, 200, json{{"success", true}});
  }
  json item = body;
  // Set after copying the body, so these three fields override whatever the viewer sent, and the
  // name is the token's.
  item["username"] = viewer;
  item["messageType"] = kind;
  item["time"] = NowMs();
  char key[32];
  // The padding makes text order match arrival order: "-V000000000009" sorts before
  // "-V000000000010", where unpadded numbers would not.
  std::snprintf(key, sizeof(key), "-V%012llu", static_cast<unsigned long long>(++_pushIds));
  writeLocked({"games", channel, kind, key}, item);
  Answer(response, 200, json{{"name", key}});
}

void ExtensionBackend::emoteList(const httplib::Request&, httplib::Response& response) {
  // Read from the store and not from the tree, so no lock is needed. The call returns a map of its
  // own, and an absent key simply gives an empty string.
  const std::string stored = _store.ExtensionData()["emoteList"];
  json list = json::parse(stored.empty() ? "{}" : stored, nullptr, false);
  // A list that is missing, unreadable or empty is replaced by a small built-in one, so the answer
  // always holds some emotes.
  if (!list.is_object() || list.empty()) {
    list = json{{"Kappa", {{"code", "Kappa"}, {"id", 25}}},
                {"PogChamp", {{"code", "PogChamp"}, {"id", 88}}},
                {"LUL", {{"code", "LUL"}, {"id", 425618}}},
                {"KappaPride", {{"code", "KappaPride"}, {"id", 55338}}},
                {"BibleThump", {{"code", "BibleThump"}, {"id", 86}}}};
  }
  Answer(response, 200, list);
}

void ExtensionBackend::emotePicture(const httplib::Request&, httplib::Response& response) {
  Refuse(response, 404, "no picture");
}

}  // namespace services::backend
