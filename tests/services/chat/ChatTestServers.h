#pragma once
// Chat servers for the chat link's tests, on loopback ports they pick: ngircd
// (a real IRC server, started from a config written into a temporary folder and
// stopped by its pid), a scripted server that sends what the test writes and
// records what the client sent, and a plain IRC peer for ngircd's channels.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "services/chat/ChatClient.h"
#include "services/chat/LocalChatServer.h"

namespace chat_testing {

using Clock = std::chrono::steady_clock;

inline sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A loopback port nothing listens on right now.
inline std::uint16_t FreePort() { return services::chat::FreeLoopbackPort(); }

inline int ConnectTo(std::uint16_t port) { return services::chat::ConnectToLoopback(port); }

// Runs `step` until `done` holds or the time is up; true when it held.
inline bool RunUntil(const std::function<bool()>& done, const std::function<void()>& step,
                     std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// ngircd with the given password; `ready` once its port answers.
class Ngircd {
 public:
  explicit Ngircd(const std::string& password) : ready(_server.Start(password, "irc.test")), port(_server.Port()) {}
  void Stop() { _server.Stop(); }

 private:
  services::chat::LocalChatServer _server;

 public:
  const bool ready;
  const std::uint16_t port;
};

// One socket's lines, read without blocking.
class LineSocket {
 public:
  LineSocket() = default;
  explicit LineSocket(int fd) { Adopt(fd); }
  ~LineSocket() { Close(); }
  LineSocket(const LineSocket&) = delete;
  LineSocket& operator=(const LineSocket&) = delete;

  void Adopt(int fd) {
    Close();
    _fd = fd;
    if (_fd >= 0) ::fcntl(_fd, F_SETFL, ::fcntl(_fd, F_GETFL) | O_NONBLOCK);
  }
  bool IsOpen() const { return _fd >= 0; }
  void Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _buffer.clear();
  }
  void Send(const std::string& text) const {
    std::size_t sent = 0;
    while (_fd >= 0 && sent < text.size()) {
      const ssize_t n = ::send(_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else {
        pollfd p{_fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
      }
    }
  }
  // Reads what arrived into `lines`.
  void Pump() {
    char buffer[4096];
    while (_fd >= 0) {
      const ssize_t n = ::recv(_fd, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      _buffer.append(buffer, static_cast<std::size_t>(n));
    }
    for (std::size_t end = _buffer.find("\r\n"); end != std::string::npos; end = _buffer.find("\r\n")) {
      lines.push_back(_buffer.substr(0, end));
      _buffer.erase(0, end + 2);
    }
  }
  bool Saw(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> lines;

 private:
  int _fd = -1;
  std::string _buffer;
};

// A server that accepts one client at a time and speaks only what the test writes.
class ScriptedServer {
 public:
  ScriptedServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address = Loopback(0);
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(_listener, 4);
    socklen_t length = sizeof(address);
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    ::fcntl(_listener, F_SETFL, ::fcntl(_listener, F_GETFL) | O_NONBLOCK);
  }
  ~ScriptedServer() {
    if (_listener >= 0) ::close(_listener);
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  void Pump() {
    const int fd = ::accept(_listener, nullptr, nullptr);
    if (fd >= 0) {
      client.Adopt(fd);
      ++accepted;
    }
    client.Pump();
  }
  // Stops listening, so that later connects are refused.
  void StopListening() {
    ::close(_listener);
    _listener = -1;
  }

  std::uint16_t port = 0;
  int accepted = 0;
  LineSocket client;

 private:
  int _listener = -1;
};

}  // namespace chat_testing
