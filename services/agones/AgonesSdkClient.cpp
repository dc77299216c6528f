/*
 * Posts the sidecar calls and looks at their outcome later, so the game does not wait for an
 * answer. One response is held at a time; Poll releases it once done and logs only the first
 * failure this client sees.
 */
#include "services/agones/AgonesSdkClient.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "services/http/HttpClient.h"

namespace services {

int AgonesSdkClient::PortFromEnvironment() {
  const char* text = std::getenv("AGONES_SDK_HTTP_PORT");
  if (text == nullptr || *text == '\0') return 9358;
  char* end = nullptr;
  const long port = std::strtol(text, &end, 10);
  // The whole text must be a number from 1 to 65535: "80x", "0" and "70000" all fall back to 9358.
  if (end == text || *end != '\0' || port <= 0 || port > 65535) {
    engine::Debug::LogWarning("[Agones] AGONES_SDK_HTTP_PORT is not a port: \"{}\"; using 9358", text);
    return 9358;
  }
  return static_cast<int>(port);
}

void AgonesSdkClient::post(const char* call) {
  // Takes in the previous outcome before _last is replaced; a call still under way at this point
  // is no longer followed.
  Poll();
  HttpRequest request;
  request.method = "POST";
  request.url = "http://localhost:" + std::to_string(_port) + "/" + call;
  request.contentType = "application/json";
  request.body = "{}";
  request.timeoutSeconds = 2;
  request.maxBodyBytes = 64 * 1024;
  _last = HttpClient::Default().Send(std::move(request));
  _lastCall = call;
}

void AgonesSdkClient::Poll() {
  if (!_last || !_last->done()) return;
  if (!_last->succeeded()) {
    if (!_warnedSilent)
      engine::Debug::LogWarning("[Agones] the sidecar did not take {} ({}); the match goes on", _lastCall,
                                _last->error.empty() ? "status " + std::to_string(_last->status) : _last->error);
    _warnedSilent = true;
  }
  _last.reset();
}

}  // namespace services
