/*
 * Turns typed game-backend calls into JSON posts, and the answers into typed results or errors.
 * The typed methods build a request and go through Call, which picks the credential, sends through
 * the default HttpClient and leaves the response with PendingCalls; three of them ask a
 * replacement backend first when one is set. The HTTP worker may parse the body early, and
 * complete sorts the answer into success or failure when the list is pumped. Login stores its
 * tokens in one static record, so Configure comes first, then login, then the calls that need a
 * credential.
 */
#include "services/playfab/PlayFabClientAPI.h"

#include <ctime>
#include <memory>
#include <optional>

#include "engine/Log.h"
#include "services/http/HttpClient.h"
#include "services/http/PendingCalls.h"

namespace services {

using nlohmann::json;

namespace {

// An empty baseUrl counts as offline and an empty sessionTicket as not logged in. The record has
// no lock: the part of a call that runs on the HTTP worker, decodeAnswer, does not touch it.
struct Credentials {
  std::string baseUrl;
  std::string titleId;
  std::string sessionTicket;
  std::string entityToken;
};

Credentials& credentials() {
  static Credentials held;
  return held;
}

// Builds an error for a failure found on this side. The HTTP fields keep their defaults, since no
// error form from the backend stands behind it.
PlayFabError failure(PlayFabErrorCode code, const char* name, std::string message) {
  PlayFabError error;
  error.Error = static_cast<int>(code);
  error.ErrorName = name;
  error.ErrorMessage = std::move(message);
  return error;
}

// An answer's document, parsed by the HTTP worker when the client runs one;
// empty until then.
using DecodedAnswer = std::shared_ptr<std::optional<json>>;

// Runs on the HTTP worker through onArrived, or in complete when the client skipped that step.
// After a transport failure `into` stays empty, as there is no document to read.
void decodeAnswer(const HttpResponse& response, std::optional<json>& into) {
  // With exceptions off, bad text gives a discarded value that complete turns into an error. A
  // throw here would leave the worker's thread function and end the process.
  if (response.error.empty()) into = json::parse(response.body, nullptr, false);
}

// The backend's answer to one call: its data on success, its error form
// otherwise; anything else is an invalid response.
void complete(const std::string& call, const HttpResponse& response, const PlayFabClientAPI::DataCallback& onSuccess,
              const PlayFabClientAPI::FailureCallback& onError, std::optional<json>* decoded = nullptr) {
  // Transport failures are handled before the body is looked at, because decodeAnswer leaves no
  // document for them.
  if (!response.error.empty()) {
    // This text must stay equal to the one HttpClient's transfer sets when the body passes
    // maxBodyBytes; otherwise an oversized answer would be reported as an unreachable backend.
    if (response.error == "the answer is too large") {
      engine::Debug::LogWarning("[PlayFabClientAPI] {} answered more than 1 MiB; refused", call);
      if (onError) onError(failure(PlayFabErrorCode::Unknown, "InvalidResponse", "the answer is too large"));
      return;
    }
    if (onError)
      onError(failure(PlayFabErrorCode::ServiceUnavailable, "ServiceUnavailable",
                      "the game backend cannot be reached (" + response.error + ")"));
    return;
  }
  // Declared outside the branch because `body` below refers into it until the end of the function.
  std::optional<json> parsedHere;
  // Covers callers that pass no decoded document, such as PostForm, and responses that never went
  // through onArrived, such as the offline one.
  if (decoded == nullptr || !decoded->has_value()) {
    decodeAnswer(response, parsedHere);
    decoded = &parsedHere;
  }
  // The optional holds a value here: the error text is empty, so decodeAnswer has stored a
  // document or a discarded value.
  const json& body = **decoded;
  // The lookups by key below need an object; value() throws on an array or a plain number.
  if (body.is_discarded() || !body.is_object()) {
    engine::Debug::LogWarning("[PlayFabClientAPI] {} answered with something that is not JSON (HTTP {})", call,
                              response.status);
    if (onError) onError(failure(PlayFabErrorCode::Unknown, "InvalidResponse", "the answer is not JSON"));
    return;
  }
  if (response.status >= 200 && response.status < 300) {
    const auto data = body.find("data");
    // A 2xx answer without a "data" object still counts as success. The callback then gets an
    // empty object, so its own lookups find nothing and fall back to their defaults.
    if (onSuccess) onSuccess(data != body.end() && data->is_object() ? *data : json::object());
    return;
  }
  PlayFabError error;
  error.HttpCode = response.status;
  error.HttpStatus = body.value("status", std::string());
  const auto code = body.find("errorCode");
  // A missing or non-integer code becomes Unknown, so Error has a defined value whatever the
  // backend sent.
  error.Error =
      code != body.end() && code->is_number_integer() ? code->get<int>() : static_cast<int>(PlayFabErrorCode::Unknown);
  error.ErrorName = body.value("error", std::string("Unknown"));
  const auto message = body.find("errorMessage");
  error.ErrorMessage = message != body.end() && message->is_string() ? message->get<std::string>() : std::string();
  const auto details = body.find("errorDetails");
  if (details != body.end() && details->is_object()) {
    // Each field name keeps its list of texts: {"Name": ["too short", "taken"]} gives one entry
    // "Name" with two texts. A value that is not an array gives the name with an empty list.
    for (const auto& [key, values] : details->items()) {
      std::vector<std::string> texts;
      if (values.is_array())
        for (const json& value : values)
          if (value.is_string()) texts.push_back(value.get<std::string>());
      error.ErrorDetails.emplace_back(key, std::move(texts));
    }
  }
  if (onError) onError(error);
}

// A response that is done from the start, so that a call which sends nothing still reports through
// PendingCalls at the next pump and not inside the caller's own call. Complete comes last, since a
// reader may use the fields once done() is true.
std::shared_ptr<HttpResponse> offlineAnswer() {
  auto response = std::make_shared<HttpResponse>();
  response->error = "offline";
  response->Complete();
  return response;
}

// Reads the "Data" object into records by key. A missing object gives an empty map, and an entry
// that is not an object is skipped.
PlayFabClientAPI::UserData userData(const json& data) {
  PlayFabClientAPI::UserData records;
  const auto found = data.find("Data");
  if (found == data.end() || !found->is_object()) return records;
  for (const auto& [key, record] : found->items()) {
    if (!record.is_object()) continue;
    records[key] = UserDataRecord{record.value("Value", std::string()), record.value("Permission", std::string())};
  }
  return records;
}

// A script that failed still arrives in a successful answer, with Error filled. Callers therefore
// have to look at result.Error as well as handle onError.
FunctionExecutionResult functionResult(const json& data) {
  FunctionExecutionResult result;
  result.FunctionName = data.value("FunctionName", std::string());
  const auto found = data.find("FunctionResult");
  // Copied as raw JSON of whatever type the script returned; without the key the field keeps its
  // default.
  if (found != data.end()) result.FunctionResult = *found;
  result.FunctionResultTooLarge = data.value("FunctionResultTooLarge", false);
  const auto error = data.find("Error");
  if (error != data.end() && error->is_object())
    result.Error = FunctionExecutionResult::ScriptError{error->value("Error", std::string()),
                                                        error->value("Message", std::string()),
                                                        error->value("StackTrace", std::string())};
  return result;
}

// The common part of GetUserData and GetUserReadOnlyData, which differ only in the path they pass
// as `call`.
void readUserData(const std::string& call, const std::string& playFabId, const std::vector<std::string>& keys,
                  PlayFabClientAPI::ResultCallback<PlayFabClientAPI::UserData> onSuccess,
                  PlayFabClientAPI::FailureCallback onError) {
  json request{{"Keys", keys}};
  // An empty id is left out instead of being sent as an empty string; PlayFab then reads the
  // logged-in player's own data.
  if (!playFabId.empty()) request["PlayFabId"] = playFabId;
  PlayFabClientAPI::Call(
      call, request, "X-Authorization",
      [onSuccess = std::move(onSuccess)](const json& data) {
        if (onSuccess) onSuccess(userData(data));
      },
      std::move(onError));
}

std::chrono::system_clock::time_point parseTime(const std::string& text) {
  std::tm utc{};
  // Parsing stops after the seconds, so a fraction and a closing "Z" are ignored: a time of
  // 10:20:30.5Z is read as 10:20:30. Text that does not fit gives the clock's epoch.
  if (strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &utc) == nullptr) return {};
  // timegm takes the fields as UTC; mktime would shift them by the machine's time zone.
  return std::chrono::system_clock::from_time_t(timegm(&utc));
}

}  // namespace

// Gives one line such as "NotAuthenticated (1074): Must be logged in to call this method", then a
// line for each detail with its texts after the key, separated by spaces.
std::string PlayFabError::GenerateErrorReport() const {
  std::string report = ErrorName + " (" + std::to_string(Error) + "): " + ErrorMessage;
  for (const auto& [key, values] : ErrorDetails) {
    report += "\n" + key + ":";
    for (const std::string& value : values) report += " " + value;
  }
  return report;
}

// Closing slashes are dropped because the call paths begin with one. Both tokens are cleared,
// since they were issued for the earlier address and title, so a login has to follow.
void PlayFabClientAPI::Configure(const std::string& baseUrl, const std::string& titleId) {
  Credentials& held = credentials();
  held.baseUrl = baseUrl;
  while (!held.baseUrl.empty() && held.baseUrl.back() == '/') held.baseUrl.pop_back();
  held.titleId = titleId;
  held.sessionTicket.clear();
  held.entityToken.clear();
}

const std::string& PlayFabClientAPI::BaseUrl() { return credentials().baseUrl; }
const std::string& PlayFabClientAPI::TitleId() { return credentials().titleId; }
bool PlayFabClientAPI::IsOffline() { return credentials().baseUrl.empty() || credentials().baseUrl == "offline"; }
// Tells only that a ticket is held, not that the backend still accepts it.
bool PlayFabClientAPI::IsClientLoggedIn() { return !credentials().sessionTicket.empty(); }

// Keeps the address and title, so a new login can follow without another Configure.
void PlayFabClientAPI::ForgetAllCredentials() {
  credentials().sessionTicket.clear();
  credentials().entityToken.clear();
}

// The way to the backend for the JSON calls. `credential` names the header to send, and an empty
// one sends none, as login needs. Every path ends in PendingCalls::Add, so neither callback runs
// before this returns, even when nothing is sent.
void PlayFabClientAPI::Call(const std::string& call, const json& request, const std::string& credential,
                            DataCallback onSuccess, FailureCallback onError, const std::string& token) {
  const Credentials& held = credentials();
  // Shared by the worker's onArrived and the completion. It needs no lock: the worker writes it
  // before Complete() publishes the response, and the completion reads it only after done() has
  // seen that.
  DecodedAnswer decoded = std::make_shared<std::optional<json>>();
  auto done = [call, onSuccess = std::move(onSuccess), onError = std::move(onError),
               decoded](const HttpResponse& response) { complete(call, response, onSuccess, onError, decoded.get()); };
  // Checked before the credential, so an offline player who is not logged in gets
  // ServiceUnavailable and not NotAuthenticated.
  if (IsOffline()) {
    PendingCalls::Add(offlineAnswer(), std::move(done));
    return;
  }
  HttpRequest http;
  http.method = "POST";
  http.url = held.baseUrl + call;
  http.contentType = "application/json";
  http.body = request.dump();
  http.timeoutSeconds = TimeoutSeconds;
  http.maxBodyBytes = MaxAnswerBytes;
  http.onArrived = [decoded](const HttpResponse& response) { decodeAnswer(response, *decoded); };
  if (credential == "X-Authorization" || credential == "X-EntityToken") {
    // A token given by the caller wins over the held one; without it the header's name decides
    // between session ticket and entity token.
    const std::string& value = !token.empty()                    ? token
                               : credential == "X-Authorization" ? held.sessionTicket
                                                                 : held.entityToken;
    if (value.empty()) {
      // The offline answer serves only to get the completion run at the next pump; its own error
      // is ignored. The refusal is written in the backend's error form, so complete parses it like
      // a real answer and the caller sees HttpCode 401 and Error 1074.
      PendingCalls::Add(offlineAnswer(), [call, onError = done](const HttpResponse&) {
        HttpResponse refused;
        refused.status = 401;
        refused.body = R"({"code":401,"status":"Unauthorized","error":"NotAuthenticated","errorCode":1074,)"
                       R"("errorMessage":"Must be logged in to call this method"})";
        onError(refused);
      });
      return;
    }
    http.headers.emplace_back(credential, value);
  } else if (credential == "X-SecretKey") {
    // The record holds no secret key, so the caller's token is the only source for this header.
    http.headers.emplace_back(credential, token);
  }
  PendingCalls::Add(HttpClient::Default().Send(std::move(http)), std::move(done));
}

// The form variant of Call, with the session ticket as its one credential. It sets no onArrived,
// so complete parses the answer during the pump. The answer's data is dropped and onSuccess only
// signals that the call went through.
void PlayFabClientAPI::PostForm(const std::string& call, const std::vector<std::pair<std::string, std::string>>& fields,
                                std::function<void()> onSuccess, FailureCallback onError) {
  auto done = [call, onSuccess = std::move(onSuccess), onError = std::move(onError)](const HttpResponse& response) {
    complete(
        call, response,
        [onSuccess](const json&) {
          if (onSuccess) onSuccess();
        },
        onError);
  };
  const Credentials& held = credentials();
  // A missing ticket is answered like being offline, so the caller gets ServiceUnavailable here,
  // where Call would give a 401.
  if (IsOffline() || held.sessionTicket.empty()) {
    PendingCalls::Add(offlineAnswer(), std::move(done));
    return;
  }
  HttpRequest http;
  http.method = "POST";
  http.url = held.baseUrl + call;
  http.headers.emplace_back("X-Authorization", held.sessionTicket);
  http.contentType = "application/x-www-form-urlencoded";
  http.body = HttpClient::FormEncode(fields);
  http.timeoutSeconds = TimeoutSeconds;
  http.maxBodyBytes = MaxAnswerBytes;
  PendingCalls::Add(HttpClient::Default().Send(std::move(http)), std::move(done));
}

// A replacement backend is asked first, even when IsOffline() is true. Both callbacks are called
// without a check for empty ones, so both must be set.
void PlayFabClientAPI::GetTitleData(const std::vector<std::string>& keys, const SuccessCallback& onSuccess,
                                    const ErrorCallback& onError) {
  // The local copy of the pointer keeps the backend alive until its call returns, even if a
  // callback replaces it.
  if (const std::shared_ptr<Backend> backend = backend_()) {
    backend->GetTitleData(keys, onSuccess, onError);
    return;
  }
  if (IsOffline()) {
    // Unlike a failure inside Call, this one reaches the caller before the method returns.
    onError("ServiceUnavailable: no game backend is reachable");
    return;
  }
  Call(
      "/Client/GetTitleData", json{{"Keys", keys}}, "X-Authorization",
      [onSuccess](const json& data) {
        // Values that are not strings are skipped, so a requested key may be absent from the
        // result.
        TitleData values;
        const auto found = data.find("Data");
        if (found != data.end() && found->is_object())
          for (const auto& [key, value] : found->items())
            if (value.is_string()) values[key] = value.get<std::string>();
        onSuccess(values);
      },
      [onError](const PlayFabError& error) { onError(error.GenerateErrorReport()); });
}

// Takes the same three ways as GetTitleData: replacement backend, immediate offline error, or
// Call.
void PlayFabClientAPI::GetTitleNews(int count, const NewsCallback& onSuccess, const ErrorCallback& onError) {
  if (const std::shared_ptr<Backend> backend = backend_()) {
    backend->GetTitleNews(count, onSuccess, onError);
    return;
  }
  if (IsOffline()) {
    onError("ServiceUnavailable: no game backend is reachable");
    return;
  }
  Call(
      "/Client/GetTitleNews", json{{"Count", count}}, "X-Authorization",
      [onSuccess](const json& data) {
        // Items keep the order of the answer. One without a readable Timestamp stays in the list
        // with the epoch as its time.
        std::vector<TitleNewsItem> items;
        const auto found = data.find("News");
        if (found != data.end() && found->is_array())
          for (const json& item : *found)
            if (item.is_object())
              items.push_back(TitleNewsItem{item.value("Title", std::string()), item.value("Body", std::string()),
                                            parseTime(item.value("Timestamp", std::string()))});
        onSuccess(items);
      },
      [onError](const PlayFabError& error) { onError(error.GenerateErrorReport()); });
}

void PlayFabClientAPI::GetContentDownloadUrl(const std::string& key, const UrlCallback& onSuccess,
                                             const ErrorCallback& onError) {
  if (const std::shared_ptr<Backend> backend = backend_()) {
    backend->GetContentDownloadUrl(key, onSuccess, onError);
    return;
  }
  if (IsOffline()) {
    onError("ServiceUnavailable: no game backend is reachable");
    return;
  }
  Call(
      "/Client/GetContentDownloadUrl", json{{"Key", key}}, "X-Authorization",
      [onSuccess](const json& data) { onSuccess(data.value("URL", std::string())); },
      [onError](const PlayFabError& error) { onError(error.GenerateErrorReport()); });
}

// Sent without a credential header, as there is no ticket yet. The title comes from Configure, so
// that has to run first.
void PlayFabClientAPI::LoginWithGooglePlayGamesServices(const std::string& serverAuthCode, bool createAccount,
                                                        ResultCallback<LoginResult> onSuccess,
                                                        FailureCallback onError) {
  Call(
      "/Client/LoginWithGooglePlayGamesServices",
      json{{"TitleId", TitleId()}, {"ServerAuthCode", serverAuthCode}, {"CreateAccount", createAccount}}, "",
      [onSuccess = std::move(onSuccess)](const json& data) {
        Credentials& held = credentials();
        // Stored before onSuccess runs, so that the callback can already make calls that need the
        // ticket.
        held.sessionTicket = data.value("SessionTicket", std::string());
        LoginResult result;
        result.PlayFabId = data.value("PlayFabId", std::string());
        result.NewlyCreated = data.value("NewlyCreated", false);
        const auto token = data.find("EntityToken");
        // The name occurs twice in the answer: the outer "EntityToken" is an object, and the token
        // itself is the string of the same name inside it, next to "Entity".
        if (token != data.end() && token->is_object()) {
          held.entityToken = token->value("EntityToken", std::string());
          const auto entity = token->find("Entity");
          if (entity != token->end() && entity->is_object())
            result.Entity = EntityKey{entity->value("Id", std::string()), entity->value("Type", std::string())};
        }
        if (onSuccess) onSuccess(result);
      },
      std::move(onError));
}

void PlayFabClientAPI::ExecuteCloudScript(const std::string& functionName, const json& functionParameter,
                                          bool generatePlayStreamEvent,
                                          ResultCallback<FunctionExecutionResult> onSuccess, FailureCallback onError) {
  json request{{"FunctionName", functionName}, {"GeneratePlayStreamEvent", generatePlayStreamEvent}};
  // A null parameter is left out of the request instead of being sent as JSON null.
  if (!functionParameter.is_null()) request["FunctionParameter"] = functionParameter;
  Call(
      "/Client/ExecuteCloudScript", request, "X-Authorization",
      [onSuccess = std::move(onSuccess)](const json& data) {
        if (onSuccess) onSuccess(functionResult(data));
      },
      std::move(onError));
}

// Uses the entity token and not the session ticket. If login's answer brought no entity token and
// none is held, Call refuses with its 401 and sends nothing.
void PlayFabClientAPI::ExecuteFunction(const EntityKey& entity, const std::string& functionName,
                                       const json& functionParameter, bool generatePlayStreamEvent,
                                       ResultCallback<FunctionExecutionResult> onSuccess, FailureCallback onError) {
  // The inner braces become a JSON object, because each element is a pair that starts with a
  // string.
  json request{{"Entity", {{"Id", entity.Id}, {"Type", entity.Type}}},
               {"FunctionName", functionName},
               {"GeneratePlayStreamEvent", generatePlayStreamEvent}};
  if (!functionParameter.is_null()) request["FunctionParameter"] = functionParameter;
  Call(
      "/CloudScript/ExecuteFunction", request, "X-EntityToken",
      [onSuccess = std::move(onSuccess)](const json& data) {
        if (onSuccess) onSuccess(functionResult(data));
      },
      std::move(onError));
}

void PlayFabClientAPI::GetUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                                   ResultCallback<UserData> onSuccess, FailureCallback onError) {
  readUserData("/Client/GetUserData", playFabId, keys, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::GetUserReadOnlyData(const std::string& playFabId, const std::vector<std::string>& keys,
                                           ResultCallback<UserData> onSuccess, FailureCallback onError) {
  readUserData("/Client/GetUserReadOnlyData", playFabId, keys, std::move(onSuccess), std::move(onError));
}

// The permission goes out once and applies to all the keys in `data`.
void PlayFabClientAPI::UpdateUserData(const std::map<std::string, std::string>& data, const std::string& permission,
                                      std::function<void()> onSuccess, FailureCallback onError) {
  Call(
      "/Client/UpdateUserData", json{{"Data", data}, {"Permission", permission}}, "X-Authorization",
      [onSuccess = std::move(onSuccess)](const json&) {
        if (onSuccess) onSuccess();
      },
      std::move(onError));
}

void PlayFabClientAPI::UpdateUserTitleDisplayName(const std::string& displayName, ResultCallback<std::string> onSuccess,
                                                  FailureCallback onError) {
  Call(
      "/Client/UpdateUserTitleDisplayName", json{{"DisplayName", displayName}}, "X-Authorization",
      [onSuccess = std::move(onSuccess)](const json& data) {
        // Hands over the name from the answer, not the one that was asked for; it is empty when
        // the answer has none.
        if (onSuccess) onSuccess(data.value("DisplayName", std::string()));
      },
      std::move(onError));
}

void PlayFabClientAPI::GetPlayerStatistics(const std::vector<std::string>& statisticNames,
                                           ResultCallback<std::vector<StatisticValue>> onSuccess,
                                           FailureCallback onError) {
  Call(
      "/Client/GetPlayerStatistics", json{{"StatisticNames", statisticNames}}, "X-Authorization",
      [onSuccess = std::move(onSuccess)](const json& data) {
        // A missing Value or Version counts as 0, and entries that are not objects are skipped. A
        // requested statistic that the answer does not contain is simply absent from the list.
        std::vector<StatisticValue> statistics;
        const auto found = data.find("Statistics");
        if (found != data.end() && found->is_array())
          for (const json& item : *found)
            if (item.is_object())
              statistics.push_back(StatisticValue{item.value("StatisticName", std::string()), item.value("Value", 0),
                                                  item.value("Version", 0u)});
        if (onSuccess) onSuccess(statistics);
      },
      std::move(onError));
}

// `body` goes out as given, nested under "Body", so its keys cannot clash with "EventName".
void PlayFabClientAPI::WritePlayerEvent(const std::string& eventName, const json& body, std::function<void()> onSuccess,
                                        FailureCallback onError) {
  Call(
      "/Client/WritePlayerEvent", json{{"EventName", eventName}, {"Body", body}}, "X-Authorization",
      [onSuccess = std::move(onSuccess)](const json&) {
        if (onSuccess) onSuccess();
      },
      std::move(onError));
}

}  // namespace services
