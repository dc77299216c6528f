#pragma once
// A developer label over an object: its text drawn on screen above the object's
// position, outlined by drawing it eight times around in the border colour.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Font;
class SpriteBatch;
}  // namespace engine

class TextRenderer : public engine::Behaviour {
 public:
  std::string TextContent;
  engine::Color TextColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color BorderColor{0.0f, 0.0f, 0.0f, 1.0f};
  int OutlinePadding = 2;

  // Where the label's box starts, in pixels from the screen's top left; false
  // when there is no main camera.
  bool GetLabelAnchor(engine::Vector2& anchor) const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void draw(engine::SpriteBatch& batch);

  std::shared_ptr<engine::Font> _font;
  int _overlay = -1;
};
