#pragma once
// Times nothing itself: starts one TCP connect to an address on a shared
// worker thread and tells the caller, on that worker, whether the link was
// made; the link is closed at once either way. Region pings time these
// connects. Also reads an address as region-ping answers give it: an IP
// address, optionally with a port ("10.0.0.1", "127.0.0.1:41003",
// "[::1]:41003"), into its canonical text.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct IpEndpoint {
  std::string Host;        // canonical address text, no brackets
  std::uint16_t Port = 0;  // 0: the address carried none
  bool HasPort = false;
  // The canonical form of the whole address: "10.0.0.1", "127.0.0.1:80", "[::1]:80".
  std::string ToString() const;
};

class TcpConnectProbe {
 public:
  using Completion = std::function<void(bool connected)>;

  // An IP address with an optional port; nullopt for a blank text, a host
  // name, a malformed address or port.
  static std::optional<IpEndpoint> ParseEndpoint(std::string_view text);

  // Starts the connect; `onDone` runs once on the worker thread (false when
  // the connect failed or was cancelled). Throws std::runtime_error when the
  // connect cannot be started.
  TcpConnectProbe(const IpEndpoint& endpoint, Completion onDone);
  // Closes the socket; a connect still in flight completes as failed.
  ~TcpConnectProbe();
  TcpConnectProbe(const TcpConnectProbe&) = delete;
  TcpConnectProbe& operator=(const TcpConnectProbe&) = delete;

  void Close();

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace services
