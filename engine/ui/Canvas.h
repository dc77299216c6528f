#pragma once
// A surface the UI is drawn on: a root canvas fills the screen (overlay) or a
// camera's view at a distance in front of it (camera). Each canvas update lays
// out its elements when something changed, gathers the graphics beneath it in
// hierarchy order with their group alpha and mask clipping, and keeps one
// vertex batch that is rebuilt only when what it would draw changed, so an
// unchanged screen costs a walk and no allocation. Canvases are drawn by
// ascending sort order; a nested canvas with overrideSorting batches and sorts
// on its own, other nested canvases join their parent's batch.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Font;
class Graphic;
class Texture;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas final : public UIBehaviour {
 public:
  Canvas() = default;

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    UIDirtyLayout();
  }
  Camera* worldCamera() const { return _camera.get(); }
  void SetWorldCamera(Camera* camera);
  float planeDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance) {
    _planeDistance = distance;
    UIDirtyLayout();
  }
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  bool overrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool on) { _overrideSorting = on; }
  // Screen pixels per canvas unit (set by a CanvasScaler, or here).
  float scaleFactor() const;
  void SetScaleFactor(float factor);
  float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The camera used for conversions: the world camera of a camera canvas, else null.
  Camera* eventCamera() const;
  // The area it covers in screen pixels.
  Rect pixelRect() const;

  // Lays out and re-batches every canvas that needs it (the UI module calls it
  // each frame before drawing; the event system before raycasting).
  static void ForceUpdateCanvases();
  // Draws every canvas's batch, lowest sort order first.
  static void DrawAll(RenderDevice& device);
  static const std::vector<Canvas*>& allCanvases() { return _all; }

  // What the last update gathered, in draw order.
  struct DrawnGraphic {
    Graphic* graphic = nullptr;
    Rect clip;  // screen pixels, y up
    bool clipped = false;
    bool blocksRaycasts = true;
    bool visible = true;
    float alpha = 1;
  };
  const std::vector<DrawnGraphic>& drawnGraphics() const { return _drawn; }
  // The batch: screen pixels from the top-left, and how often it was rebuilt.
  const std::vector<SpriteVertex>& vertices() const { return _vertices; }
  std::size_t runCount() const { return _pending.size(); }
  std::uint64_t batchBuilds() const { return _batchBuilds; }
  static std::uint64_t layoutPasses() { return _layoutPasses; }
  // True when UI components came or went since the last update (what it
  // gathered may name graphics that are gone).
  static bool stale();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct PendingRun {
    Texture* texture = nullptr;
    Font* font = nullptr;
    std::uint32_t first = 0, count = 0;
  };
  struct Walk;

  static void UIDirtyLayout();
  bool batchesOwnContent() const;
  void SetupRoot();
  void Collect(Walk& walk, Transform* node, float alpha, bool blocks, Rect clip, bool clipped, bool top);
  void Gather(std::uint64_t& structure, std::uint64_t& visual);
  void RebuildBatch();
  void EmitTriangle(const SpriteVertex (&tri)[3], const Rect* clip, Texture* texture, Font* font);
  Vector2 ToScreen(const Vector3& world) const;
  void Draw(RenderDevice& device);

  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> _camera;
  float _planeDistance = 100;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  float _scaleFactor = 1;
  float _referencePixelsPerUnit = 100;
  int _registryIndex = 0;

  std::vector<DrawnGraphic> _drawn;
  std::vector<SpriteVertex> _vertices;
  std::vector<PendingRun> _pending;
  std::vector<GpuTexture> _gpuTextures;
  std::vector<SpriteBatchRun> _gpuRuns;
  std::uint64_t _structureHash = 0, _visualHash = 0;
  std::uint64_t _batchBuilds = 0;
  float _screenHeight = 0;
  const Camera* _frameCamera = nullptr;  // the event camera during one update

  static inline std::vector<Canvas*> _all;
  static inline std::vector<Canvas*> _drawOrder;
  static inline std::uint64_t _layoutPasses = 0;
  static inline int _nextRegistryIndex = 0;
  static inline unsigned _updatedComponents = 0;
};

}  // namespace engine
