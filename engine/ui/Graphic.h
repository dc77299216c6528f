#pragma once
// The base of everything a canvas draws (images, raw images, text). A graphic
// fills a UIMesh in its rect's local space when its look changes and keeps it
// while nothing changes; the canvas copies the cached mesh into its batch.
// `raycastTarget` makes it something pointer events can hit.

#include "engine/math/Color.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class Camera;

class Graphic : public UIBehaviour {
 public:
  const Color& color() const { return _color; }
  void SetColor(const Color& color);
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

  // The canvas that drew it last (null before its first canvas update).
  Canvas* canvas() const;
  // Draw order within its canvas (higher is drawn later, hit first).
  int depth() const { return _depth; }
  CanvasRenderer* canvasRenderer();

  // Fades the canvas renderer's colour (or only its alpha) to `target`.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  // Asks for a new mesh at the next canvas update.
  void SetVerticesDirty() {
    _meshDirty = true;
    ++_version;
  }
  void SetLayoutDirty();
  // Whether the graphic takes a hit at this screen point (already inside its rect).
  virtual bool Raycast(Vector2 screenPoint, const Camera* camera) const { return true; }

  // The cached mesh, rebuilt first when it is out of date.
  const UIMesh& mesh();
  // The cached mesh's bounds in local space.
  const Rect& meshBounds() const { return _meshBounds; }
  unsigned version() const { return _version; }

 protected:
  Graphic() = default;
  Graphic(const Graphic& other);

  virtual void OnPopulateMesh(UIMesh& mesh) = 0;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Canvas;
  Color _color = Color::white();
  bool _raycastTarget = true;
  bool _meshDirty = true;
  unsigned _version = 1;
  int _depth = -1;
  Ref<Canvas> _canvas;
  CanvasRenderer* _renderer = nullptr;
  UIMesh _mesh;
  Rect _meshRect;
  Rect _meshBounds;
  // Running fade.
  Color _fadeFrom, _fadeTo;
  float _fadeElapsed = 0, _fadeDuration = 0;
  bool _fading = false, _fadeUnscaled = true, _fadeAlpha = true, _fadeRGB = true;
};

}  // namespace engine
