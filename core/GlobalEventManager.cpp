/*
 * Stores listeners by event name and runs the untyped dispatch. Changes go through a list's Edit,
 * which copies the list if a dispatch has it pinned, so listeners may add or remove others while
 * being called.
 */
#include "core/GlobalEventManager.h"

#include <algorithm>
#include <initializer_list>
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
  Lists* lists = findLists(eventName);
  if (lists == nullptr) return;
  // A listener waiting once is removed as a persistent one is, so an object
  // going away leaves no call behind on either list: the first entry of each
  // list goes.
  for (ListenerList* from : {&lists->persistent, &lists->once}) {
    const std::vector<Listener>& current = from->Read();
    const auto found = std::find(current.begin(), current.end(), listener);
    if (found == current.end()) continue;
    // Kept as an index because Edit may return a fresh copy, in which an iterator into the old
    // list is invalid.
    const auto at = found - current.begin();
    std::vector<Listener>& list = from->Edit();
    list.erase(list.begin() + at);
  }
}

void GlobalEventManager::ThrowInvalidCast(std::string_view eventName) {
  throw InvalidCastException("Event \"" + std::string(eventName) +
                             "\" was dispatched without an argument to a listener that takes one");
}

void GlobalEventManager::Dispatch(std::string_view eventName) {
  // This pointer survives listeners adding new event names, since an unordered_map keeps its
  // elements in place when it rehashes.
  Lists* lists = findLists(eventName);
  if (lists == nullptr) return;
  {
    const ListenerList::Pin persistent(lists->persistent);
    for (const Listener& listener : persistent) {
      // Checked during the walk, so the listeners ahead of a typed one have already run when this
      // throws.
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
  // The pin ended with the block above, so the list is cleared in place instead of being copied
  // first.
  lists->once.Edit().clear();
}
