/*
 * Ties canvas updates and drawing to an engine's frame loop. Install registers the module and,
 * given a renderer, adds an overlay that draws the canvases; Uninstall undoes both and may be
 * called repeatedly, since it resets the fields it tests.
 */
#include "engine/ui/UIModule.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"

namespace engine {

UIModule::~UIModule() { Uninstall(); }

void UIModule::Install(Engine& engine, RenderModule* render) {
  Uninstall();
  _engine = &engine;
  engine.RegisterModule(*this, kOrder);
  _render = render;
  if (render != nullptr) {
    // The callback captures the device, not this module, so the device has to outlive the overlay.
    RenderDevice* device = &render->device();
    _overlay = render->AddOverlay([device](SpriteBatch&) { Canvas::DrawAll(*device); }, kOverlayOrder);
  }
}

void UIModule::Uninstall() {
  if (_render != nullptr && _overlay >= 0) _render->RemoveOverlay(_overlay);
  _render = nullptr;
  _overlay = -1;
  if (_engine != nullptr) {
    Engine* engine = _engine;
    // Cleared before the call, so a nested Uninstall finds nothing left to undo.
    _engine = nullptr;
    engine->UnregisterModule(*this);
  }
}

void UIModule::OnRender() { Canvas::ForceUpdateCanvases(); }

void UIModule::OnShutdown() {
  if (_render != nullptr && _overlay >= 0) _render->RemoveOverlay(_overlay);
  _render = nullptr;
  _overlay = -1;
  // Forgetting the engine here keeps the later destructor from unregistering with it.
  _engine = nullptr;
}

}  // namespace engine
