#pragma once
// The concurrent set of chunks whose mesh job is queued or running. Main
// thread and pool threads add, look up and remove entries.

#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace Cubrix {

struct ChunkMeshState;

class ChunksInWork {
 public:
  bool TryAdd(const ChunkMeshState* chunk) {
    std::lock_guard lock(_mutex);
    return _entries.emplace(chunk, true).second;
  }
  bool ContainsKey(const ChunkMeshState* chunk) const {
    std::lock_guard lock(_mutex);
    return _entries.count(chunk) != 0;
  }
  bool TryRemove(const ChunkMeshState* chunk) {
    std::lock_guard lock(_mutex);
    return _entries.erase(chunk) != 0;
  }
  std::size_t Count() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
  }

 private:
  mutable std::mutex _mutex;
  std::unordered_map<const ChunkMeshState*, bool> _entries;
};

}  // namespace Cubrix
