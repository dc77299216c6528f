/*
 * Holds a UI element's colour, its fades and its cached mesh. Setters mark the mesh or layout
 * dirty, and mesh() rebuilds when next asked. Fades go another way: Update writes them to the
 * CanvasRenderer's colour, leaving _color and the mesh untouched.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UIDirty.h"

namespace engine {

Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other), _color(other._color), _raycastTarget(other._raycastTarget) {}

void Graphic::SetColor(const Color& color) {
  if (color == _color) return;
  _color = color;
  SetVerticesDirty();
}

void Graphic::SetLayoutDirty() {
  UIDirty::MarkLayout();
  SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
  if (Canvas* c = _canvas.get()) return c;
  return GetComponentInParent<Canvas>();
}

CanvasRenderer* Graphic::canvasRenderer() {
  // Looked up once and cached; a missing renderer is added, so callers can use the result without
  // a null check.
  if (_renderer == nullptr) {
    _renderer = GetComponent<CanvasRenderer>();
    if (_renderer == nullptr) _renderer = gameObject()->AddComponent<CanvasRenderer>();
  }
  return _renderer;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  CanvasRenderer* renderer = canvasRenderer();
  const Color current = renderer->GetColor();
  // Channels not asked for keep the renderer's present value, so fading alpha alone leaves its RGB
  // as it is.
  Color goal = current;
  if (useRGB) goal = Color(target.r, target.g, target.b, current.a);
  if (useAlpha) goal.a = target.a;
  if (duration <= 0 || !IsActive()) {
    renderer->SetColor(goal);
    _fading = false;
    return;
  }
  _fadeFrom = current;
  _fadeTo = goal;
  _fadeElapsed = 0;
  _fadeDuration = duration;
  _fadeUnscaled = ignoreTimeScale;
  _fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::Update() {
  if (!_fading) return;
  _fadeElapsed += _fadeUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
  // The duration is above zero here, since CrossFadeColor applies shorter ones at once.
  const float t = _fadeElapsed / _fadeDuration;
  canvasRenderer()->SetColor(Color::Lerp(_fadeFrom, _fadeTo, t));
  if (t >= 1) _fading = false;
}

void Graphic::OnEnable() {
  canvasRenderer();
  SetLayoutDirty();
}

void Graphic::OnDisable() { UIDirty::MarkLayout(); }

const UIMesh& Graphic::mesh() {
  const Rect r = rectTransform() != nullptr ? rectTransform()->rect() : Rect();
  // A changed rect rebuilds the mesh even if nobody marked it dirty.
  if (_meshDirty || !(r == _meshRect)) {
    _mesh.Clear();
    _meshRect = r;
    OnPopulateMesh(_mesh);
    if (Outline* outline = GetComponent<Outline>(); outline != nullptr && outline->enabled())
      outline->ModifyMesh(_mesh);
    // Measured after the outline has changed the mesh, so the bounds include it.
    _meshBounds = _mesh.Bounds();
    _meshDirty = false;
    ++_version;
  }
  return _mesh;
}

}  // namespace engine
