#pragma once
// Counts the layer changes of every game object: the physics world reads
// each collider's layer again only when the count has moved since it last
// did, instead of walking every collider of the world on every step.

#include <cstdint>

namespace engine {

class LayerChangeCounter {
 public:
  static std::uint64_t Count() { return _count; }
  // Called wherever an object's layer is set.
  static void Note() { ++_count; }

 private:
  static inline std::uint64_t _count = 0;
};

}  // namespace engine
