#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace services::chat {

// A loopback port nothing listens on right now.
std::uint16_t FreeLoopbackPort();

// A blocking TCP connection to 127.0.0.1:port, or -1 when nothing answers.
int ConnectToLoopback(std::uint16_t port);

/*
================================================================================
LocalChatServer

A real IRC server (ngircd) on a loopback port, for the streamer chat run and
the chat tests: its configuration is written into a temporary folder, it runs
in the foreground as a child process, and Stop (or the destructor) ends it by
its pid and removes the folder. Start returns once the port answers.
================================================================================
*/
class LocalChatServer {
 public:
  LocalChatServer() = default;
  ~LocalChatServer() { Stop(); }
  LocalChatServer(const LocalChatServer&) = delete;
  LocalChatServer& operator=(const LocalChatServer&) = delete;

  // False when the folder cannot be made, ngircd cannot start or its port
  // does not answer within five seconds.
  bool Start(const std::string& password, const std::string& serverName = "irc.vornak.test");
  void Stop();

  std::uint16_t Port() const { return _port; }
  bool IsRunning() const { return _pid > 0; }

 private:
  std::string _folder;
  std::uint16_t _port = 0;
  pid_t _pid = -1;
};

}  // namespace services::chat
