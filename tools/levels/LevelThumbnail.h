#pragma once
// A built-in level's thumbnail: the level seen from straight above, north
// up, fitted into the picture with a margin. Floors and other solid pieces
// are drawn lighter the higher their tops, lava glows orange, and every
// enemy spawn point is a red dot; zones and editor-only objects are left out,
// as a player never sees them.

#include <memory>

namespace engine {
class Texture2D;
class Transform;
}  // namespace engine

class LevelThumbnail {
 public:
  static constexpr int Width = 256;
  static constexpr int Height = 144;

  // Draws the placed objects under the level root.
  static std::shared_ptr<engine::Texture2D> Draw(const engine::Transform& levelRoot);
};
