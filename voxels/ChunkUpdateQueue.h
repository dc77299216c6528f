#pragma once
// The chunks of a frame waiting to be re-meshed, in the order they were
// queued, each at most once. Queueing, asking whether a chunk waits and
// taking the front cost constant time for the chunks of the grid the queue
// was sized for (one flag per chunk); a chunk outside that grid, which only a
// stale request after a change of sizes can name, is looked for among the
// waiting ones.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "voxels/CubrixPoint.h"

namespace Cubrix {

class ChunkUpdateQueue {
 public:
  using value_type = CubrixPoint;
  using const_iterator = std::vector<CubrixPoint>::const_iterator;
  using iterator = const_iterator;

  // Sizes the flags for a grid of gx x gy x gz chunks; what waits stays.
  void SetGrid(int gx, int gy, int gz) {
    _gx = gx > 0 ? gx : 0;
    _gy = gy > 0 ? gy : 0;
    _gz = gz > 0 ? gz : 0;
    _queued.assign(static_cast<std::size_t>(_gx) * static_cast<std::size_t>(_gy) * static_cast<std::size_t>(_gz), 0);
    for (auto it = begin(); it != end(); ++it)
      if (InGrid(*it)) _queued[GridIndex(*it)] = 1;
  }

  // Room for a grid of `chunks` chunks, each waiting once, so that a queue
  // sized and filled later grows nothing.
  void Reserve(std::size_t chunks) {
    _queued.reserve(chunks);
    _items.reserve(chunks);
  }

  // Queues the chunk unless it waits already; true when it was queued.
  bool Add(const CubrixPoint& p) {
    if (InGrid(p)) return AddAt(GridIndex(p), p);
    for (auto it = begin(); it != end(); ++it)
      if (*it == p) return false;
    _items.push_back(p);
    return true;
  }
  // Add for a chunk of the grid whose flat grid index (x + gx (y + gy z)) the
  // caller already has.
  bool AddAt(std::size_t gridIndex, const CubrixPoint& p) {
    std::uint8_t& queued = _queued[gridIndex];
    if (queued != 0) return false;
    queued = 1;
    _items.push_back(p);
    return true;
  }
  bool Contains(const CubrixPoint& p) const {
    if (InGrid(p)) return _queued[GridIndex(p)] != 0;
    for (auto it = begin(); it != end(); ++it)
      if (*it == p) return true;
    return false;
  }

  const CubrixPoint& front() const { return _items[_head]; }
  void pop_front() {
    if (InGrid(_items[_head])) _queued[GridIndex(_items[_head])] = 0;
    if (++_head == _items.size()) {
      _items.clear();
      _head = 0;
    } else if (_head >= 64 && 2 * _head >= _items.size()) {
      // A queue that never runs dry drops its taken front now and then.
      _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
      _head = 0;
    }
  }
  void clear() {
    for (auto it = begin(); it != end(); ++it)
      if (InGrid(*it)) _queued[GridIndex(*it)] = 0;
    _items.clear();
    _head = 0;
  }

  bool empty() const { return _head == _items.size(); }
  std::size_t size() const { return _items.size() - _head; }
  const_iterator begin() const { return _items.begin() + static_cast<std::ptrdiff_t>(_head); }
  const_iterator end() const { return _items.end(); }

  friend bool operator==(const ChunkUpdateQueue& a, const ChunkUpdateQueue& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (!(*i == *j)) return false;
    return true;
  }

 private:
  bool InGrid(const CubrixPoint& p) const {
    return p.X >= 0 && p.Y >= 0 && p.Z >= 0 && p.X < _gx && p.Y < _gy && p.Z < _gz;
  }
  std::size_t GridIndex(const CubrixPoint& p) const {
    return static_cast<std::size_t>(p.X) +
           static_cast<std::size_t>(_gx) * (static_cast<std::size_t>(p.Y) + static_cast<std::size_t>(_gy) * p.Z);
  }

  std::vector<CubrixPoint> _items;  // the waiting ones from _head on
  std::size_t _head = 0;
  std::vector<std::uint8_t> _queued;  // per chunk of the grid: waiting
  int _gx = 0, _gy = 0, _gz = 0;
};

}  // namespace Cubrix
