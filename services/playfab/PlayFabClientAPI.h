#pragma once
// The game backend's client: PlayFab's REST calls (JSON over HTTP with the
// session ticket or entity token header) at the base address and title id
// of the settings. Answers come back on the main thread (PendingCalls).
// Every call fails with ServiceUnavailable (1123) when the client is offline
// or has no address; an answer over 1 MiB or not JSON fails with
// "InvalidResponse" and a log line naming the call. Tickets, tokens and sign-in
// codes never reach a log line.
//
// The title-data, title-news and content-link calls can also be answered by
// an installed Backend (tests and tools install one); without one they go to
// the address like every other call.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

// The backend's error codes that the game tells apart.
enum class PlayFabErrorCode : int {
  Unknown = 1,
  InvalidParams = 1000,
  AccountNotFound = 1001,
  AccountBanned = 1002,
  NotAuthenticated = 1074,
  ServiceUnavailable = 1123,
  APIClientRequestRateLimitExceeded = 1199,
};

// A failed call as the backend's error form has it.
struct PlayFabError {
  int HttpCode = 0;
  std::string HttpStatus;
  int Error = static_cast<int>(PlayFabErrorCode::Unknown);  // the numeric code
  std::string ErrorName;                                    // "AccountBanned", "InvalidResponse", ...
  std::string ErrorMessage;
  // For some errors: a map from text to texts (a ban: its reason to its expiry).
  std::vector<std::pair<std::string, std::vector<std::string>>> ErrorDetails;

  bool Is(PlayFabErrorCode code) const { return Error == static_cast<int>(code); }
  // "<name> (<code>): <message>" with the details' keys; never a credential.
  std::string GenerateErrorReport() const;
};

struct EntityKey {
  std::string Id;
  std::string Type;
};

struct LoginResult {
  std::string PlayFabId;
  bool NewlyCreated = false;
  EntityKey Entity;
};

struct UserDataRecord {
  std::string Value;
  std::string Permission;
};

struct StatisticValue {
  std::string StatisticName;
  int Value = 0;
  unsigned Version = 0;
};

// The end of a cloud script or an entity function.
struct FunctionExecutionResult {
  std::string FunctionName;
  nlohmann::json FunctionResult;  // null when the function gave none
  bool FunctionResultTooLarge = false;
  struct ScriptError {
    std::string Error;
    std::string Message;
    std::string StackTrace;
  };
  std::optional<ScriptError> Error;
};

class PlayFabClientAPI {
 public:
  using TitleData = std::map<std::string, std::string>;
  using SuccessCallback = std::function<void(const TitleData&)>;
  using ErrorCallback = std::function<void(const std::string& errorReport)>;
  // One item of the title news; its body holds the address the item opens.
  struct TitleNewsItem {
    std::string Title;
    std::string Body;
    std::chrono::system_clock::time_point Timestamp;
  };
  using NewsCallback = std::function<void(const std::vector<TitleNewsItem>&)>;
  using UrlCallback = std::function<void(const std::string& url)>;
  using DataCallback = std::function<void(const nlohmann::json& data)>;
  using FailureCallback = std::function<void(const PlayFabError& error)>;
  template <class T>
  using ResultCallback = std::function<void(const T&)>;

  // Answers title data, news and content links in place of the address.
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void GetTitleData(const std::vector<std::string>& keys, const SuccessCallback& onSuccess,
                              const ErrorCallback& onError) = 0;
    // At most `count` news items, in the backend's order.
    virtual void GetTitleNews(int count, const NewsCallback& onSuccess, const ErrorCallback& onError) {
      (void)count;
      (void)onSuccess;
      onError("NotImplemented: this backend has no title news");
    }
    // The link from which the content stored under `key` is downloaded.
    virtual void GetContentDownloadUrl(const std::string& key, const UrlCallback& onSuccess,
                                       const ErrorCallback& onError) {
      (void)onSuccess;
      onError("ContentNotFound: this backend serves no content (" + key + ")");
    }
  };
  static void SetBackend(std::shared_ptr<Backend> backend) { backend_() = std::move(backend); }

  // Settings: the base address ("http://127.0.0.1:8080"; "offline" or empty:
  // every call fails at once) and the title id logins name.
  static void Configure(const std::string& baseUrl, const std::string& titleId);
  static const std::string& BaseUrl();
  static const std::string& TitleId();
  static bool IsOffline();
  // A session ticket is held (a login succeeded since the last forget).
  static bool IsClientLoggedIn();
  static void ForgetAllCredentials();

  static void GetTitleData(const std::vector<std::string>& keys, const SuccessCallback& onSuccess,
                           const ErrorCallback& onError);
  static void GetTitleNews(int count, const NewsCallback& onSuccess, const ErrorCallback& onError);
  static void GetContentDownloadUrl(const std::string& key, const UrlCallback& onSuccess, const ErrorCallback& onError);

  // The games service's one-time code for this title; a success keeps the
  // session ticket and entity token for the calls after it.
  static void LoginWithGooglePlayGamesServices(const std::string& serverAuthCode, bool createAccount,
                                               ResultCallback<LoginResult> onSuccess, FailureCallback onError);
  // Cloud code: a legacy script (session ticket) or an entity function (entity token).
  static void ExecuteCloudScript(const std::string& functionName, const nlohmann::json& functionParameter,
                                 bool generatePlayStreamEvent, ResultCallback<FunctionExecutionResult> onSuccess,
                                 FailureCallback onError);
  static void ExecuteFunction(const EntityKey& entity, const std::string& functionName,
                              const nlohmann::json& functionParameter, bool generatePlayStreamEvent,
                              ResultCallback<FunctionExecutionResult> onSuccess, FailureCallback onError);
  using UserData = std::map<std::string, UserDataRecord>;
  // A player's data (empty id: the caller's own); another player's answer holds its public keys only.
  static void GetUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                          ResultCallback<UserData> onSuccess, FailureCallback onError);
  static void GetUserReadOnlyData(const std::string& playFabId, const std::vector<std::string>& keys,
                                  ResultCallback<UserData> onSuccess, FailureCallback onError);
  // permission: "Public" or "Private".
  static void UpdateUserData(const std::map<std::string, std::string>& data, const std::string& permission,
                             std::function<void()> onSuccess, FailureCallback onError);
  static void UpdateUserTitleDisplayName(const std::string& displayName, ResultCallback<std::string> onSuccess,
                                         FailureCallback onError);
  static void GetPlayerStatistics(const std::vector<std::string>& statisticNames,
                                  ResultCallback<std::vector<StatisticValue>> onSuccess, FailureCallback onError);
  static void WritePlayerEvent(const std::string& eventName, const nlohmann::json& body,
                               std::function<void()> onSuccess, FailureCallback onError);

  // Any call by its path ("/Client/GetTitleData"); the data object of a
  // success. `credential`: "" none, "X-Authorization" the session ticket,
  // "X-EntityToken" the entity token, "X-SecretKey" the given key. A given
  // `token` stands in for the login's (a match server's own entity token).
  static void Call(const std::string& call, const nlohmann::json& request, const std::string& credential,
                   DataCallback onSuccess, FailureCallback onError, const std::string& token = {});

  // A form post with the session ticket to one of the stand-in's own routes
  // (the user report); success is a 2xx answer.
  static void PostForm(const std::string& call, const std::vector<std::pair<std::string, std::string>>& fields,
                       std::function<void()> onSuccess, FailureCallback onError);

  // How long a call may take.
  static constexpr long TimeoutSeconds = 10;
  static constexpr std::size_t MaxAnswerBytes = 1024 * 1024;

 private:
  static std::shared_ptr<Backend>& backend_() {
    static std::shared_ptr<Backend> backend;
    return backend;
  }
};

}  // namespace services
