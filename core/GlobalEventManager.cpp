#include "core/GlobalEventManager.h"

#include <algorithm>
#include <string>

void GlobalEventManager::Awake() {
  Singleton<GlobalEventManager>::Awake();
  _eventListeners.clear();
}

GlobalEventManager::Snapshot::Snapshot(const std::vector<Listener>& list) : _count(list.size()) {
  if (_count <= kInline) {
    std::copy(list.begin(), list.end(), _inline);
  } else {
    _overflow = list;
    _data = _overflow.data();
  }
}

GlobalEventManager::Lists& GlobalEventManager::listsOf(std::string_view eventName) {
  auto found = _eventListeners.find(eventName);
  if (found == _eventListeners.end()) found = _eventListeners.emplace(std::string(eventName), Lists{}).first;
  return found->second;
}

GlobalEventManager::Lists* GlobalEventManager::findLists(std::string_view eventName) {
  const auto found = _eventListeners.find(eventName);
  return found == _eventListeners.end() ? nullptr : &found->second;
}

void GlobalEventManager::removeFirst(std::string_view eventName, const Listener& listener) {
  std::vector<Listener>& list = getCallbackList(eventName);
  const auto found = std::find(list.begin(), list.end(), listener);
  if (found != list.end()) list.erase(found);
}

void GlobalEventManager::ThrowInvalidCast(std::string_view eventName) {
  throw InvalidCastException("Event \"" + std::string(eventName) +
                             "\" was dispatched without an argument to a listener that takes one");
}

void GlobalEventManager::Dispatch(std::string_view eventName) {
  Lists* lists = findLists(eventName);
  if (lists == nullptr) return;
  {
    const Snapshot persistent(lists->persistent);
    for (const Listener& listener : persistent) {
      if (listener.argumentType() != nullptr) ThrowInvalidCast(eventName);
      listener.Invoke(nullptr);
    }
  }
  if (lists->once.empty()) return;
  {
    const Snapshot once(lists->once);
    for (const Listener& listener : once) {
      if (listener.argumentType() != nullptr) ThrowInvalidCast(eventName);
      listener.Invoke(nullptr);
    }
  }
  lists->once.clear();
}
