#pragma once
// The renderer in the frame loop: at OnRender it draws every enabled camera
// in depth order (into its render texture or its viewport of the window),
// with the shadow map of the first shadowed directional light, then the
// screen overlays (the UI toolkit's sprite batch), writes requested
// screenshots and presents. Rendering reads the scene and never changes it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Window.h"

namespace engine {

class Camera;

// Numbers of the last frame drawn.
struct RenderFrameStats {
  int cameras = 0;
  std::size_t drawItems = 0;
  std::size_t culled = 0;
};

class RenderModule : public EngineModule {
 public:
  // The null device (headless runs and tests); the drawable is width x height,
  // or the screen size of engine/Device.h when either is zero.
  static std::unique_ptr<RenderModule> CreateHeadless(int width = 0, int height = 0);
  // A window with the OpenGL device; null with a reason when either fails.
  static std::unique_ptr<RenderModule> CreateWindowed(const WindowSettings& settings, std::string& error);
  ~RenderModule() override;

  void OnRender() override;
  void OnFrameEnd() override;
  void OnShutdown() override;

  // A match server draws no frames: its module keeps the device, so meshes,
  // textures and render targets are still made, but the frame loop's render
  // step does nothing (RenderFrame called directly still draws).
  void SetDrawsFrames(bool draws) { _drawsFrames = draws; }
  bool drawsFrames() const { return _drawsFrames; }

  // Draws all cameras and overlays without presenting (tests read pixels after).
  void RenderFrame();
  void Present();
  // Draws one camera now (its target or viewport); false when it has nothing to draw into.
  bool RenderCamera(Camera& camera);

  // The module that draws this process's frames (the last installed), or null.
  static RenderModule* Active() { return s_active; }

  RenderDevice& device() { return *_device; }
  Window* window() { return _window.get(); }

  using Overlay = std::function<void(SpriteBatch&)>;
  // Screen-space drawing after the cameras, lowest order first. Returns an id for RemoveOverlay.
  int AddOverlay(Overlay overlay, int order = 0);
  void RemoveOverlay(int id);

  const RenderFrameStats& lastFrame() const { return _stats; }

 private:
  RenderModule(std::unique_ptr<Window> window, std::unique_ptr<RenderDevice> device);
  void Install();
  void WriteScreenshots();
  // Tells engine/Device.h the window's drawable size when it changes.
  void SyncScreen();

  static inline RenderModule* s_active = nullptr;
  std::unique_ptr<Window> _window;
  std::unique_ptr<RenderDevice> _device;
  DrawList _list;
  std::vector<Camera*> _order;
  std::vector<GpuLight> _lights;
  SpriteBatch _overlayBatch;
  struct OverlayEntry {
    int id, order;
    Overlay draw;
  };
  std::vector<OverlayEntry> _overlays;
  int _nextOverlay = 0;
  RenderFrameStats _stats;
  int _screenWidth = -1, _screenHeight = -1;
  bool _drawsFrames = true;
};

}  // namespace engine
