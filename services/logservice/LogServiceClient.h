#pragma once
// The log-collection service's client: a form post of one event to
// "<address>/inputs/<token>/tag/<tag>" with "X-Forwarded-For: 0.0.0.0".
// The address and the input token are settings (none by default: nothing
// is posted); the token is a credential, so a failed post logs its status
// and never the address it went to. A refused, late (10 s) or failed post
// loses the event; there is no retry.

#include <functional>
#include <memory>
#include <string>

#include "services/http/HttpClient.h"

namespace services {

class LogServiceClient {
 public:
  // `baseUrl`: "https://logs.example" or "http://127.0.0.1:<port>".
  static void Configure(const std::string& baseUrl, const std::string& inputToken);
  static bool IsConfigured();
  // Posts the form; `onDone(sent)` runs on the main thread when given.
  // Answers false (and calls nothing) when not configured.
  static bool Post(const std::string& tag, const HttpFields& fields, std::function<void(bool sent)> onDone = {});
  // The same post to the given address and token; the caller keeps and polls the answer.
  static std::shared_ptr<HttpResponse> PostTo(const std::string& baseUrl, const std::string& inputToken,
                                              const std::string& tag, const HttpFields& fields);
};

}  // namespace services
