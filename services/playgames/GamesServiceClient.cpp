/*
 * Fetches a one-time code for the account with a JSON POST to the backend, and hands back either
 * the code or a reason. HttpClient sends the request, and PendingCalls later runs the lambda,
 * which checks the status and then the shape of the JSON before it takes the code.
 */
#include "services/playgames/GamesServiceClient.h"

#include <nlohmann/json.hpp>

#include "services/http/HttpClient.h"
#include "services/http/PendingCalls.h"

namespace services {

void GamesServiceClient::RequestServerAuthCode(std::function<void(const std::string& code)> onCode,
                                               std::function<void(const std::string& reason)> onError) const {
  HttpRequest request;
  request.method = "POST";
  request.url = _backendUrl + "/GamesService/GetServerAuthCode";
  request.contentType = "application/json";
  request.body = nlohmann::json{{"Account", _account}}.dump();
  request.timeoutSeconds = 10;
  request.maxBodyBytes = 64 * 1024;
  // The lambda holds the two callbacks and not this client, so the client may go away while the
  // request is under way. Neither callback is tested before it is called, so both must be set.
  PendingCalls::Add(HttpClient::Default().Send(std::move(request)),
                    [onCode = std::move(onCode), onError = std::move(onError)](const HttpResponse& response) {
                      if (!response.succeeded()) {
                        // Without an error text the status is the reason: a 503 gives "the games
                        // service answered 503".
                        onError(response.error.empty() ? "the games service answered " + std::to_string(response.status)
                                                       : response.error);
                        return;
                      }
                      // With exceptions off, a body that is not JSON parses to a discarded value,
                      // which fails is_object() and ends as "no code".
                      const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
                      const nlohmann::json* code =
                          body.is_object() && body.contains("data") && body["data"].is_object() &&
                                  body["data"].contains("ServerAuthCode") && body["data"]["ServerAuthCode"].is_string()
                              ? &body["data"]["ServerAuthCode"]
                              : nullptr;
                      if (code == nullptr) {
                        onError("the games service's answer holds no code");
                        return;
                      }
                      onCode(code->get<std::string>());
                    });
}

}  // namespace services
