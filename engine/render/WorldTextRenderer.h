#pragma once
// Text standing in the world (a sign on a machine, a label over a robot): the
// glyphs of the interface's fonts as quads in the object's XY plane, read
// looking along the object's forward axis, centred on the object line by line
// ('\n' starts a line). They sample the font's glyph atlas and are drawn in
// the 3D pass with the transparent items, so they are depth tested: a wall or
// a robot in front hides them. `lineHeight` is one line's height in world
// units before the object's scale. The quads are rebuilt only when the text or
// its look changes, so a steady frame allocates nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class FontAtlasTexture;

class WorldTextRenderer : public Renderer {
 public:
  WorldTextRenderer();
  WorldTextRenderer(const WorldTextRenderer& other);
  ~WorldTextRenderer() override;

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  Color color() const { return _color; }
  void SetColor(const Color& color);
  float lineHeight() const { return _lineHeight; }
  void SetLineHeight(float height);
  // The pixel size the glyphs are rasterised at (sharper when larger).
  int fontPixelSize() const { return _fontPixelSize; }
  void SetFontPixelSize(int pixels);
  bool bold() const { return _bold; }
  void SetBold(bool bold);

  // The quads as they stand (built on demand), in the object's space: four
  // corners a visible glyph.
  const Mesh& mesh();
  int glyphCount();
  // How often the quads were built, for tests of the steady frame.
  int buildCount() const { return _builds; }

  Bounds bounds() const override;
  void Collect(const Camera& camera, DrawList& list) override;

 private:
  void build();
  void setUpMaterial();

  std::string _text;
  Color _color{1, 1, 1, 1};
  float _lineHeight = 0.5f;
  int _fontPixelSize = 48;
  bool _bold = false;
  bool _dirty = true;
  int _builds = 0;
  int _glyphCount = 0;
  std::shared_ptr<Font> _font;
  std::shared_ptr<FontAtlasTexture> _atlas;
  std::shared_ptr<Mesh> _mesh;
  Bounds _localBounds;
  std::vector<ShapedGlyph> _shaped;
  std::vector<Vector3> _positions;
  std::vector<Vector3> _normals;
  std::vector<Vector2> _uv;
  std::vector<Color32> _colors;
  std::vector<int> _indices;
};

}  // namespace engine
