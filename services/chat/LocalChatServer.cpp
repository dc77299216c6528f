/*
 * Runs ngircd as a child process and waits until it can be talked to. Start writes the
 * configuration into a temporary folder, forks, then keeps connecting to the chosen port until one
 * attempt succeeds or the child is gone. Stop undoes whatever part of that exists, so Start uses
 * it both to clear an earlier run and to clean up after a failure.
 */
#include "services/chat/LocalChatServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace services::chat {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

std::uint16_t FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return 0;
  // Port 0 lets the kernel pick a free port, which getsockname then reads back. The socket is
  // closed before returning so that the caller's server can bind the number.
  sockaddr_in address = Loopback(0);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

int ConnectToLoopback(std::uint16_t port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_in address = Loopback(port);
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

bool LocalChatServer::Start(const std::string& password, const std::string& serverName) {
  Stop();
  // mkdtemp overwrites the X's in place, so this has to be a writable array.
  char pattern[] = "/tmp/vornak-ngircd-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return false;
  _folder = pattern;
  // ngircd drops its privileges to read its configuration: the folder must be readable by others.
  namespace fs = std::filesystem;
  std::error_code ignored;
  // mkdtemp creates the folder with access for its owner only.
  fs::permissions(_folder,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec,
                  ignored);
  _port = FreeLoopbackPort();
  const std::string config = _folder + "/ngircd.conf";
  // The temporary stream is flushed and closed at the end of this statement, so the configuration
  // is on disk before the child starts.
  std::ofstream(config) << "[Global]\nName = " << serverName
                        << "\nInfo = loopback chat\nListen = 127.0.0.1\nPorts = " << _port
                        << "\nPassword = " << password << "\nMotdPhrase = hello\n"
                        << "[Limits]\nMaxNickLength = 25\n[Options]\nPAM = no\nDNS = no\nIdent = no\n";
  _pid = ::fork();
  if (_pid < 0) {
    Stop();
    return false;
  }
  if (_pid == 0) {
    // The child discards its output. If execlp returns, ngircd did not start, and _exit leaves
    // without running this process's destructors or exit handlers in the child.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execlp("ngircd", "ngircd", "--nodaemon", "-f", config.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < end) {
    const int s = ConnectToLoopback(_port);
    if (s >= 0) {
      ::close(s);
      return true;
    }
    int status = 0;
    if (::waitpid(_pid, &status, WNOHANG) == _pid) {  // ngircd is missing or refused its configuration
      // waitpid has already reaped the child, so the pid is forgotten before Stop could signal it.
      _pid = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Stop();
  return false;
}

void LocalChatServer::Stop() {
  // The test matters beyond skipping work: kill with -1 would signal every process this user may
  // signal.
  if (_pid > 0) {
    ::kill(_pid, SIGTERM);
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(3);
    // With WNOHANG, 0 means the child is still running. It gets three seconds to obey SIGTERM,
    // then SIGKILL, and the blocking wait after that leaves no zombie.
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

}  // namespace services::chat
