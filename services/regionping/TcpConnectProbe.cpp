/*
 * Parses address text into a canonical IP endpoint and runs TCP connects on one io_context shared
 * by the process. A probe and its pending handler share one State, so the socket outlives a probe
 * destroyed early. The caller's thread and the worker both use that socket, so each takes the
 * State's lock first.
 */
#include "services/regionping/TcpConnectProbe.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <asio.hpp>

namespace services {

namespace {

// One io_context and its worker for every probe of the process; the worker
// idles on a work guard and lives to the end of the process.
class ProbeWorker {
 public:
  static ProbeWorker& Get() {
    static ProbeWorker* worker = new ProbeWorker();  // never destroyed: probes may finish at exit
    return *worker;
  }
  asio::io_context& io() { return _io; }

 private:
  // Members initialise in declaration order: context, guard, thread. The guard must exist before
  // run() starts, or run() could return at once for lack of work and later connects would never
  // complete.
  ProbeWorker() : _guard(asio::make_work_guard(_io)), _thread([this] { _io.run(); }) { _thread.detach(); }
  asio::io_context _io;
  asio::executor_work_guard<asio::io_context::executor_type> _guard;
  std::thread _thread;
};

}  // namespace

std::string IpEndpoint::ToString() const {
  if (!HasPort) return Host;
  const bool v6 = Host.find(':') != std::string::npos;
  return (v6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port);
}

std::optional<IpEndpoint> TcpConnectProbe::ParseEndpoint(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r\n");
  text = text.substr(first, last - first + 1);
  std::string_view host = text;
  std::string_view port;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      if (port.empty()) return std::nullopt;
    }
  } else if (std::count(text.begin(), text.end(), ':') == 1) {
    // Exactly one colon means IPv4 with a port; bare IPv6 such as "::1" has at least two and stays
    // whole as the host.
    const auto colon = text.find(':');
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (port.empty()) return std::nullopt;
  }
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(std::string(host), error);
  if (error) return std::nullopt;
  IpEndpoint endpoint;
  endpoint.Host = address.to_string();
  if (!port.empty()) {
    unsigned value = 0;
    const auto [end, failure] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The whole port text must be a number from 1 to 65535, so "80x", "0" and "65536" each reject
    // the address.
    if (failure != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) return std::nullopt;
    endpoint.Port = static_cast<std::uint16_t>(value);
    endpoint.HasPort = true;
  }
  return endpoint;
}

struct TcpConnectProbe::State {
  explicit State(asio::io_context& io) : Socket(io) {}
  std::mutex Lock;
  asio::ip::tcp::socket Socket;
};

TcpConnectProbe::TcpConnectProbe(const IpEndpoint& endpoint, Completion onDone) {
  asio::io_context& io = ProbeWorker::Get().io();
  _state = std::make_shared<State>(io);
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(endpoint.Host, error);
  if (error) throw std::runtime_error("not an IP address: " + endpoint.Host);
  const asio::ip::tcp::endpoint target(address, endpoint.HasPort ? endpoint.Port : 443);
  // Held until async_connect has returned, so a connect that ends quickly cannot close the socket
  // on the worker while it is still in use here.
  std::lock_guard<std::mutex> guard(_state->Lock);
  _state->Socket.open(target.protocol(), error);
  if (error) throw std::runtime_error("cannot open a socket: " + error.message());
  _state->Socket.async_connect(target, [state = _state, onDone = std::move(onDone)](const asio::error_code& result) {
    {
      std::lock_guard<std::mutex> lock(state->Lock);
      asio::error_code ignored;
      state->Socket.close(ignored);
    }
    // Runs after the lock is released because the mutex is not recursive and the callback may call
    // Close, which takes it again.
    onDone(!result);
  });
}

TcpConnectProbe::~TcpConnectProbe() { Close(); }

// Does not wait for the completion, which can still run after this returns, so whatever onDone
// captures must live that long.
void TcpConnectProbe::Close() {
  if (!_state) return;
  std::lock_guard<std::mutex> guard(_state->Lock);
  asio::error_code ignored;
  _state->Socket.close(ignored);
}

}  // namespace services
