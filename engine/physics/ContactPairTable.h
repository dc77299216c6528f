#pragma once
// The physics world's record of colliders that touch after a step, and the
// pooled table that keeps them between steps.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

// A pair of colliders touching (or overlapping, for triggers) after a step.
struct ContactPair {
  Ref<Collider> a;
  Ref<Collider> b;
  Collider* rawA = nullptr;
  Collider* rawB = nullptr;
  bool trigger = false;
  int lastStep = 0;
};

// The pairs touching after the last step, keyed by PairKey: the pairs in
// one dense list (in the order they began, except that removing one moves
// the last into its place) and an open-addressed index over them. Both keep
// their room, so a steady run of steps, with pairs beginning and ending,
// allocates nothing; they grow only when more pairs touch than ever before.
class ContactPairTable {
 public:
  struct Entry {
    std::uint64_t key;
    ContactPair pair;
  };

  // The pair under `key`, made (default) when absent; `inserted` tells which.
  ContactPair& FindOrAdd(std::uint64_t key, bool& inserted) {
    if (2 * (_entries.size() + 1) > _index.size()) Rehash(std::max<std::size_t>(64, 2 * _index.size()));
    std::size_t at = Home(key);
    for (;; at = (at + 1) & (_index.size() - 1)) {
      const std::uint32_t slot = _index[at];
      if (slot == kEmpty) break;
      if (_entries[slot].key == key) {
        inserted = false;
        return _entries[slot].pair;
      }
    }
    inserted = true;
    _index[at] = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back({key, ContactPair{}});
    return _entries.back().pair;
  }

  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  Entry& operator[](std::size_t i) { return _entries[i]; }

  // Removes the pair at list position i; the last one takes its place.
  void RemoveAt(std::size_t i) {
    Unindex(_entries[i].key);
    const std::size_t last = _entries.size() - 1;
    if (i != last) {
      _entries[i] = std::move(_entries[last]);
      _index[Locate(_entries[i].key)] = static_cast<std::uint32_t>(i);
    }
    _entries.pop_back();
  }

 private:
  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};

  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (_index.size() - 1);
  }
  // The index position holding `key` (present).
  std::size_t Locate(std::uint64_t key) const {
    std::size_t at = Home(key);
    while (_entries[_index[at]].key != key) at = (at + 1) & (_index.size() - 1);
    return at;
  }
  // Takes `key` out of the index, moving later members of its probe run back
  // so that no run is broken.
  void Unindex(std::uint64_t key) {
    const std::size_t mask = _index.size() - 1;
    std::size_t hole = Locate(key);
    for (std::size_t next = (hole + 1) & mask;; next = (next + 1) & mask) {
      const std::uint32_t slot = _index[next];
      if (slot == kEmpty) break;
      const std::size_t home = Home(_entries[slot].key);
      // The member at `next` may fill the hole when its home does not lie in (hole, next].
      const bool between = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (!between) {
        _index[hole] = slot;
        hole = next;
      }
    }
    _index[hole] = kEmpty;
  }
  void Rehash(std::size_t capacity) {
    _index.assign(capacity, kEmpty);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      std::size_t at = Home(_entries[i].key);
      while (_index[at] != kEmpty) at = (at + 1) & (capacity - 1);
      _index[at] = static_cast<std::uint32_t>(i);
    }
  }

  std::vector<Entry> _entries;
  std::vector<std::uint32_t> _index;  // power-of-two size, at least twice the pairs
};

}  // namespace engine
