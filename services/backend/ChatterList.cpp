/*
 * Asks an IRC server who is in a channel and turns the answer into the JSON chatter list.
 * QueryChannelMembers connects, registers under a throwaway nick, sends NAMES once welcomed and
 * collects the raw names until the end-of-list reply; ChatterListJson then sorts such names into
 * roles without touching the network. The socket waits in Connect, SendAll and the read loop share
 * one deadline set when the query starts, so each wait gets only the time the earlier steps left.
 */
#include "services/backend/ChatterList.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace services::backend {
namespace {

// Counted over the whole query, not per line, so it bounds the member list as well as a line that
// never ends.
constexpr std::size_t MaxReplyBytes = 1 << 20;

using Clock = std::chrono::steady_clock;

// A passed deadline gives 0, which makes poll return at once; a negative number would make it wait
// without limit.
int Remaining(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Tries the resolved addresses in order until one connects. The caller owns the returned
// descriptor, which stays non-blocking; on -1 no socket is left open.
int Connect(const ChatServerAddress& server, Clock::time_point end, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(server.Host.c_str(), std::to_string(server.Port).c_str(), &hints, &found) != 0 || !found) {
    error = "the chat server's address does not resolve";
    return -1;
  }
  int fd = -1;
  for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    // A non-blocking connect usually reports EINPROGRESS. The outcome is known only when the
    // socket turns writable, and SO_ERROR then tells success from refusal.
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
      ::close(fd);
      fd = -1;
      continue;
    }
    pollfd p{fd, POLLOUT, 0};
    int soError = 0;
    socklen_t length = sizeof(soError);
    if (::poll(&p, 1, Remaining(end)) != 1 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length) != 0 ||
        soError != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  if (fd < 0) error = "the chat server cannot be reached";
  return fd;
}

bool SendAll(int fd, const std::string& text, Clock::time_point end) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which would by
    // default end the process.
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, Remaining(end)) != 1) return false;
  }
  return true;
}

// The IRC line's command and parameters, the prefix and tags skipped.
std::vector<std::string> Words(const std::string& line, std::string& trailing) {
  // ":srv 353 me = #ann :@ann +bob" gives the words 353, me, = and #ann, and the trailing text
  // "@ann +bob". A line holding nothing but tags or a prefix gives no words, which the caller
  // skips.
  std::vector<std::string> words;
  std::size_t i = 0;
  if (!line.empty() && line[0] == '@') i = line.find(' ');
  if (i != std::string::npos && i < line.size() && line[i] == ' ') ++i;
  if (i < line.size() && line[i] == ':') i = line.find(' ', i);
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    if (line[i] == ':') {
      trailing = line.substr(i + 1);
      break;
    }
    const std::size_t next = line.find(' ', i);
    words.push_back(line.substr(i, next == std::string::npos ? std::string::npos : next - i));
    i = next;
  }
  return words;
}

}  // namespace

bool QueryChannelMembers(const ChatServerAddress& server, const std::string& channel, std::chrono::milliseconds timeout,
                         std::vector<std::string>& members, std::string& error) {
  members.clear();
  const Clock::time_point end = Clock::now() + timeout;
  const int fd = Connect(server, end, error);
  if (fd < 0) return false;
  std::mt19937 random(std::random_device{}());
  // The random number keeps queries running side by side from claiming the same nick.
  const std::string nick = "chatters" + std::to_string(random() % 1000000);
  std::string hello;
  // PASS has to come before NICK and USER, because those two complete the registration.
  if (!server.Password.empty()) hello += "PASS " + server.Password + "\r\n";
  hello += "NICK " + nick + "\r\nUSER " + nick + " 0 * :chatter list\r\n";
  bool ok = SendAll(fd, hello, end);
  bool welcomed = false;
  bool done = false;
  std::string buffer;
  std::size_t total = 0;
  while (ok && !done) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, Remaining(end)) != 1) {
      error = "the chat server did not answer in time";
      ok = false;
      break;
    }
    char chunk[4096];
    const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
    if (n <= 0) {
      error = "the chat server closed the connection";
      ok = false;
      break;
    }
    total += static_cast<std::size_t>(n);
    if (total > MaxReplyBytes) {
      error = "the chat server's answer is over 1 MiB";
      ok = false;
      break;
    }
    buffer.append(chunk, static_cast<std::size_t>(n));
    // One recv can bring several lines or only part of one; an unfinished line stays in the buffer
    // until the next chunk completes it.
    for (std::size_t eol = buffer.find('\n'); eol != std::string::npos && ok && !done; eol = buffer.find('\n')) {
      std::string line = buffer.substr(0, eol);
      buffer.erase(0, eol + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string trailing;
      const std::vector<std::string> words = Words(line, trailing);
      if (words.empty()) continue;
      const std::string& command = words[0];
      if (command == "PING") {
        ok = SendAll(fd, "PONG :" + trailing + "\r\n", end);
      } else if (command == "001" && !welcomed) {
        welcomed = true;
        // NAMES waits for 001 because a server does not serve channel commands before registration
        // is complete.
        ok = SendAll(fd, "NAMES #" + channel + "\r\n", end);
      } else if (command == "353") {
        // A large channel is spread over several 353 replies, so names are added up until 366 ends
        // the list. After a failure `members` may hold part of them.
        std::istringstream names(trailing);
        for (std::string name; names >> name;) members.push_back(name);
      } else if (command == "366") {
        done = true;
      } else if (command == "ERROR" || command == "464" || command == "465") {
        error = "the chat server refused the chatter query";
        ok = false;
      }
    }
  }
  // A courtesy only: the list is already complete, so a failed QUIT does not change the result.
  if (ok) SendAll(fd, "QUIT\r\n", end);
  ::close(fd);
  return ok;
}

nlohmann::json ChatterListJson(const std::string& channel, const std::vector<std::string>& members) {
  nlohmann::json chatters = {{"broadcaster", nlohmann::json::array()}, {"vips", nlohmann::json::array()},
                             {"moderators", nlohmann::json::array()},  {"staff", nlohmann::json::array()},
                             {"admins", nlohmann::json::array()},      {"global_mods", nlohmann::json::array()},
                             {"viewers", nlohmann::json::array()}};
  std::vector<std::string> seen;
  for (const std::string& member : members) {
    // The role is read from the first character before the loop below strips all prefixes, as in
    // "@+bob".
    const bool moderator = !member.empty() && (member[0] == '@' || member[0] == '~' || member[0] == '&');
    std::string name = member;
    while (!name.empty() && std::string("@+%~&").find(name[0]) != std::string::npos) name.erase(0, 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    // The name was lower-cased but `channel` is compared as given. For channel "ann", the members
    // "@ann", "+Bob", "@cy" and "bob" give broadcaster ann, viewer bob, moderator cy and a count
    // of 3; the first entry of a repeated name decides its role.
    const char* role = name == channel ? "broadcaster" : moderator ? "moderators" : "viewers";
    chatters[role].push_back(name);
  }
  return {{"chatter_count", seen.size()}, {"chatters", chatters}};
}

}  // namespace services::backend
