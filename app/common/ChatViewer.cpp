/*
 * Runs one IRC session over a non-blocking loopback socket. Connect opens it and sends the login,
 * the talking methods write through Send, and Pump, called repeatedly, turns arrived bytes into
 * status flags and heard posts. They share the descriptor, whose negative value means no session
 * and makes Send and the reading do nothing.
 */
#include "app/common/ChatViewer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include "services/chat/LocalChatServer.h"

namespace vornak::app {

ChatViewer::ChatViewer(std::string nick, std::string channel, std::string password)
    : _nick(std::move(nick)), _channel(std::move(channel)), _password(std::move(password)) {}

ChatViewer::~ChatViewer() {
  if (_fd >= 0) ::close(_fd);
}

bool ChatViewer::Connect(std::uint16_t port) {
  _fd = services::chat::ConnectToLoopback(port);
  if (_fd < 0) return false;
  ::fcntl(_fd, F_SETFL, ::fcntl(_fd, F_GETFL) | O_NONBLOCK);
  Send("PASS " + _password + "\r\nNICK " + _nick + "\r\nUSER " + _nick + " 0 * :" + _nick + "\r\n");
  return true;
}

void ChatViewer::Join() { Send("JOIN #" + _channel + "\r\n"); }

void ChatViewer::Send(const std::string& line) const {
  // MSG_NOSIGNAL turns a write to a closed connection into a failed call instead of a SIGPIPE that
  // would end the process.
  if (_fd >= 0) ::send(_fd, line.data(), line.size(), MSG_NOSIGNAL);
}

void ChatViewer::Say(const std::string& text) const {
  std::printf("chat> %s: %s\n", _nick.c_str(), text.c_str());
  Send("PRIVMSG #" + _channel + " :" + text + "\r\n");
}

void ChatViewer::Cheer(const std::string& text, int bits) const {
  std::printf("chat> %s (%d bits): %s\n", _nick.c_str(), bits, text.c_str());
  Send("@bits=" + std::to_string(bits) + " PRIVMSG #" + _channel + " :" + text + "\r\n");
}

void ChatViewer::Pump(std::vector<std::string>& heard) {
  char chunk[4096];
  while (_fd >= 0) {
    const ssize_t n = ::recv(_fd, chunk, sizeof(chunk), 0);
    // Zero is a closed connection and negative includes nothing waiting; both only end the
    // reading, so lines already buffered are still handled.
    if (n <= 0) break;
    _buffer.append(chunk, static_cast<std::size_t>(n));
  }
  const std::string post = " PRIVMSG #" + _channel + " :";
  const std::string streamer = ":" + _channel + "!";
  // A line cut off by the end of a read has no "\r\n" yet and stays in the buffer for the next
  // Pump.
  for (std::size_t eol = _buffer.find("\r\n"); eol != std::string::npos; eol = _buffer.find("\r\n")) {
    const std::string line = _buffer.substr(0, eol);
    _buffer.erase(0, eol + 2);
    if (line.rfind("PING", 0) == 0) Send("PONG" + line.substr(4) + "\r\n");
    if (line.find(" 001 ") != std::string::npos) _welcomed = true;
    if (line.find(" 366 ") != std::string::npos) _joined = true;
    const std::size_t at = line.find(post);
    // With channel "ann", ":ann!u@h PRIVMSG #ann :hi" yields "hi"; the prefix test drops other
    // viewers' posts.
    if (at != std::string::npos && line.rfind(streamer, 0) == 0) heard.push_back(line.substr(at + post.size()));
  }
}

}  // namespace vornak::app
