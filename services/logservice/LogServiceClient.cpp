/*
 * Sends an event as a form post and reports later whether it arrived. Configure stores the address
 * and token in one static record; Post reads them there, sends through PostTo and hands the
 * response to PendingCalls, whose pump runs the logging and the caller's callback. PostTo uses
 * just its arguments, so it works without Configure.
 */
#include "services/logservice/LogServiceClient.h"

#include "engine/Log.h"
#include "services/http/PendingCalls.h"

namespace services {

namespace {

struct Settings {
  std::string baseUrl;
  std::string token;
};

Settings& settings() {
  static Settings held;
  return held;
}

}  // namespace

void LogServiceClient::Configure(const std::string& baseUrl, const std::string& inputToken) {
  settings().baseUrl = baseUrl;
  while (!settings().baseUrl.empty() && settings().baseUrl.back() == '/') settings().baseUrl.pop_back();
  settings().token = inputToken;
}

bool LogServiceClient::IsConfigured() { return !settings().baseUrl.empty() && !settings().token.empty(); }

std::shared_ptr<HttpResponse> LogServiceClient::PostTo(const std::string& baseUrl, const std::string& inputToken,
                                                       const std::string& tag, const HttpFields& fields) {
  HttpRequest request;
  request.method = "POST";
  // Encoding keeps each value in one path segment: a tag "a/b" becomes "a%2Fb".
  request.url = baseUrl + "/inputs/" + HttpClient::FormEncode(inputToken) + "/tag/" + HttpClient::FormEncode(tag);
  request.headers = {{"X-Forwarded-For", "0.0.0.0"}};
  request.contentType = "application/x-www-form-urlencoded";
  request.body = HttpClient::FormEncode(fields);
  request.timeoutSeconds = 10;
  request.maxBodyBytes = 64 * 1024;
  return HttpClient::Default().Send(std::move(request));
}

bool LogServiceClient::Post(const std::string& tag, const HttpFields& fields, std::function<void(bool sent)> onDone) {
  if (!IsConfigured()) return false;
  PendingCalls::Add(PostTo(settings().baseUrl, settings().token, tag, fields), [tag, onDone = std::move(onDone)](
                                                                                   const HttpResponse& response) {
    // An answer outside 2xx has no error text, so the log shows its status, such as "HTTP 500"; a
    // transport failure shows its own text.
    if (!response.succeeded())
      engine::Debug::LogWarning("[LogServiceClient] a \"{}\" event was lost: {}", tag,
                                response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error);
    if (onDone) onDone(response.succeeded());
  });
  // True means the post was handed over; whether it succeeded comes through onDone.
  return true;
}

}  // namespace services
