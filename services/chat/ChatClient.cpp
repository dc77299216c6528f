/*
 * Runs a non-blocking IRC chat link that makes progress only while Update is called, so network
 * handlers and listeners run on the caller's thread. Joining a channel opens the link when it is
 * idle; resolving, connecting, an optional TLS handshake and registration then follow as chained
 * handlers. Received bytes gather in an inbox that Update drains line by line into message, join
 * and status listeners, while outgoing lines queue behind one write at a time. Handlers compare
 * their connection with the current one, and listener loops compare a session number, to notice
 * that the link was closed or replaced under them.
 */
#include "services/chat/ChatClient.h"

#include <algorithm>
#include <array>
#include <exception>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include "engine/Log.h"

namespace services::chat {

namespace {

bool IsLoopbackHost(std::string_view host) {
  return host == "localhost" || host == "::1" || host.substr(0, 4) == "127.";
}

std::size_t CountNewlines(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// One socket with its buffers. Handlers hold it by shared_ptr, so the buffers of a pending read or
// write outlive the moment Close or OnLinkLost drops the connection.
struct ChatClient::Connection {
  explicit Connection(asio::io_context& io, asio::ssl::context& tls) : Stream(io, tls) {}

  // Calls fn with the TLS stream or the bare socket beneath it. The two have different types, so
  // fn must be generic, and reads and writes need no branch of their own.
  template <class Fn>
  void WithStream(Fn&& fn) {
    if (UsesTls) {
      fn(Stream);
    } else {
      fn(Stream.next_layer());
    }
  }

  asio::ssl::stream<asio::ip::tcp::socket> Stream;
  bool UsesTls = false;
  bool ReadInFlight = false;
  bool WriteInFlight = false;
  bool Lost = false;  // the server closed the link; what it sent before is handled first
  std::array<char, 16384> ReadBuffer{};
  // Writing is the buffer an asynchronous write is using and must not change until it completes;
  // new lines go to Outbox meanwhile.
  std::string Writing;
  std::string Outbox;
};

struct ChatClient::Link {
  Link() : Tls(asio::ssl::context::tls_client), Resolver(Io) {
    asio::error_code ignored;
    Tls.set_default_verify_paths(ignored);
  }
  // Io is declared first because Resolver is built on it, and members are constructed in
  // declaration order.
  asio::io_context Io;
  asio::ssl::context Tls;
  asio::ip::tcp::resolver Resolver;
  std::shared_ptr<Connection> Current;
};

ChatClient::ChatClient() : _link(std::make_unique<Link>()) {}

ChatClient::~ChatClient() {
  Close();
  // Close cancels the pending operations, but their handlers still hold this client. Polling once
  // more lets those that are ready run while the object exists; they find their connection is no
  // longer current and return.
  _link->Io.restart();
  _link->Io.poll();
}

void ChatClient::SetServer(std::string host, std::uint16_t port) {
  _host = std::move(host);
  _port = port;
}

// An open link keeps the credentials it copied when it left Idle, retries included, so new ones
// count from the next opening out of Idle. The host and port are instead read again at each Open.
void ChatClient::SetCredentials(std::string login, std::string token) {
  _login = std::move(login);
  _token = std::move(token);
}

// Also applied to channel names. Admitting only a-z, 0-9 and underscore keeps spaces and line
// breaks out of the NICK, USER and JOIN lines built from them.
bool ChatClient::IsValidLogin(std::string_view login) {
  return !login.empty() && login.size() <= MaxLoginLength && std::all_of(login.begin(), login.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool ChatClient::IsValidToken(std::string_view token) {
  // Bytes from 0x80 up fail whether char is signed (negative, so below the space) or unsigned
  // (above 0x7F).
  return !token.empty() && std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::string ChatClient::OutgoingText(std::string_view text) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // UTF-8 continuation bytes have the form 10xxxxxx and do not count. For C3 A9 the first byte
    // masks to C0 and counts, the second masks to 80 and does not, giving one character. As the
    // limit is tested only on a starting byte, the cut falls between characters.
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && ++characters > MaxOutgoingCharacters) break;
    // A line break inside the text would end the PRIVMSG early and make the remainder a command of
    // its own.
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    out.push_back(c);
  }
  // Text with a leading slash or dot would be taken as a chat command; it becomes empty, which
  // makes SendMessage return false.
  if (!out.empty() && (out.front() == '/' || out.front() == '.')) out.clear();
  return out;
}

bool ChatClient::HasJoined(std::string_view channel) const {
  return std::find(_joinedChannels.begin(), _joinedChannels.end(), channel) != _joinedChannels.end();
}

void ChatClient::JoinChannel(std::string_view channel) {
  if (!IsValidLogin(channel)) {
    QueueStatus(BadlyFormattedCredentials, "the channel name is not a chat login");
    return;
  }
  // The wanted list outlives a lost link and is what OnConnected joins from. While connecting or
  // waiting to retry, recording the name here is therefore enough.
  if (std::find(_wantedChannels.begin(), _wantedChannels.end(), channel) == _wantedChannels.end()) {
    _wantedChannels.emplace_back(channel);
  }
  if (_state == State::Idle) {
    Open();
  } else if (_state == State::Registering || _state == State::Ready) {
    Write("JOIN #" + std::string(channel));
  }
}

bool ChatClient::SendMessage(std::string_view channel, std::string_view text) {
  // A channel counts as joined only once the server has echoed our own JOIN, so sending straight
  // after JoinChannel returns false.
  if (_state != State::Ready || !HasJoined(channel)) return false;
  const std::string out = OutgoingText(text);
  if (out.empty()) return false;
  Write("PRIVMSG #" + std::string(channel) + " :" + out);
  return true;
}

// Unlike Close alone, this also forgets the wanted channels and any status not yet delivered.
void ChatClient::Disconnect() {
  Close();
  _wantedChannels.clear();
  _pendingStatus.clear();
}

void ChatClient::Close() {
  // Tells the loops in Update, HandleLines and HandleLine that a listener closed the link, even if
  // it has opened a new one since.
  ++_session;
  _link->Resolver.cancel();
  if (_link->Current) {
    asio::error_code ignored;
    _link->Current->Stream.next_layer().close(ignored);
    _link->Current.reset();
  }
  _state = State::Idle;
  _connectionToken.clear();
  _welcomed = false;
  _reconnectAttempts = 0;
  _joinedChannels.clear();
  _inbox.clear();
  _inboxLines = 0;
  _discardingLine = false;
  _readPaused = false;
}

void ChatClient::Open() {
  // Only a fresh opening checks and copies the credentials; a retry arrives in WaitingToReconnect
  // and reuses the copies.
  if (_state == State::Idle) {
    if (!IsValidLogin(_login) || !IsValidToken(_token)) {
      QueueStatus(BadlyFormattedCredentials, "the login or token cannot be sent");
      return;
    }
    _connectionLogin = _login;
    _connectionToken = _token;
  }
  auto connection = std::make_shared<Connection>(_link->Io, _link->Tls);
  connection->UsesTls = !IsLoopbackHost(_host);
  _link->Current = connection;
  // A retry stays in WaitingToReconnect while it connects. Update does not open a second one
  // because Current is already set.
  if (_state != State::WaitingToReconnect) _state = State::Connecting;
  _inbox.clear();
  _inboxLines = 0;
  _discardingLine = false;
  _readPaused = false;
  _joinedChannels.clear();

  const std::string host = _host;
  _link->Resolver.async_resolve(
      host, std::to_string(_port),
      [this, connection, host](const asio::error_code& error, const asio::ip::tcp::resolver::results_type& results) {
        // Each step of the chain repeats this test, since Close or a newer Open may have replaced
        // the connection while the operation was pending.
        if (connection != _link->Current) return;
        if (error) return OnLinkLost(connection, "the chat server's address is unknown");
        asio::async_connect(
            connection->Stream.next_layer(), results,
            [this, connection, host](const asio::error_code& connectError, const asio::ip::tcp::endpoint&) {
              if (connection != _link->Current) return;
              if (connectError) return OnLinkLost(connection, "the chat server refused the connection");
              if (!connection->UsesTls) return OnConnected(connection);
              // The server name has to be set before the handshake, which sends it so that the
              // host can choose its certificate. The two calls after it make the handshake fail
              // unless the certificate verifies and matches that host.
              SSL_set_tlsext_host_name(connection->Stream.native_handle(), host.c_str());
              connection->Stream.set_verify_mode(asio::ssl::verify_peer);
              connection->Stream.set_verify_callback(asio::ssl::host_name_verification(host));
              connection->Stream.async_handshake(asio::ssl::stream_base::client,
                                                 [this, connection](const asio::error_code& tlsError) {
                                                   if (connection != _link->Current) return;
                                                   if (tlsError) {
                                                     return OnLinkLost(connection, "the chat server's TLS failed");
                                                   }
                                                   OnConnected(connection);
                                                 });
            });
      });
}

void ChatClient::OnConnected(const std::shared_ptr<Connection>& connection) {
  // The state must change before the first Write, which flushes only in Registering or Ready. That
  // first line starts a write at once; the lines after it collect in Outbox and leave together
  // when it completes.
  if (_state == State::Connecting) _state = State::Registering;
  if (_state == State::WaitingToReconnect) _state = State::Registering;
  Write("CAP REQ :twitch.tv/tags twitch.tv/membership");
  Write("PASS " + _connectionToken);
  Write("NICK " + _connectionLogin);
  Write("USER " + _connectionLogin + " 0 * :" + _connectionLogin);
  Write("CAP END");
  for (const std::string& channel : _wantedChannels) Write("JOIN #" + channel);
  StartRead(connection);
}

void ChatClient::OnLinkLost(const std::shared_ptr<Connection>& connection, std::string_view why) {
  if (connection != _link->Current) return;
  // A link that never got as far as authentication is not retried: the client goes idle and
  // reports the error. The flag survives a retry, so failures while reconnecting do reach the
  // counter below.
  if (!_welcomed) {
    const std::vector<std::string> channels = _wantedChannels;
    Close();
    _wantedChannels = channels;
    QueueStatus(ConnectionError, std::string(why));
    return;
  }
  if (_reconnectAttempts >= MaxReconnects) {
    Close();
    QueueStatus(ConnectionError,
                std::string(why) + "; the link was retried " + std::to_string(MaxReconnects) + " times");
    return;
  }
  ++_reconnectAttempts;
  asio::error_code ignored;
  connection->Stream.next_layer().close(ignored);
  _link->Current.reset();
  _joinedChannels.clear();
  _state = State::WaitingToReconnect;
  // The wait grows with each failed attempt: one _reconnectDelay before the first retry, two
  // before the second. Authentication sets the counter back to zero, so the limit applies to
  // failures in a row.
  _reconnectAt = std::chrono::steady_clock::now() + _reconnectDelay * _reconnectAttempts;
  engine::Debug::LogWarning(
      fmt::format("[ChatClient] the chat link was lost ({}); retry {} of {}", why, _reconnectAttempts, MaxReconnects));
}

void ChatClient::StartRead(const std::shared_ptr<Connection>& connection) {
  if (connection->ReadInFlight) return;
  // Stops reading once a full frame's worth of lines is waiting, so a busy channel cannot grow the
  // inbox without bound. HandleLines resumes the read after it has consumed some.
  if (_inboxLines >= static_cast<std::size_t>(MaxLinesPerFrame)) {
    _readPaused = true;
    return;
  }
  _readPaused = false;
  connection->ReadInFlight = true;
  connection->WithStream([this, &connection](auto& stream) {
    stream.async_read_some(asio::buffer(connection->ReadBuffer),
                           [this, connection](const asio::error_code& error, std::size_t bytes) {
                             connection->ReadInFlight = false;
                             if (connection != _link->Current) return;
                             if (error) {
                               // The loss is only noted here; Update acts on it once the complete
                               // lines already received have been handled.
                               connection->Lost = true;
                               return;
                             }
                             Receive(connection, bytes);
                             StartRead(connection);
                           });
  });
}

void ChatClient::Receive(const std::shared_ptr<Connection>& connection, std::size_t bytes) {
  std::string_view data(connection->ReadBuffer.data(), bytes);
  // The rest of an overlong line is skipped up to its newline. This happens before counting, so
  // _inboxLines matches the newlines actually stored in the inbox.
  if (_discardingLine) {
    const std::size_t end = data.find('\n');
    if (end == std::string_view::npos) return;
    data.remove_prefix(end + 1);
    _discardingLine = false;
  }
  _inbox.append(data);
  _inboxLines += CountNewlines(data);
  const std::size_t lastEnd = _inbox.rfind('\n');
  // Only the unfinished line after the last newline is measured. With "PING :a\nabc" the newline
  // is at 7, the tail starts at 8 and is 3 bytes long. Too long a tail is cut off while the
  // complete lines before it stay.
  const std::size_t tailStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
  if (_inbox.size() - tailStart > MaxChatLineBytes) {
    _inbox.resize(tailStart);
    _discardingLine = true;
  }
}

void ChatClient::Write(std::string_view line) {
  const std::shared_ptr<Connection>& connection = _link->Current;
  if (!connection) return;
  connection->Outbox.append(line);
  connection->Outbox.append("\r\n");
  if (!connection->WriteInFlight && (_state == State::Registering || _state == State::Ready)) Flush(connection);
}

void ChatClient::Flush(const std::shared_ptr<Connection>& connection) {
  if (connection->WriteInFlight || connection->Outbox.empty()) return;
  // Takes everything queued so far as one write. The completion handler calls Flush again for
  // lines added meanwhile, so writes never overlap and keep their order.
  connection->Writing.swap(connection->Outbox);
  connection->Outbox.clear();
  connection->WriteInFlight = true;
  connection->WithStream([this, &connection](auto& stream) {
    asio::async_write(stream, asio::buffer(connection->Writing),
                      [this, connection](const asio::error_code& error, std::size_t) {
                        connection->WriteInFlight = false;
                        connection->Writing.clear();
                        if (connection != _link->Current || error) return;
                        Flush(connection);
                      });
  });
}

void ChatClient::Update() {
  if (_state == State::WaitingToReconnect && !_link->Current && std::chrono::steady_clock::now() >= _reconnectAt) {
    Open();
  }
  // An io_context that ran out of work is stopped, and poll would then return without running
  // anything until it is restarted.
  _link->Io.restart();
  _link->Io.poll();
  if (!_pendingStatus.empty()) {
    std::vector<ChatServerMessage> pending;
    // Swapping the list out lets listeners queue new statuses during the loop; those wait for the
    // next Update.
    pending.swap(_pendingStatus);
    const unsigned session = _session;
    for (const ChatServerMessage& status : pending) {
      DeliverStatus(status);
      if (session != _session) break;
    }
  }
  HandleLines();
  const std::shared_ptr<Connection> connection = _link->Current;
  // The local copy keeps the connection alive while OnLinkLost resets Current. An unfinished last
  // line does not delay this, as only complete lines are counted.
  if (connection && connection->Lost && _inboxLines == 0) OnLinkLost(connection, "the chat server closed the link");
}

// Handles at most MaxLinesPerFrame lines per call, leaving the rest for later frames. Consumed
// bytes are erased once at the end rather than per line; when the session changed, Close has
// already emptied the inbox and the offset no longer applies.
void ChatClient::HandleLines() {
  const unsigned session = _session;
  std::size_t consumed = 0;
  for (int handled = 0; handled < MaxLinesPerFrame && _inboxLines > 0; ++handled) {
    const std::size_t end = _inbox.find('\n', consumed);
    if (end == std::string::npos) break;
    std::string_view line(_inbox.data() + consumed, end - consumed);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    consumed = end + 1;
    --_inboxLines;
    // A listener may use the whole inbox's memory: the line is handled from a copy.
    thread_local std::string copy;
    copy.assign(line);
    HandleLine(copy);
    if (session != _session) return;  // a listener closed the link
  }
  _inbox.erase(0, consumed);
  if (_readPaused && _link->Current) StartRead(_link->Current);
}

void ChatClient::HandleLine(std::string_view line) {
  if (!ParseIrcLine(line, _line)) return;
  if (_line.Command == "PING") {
    Write("PONG :" + std::string(_line.Last()));
    return;
  }
  if (ReadChatMessage(_line, line, _message)) {
    if (_message.Kind == ChatMessageKind::Chat) {
      DeliverMessage(_message);
    } else if (_message.Kind == ChatMessageKind::ViewerJoined) {
      const std::string_view nick = _line.Nick();
      // The server's echo of our own JOIN is what marks a channel as joined; it is not passed on
      // to the viewer listeners.
      if (nick == _connectionLogin) {
        if (!HasJoined(_message.ChannelName)) _joinedChannels.push_back(_message.ChannelName);
        return;
      }
      for (std::size_t i = 0; i < _joinListeners.size(); ++i) _joinListeners[i](nick, _message.ChannelName);
    }
    return;
  }
  // Lines that are neither PING nor a chat message all reach the status listeners with the code
  // found here.
  const int code = ClassifyServerLine(_line, _connectionLogin);
  if (code == Authenticated) {
    _state = State::Ready;
    _welcomed = true;
    _reconnectAttempts = 0;
  }
  _status.Kind = code;
  _status.RawLine.assign(line);
  const unsigned session = _session;
  DeliverStatus(_status);
  // The codes from ConnectionError to BadlyFormattedCredentials must stay contiguous, as the whole
  // range ends the link without a retry. The session test spares a connection that a listener
  // opened while handling the status.
  if (session == _session && code >= ConnectionError && code <= BadlyFormattedCredentials) Close();
}

// Holds a status for the next Update, so listeners are not called from inside JoinChannel or a
// network handler.
void ChatClient::QueueStatus(int code, std::string rawLine) {
  _pendingStatus.push_back(ChatServerMessage{code, std::move(rawLine)});
}

void ChatClient::DeliverStatus(const ChatServerMessage& status) {
  for (std::size_t i = 0; i < _statusListeners.size(); ++i) {
    try {
      _statusListeners[i](status);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
      // An exception is logged and ends the delivery of this status; later listeners do not get
      // it.
      return;
    }
  }
}

int ChatClient::AddChatMessageListener(MessageListener listener) {
  const int id = _nextListenerId++;
  _messageListeners.push_back({id, std::make_shared<MessageListener>(std::move(listener))});
  return id;
}

void ChatClient::RemoveChatMessageListener(int id) {
  for (MessageEntry& entry : _messageListeners) {
    // The entry is only emptied, because erasing it could shift the indexes of a delivery in
    // progress. DeliverMessage removes empty entries later.
    if (entry.Id == id) entry.Listener = nullptr;
  }
}

void ChatClient::AddStatusListener(StatusListener listener) { _statusListeners.push_back(std::move(listener)); }

void ChatClient::AddViewerJoinedListener(ViewerJoinedListener listener) {
  _joinListeners.push_back(std::move(listener));
}

void ChatClient::DeliverMessage(const ChatMessage& message) {
  // Listeners added during the delivery hear the next message; removed ones are skipped.
  const std::size_t count = _messageListeners.size();
  // A listener may set off another delivery; only the outermost one compacts the list, so the
  // indexes of the outer loops stay valid.
  ++_deliveryDepth;
  for (std::size_t i = 0; i < count; ++i) {
    // This copy keeps the function alive while it runs, even if it removes itself or the list
    // reallocates.
    const std::shared_ptr<MessageListener> listener = _messageListeners[i].Listener;
    if (!listener) continue;
    try {
      (*listener)(message);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
      break;
    }
  }
  if (--_deliveryDepth == 0) {
    std::erase_if(_messageListeners, [](const MessageEntry& entry) { return !entry.Listener; });
  }
}

}  // namespace services::chat
