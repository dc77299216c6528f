#pragma once
// One listener of an editor panel or row on the event bus: added once, and
// removed with the same callback when the panel goes (or listens no more).

#include <string>
#include <string_view>

#include "core/GlobalEventManager.h"

class LevelEditorEventListener {
 public:
  // Adds the callback for the event unless this listener already listens;
  // nothing without a bus.
  void Listen(std::string_view eventName, const GlobalEventManager::Callback& callback) {
    if (_listening) return;
    GlobalEventManager* events = GlobalEventManager::Instance();
    if (events == nullptr) return;
    events->AddEventListener(eventName, callback);
    _eventName = eventName;
    _callback = callback;
    _listening = true;
  }
  void Stop() {
    if (!_listening) return;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->RemoveEventListener(_eventName, _callback);
    _listening = false;
  }
  bool IsListening() const { return _listening; }

 private:
  std::string _eventName;
  GlobalEventManager::Callback _callback;
  bool _listening = false;
};
