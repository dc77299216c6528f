#pragma once
// A scripted viewer of the streamer's channel: one IRC session to the chat
// server on a loopback port, which says lines in the channel and hears what
// the streamer's game posts there. The headless runs of streamer mode and
// the window's streamer run drive their audience with it.

#include <cstdint>
#include <string>
#include <vector>

namespace vornak::app {

class ChatViewer {
 public:
  ChatViewer(std::string nick, std::string channel, std::string password);
  ~ChatViewer();
  ChatViewer(const ChatViewer&) = delete;
  ChatViewer& operator=(const ChatViewer&) = delete;

  // Opens the session (PASS, NICK, USER); false when nothing answers on the port.
  bool Connect(std::uint16_t port);
  void Join();
  void Send(const std::string& line) const;
  // A chat line in the channel, printed as "chat> nick: text".
  void Say(const std::string& text) const;
  // A chat line that cheers `bits` (the chat service's "bits" tag), printed as "chat> nick (bits): text".
  void Cheer(const std::string& text, int bits) const;
  // Reads what arrived and answers PING; the streamer's posts in the channel go to `heard`.
  void Pump(std::vector<std::string>& heard);

  const std::string& nick() const { return _nick; }
  bool welcomed() const { return _welcomed; }
  bool joined() const { return _joined; }

 private:
  std::string _nick;
  std::string _channel;
  std::string _password;
  int _fd = -1;
  std::string _buffer;
  bool _welcomed = false;
  bool _joined = false;
};

}  // namespace vornak::app
