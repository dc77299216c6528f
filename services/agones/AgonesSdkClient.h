#pragma once
// The Agones SDK's REST calls a game server makes on its sidecar: Ready,
// Health and Shutdown, each a POST of "{}" to http://localhost:<port>/<call>
// (the port from AGONES_SDK_HTTP_PORT, 9358 by default). A sidecar that does
// not answer is logged once per call and the match goes on.

#include <cstdint>
#include <memory>
#include <string>

namespace services {

class HttpResponse;

class AgonesSdkClient {
 public:
  // The port the environment names, else 9358.
  static int PortFromEnvironment();
  explicit AgonesSdkClient(int port) : _port(port) {}

  void Ready() { post("ready"); }
  void Health() { post("health"); }
  void Shutdown() { post("shutdown"); }
  // Logs the outcome of finished calls; call once a frame.
  void Poll();
  int port() const { return _port; }

 private:
  void post(const char* call);

  int _port;
  std::shared_ptr<HttpResponse> _last;
  std::string _lastCall;
  bool _warnedSilent = false;
};

}  // namespace services
