#pragma once
// The bridge to the stream's browser extension. What is here so far: a
// connection that succeeds at once and answers that sends nothing; replaying
// the extension's requests as chat commands comes with the extension code.

#include <functional>
#include <string>

#include "core/Singleton.h"

class TwitchExtensionManager : public Singleton<TwitchExtensionManager> {
 public:
  void ConnectToFirebase(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) {
    (void)onFailure;
    _isConnected = true;
    if (onSuccess) onSuccess();
  }
  void Disconnect() { _isConnected = false; }
  bool IsConnected() const { return _isConnected; }
  // The viewer whose extension request is being replayed as a chat command; empty otherwise.
  const std::string& GetLastMessageUser() const { return _lastMessageUser; }
  // The reply to the replayed request goes back to that viewer's extension.
  void SendTwitchActionResponse(const std::string& message) { _lastResponse = message; }

 protected:
  std::string _lastMessageUser;
  std::string _lastResponse;
  bool _isConnected = false;
};
