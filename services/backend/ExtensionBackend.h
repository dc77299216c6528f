#pragma once
// The stream extension's backend as the backend's stand-in serves it: the
// anonymous sign-up and token refresh of its authentication service, the
// streamer's registration (checked against the streamer-accounts table) and
// the round functions, a realtime database of JSON under channel rules (GET,
// PUT and DELETE of "<path>.json", and event streams whose first "put" event
// carries the whole content at "/"), the viewers' side of the extension
// (routes that write a viewer's requests with the viewer's name taken from
// the viewer's token), and the public emote list with our pictures.
//
// Rules: an id token may read and write only "games/<its channel>/..." and
// read "queuedCredits/<its channel>/..."; the request lists and the viewer
// list are written only by the viewer routes. Chat tokens are kept as their
// hashes; no token reaches a log line.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace services::backend {

class BackendStore;

class ExtensionBackend {
 public:
  static constexpr std::size_t MaxBodyBytes = 1 << 20;

  explicit ExtensionBackend(BackendStore& store);
  ~ExtensionBackend();

  void RegisterCalls(httplib::Server& server);
  // Ends every open stream (before the server stops).
  void Stop();

  // The streamer accounts the registration accepts: the chat token (kept as its hash) and the account.
  void AddStreamerAccount(const std::string& chatToken, const std::string& twitchID, const std::string& twitchUsername);
  // A token for a viewer of a channel, as the extension's page holds it.
  std::string IssueViewerToken(const std::string& channelID, const std::string& viewer);
  // The database's value at a path ("games/123/coins"), null when absent.
  nlohmann::json Read(const std::string& path) const;
  // The backend's own writes (the credits a viewer applied).
  void Write(const std::string& path, const nlohmann::json& value);
  // The function calls that arrived ("/clearRound viewer"), in order.
  std::vector<std::string> FunctionCalls() const;
  int OpenStreams() const;
  // Every further token refresh answers 500 (a test of the game's retries).
  void SetRefreshFails(bool fails) { _refreshFails = fails; }
  int RefreshCount() const { return _refreshCount; }

 private:
  struct Stream;
  struct IdToken {
    std::string Uid;
    std::string Channel;
  };

  void signUp(const httplib::Request& request, httplib::Response& response);
  void refresh(const httplib::Request& request, httplib::Response& response);
  void registerStreamer(const httplib::Request& request, httplib::Response& response);
  void function(const httplib::Request& request, httplib::Response& response, const std::string& name);
  void database(const httplib::Request& request, httplib::Response& response);
  void viewerRequest(const httplib::Request& request, httplib::Response& response);
  void viewerToken(const httplib::Request& request, httplib::Response& response);
  void emoteList(const httplib::Request& request, httplib::Response& response);
  void emotePicture(const httplib::Request& request, httplib::Response& response);

  bool channelOfToken(const std::string& idToken, std::string& channel) const;
  // Applies a write under the lock and tells the streams under the path.
  void writeLocked(const std::vector<std::string>& path, const nlohmann::json& value);
  nlohmann::json* nodeLocked(const std::vector<std::string>& path, bool create);
  void persistLocked(const std::string& topKey);

  BackendStore& _store;
  mutable std::mutex _lock;
  std::condition_variable _changed;
  nlohmann::json _root = nlohmann::json::object();
  std::map<std::string, std::string> _refreshTokens;  // refresh token -> uid
  std::map<std::string, IdToken> _idTokens;           // id token -> uid and channel
  std::map<std::string, std::string> _channelOfUid;
  std::map<std::string, std::pair<std::string, std::string>> _viewerTokens;  // token -> channel, viewer
  std::vector<std::shared_ptr<Stream>> _streams;
  std::vector<std::string> _functionCalls;
  bool _stopping = false;
  bool _refreshFails = false;
  int _refreshCount = 0;
  std::uint64_t _pushIds = 0;
};

}  // namespace services::backend
