#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace services::chat {

/*
================================================================================
ChatTagGateway

The chat service's IRCv3 tags on top of a loopback chat server that passes
none (ngircd): every client that connects to the gateway gets a session of
its own on the chat server, and the gateway relays their lines both ways. It
answers the tag capabilities' negotiation itself (CAP LS, REQ and END never
reach the chat server) and, as the chat service does for a cheer, carries a
message's "bits" tag from its sender to the clients that asked for tags: the
tag goes onto the chat server's relay of that same message (same sender,
target and text, taken in the order the sender said them). Every other tag a
client sends is dropped, and so is a "bits" value that is not a number. A
client whose line grows past MaxLineBytes without an end is closed.

Runs on a thread of its own between Start and Stop (or the destructor).
================================================================================
*/
class ChatTagGateway {
 public:
  static constexpr std::size_t MaxLineBytes = 8704;
  // The messages remembered per sender, for pairing them with their relays.
  static constexpr std::size_t RememberedPerSender = 256;

  ChatTagGateway() = default;
  ~ChatTagGateway() { Stop(); }
  ChatTagGateway(const ChatTagGateway&) = delete;
  ChatTagGateway& operator=(const ChatTagGateway&) = delete;

  // Listens on a free loopback port for clients of the chat server on the
  // loopback port `chatServerPort`; false when it cannot listen.
  bool Start(std::uint16_t chatServerPort);
  void Stop();
  std::uint16_t Port() const { return _port; }

 private:
  struct Session {
    int Client = -1;
    int Server = -1;
    std::string FromClient;
    std::string FromServer;
    std::string Nick;  // lower-cased
    bool WantsTags = false;
    // By lower-cased sender: the sequence number of the last of its messages paired with a relay.
    std::map<std::string, std::uint64_t> Paired;
  };
  struct Said {
    std::uint64_t Sequence = 0;
    std::string Target;  // lower-cased
    std::string Text;
    std::string Bits;  // empty: no cheer
  };

  void run();
  void accept();
  // False when the session ends.
  bool readFrom(Session& session, bool fromClient);
  void clientLine(Session& session, std::string_view line);
  void serverLine(Session& session, std::string_view line);
  static void send(int fd, std::string_view text);

  std::uint16_t _port = 0;
  std::uint16_t _chatServerPort = 0;
  int _listener = -1;
  std::atomic<bool> _running{false};
  std::thread _thread;
  std::vector<std::unique_ptr<Session>> _sessions;
  std::map<std::string, std::deque<Said>> _said;
  std::uint64_t _nextSequence = 1;
};

}  // namespace services::chat
