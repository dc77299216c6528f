#pragma once
// The link to the streamer's channel chat: one IRC connection (IRCv3 tags;
// TLS to every host but loopback) that logs in with a login name and a chat
// token, joins channels, posts replies and hands every line it reads, once a
// frame on the main thread, to its listeners in the order they were added.
//
//   ChatClient chat;
//   chat.SetServer("127.0.0.1", 6667);
//   chat.SetCredentials("ann", "oauth:...");
//   chat.AddChatMessageListener([](const ChatMessage& m) { ... });
//   chat.JoinChannel("ann");
//   every frame: chat.Update();
//
// Lines that are too long, not IRC or not UTF-8 are skipped; at most
// MaxLinesPerFrame lines are handled a frame and reading waits meanwhile. The
// token is sent once per connection and never logged.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/chat/ChatMessage.h"

namespace services::chat {

class ChatClient {
 public:
  using MessageListener = std::function<void(const ChatMessage&)>;
  using StatusListener = std::function<void(const ChatServerMessage&)>;
  using ViewerJoinedListener = std::function<void(std::string_view viewer, std::string_view channel)>;

  static constexpr int MaxLinesPerFrame = 256;
  static constexpr int MaxReconnects = 5;
  static constexpr std::size_t MaxOutgoingCharacters = 500;
  static constexpr std::size_t MaxLoginLength = 25;

  ChatClient();
  ~ChatClient();
  ChatClient(const ChatClient&) = delete;
  ChatClient& operator=(const ChatClient&) = delete;

  // Where the next connection goes.
  void SetServer(std::string host, std::uint16_t port);
  const std::string& Host() const { return _host; }
  std::uint16_t Port() const { return _port; }
  // Wait before a lost link is tried again (the n-th retry waits n times this).
  void SetReconnectDelay(std::chrono::milliseconds delay) { _reconnectDelay = delay; }

  // The login and token the next connection uses; an open one keeps its own.
  void SetCredentials(std::string login, std::string token);
  const std::string& GetLoginName() const { return _login; }
  const std::string& GetToken() const { return _token; }

  // Opens a connection when none is open, then joins `channel` (no '#').
  void JoinChannel(std::string_view channel);
  // Posts `text` to a joined channel; false when it was not sent (not joined,
  // or a text that would be a chat command of the streamer's own).
  bool SendMessage(std::string_view channel, std::string_view text);
  // Closes the connection and forgets the joined channels.
  void Disconnect();

  bool IsOpen() const { return _state != State::Idle; }
  bool IsAuthenticated() const { return _state == State::Ready; }
  bool HasJoined(std::string_view channel) const;

  int AddChatMessageListener(MessageListener listener);
  void RemoveChatMessageListener(int id);
  int ChatMessageListenerCount() const { return static_cast<int>(_messageListeners.size()); }
  void AddStatusListener(StatusListener listener);
  void AddViewerJoinedListener(ViewerJoinedListener listener);

  // Hands a made-up message to every chat-message listener now, in order.
  void DeliverMessage(const ChatMessage& message);

  // Runs the link's input and output and hands on what arrived; once a frame.
  void Update();

  // A chat login: 1 to 25 of a-z, 0-9 and '_'.
  static bool IsValidLogin(std::string_view login);
  // A token that can stand in one protocol line: printable ASCII, no blanks.
  static bool IsValidToken(std::string_view token);
  // The text as it would be posted: CR, LF and NUL as blanks, at most
  // MaxOutgoingCharacters characters; empty when it must not be posted.
  static std::string OutgoingText(std::string_view text);

 private:
  enum class State { Idle, Connecting, Registering, Ready, WaitingToReconnect };
  struct Link;
  struct Connection;

  void Open();
  void Close();
  void OnConnected(const std::shared_ptr<Connection>& connection);
  void OnLinkLost(const std::shared_ptr<Connection>& connection, std::string_view why);
  void StartRead(const std::shared_ptr<Connection>& connection);
  void Receive(const std::shared_ptr<Connection>& connection, std::size_t bytes);
  void Write(std::string_view line);
  void Flush(const std::shared_ptr<Connection>& connection);
  void HandleLines();
  void HandleLine(std::string_view line);
  void QueueStatus(int code, std::string rawLine);
  void DeliverStatus(const ChatServerMessage& status);

  std::unique_ptr<Link> _link;
  std::string _host = "127.0.0.1";
  std::uint16_t _port = 6667;
  std::string _login;
  std::string _token;
  std::string _connectionLogin;  // the credentials the open connection uses
  std::string _connectionToken;
  State _state = State::Idle;
  bool _welcomed = false;  // the open session was welcomed once
  int _reconnectAttempts = 0;
  std::chrono::milliseconds _reconnectDelay{1000};
  std::chrono::steady_clock::time_point _reconnectAt{};
  unsigned _session = 0;  // changes whenever the link is closed

  std::vector<std::string> _wantedChannels;
  std::vector<std::string> _joinedChannels;

  std::string _inbox;            // bytes read and not yet handled
  std::size_t _inboxLines = 0;   // complete lines in _inbox
  bool _discardingLine = false;  // inside a line that is too long
  bool _readPaused = false;

  struct MessageEntry {
    int Id;
    std::shared_ptr<MessageListener> Listener;  // none once removed
  };
  std::vector<MessageEntry> _messageListeners;
  int _nextListenerId = 1;
  int _deliveryDepth = 0;
  std::vector<StatusListener> _statusListeners;
  std::vector<ViewerJoinedListener> _joinListeners;
  std::vector<ChatServerMessage> _pendingStatus;

  IrcLine _line;
  ChatMessage _message;
  ChatServerMessage _status;
};

}  // namespace services::chat
