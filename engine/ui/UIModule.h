#pragma once
// The UI toolkit in the frame loop: before the renderer draws, every canvas
// is laid out and re-batched where something changed; with a render module,
// the canvases' batches are drawn in its screen overlay pass. Without one
// (headless) layout and events still run and nothing is drawn.
//
//   UIModule ui;  ui.Install(engine, renderer.get());   // renderer registered at order 100

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;
class RenderModule;

class UIModule final : public EngineModule {
 public:
  // Runs before modules with a higher order (the renderer uses 100).
  static constexpr int kOrder = 90;
  // Draw order of the UI among the render module's overlays.
  static constexpr int kOverlayOrder = 0;

  ~UIModule() override;
  void Install(Engine& engine, RenderModule* render = nullptr);
  void Uninstall();

  void OnRender() override;
  void OnShutdown() override;

 private:
  Engine* _engine = nullptr;
  RenderModule* _render = nullptr;
  int _overlay = -1;
};

}  // namespace engine
