/*
 * Draws a level as a small map seen from above. The level root's direct children are sorted into
 * ground pieces and enemy marks; the pieces' joint extent fixes the scale and offsets that turn
 * world x and z into pixels. Pieces are then painted from the lowest top to the highest, shaded by
 * height, with the marks last. All drawing goes into one pixel buffer, which is copied to the
 * texture at the end.
 */
#include "LevelThumbnail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/enemies/LevelEnemySpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Texture2D.h"
#include "flow/SpawnPoint.h"
#include "levels/geometry/BoxConstructors.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

using engine::Color32;

constexpr Color32 kBackground{22, 28, 38, 255};
constexpr Color32 kLow{64, 74, 88, 255};
constexpr Color32 kHigh{176, 186, 198, 255};
constexpr Color32 kLava{236, 112, 32, 255};
constexpr Color32 kEnemy{222, 52, 44, 255};
// Pixels kept free on each side when the view is fitted.
constexpr int kMargin = 8;

// A ground piece in world space; lava gets one flat colour in place of the height shading.
struct Piece {
  engine::Bounds bounds;
  bool lava = false;
};

// Blends from a at t = 0 to b at t = 1, always opaque; t must stay within 0 to 1 for the result to
// fit a byte. Halfway from kLow to kHigh is 120, 130, 143.
Color32 mix(Color32 a, Color32 b, float t) {
  const auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
  };
  return Color32{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), 255};
}

Color32 darker(Color32 c) {
  return Color32{static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
                 static_cast<std::uint8_t>(c.b * 3 / 4), 255};
}

}  // namespace

std::shared_ptr<engine::Texture2D> LevelThumbnail::Draw(const engine::Transform& levelRoot) {
  const int environment = engine::LayerMask::NameToLayer("Environment");
  std::vector<Piece> pieces;
  std::vector<engine::Vector3> enemies;
  for (const engine::Transform* child : levelRoot.children()) {
    const auto* placed = child->GetComponent<ObjectPlacedInLevel>();
    if (placed == nullptr) continue;
    // Tested before the layer, so a spawner that also stands on the environment layer becomes a
    // mark and does not stretch the view.
    if (child->GetComponent<SpawnPoint>() != nullptr || child->GetComponent<LevelEnemySpawner>() != nullptr) {
      enemies.push_back(child->position());
    } else if (child->gameObject()->layer() == environment || child->GetComponent<BoxConstructor>() != nullptr) {
      pieces.push_back({placed->CalculateGlobalBounds(), child->GetComponent<LavaConstructor>() != nullptr});
    }
  }

  auto picture = std::make_shared<engine::Texture2D>(Width, Height);
  std::vector<Color32> pixels(static_cast<std::size_t>(Width * Height), kBackground);
  // The fitting below starts from pieces[0]. A level without pieces gives a plain background, even
  // if it has enemies.
  if (pieces.empty()) {
    picture->SetPixels32(pixels);
    return picture;
  }

  // The view: the pieces' extent on the ground, fitted with equal scales.
  float minX = pieces[0].bounds.min().x, maxX = pieces[0].bounds.max().x;
  float minZ = pieces[0].bounds.min().z, maxZ = pieces[0].bounds.max().z;
  float lowTop = pieces[0].bounds.max().y, highTop = lowTop;
  for (const Piece& piece : pieces) {
    minX = std::min(minX, piece.bounds.min().x);
    maxX = std::max(maxX, piece.bounds.max().x);
    minZ = std::min(minZ, piece.bounds.min().z);
    maxZ = std::max(maxZ, piece.bounds.max().z);
    lowTop = std::min(lowTop, piece.bounds.max().y);
    highTop = std::max(highTop, piece.bounds.max().y);
  }
  // The tighter axis decides: if x allows 4 pixels a unit and z allows 6, both use 4. The lower
  // bound on the extents prevents a division by zero.
  const float scale = std::min(static_cast<float>(Width - 2 * kMargin) / std::max(maxX - minX, 1e-3f),
                               static_cast<float>(Height - 2 * kMargin) / std::max(maxZ - minZ, 1e-3f));
  // Space left over is split evenly, which centres the level; on the tighter axis this comes to
  // kMargin.
  const float offsetX = (static_cast<float>(Width) - (maxX - minX) * scale) * 0.5f;
  const float offsetY = (static_cast<float>(Height) - (maxZ - minZ) * scale) * 0.5f;
  const auto column = [&](float x) { return static_cast<int>(std::lround(offsetX + (x - minX) * scale)); };
  // Rows count from the bottom, so north (+z) is up in the picture.
  const auto row = [&](float z) { return static_cast<int>(std::lround(offsetY + (z - minZ) * scale)); };
  // Drops pixels outside the picture, as enemies may stand beyond the extent of the pieces.
  const auto put = [&](int x, int y, Color32 c) {
    if (x >= 0 && x < Width && y >= 0 && y < Height) pixels[static_cast<std::size_t>(y * Width + x)] = c;
  };

  // Lower pieces first, so a higher one covers what lies beneath it.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const Piece& a, const Piece& b) { return a.bounds.max().y < b.bounds.max().y; });
  // When all tops are level the bound avoids 0 / 0, and each piece that is not lava gets kLow.
  const float range = std::max(highTop - lowTop, 1e-3f);
  for (const Piece& piece : pieces) {
    const Color32 fill = piece.lava ? kLava : mix(kLow, kHigh, (piece.bounds.max().y - lowTop) / range);
    // The far edge is exclusive, so neighbours do not overlap: edges at columns 8 and 20 fill 8 to
    // 19, and the next piece starts at 20. A piece whose edges round to the same column or row
    // draws nothing.
    const int x0 = column(piece.bounds.min().x), x1 = column(piece.bounds.max().x) - 1;
    const int y0 = row(piece.bounds.min().z), y1 = row(piece.bounds.max().z) - 1;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) put(x, y, (x == x0 || x == x1 || y == y0 || y == y1) ? darker(fill) : fill);
  }
  for (const engine::Vector3& at : enemies) {
    const int cx = column(at.x), cy = row(at.z);
    // The limit of 5 cuts only the corners off the 5 by 5 square (2, 1 gives 5, but 2, 2 gives 8),
    // leaving a round dot of 21 pixels.
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (dx * dx + dy * dy <= 5) put(cx + dx, cy + dy, kEnemy);
  }
  picture->SetPixels32(pixels);
  return picture;
}
