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
inline std::uint16_t FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

inline int ConnectTo(std::uint16_t port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(port);
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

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

class Ngircd {
 public:
  explicit Ngircd(const std::string& password) {
    char pattern[] = "/tmp/vornak-ngircd-XXXXXX";
    _folder = ::mkdtemp(pattern);
    std::filesystem::permissions(_folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                              std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                              std::filesystem::perms::others_exec);
    port = FreePort();
    const std::string config = _folder + "/ngircd.conf";
    std::ofstream(config) << "[Global]\nName = irc.test\nInfo = chat tests\nListen = 127.0.0.1\nPorts = " << port
                          << "\nPassword = " << password << "\nMotdPhrase = hello\n"
                          << "[Limits]\nMaxNickLength = 25\n[Options]\nPAM = no\nDNS = no\nIdent = no\n";
    _pid = ::fork();
    if (_pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("ngircd", "ngircd", "--nodaemon", "-f", config.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
      const int s = ConnectTo(port);
      if (s >= 0) {
        ::close(s);
        ready = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~Ngircd() { Stop(); }
  Ngircd(const Ngircd&) = delete;
  Ngircd& operator=(const Ngircd&) = delete;

  void Stop() {
    if (_pid > 0) {
      ::kill(_pid, SIGTERM);
      int status = 0;
      const auto end = Clock::now() + std::chrono::seconds(3);
      while (::waitpid(_pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
          ::kill(_pid, SIGKILL);
          ::waitpid(_pid, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      _pid = -1;
    }
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
    _folder.clear();
  }

  std::uint16_t port = 0;
  bool ready = false;

 private:
  std::string _folder;
  pid_t _pid = -1;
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
