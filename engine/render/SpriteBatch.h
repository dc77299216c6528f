#pragma once
// Screen-space quads and text for the UI toolkit and overlays: coloured or
// textured rectangles and shaped text, batched into runs that share a texture,
// drawn over the whole target after the cameras. Positions are pixels from the
// top-left corner. Storage is reused between frames.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Font;
class Texture;

enum class TextAlignment { Left, Center, Right };

class SpriteBatch {
 public:
  void Clear();

  // A rectangle (x, y = top-left corner in pixels) filled with `color`, or with
  // `texture` tinted by it; `uv` picks the part of the texture (v from the bottom).
  void DrawQuad(const Rect& rect, const Color& color, Texture* texture = nullptr, const Rect& uv = Rect(0, 0, 1, 1));
  // Any four corners (a rotated or skewed rectangle), clockwise from the top left.
  void DrawQuad(const Vector2& topLeft, const Vector2& topRight, const Vector2& bottomRight, const Vector2& bottomLeft,
                const Color& color, Texture* texture = nullptr, const Rect& uv = Rect(0, 0, 1, 1));

  // Draws only inside `rect` (pixels, top-left origin) until the matching Pop;
  // nested rects clip to their intersection.
  void PushClipRect(const Rect& rect);
  void PopClipRect();
  // One line of text whose baseline starts at `baseline`; returns its advance.
  float DrawText(Font& font, std::string_view utf8, const Vector2& baseline, const Color& color,
                 TextAlignment alignment = TextAlignment::Left);
  // Text laid out in `rect`: lines split at '\n' and wrapped at spaces when
  // `wrap` is set; vertically from the top of the rect.
  void DrawTextInRect(Font& font, std::string_view utf8, const Rect& rect, const Color& color,
                      TextAlignment alignment = TextAlignment::Left, bool wrap = true);

  // Sends everything to the device (over `target`, or the window when null).
  void Flush(RenderDevice& device, const GpuTarget* target = nullptr);

  std::size_t quadCount() const { return _vertices.size() / 6; }
  std::size_t runCount() const { return _runs.size(); }
  const std::vector<SpriteVertex>& vertices() const { return _vertices; }

 private:
  struct PendingRun {
    Texture* texture = nullptr;
    Font* font = nullptr;
    std::uint32_t first = 0, count = 0;
    int clip = -1;  // index into _clips, or none
  };
  void Quad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color, Texture* texture, Font* font);
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& color,
            Texture* texture, Font* font);

  std::vector<SpriteVertex> _vertices;
  std::vector<PendingRun> _pending;
  std::vector<SpriteBatchRun> _runs;
  std::vector<GpuTexture> _textures;
  std::vector<Rect> _clips;     // every clip rect used this batch
  std::vector<int> _clipStack;  // indices into _clips
};

}  // namespace engine
