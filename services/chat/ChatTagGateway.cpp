/*
 * Relays IRC lines between clients on loopback and a chat server, opening one server connection
 * per client and adding the capability and tag handling itself. A client's tags are removed before
 * its line goes on, but the bits value of a PRIVMSG is remembered in `_said`. When the server
 * sends that message to a session that asked for tags, serverLine finds the remembered entry and
 * puts the bits back in front. One thread runs all of this, and Stop joins it before clearing the
 * shared state.
 */
#include "services/chat/ChatTagGateway.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "services/chat/LocalChatServer.h"

namespace services::chat {
namespace {

// Both the answer to CAP LS and the word list that IsOffered checks requests against.
constexpr std::string_view kOffered = "twitch.tv/tags twitch.tv/membership twitch.tv/commands";
constexpr std::string_view kServerName = ":tags.gateway";

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
  // above 0x7F can be as plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The next blank-separated word of `rest`, which moves past it.
std::string_view NextWord(std::string_view& rest) {
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const std::size_t end = std::min(rest.find(' '), rest.size());
  const std::string_view word = rest.substr(0, end);
  // The blank after the word stays in `rest` and is skipped by the next call. An empty result
  // means no words are left, which ends the callers' loops.
  rest.remove_prefix(end);
  return word;
}

// The trailing parameter (after " :"), else the next word.
std::string_view Trailing(std::string_view rest) {
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  rest.remove_prefix(start);
  if (rest.front() == ':') return rest.substr(1);
  return NextWord(rest);
}

// The value is later written into a tag unescaped, so digits alone are let through; a ';' or blank
// would break the line. Ten digits is the length of 4294967295, the largest unsigned 32-bit
// number.
bool IsBitsValue(std::string_view value) {
  return !value.empty() && value.size() <= 10 &&
         std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsOffered(std::string_view capability) {
  std::string_view offered = kOffered;
  for (std::string_view word = NextWord(offered); !word.empty(); word = NextWord(offered))
    if (word == capability) return true;
  return false;
}

}  // namespace

// Stops an earlier run first, so it can be called again with another server port. On false no
// thread is running and the listener is closed.
bool ChatTagGateway::Start(std::uint16_t chatServerPort) {
  Stop();
  _chatServerPort = chatServerPort;
  _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (_listener < 0) return false;
  const int yes = 1;
  ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The port in `address` is 0, so the system picks a free one; getsockname reads back which.
  if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(_listener, 16) != 0 ||
      ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(_listener);
    _listener = -1;
    return false;
  }
  _port = ntohs(address.sin_port);
  // Must be set before the thread starts, or run could see false and return at once.
  _running = true;
  _thread = std::thread([this] { run(); });
  return true;
}

// Joins before closing anything, because run uses these sockets and containers without a lock. It
// also works when nothing was started.
void ChatTagGateway::Stop() {
  _running = false;
  if (_thread.joinable()) _thread.join();
  for (const std::unique_ptr<Session>& session : _sessions) {
    ::close(session->Client);
    ::close(session->Server);
  }
  _sessions.clear();
  _said.clear();
  if (_listener >= 0) ::close(_listener);
  _listener = -1;
  _port = 0;
}

void ChatTagGateway::send(int fd, std::string_view text) {
  while (!text.empty()) {
    // send may take part of the text, hence the loop. MSG_NOSIGNAL turns a closed peer into an
    // error return instead of a SIGPIPE. After a failure the rest is dropped and the caller is not
    // told.
    const ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(sent));
  }
}

void ChatTagGateway::run() {
  std::vector<pollfd> polled;
  while (_running) {
    polled.clear();
    polled.push_back({_listener, POLLIN, 0});
    for (const std::unique_ptr<Session>& session : _sessions) {
      polled.push_back({session->Client, POLLIN, 0});
      polled.push_back({session->Server, POLLIN, 0});
    }
    // The 50 ms timeout bounds how long an idle loop takes to notice that Stop cleared `_running`.
    if (::poll(polled.data(), polled.size(), 50) <= 0) continue;
    if ((polled[0].revents & POLLIN) != 0) accept();
    // Sessions accepted just now are polled from the next round on.
    std::vector<Session*> ended;
    // Slot 0 is the listener and each session has two slots after it: slots 1 and 2 belong to
    // session 0, 3 and 4 to session 1. Ended sessions are erased after this loop, because erasing
    // inside it would shift that mapping.
    for (std::size_t i = 1; i + 1 < polled.size(); i += 2) {
      Session& session = *_sessions[(i - 1) / 2];
      // Hang-ups and errors also set revents; the recv in readFrom then reports the end of the
      // connection.
      const bool clientOk = polled[i].revents == 0 || readFrom(session, true);
      const bool serverOk = polled[i + 1].revents == 0 || readFrom(session, false);
      if (!clientOk || !serverOk) ended.push_back(&session);
    }
    for (Session* session : ended) {
      ::close(session->Client);
      ::close(session->Server);
      std::erase_if(_sessions, [session](const std::unique_ptr<Session>& live) { return live.get() == session; });
    }
  }
}

void ChatTagGateway::accept() {
  const int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  const int server = ConnectToLoopback(_chatServerPort);
  if (server < 0) {
    // ClassifyServerLine reads this line as a ConnectionError.
    send(client, "ERROR :Closing Link: the chat server does not answer\r\n");
    ::close(client);
    return;
  }
  auto session = std::make_unique<Session>();
  session->Client = client;
  session->Server = server;
  _sessions.push_back(std::move(session));
}

bool ChatTagGateway::readFrom(Session& session, bool fromClient) {
  char chunk[4096];
  // Called after poll reported the socket, and reads once, so one busy peer does not hold up the
  // others for long.
  const ssize_t n = ::recv(fromClient ? session.Client : session.Server, chunk, sizeof(chunk), 0);
  if (n <= 0) return false;
  std::string& buffer = fromClient ? session.FromClient : session.FromServer;
  buffer.append(chunk, static_cast<std::size_t>(n));
  std::size_t start = 0;
  for (std::size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n', start)) {
    std::string_view line(buffer.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) fromClient ? clientLine(session, line) : serverLine(session, line);
    start = end + 1;
  }
  // The handlers get views into `buffer`, so handled lines are erased after the loop. What remains
  // is an unfinished line, and one longer than MaxLineBytes ends the session.
  buffer.erase(0, start);
  return buffer.size() <= MaxLineBytes;
}

void ChatTagGateway::clientLine(Session& session, std::string_view line) {
  std::string bits;
  if (line.front() == '@') {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return;
    std::string_view tags = line.substr(1, space - 1);
    while (!tags.empty()) {
      const std::size_t end = std::min(tags.find(';'), tags.size());
      const std::string_view tag = tags.substr(0, end);
      tags.remove_prefix(std::min(end + 1, tags.size()));
      const std::size_t equals = tag.find('=');
      // An invalid bits value is ignored; of several valid ones the last counts.
      if (equals != std::string_view::npos && tag.substr(0, equals) == "bits" && IsBitsValue(tag.substr(equals + 1)))
        bits = tag.substr(equals + 1);
    }
    line.remove_prefix(space + 1);
  }
  std::string_view rest = line;
  const std::string command = Lower(NextWord(rest));
  if (command == "cap") {
    const std::string verb = Lower(NextWord(rest));
    if (verb == "ls") {
      send(session.Client, std::string(kServerName) + " CAP * LS :" + std::string(kOffered) + "\r\n");
    } else if (verb == "req") {
      const std::string_view asked = Trailing(rest);
      bool all = true, tagsAsked = false;
      std::string_view words = asked;
      for (std::string_view word = NextWord(words); !word.empty(); word = NextWord(words)) {
        all = all && IsOffered(word);
        tagsAsked = tagsAsked || word == "twitch.tv/tags";
      }
      // A request is granted whole or not at all: "twitch.tv/tags other" gets NAK and leaves
      // WantsTags unchanged.
      if (all) session.WantsTags = session.WantsTags || tagsAsked;
      send(session.Client,
           std::string(kServerName) + " CAP * " + (all ? "ACK" : "NAK") + " :" + std::string(asked) + "\r\n");
    }
    // Other CAP verbs, such as END, are swallowed here, so the server sees no capability lines.
    return;
  }
  if (command == "nick") session.Nick = Lower(NextWord(rest));
  if (command == "privmsg" && !session.Nick.empty()) {
    // Messages without bits are remembered too, so that repeats of one text pair up in the order
    // they were sent.
    std::deque<Said>& said = _said[session.Nick];
    Said entry;
    entry.Sequence = _nextSequence++;
    entry.Target = Lower(NextWord(rest));
    entry.Text = Trailing(rest);
    entry.Bits = bits;
    said.push_back(std::move(entry));
    if (said.size() > RememberedPerSender) said.pop_front();
  }
  send(session.Server, std::string(line) + "\r\n");
}

void ChatTagGateway::serverLine(Session& session, std::string_view line) {
  std::string tagged;
  if (session.WantsTags && line.front() == ':') {
    std::string_view rest = line;
    const std::string_view prefix = NextWord(rest).substr(1);
    if (Lower(NextWord(rest)) == "privmsg") {
      const std::string sender = Lower(prefix.substr(0, prefix.find('!')));
      const std::string target = Lower(NextWord(rest));
      const std::string_view text = Trailing(rest);
      const auto said = _said.find(sender);
      if (said != _said.end()) {
        // Kept per receiving session, so one remembered message can tag the copy sent to each of
        // them. If ann sends "hi" with bits as entry 5 and without as entry 6, the first copy
        // pairs with 5 and is tagged; the second skips 5, pairs with 6 and stays plain.
        std::uint64_t& paired = session.Paired[sender];
        for (const Said& entry : said->second) {
          if (entry.Sequence <= paired || entry.Target != target || entry.Text != text) continue;
          paired = entry.Sequence;
          if (!entry.Bits.empty()) tagged = "@bits=" + entry.Bits + " ";
          break;
        }
      }
    }
  }
  send(session.Client, tagged + std::string(line) + "\r\n");
}

}  // namespace services::chat
