/*
 * Keeps an ordered list of behaviours and applies queued changes around each walk over it:
 * additions just before, removals just after. Each object's key links the two queues, the list and
 * _registeredKeys, and the last two must hold the same keys. Update decides when a walk is due,
 * and UpdateNextFrame brings that moment forward to now.
 */
#include "core/BehaviourUpdateManager.h"

#include <algorithm>

#include "core/SceneTransitionManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

// Does not look for duplicates. AddBehaviour and RemoveBehaviour test Contains first, because
// Remove drops a single entry but the whole key.
void BehaviourUpdateManager::PendingList::Append(const engine::Ref<ManagedBehaviour>& behaviour, std::uint64_t key) {
  _entries.push_back({behaviour, key});
  _keys.insert(key);
}

void BehaviourUpdateManager::PendingList::Remove(std::uint64_t key) {
  const auto found = std::find_if(_entries.begin(), _entries.end(), [key](const Entry& e) { return e.key == key; });
  if (found == _entries.end()) return;
  _entries.erase(found);
  _keys.erase(key);
}

void BehaviourUpdateManager::PendingList::Clear() {
  _entries.clear();
  _keys.clear();
}

BehaviourUpdateManager* BehaviourUpdateManager::Instance() {
  if (BehaviourUpdateManager* manager = _instance.get()) return manager;
  engine::GameObject* object = engine::GameObject::Create("BehaviourUpdateManager");
  BehaviourUpdateManager* manager = object->AddComponent<BehaviourUpdateManager>();
  _instance = manager;
  engine::DontDestroyOnLoad(object);
  return manager;
}

void BehaviourUpdateManager::AddBehaviour(ManagedBehaviour* behaviour) {
  if (behaviour == nullptr || !engine::Engine::HasCurrent()) return;
  BehaviourUpdateManager* manager = Instance();
  const std::uint64_t key = KeyOf(*behaviour);
  if (!manager->_registeredKeys.contains(key) && !manager->_objectsToAdd.Contains(key)) {
    manager->_objectsToAdd.Append(behaviour, key);
  }
  // Leaving and rejoining between two walks cancels the queued removal, so the behaviour keeps its
  // place in the order.
  manager->_objectsToRemove.Remove(key);
}

void BehaviourUpdateManager::RemoveBehaviour(ManagedBehaviour* behaviour) {
  // Reads _instance directly, since Instance() would create a manager just to leave it.
  BehaviourUpdateManager* manager = _instance.get();
  if (manager == nullptr || behaviour == nullptr) return;
  const std::uint64_t key = KeyOf(*behaviour);
  if (!manager->_objectsToRemove.Contains(key)) manager->_objectsToRemove.Append(behaviour, key);
  manager->_objectsToAdd.Remove(key);
}

void BehaviourUpdateManager::UpdateNextFrame() { _timerToNextUpdate = engine::Time::time(); }

void BehaviourUpdateManager::Update() {
  if (_timerToNextUpdate > engine::Time::time()) return;
  const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  if (transitions == nullptr || transitions->IsDisconnecting()) return;
  updateNow();
  // The interval follows the current frame's length: at 60 frames per second it is about 0.1
  // seconds.
  _timerToNextUpdate = engine::Time::time() + 6.0f * engine::Time::deltaTime();
}

void BehaviourUpdateManager::updateNow() {
  if (!_objectsToAdd.empty()) {
    for (const PendingList::Entry& entry : _objectsToAdd.entries()) {
      if (_registeredKeys.insert(entry.key).second) _behavioursToUpdate.push_back(entry);
    }
    _objectsToAdd.Clear();
  }
  // Joining and leaving during the walk only queue, so the list keeps its size.
  for (const PendingList::Entry& entry : _behavioursToUpdate) {
    ManagedBehaviour* behaviour = entry.behaviour.get();
    if (behaviour == nullptr) {
      // A destroyed behaviour still has its key, which is enough to drop it below. A key queued
      // twice does no harm, as the queue is cleared as a whole.
      _objectsToRemove.Append(entry.behaviour, entry.key);
    } else if (behaviour->isActiveAndEnabled()) {
      // A behaviour that was queued to leave earlier in this walk is still stepped here if it is
      // enabled.
      behaviour->UpdateMe();
    }
  }
  if (!_objectsToRemove.empty()) {
    std::erase_if(_behavioursToUpdate,
                  [this](const PendingList::Entry& entry) { return _objectsToRemove.Contains(entry.key); });
    for (const PendingList::Entry& entry : _objectsToRemove.entries()) _registeredKeys.erase(entry.key);
    _objectsToRemove.Clear();
  }
}
