#include "core/GlobalEventManager.h"

#include <algorithm>
#include <string>

void GlobalEventManager::Awake() {
  Singleton<GlobalEventManager>::Awake();
  _eventListeners.clear();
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
  ListenerList& lists = listsOf(eventName).persistent;
  const std::vector<Listener>& current = lists.Read();
  const auto found = std::find(current.begin(), current.end(), listener);
  if (found == current.end()) return;
  const auto at = found - current.begin();
  std::vector<Listener>& list = lists.Edit();
  list.erase(list.begin() + at);
}

void GlobalEventManager::ThrowInvalidCast(std::string_view eventName) {
  throw InvalidCastException("Event \"" + std::string(eventName) +
                             "\" was dispatched without an argument to a listener that takes one");
}

void GlobalEventManager::Dispatch(std::string_view eventName) {
  Lists* lists = findLists(eventName);
  if (lists == nullptr) return;
  {
    const ListenerList::Pin persistent(lists->persistent);
    for (const Listener& listener : persistent) {
      if (listener.argumentType() != nullptr) ThrowInvalidCast(eventName);
      listener.Invoke(nullptr);
    }
  }
  if (lists->once.Read().empty()) return;
  {
    const ListenerList::Pin once(lists->once);
    for (const Listener& listener : once) {
      if (listener.argumentType() != nullptr) ThrowInvalidCast(eventName);
      listener.Invoke(nullptr);
    }
  }
  lists->once.Edit().clear();
}
