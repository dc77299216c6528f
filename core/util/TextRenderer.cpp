/*
 * While enabled, keeps a draw callback registered with the active render module, using the
 * returned handle to remove it on disable. The callback projects the object's position through the
 * main camera and draws the text around and then at that spot. Nothing is drawn until Start has
 * loaded the font.
 */
#include "core/util/TextRenderer.h"

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteBatch.h"

void TextRenderer::Start() { _font = engine::Font::Default(20); }

void TextRenderer::OnEnable() {
  if (engine::RenderModule* render = engine::RenderModule::Active()) {
    _overlay = render->AddOverlay([this](engine::SpriteBatch& batch) { draw(batch); });
  }
}

void TextRenderer::OnDisable() {
  // A negative handle means nothing is registered, for example because OnEnable found no active
  // render module.
  if (_overlay < 0) return;
  if (engine::RenderModule* render = engine::RenderModule::Active()) render->RemoveOverlay(_overlay);
  _overlay = -1;
}

bool TextRenderer::GetLabelAnchor(engine::Vector2& anchor) const {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(transform()->position());
  // The 50 is half the box's 100-pixel width: viewport x 0.5 on an 800-pixel screen gives a box
  // from 350 to 450. Y is flipped because viewport y grows upward and screen y downward.
  anchor = engine::Vector2(viewport.x * static_cast<float>(engine::Screen::width()) - 50.0f,
                           (1.0f - viewport.y) * static_cast<float>(engine::Screen::height()));
  return true;
}

void TextRenderer::draw(engine::SpriteBatch& batch) {
  engine::Vector2 anchor;
  if (_font == nullptr || TextContent.empty() || !enabled() || !GetLabelAnchor(anchor)) return;
  const float p = static_cast<float>(OutlinePadding);
  const float offsets[8][2] = {{-p, -p}, {0, -p}, {p, -p}, {-p, 0}, {p, 0}, {-p, p}, {0, p}, {p, p}};
  for (const auto& o : offsets) {
    batch.DrawTextInRect(*_font, TextContent, engine::Rect(anchor.x + o[0], anchor.y + o[1], 100.0f, 20.0f),
                         BorderColor, engine::TextAlignment::Center, false);
  }
  // Drawn last so the text lies over its outline.
  batch.DrawTextInRect(*_font, TextContent, engine::Rect(anchor.x, anchor.y, 100.0f, 20.0f), TextColor,
                       engine::TextAlignment::Center, false);
}
