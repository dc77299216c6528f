#pragma once
// Steps every enabled ManagedBehaviour once per six frames' worth of game
// time, in the order they joined, and not at all while the game is being left
// or where the scene has no SceneTransitionManager (the splash scene). Joining
// and leaving are queued, so the list is never changed while it is walked. The manager lives on an
// object of its own that survives scene loads.

#include <cstdint>
#include <memory_resource>
#include <unordered_set>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BehaviourUpdateManager : public engine::Behaviour {
 public:
  // The manager, created (with its object) when there is none or it was destroyed.
  static BehaviourUpdateManager* Instance();

  static void AddBehaviour(ManagedBehaviour* behaviour);
  static void RemoveBehaviour(ManagedBehaviour* behaviour);

  // Makes the next frame step (after a change that must show at once).
  void UpdateNextFrame();

  // Registered behaviours, and those waiting to join or leave.
  std::size_t registeredCount() const { return _behavioursToUpdate.size(); }
  std::size_t pendingAddCount() const { return _objectsToAdd.size(); }
  std::size_t pendingRemoveCount() const { return _objectsToRemove.size(); }

 protected:
  void Update() override;

 private:
  // A list that also answers "is it in here" at once.
  class PendingList {
   public:
    bool Contains(std::uint64_t key) const { return _keys.contains(key); }
    void Append(const engine::Ref<ManagedBehaviour>& behaviour, std::uint64_t key);
    void Remove(std::uint64_t key);
    void Clear();
    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    struct Entry {
      engine::Ref<ManagedBehaviour> behaviour;
      std::uint64_t key;
    };
    const std::vector<Entry>& entries() const { return _entries; }

   private:
    std::vector<Entry> _entries;
    // The set's nodes come back to this pool when cleared, so a pooled object
    // that joins and leaves again and again allocates nothing once warm.
    std::pmr::unsynchronized_pool_resource _nodes;
    std::pmr::unordered_set<std::uint64_t> _keys{&_nodes};
  };

  // Identifies one object for its whole life (a reused address gets a new key).
  static std::uint64_t KeyOf(const engine::Object& object) {
    return (static_cast<std::uint64_t>(object.slot()) << 32) | object.generation();
  }
  void updateNow();

  static inline engine::Ref<BehaviourUpdateManager> _instance;
  // The registered behaviours in the order they joined (a walk in a hash
  // table's order would follow the objects' slots, and so how many objects
  // the game happened to make before), and their keys for the lookups.
  std::vector<PendingList::Entry> _behavioursToUpdate;
  std::pmr::unsynchronized_pool_resource _registeredNodes;
  std::pmr::unordered_set<std::uint64_t> _registeredKeys{&_registeredNodes};
  PendingList _objectsToAdd;
  PendingList _objectsToRemove;
  float _timerToNextUpdate = 0.0f;
};
