#pragma once
// The client of the stream extension's backend: the anonymous sign-in and its
// token refresh, the streamer's registration (which names the channel), the
// game's writes to the channel's part of the realtime database, the event
// streams on the lists the extension fills, and the backend's functions. It
// knows nothing of spawning or coins: the extension bridge says what to send
// and receives what the extension asks for. Every answer and event is handled
// on the main thread, in Update. The database's values are written once a
// frame at most: what the game sets several times in a frame goes out at the
// frame's end, its last value only (before any other request of that frame
// that comes after it, so a reset never overtakes an earlier write).

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "services/extension/ExtensionBackendClient.h"
#include "streaming/TwitchSpawnRequestData.h"
#include "streaming/extension/ExtensionRecords.h"

enum class FirebaseEnvironment { Production = 0, Staging = 1, Development = 2, Legacy = 3 };

struct FirebaseEnvironmentConfig {
  FirebaseEnvironment Environment = FirebaseEnvironment::Production;
  std::string FirebaseBaseURL;
  std::string FirebaseDBID;
  std::string FirebaseAPIKey;
};

class FirebaseManager : public Singleton<FirebaseManager> {
 public:
  using Callback = std::function<void()>;
  using ViewerCallback = std::function<void(const std::string& viewer)>;
  using CreditsCallback = std::function<void(const std::string& viewer, int amount)>;
  using RawRequestCallback = std::function<void(const nlohmann::json& data, const std::string& rawEvent)>;

  static constexpr const char* GamesFolder = "games/";
  static constexpr const char* QueuedCreditsFolder = "queuedCredits/";

  FirebaseEnvironment EnvironmentToUseEditor = FirebaseEnvironment::Development;
  FirebaseEnvironment EnvironmentToUseProduction = FirebaseEnvironment::Production;
  std::vector<FirebaseEnvironmentConfig> FirebaseEnvironmentConfigs;
  bool DebugHTTP = false;

  // The environments and hosts from the streaming settings.
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void AuthenticateWithFirebase(const Callback& onFirebaseAuthenticated, const Callback& onFailure);
  void RefreshAuthToken(const Callback& onFinished);
  bool isAuthenticated() const { return !_firebaseRefreshToken.empty(); }
  const std::string& GetChannelID() const { return _channelID; }

  // Each of these writes its path at the frame's end, with its last value of the frame.
  void UpdateGameInfo(const ExtensionGameInfo& extensionGameInfo);
  void UpdateSpawnStatuses(const std::vector<TwitchSpawnRequestHandle>& gameSpawnQueue);
  void SendCoinUpdate(const std::string& userName, int numCoins);
  void SendViewerResponse(const std::string& userID, const std::string& requestListName,
                          const std::string& responseMessage);
  void ResetAllGameData(const Callback& onComplete);
  void CallFirebaseFunction(const std::string& pathStartingWithSlash,
                            const std::optional<std::map<std::string, std::string>>& dataToSend);

  void AddViewerListListener(const ViewerCallback& onViewerAdded);
  void AddQueuedCreditsListener(const CreditsCallback& onCreditsUpdated);
  template <class T>
  void AddListEventListener(const std::string& requestListName,
                            const std::function<void(const T&)>& onRequestReceived) {
    addRawListListener(
        requestListName, [requestListName, onRequestReceived](const nlohmann::json& data, const std::string& rawEvent) {
          T request;
          std::string error;
          if (!ReadExtensionRequest(data, request, error)) {
            reportListError("Unreadable extension request in " + requestListName + " (" + error + ").", rawEvent);
            return;
          }
          if (request.username.empty()) {
            reportListError("Null or empty username in extension request.", rawEvent);
            return;
          }
          onRequestReceived(request);
        });
  }
  void RemoveListItemAtPath(const std::string& requestListName, const std::string& itemIdPath);
  void CloseAllConnections();

  // Whether a "put" event's data is the first event of a stream (the whole content at "/").
  static bool IsInitialStreamEvent(const std::string& data);
  // A list item's key as the event names it ("/<key>"): one key of letters, digits, '-' and '_'.
  static bool IsItemIdPath(const std::string& itemIdPath);
  int NumOpenStreams() const { return static_cast<int>(_eventSources.size()); }
  // Real time since start-up of the next token refresh (the largest float when none is due).
  float GetRefreshAt() const { return _firebaseRefreshAt; }
  const services::extension::ExtensionBackendClient& Client() const { return _client; }
  // Sends the frame's writes now (the frame's end does it by itself).
  void SendDueWrites();
  // The spawn statuses' text: each queued viewer's place and robot by name, in queue order, laid out as the JSON
  // library dumps that object (a name queued twice keeps its first place in the text with its last status).
  static std::string SpawnStatusesText(const std::vector<TwitchSpawnRequestHandle>& queue);

 private:
  struct Pending {
    std::shared_ptr<services::HttpResponse> Response;
    std::string Url;
    std::function<void(const services::HttpResponse&)> OnDone;
  };
  using PutHandler = std::function<void(const std::string& data)>;
  struct Stream {
    std::shared_ptr<services::extension::EventSourceClient> Source;
    std::function<std::shared_ptr<services::extension::EventSourceClient>()> Factory;
    PutHandler OnPut;
    // A dropped stream is opened again after a wait that doubles up to half a minute.
    float ReopenAt = -1.0f;
    float Backoff = 1.0f;
  };

  // A value written at the frame's end; the game info's and the spawn statuses' are
  // made into text only then, from what the game set last.
  enum class DueKind { Text, GameInfo, SpawnStatuses };
  struct DueWrite {
    std::string Path;
    DueKind Kind = DueKind::Text;
    std::string Body;
  };
  void writeAtFrameEnd(const std::string& path, DueKind kind, std::string body = {});

  static void reportListError(const std::string& text, const std::string& rawEvent);
  void addRawListListener(const std::string& requestListName, const RawRequestCallback& onRequest);
  void track(std::shared_ptr<services::HttpResponse> response, std::string url,
             std::function<void(const services::HttpResponse&)> onDone = nullptr);
  void registerStream(const std::string& path, PutHandler onPut);
  void RefreshAllConnections();
  void OnRefreshAuthTokenResponse(const services::HttpResponse& response);
  void clearSignIn();
  static void LogIfRequestFailed(const services::HttpResponse& response, const std::string& url);
  std::string channelPath(const std::string& rest) const;
  const FirebaseEnvironmentConfig* currentConfig() const;

  services::extension::ExtensionBackendClient _client;
  std::string _firebaseIdToken;
  std::string _firebaseUid;
  std::string _firebaseRefreshToken;
  float _firebaseRefreshAt = std::numeric_limits<float>::max();
  float _refreshRetryDelay = 0.0f;
  std::string _channelID;
  std::vector<std::shared_ptr<Stream>> _eventSources;
  std::vector<Pending> _pending;
  std::vector<DueWrite> _dueWrites;
  ExtensionGameInfo _dueGameInfo;
  std::vector<TwitchSpawnRequestHandle> _dueSpawnQueue;
  bool _isInitialized = false;
};
