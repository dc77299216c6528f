/*
 * Each update runs in a fixed order. Root canvases are placed and scaled first, then every canvas
 * with its own batch walks its hierarchy into _drawn and hashes what it saw. On a root, a layout
 * request or a changed structure hash reruns layout and the walk; a changed visual hash rebuilds
 * _vertices and _pending from _drawn. Drawing comes later and only binds textures and submits
 * those stored runs. _screenHeight and _frameCamera must be set before a walk, because the
 * conversion to screen coordinates reads both.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIDirty.h"

namespace engine {
namespace {

// Order-dependent running hash: each value is xored in and then multiplied, so the same values met
// in another order normally end differently. Only the result is kept between updates, and equal
// results are taken to mean nothing changed.
struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  void Add(std::uint64_t v) {
    value ^= v;
    value *= 1099511628211ull;
  }
  // Hashes the exact bits, so the smallest change of a float counts, and 0 and -0 differ.
  void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
  void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  void Add(const Color& c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
  }
  void Add(const Rect& r) {
    Add(r.x());
    Add(r.y());
    Add(r.width());
    Add(r.height());
  }
};

// Rounds to nearest after clamping: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 stays at 255
// instead of wrapping.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Rects that do not meet give an empty rect, never a negative size: x ranges 0..10 and 20..30 give
// x0 = 20 and x1 = max(20, 10) = 20.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Screen y grows downwards in the batch, upwards in the clip rects: clip on
// the batch's coordinates with the rect flipped once.
SpriteVertex Lerp(const SpriteVertex& a, const SpriteVertex& b, float t) {
  SpriteVertex out;
  for (int i = 0; i < 2; ++i) {
    out.position[i] = a.position[i] + (b.position[i] - a.position[i]) * t;
    out.uv[i] = a.uv[i] + (b.uv[i] - a.uv[i]) * t;
  }
  // The bytes promote to int before the subtraction, so a falling channel works: 200 to 100 at t =
  // 0.25 gives 175.
  for (int i = 0; i < 4; ++i)
    out.color[i] = static_cast<std::uint8_t>(std::lround(a.color[i] + (b.color[i] - a.color[i]) * t));
  return out;
}

// Clips a convex polygon against one half-plane (coordinate `axis` compared with `limit`).
int ClipPolygon(const SpriteVertex* in, int count, SpriteVertex* out, int axis, float limit, bool keepBelow) {
  // One pass of Sutherland-Hodgman clipping. For a convex input the result has at most count + 1
  // vertices, and `out` must have room for them and must not be `in`.
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const SpriteVertex& a = in[i];
    const SpriteVertex& b = in[(i + 1) % count];
    // Signed distances to the limit, zero or more on the kept side. With da = 3 and db = -1 the
    // edge is cut at 3 / 4 of its length; the divisor cannot be zero, since a cut is made only
    // when one end is kept and the other is not.
    const float da = keepBelow ? limit - a.position[axis] : a.position[axis] - limit;
    const float db = keepBelow ? limit - b.position[axis] : b.position[axis] - limit;
    if (da >= 0) out[n++] = a;
    if ((da >= 0) != (db >= 0)) out[n++] = Lerp(a, b, da / (da - db));
  }
  return n;
}

}  // namespace

// The two hashes one walk fills. `structure` takes the objects and graphics met, and a change asks
// for layout; `visual` takes matrices, mesh versions, colours and clips, and a change asks for a
// new batch.
struct Canvas::Walk {
  Hash structure;
  Hash visual;
};

void Canvas::UIDirtyLayout() { UIDirty::MarkLayout(); }

void Canvas::SetWorldCamera(Camera* camera) {
  _camera = camera;
  UIDirty::MarkLayout();
}

// The index grows with every enable and breaks ties in DrawAll, so a canvas that is switched off
// and on again draws over others of the same sorting order.
void Canvas::OnEnable() {
  _registryIndex = _nextRegistryIndex++;
  _all.push_back(this);
  UIDirty::MarkLayout();
}

void Canvas::OnDisable() {
  // Both static lists hold raw pointers, so a canvas has to leave them here or later updates and
  // draws would follow a dangling one.
  std::erase(_all, this);
  std::erase(_drawOrder, this);
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform()->parent();
  return parent == nullptr || parent->gameObject()->GetComponentInParent<Canvas>() == nullptr;
}

// The parent can be followed without a check, because isRootCanvas is false only when a parent
// exists and a canvas was found from it upwards.
Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (!c->isRootCanvas()) c = c->transform()->parent()->gameObject()->GetComponentInParent<Canvas>();
  return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const { return isRootCanvas() ? _scaleFactor : rootCanvas()->_scaleFactor; }

void Canvas::SetScaleFactor(float factor) {
  // Written as a negated test so that NaN is caught along with zero and negative values; SetupRoot
  // divides by this factor.
  if (!(factor > 0)) factor = 1;
  // A CanvasScaler calls this on every update, and without the early return each call would
  // request a layout.
  if (factor == _scaleFactor) return;
  _scaleFactor = factor;
  UIDirty::MarkLayout();
}

// The root's mode and camera decide, so those set on a nested canvas have no effect here. A camera
// canvas without a camera gives null and is then treated like an overlay.
Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  return root->_renderMode == RenderMode::ScreenSpaceCamera ? root->_camera.get() : nullptr;
}

Rect Canvas::pixelRect() const {
  if (const Camera* camera = eventCamera()) return camera->pixelRect();
  return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

bool Canvas::batchesOwnContent() const { return isRootCanvas() || _overrideSorting; }

void Canvas::SetupRoot() {
  RectTransform* rect = rectTransform();
  if (rect == nullptr || !isRootCanvas()) return;
  const Rect pixels = pixelRect();
  if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled())
    scaler->Handle(*this, {pixels.width(), pixels.height()});
  // Read only after the scaler has run, since Handle may just have changed it.
  const float f = _scaleFactor;
  Transform* t = transform();
  Vector3 position{pixels.x() + pixels.width() * 0.5f, pixels.y() + pixels.height() * 0.5f, 0};
  Quaternion rotation = Quaternion::identity();
  float scale = f;
  if (const Camera* camera = eventCamera()) {
    const Transform* ct = camera->transform();
    rotation = ct->rotation();
    position = ct->position() + ct->forward() * _planeDistance;
    const float worldHeight = camera->orthographic()
                                  ? 2.0f * camera->orthographicSize()
                                  : 2.0f * _planeDistance * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    // World units per canvas unit, chosen so that the rect fills the view at the plane distance.
    // With an orthographic size of 5, a view 1000 pixels high and a factor of 2 this is 10 * 2 /
    // 1000 = 0.02; the rect is 500 units high, and 500 * 0.02 is the 10 units the camera sees.
    scale = pixels.height() > 0 ? worldHeight * f / pixels.height() : 1.0f;
  }
  if (!(t->position() == position)) t->SetPosition(position);
  if (!(t->rotation() == rotation)) t->SetRotation(rotation);
  if (!(t->localScale() == Vector3{scale, scale, scale})) t->SetLocalScale({scale, scale, scale});
  // With both anchors on one point the size delta is the full size: 1920 pixels at a factor of 2
  // make 960 units.
  rect->SetAnchors(Vector2::zero(), Vector2::zero());
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({pixels.width() / f, pixels.height() / f});
  // Keep the anchored position at the transform's place (a root has no parent rect).
  const Vector3 local = t->localPosition();
  rect->SetAnchoredPosition({local.x, local.y});
}

// Gives pixels from the top-left with y down: at a screen height of 1080, a y of 100 from the
// bottom becomes 980.
Vector2 Canvas::ToScreen(const Vector3& world) const {
  if (const Camera* camera = _frameCamera) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, _screenHeight - p.y};
  }
  return {world.x, _screenHeight - world.y};
}

// Depth first, a node's graphics before its children, so children draw over their parent. Alpha,
// blocking and clip are passed by value: what a node changes reaches its own subtree and not its
// siblings.
void Canvas::Collect(Walk& walk, Transform* node, float alpha, bool blocks, Rect clip, bool clipped, bool top) {
  GameObject* object = node->gameObject();
  // An inactive branch adds nothing to the structure hash, so switching it on or off changes the
  // hash and leads to a layout.
  if (!object->activeInHierarchy()) return;
  walk.structure.Add(object);
  RectTransform* rect = RectTransform::Of(object);
  if (rect == nullptr) {
    // Plain transforms in the tree draw nothing themselves.
    for (Transform* child : node->children()) Collect(walk, child, alpha, blocks, clip, clipped, false);
    return;
  }
  const UINode& info = rect->node();
  // Such a canvas gathers this branch in its own turn, and going on would draw it twice. `top`
  // exempts the node the walk began at, which would otherwise stop at its own canvas.
  if (!top && info.canvas != nullptr && info.canvas->enabled() && info.canvas->_overrideSorting) return;
  // Nested groups of 0.5 and 0.5 give 0.25, while a group that ignores its parents starts afresh
  // with its own values. Blocking needs every group in the chain to agree.
  if (const CanvasGroup* group = info.group; group != nullptr && group->enabled()) {
    if (group->ignoreParentGroups()) {
      alpha = group->alpha();
      blocks = group->blocksRaycasts();
    } else {
      alpha *= group->alpha();
      blocks = blocks && group->blocksRaycasts();
    }
  }
  const Mask* mask = info.mask != nullptr && info.mask->enabled() ? info.mask : nullptr;
  const bool masks = mask != nullptr || (info.rectMask != nullptr && info.rectMask->enabled());
  rect->Apply();
  const Matrix4x4& matrix = node->localToWorldMatrix();
  for (int i = 0; i < 16; ++i) walk.visual.Add(matrix[i]);
  for (int i = 0; i < info.graphicCount; ++i) {
    Graphic* graphic = info.graphics[i];
    if (!graphic->enabled()) continue;
    // The result is dropped; the call stands before version() is hashed, so that any rebuild it
    // makes counts in this walk.
    graphic->mesh();
    graphic->_canvas = this;
    // Taken before the push, so the depth equals the graphic's index in _drawn. It starts from 0
    // for each batching canvas and compares only within one.
    graphic->_depth = static_cast<int>(_drawn.size());
    // A mask that hides its own graphic still leaves an entry in _drawn; only RebuildBatch passes
    // over it.
    const bool visible = mask == nullptr || mask->showMaskGraphic();
    _drawn.push_back({graphic, clip, clipped, blocks, visible, alpha});
    walk.structure.Add(graphic);
    walk.visual.Add(static_cast<std::uint64_t>(graphic->version()));
    walk.visual.Add(graphic->canvasRenderer()->GetColor());
    walk.visual.Add(alpha);
    walk.visual.Add(static_cast<std::uint64_t>(visible));
  }
  // Done after the node's own graphics are stored, so a mask clips its children but not itself.
  // The clip is the upright box around the four corners: a square of side 100 turned by 45 degrees
  // clips to a box about 141 wide.
  if (masks) {
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
    for (const Vector3& c : corners) {
      const Vector2 s = ToScreen(c);
      const float y = _screenHeight - s.y;  // back to y up
      x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const Rect own = Rect::MinMaxRect(x0, y0, x1, y1);
    clip = clipped ? Intersect(clip, own) : own;
    clipped = true;
    walk.visual.Add(clip);
  }
  for (Transform* child : node->children()) Collect(walk, child, alpha, blocks, clip, clipped, false);
}

void Canvas::Gather(std::uint64_t& structure, std::uint64_t& visual) {
  _drawn.clear();
  Walk walk;
  // Every batched y is flipped against the screen height, so a resize must rebuild the batch even
  // where no matrix changed.
  walk.visual.Add(_screenHeight);
  Collect(walk, transform(), 1.0f, true, Rect(), false, true);
  structure = walk.structure.value;
  visual = walk.visual.value;
}

void Canvas::EmitTriangle(const SpriteVertex (&tri)[3], const Rect* clip, Texture* texture, Font* font) {
  // Extends the last run when texture and font match, otherwise opens one at the current vertex
  // count. It must therefore be called before the vertices are appended. Only neighbouring
  // triangles share a run, which keeps the draw order.
  auto begin = [&](std::uint32_t count) {
    if (_pending.empty() || _pending.back().texture != texture || _pending.back().font != font)
      _pending.push_back({texture, font, static_cast<std::uint32_t>(_vertices.size()), 0});
    _pending.back().count += count;
  };
  if (clip == nullptr) {
    begin(3);
    _vertices.insert(_vertices.end(), tri, tri + 3);
    return;
  }
  // Clip rect in batch coordinates (y down).
  const float x0 = clip->xMin(), x1 = clip->xMax();
  // The flip swaps the edges: at height 1080 a clip from 100 to 300 becomes 780 to 980.
  const float y0 = _screenHeight - clip->yMax(), y1 = _screenHeight - clip->yMin();
  bool inside = true;
  for (const SpriteVertex& v : tri)
    inside = inside && v.position[0] >= x0 && v.position[0] <= x1 && v.position[1] >= y0 && v.position[1] <= y1;
  if (inside) {
    begin(3);
    _vertices.insert(_vertices.end(), tri, tri + 3);
    return;
  }
  // Wholly beyond one edge: nothing to draw.
  auto beyond = [&](auto test) { return test(tri[0]) && test(tri[1]) && test(tri[2]); };
  if (beyond([&](const SpriteVertex& v) { return v.position[0] < x0; }) ||
      beyond([&](const SpriteVertex& v) { return v.position[0] > x1; }) ||
      beyond([&](const SpriteVertex& v) { return v.position[1] < y0; }) ||
      beyond([&](const SpriteVertex& v) { return v.position[1] > y1; }))
    return;
  // Each of the four cuts adds at most one vertex to a convex shape, so a triangle grows to 7 at
  // most. The passes swap between the buffers and the result ends in b.
  SpriteVertex a[9], b[9];
  int n = ClipPolygon(tri, 3, a, 0, x0, false);
  n = ClipPolygon(a, n, b, 0, x1, true);
  n = ClipPolygon(b, n, a, 1, y0, false);
  n = ClipPolygon(a, n, b, 1, y1, true);
  if (n < 3) return;
  begin(static_cast<std::uint32_t>((n - 2) * 3));
  // A fan around the first vertex: 5 corners give 3 triangles and 9 vertices, the count passed to
  // begin.
  for (int i = 1; i + 1 < n; ++i) _vertices.insert(_vertices.end(), {b[0], b[i], b[i + 1]});
}

// Works from _drawn alone, so it must follow a Gather of the same update.
void Canvas::RebuildBatch() {
  ++_batchBuilds;
  _vertices.clear();
  _pending.clear();
  for (const DrawnGraphic& drawn : _drawn) {
    if (!drawn.visible) continue;
    Graphic* graphic = drawn.graphic;
    const CanvasRenderer* renderer = graphic->canvasRenderer();
    if (renderer->cull()) continue;
    const Color tint = renderer->GetColor() * Color(1, 1, 1, drawn.alpha);
    // Fully transparent graphics add no vertices but stay in _drawn.
    if (tint.a <= 0) continue;
    const UIMesh& mesh = graphic->mesh();
    if (mesh.empty()) continue;
    const Matrix4x4& m = graphic->transform()->localToWorldMatrix();
    const Rect* clip = drawn.clipped ? &drawn.clip : nullptr;
    if (clip != nullptr) {
      // Whole graphics outside the clip are skipped, wholly inside ones are not cut.
      const Rect b = graphic->meshBounds();
      float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
      for (const Vector2 corner : {Vector2{b.xMin(), b.yMin()}, Vector2{b.xMax(), b.yMin()},
                                   Vector2{b.xMin(), b.yMax()}, Vector2{b.xMax(), b.yMax()}}) {
        const Vector2 s = ToScreen(m.MultiplyPoint3x4({corner.x, corner.y, 0}));
        const float y = _screenHeight - s.y;
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      if (x1 < clip->xMin() || x0 > clip->xMax() || y1 < clip->yMin() || y0 > clip->yMax()) continue;
      // A null clip lets EmitTriangle append each triangle without testing it.
      if (x0 >= clip->xMin() && x1 <= clip->xMax() && y0 >= clip->yMin() && y1 <= clip->yMax()) clip = nullptr;
    }
    const bool overlay = _frameCamera == nullptr;
    const std::vector<UIVertex>& source = mesh.vertices();
    for (const UIMesh::Run& run : mesh.runs()) {
      // Whole triangles only: a run of 7 vertices gives two, and the last vertex is ignored.
      for (std::uint32_t i = run.first; i + 3 <= run.first + run.count; i += 3) {
        SpriteVertex tri[3];
        for (int k = 0; k < 3; ++k) {
          const UIVertex& v = source[i + static_cast<std::uint32_t>(k)];
          Vector2 s;
          if (overlay) {
            // Overlay world space is screen space: only the x/y rows of the matrix matter.
            s = {m(0, 0) * v.position.x + m(0, 1) * v.position.y + m(0, 3),
                 _screenHeight - (m(1, 0) * v.position.x + m(1, 1) * v.position.y + m(1, 3))};
          } else {
            s = ToScreen(m.MultiplyPoint3x4({v.position.x, v.position.y, 0}));
          }
          tri[k].position[0] = s.x;
          tri[k].position[1] = s.y;
          tri[k].uv[0] = v.uv.x;
          tri[k].uv[1] = v.uv.y;
          tri[k].color[0] = Byte(v.color.r * tint.r), tri[k].color[1] = Byte(v.color.g * tint.g);
          tri[k].color[2] = Byte(v.color.b * tint.b), tri[k].color[3] = Byte(v.color.a * tint.a);
        }
        EmitTriangle(tri, clip, run.texture, run.font);
      }
    }
  }
  // Sized here so that Draw fills the slots in place; its runs point into _gpuTextures, which must
  // not reallocate meanwhile.
  _gpuTextures.resize(_pending.size());
  _gpuRuns.resize(_pending.size());
}

void Canvas::ForceUpdateCanvases() {
  const bool layoutAsked = UIDirty::layout();
  for (std::size_t i = 0; i < _all.size(); ++i) {
    Canvas* canvas = _all[i];
    if (canvas->isRootCanvas()) canvas->SetupRoot();
  }
  // Counts requests made before this update and those SetupRoot has just raised, for instance
  // through a new scale factor.
  const bool layoutNeeded = layoutAsked || UIDirty::layout();
  UIDirty::ClearLayout();
  // Looped by index because a canvas enabled by a layout callback is pushed onto _all, which may
  // reallocate and would invalidate an iterator.
  for (std::size_t i = 0; i < _all.size(); ++i) {
    Canvas* canvas = _all[i];
    if (!canvas->batchesOwnContent()) continue;
    canvas->_screenHeight = static_cast<float>(Screen::height());
    canvas->_frameCamera = canvas->eventCamera();
    std::uint64_t structure = 0, visual = 0;
    canvas->Gather(structure, visual);
    if ((layoutNeeded || structure != canvas->_structureHash) && canvas->isRootCanvas()) {
      ++_layoutPasses;
      if (RectTransform* root = canvas->rectTransform()) LayoutRebuilder::Rebuild(*root);
      // Layout may have moved or resized elements, so the entries and hashes of the first walk no
      // longer hold.
      canvas->Gather(structure, visual);
    }
    canvas->_structureHash = structure;
    // The build count forces the first batch even if the hash happens to equal its initial 0.
    if (visual != canvas->_visualHash || canvas->_batchBuilds == 0) {
      canvas->RebuildBatch();
      canvas->_visualHash = visual;
    }
  }
  // Changes made by layout callbacks during this pass wait for the next one.
  UIDirty::ClearLayout();
  _updatedComponents = UIDirty::components();
}

bool Canvas::stale() { return _updatedComponents != UIDirty::components(); }

void Canvas::Draw(RenderDevice& device) {
  if (_vertices.empty()) return;
  for (std::size_t i = 0; i < _pending.size(); ++i) {
    const PendingRun& p = _pending[i];
    // Looked up at every draw and not stored with the batch; a font takes precedence over a
    // texture, and a run with neither gets a null texture.
    const GpuTexture* gpu = p.font ? &p.font->AtlasTexture(device) : p.texture ? p.texture->Bind(device) : nullptr;
    _gpuTextures[i] = gpu ? *gpu : GpuTexture{};
    _gpuRuns[i] = SpriteBatchRun{gpu ? &_gpuTextures[i] : nullptr, p.first, p.count, p.font != nullptr};
  }
  device.DrawSprites(nullptr, _vertices, _gpuRuns);
}

// The order is sorted anew on each call, which is why changing a sorting order needs no dirty
// mark.
void Canvas::DrawAll(RenderDevice& device) {
  _drawOrder.clear();
  for (Canvas* canvas : _all)
    if (canvas->batchesOwnContent()) _drawOrder.push_back(canvas);
  std::sort(_drawOrder.begin(), _drawOrder.end(), [](const Canvas* a, const Canvas* b) {
    const int sa = a->sortingOrder(), sb = b->sortingOrder();
    if (sa != sb) return sa < sb;
    // std::sort is not stable, so without this tie-break equal canvases could swap places between
    // frames.
    return a->_registryIndex < b->_registryIndex;
  });
  for (Canvas* canvas : _drawOrder) canvas->Draw(device);
}

}  // namespace engine
