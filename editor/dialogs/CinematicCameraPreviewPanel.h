#pragma once
// The editor's movable window that shows what a level camera sees: it shows
// while any preview, cinematic or arena camera of the level asks for its
// preview, and while an animation is selected the cinematic camera turned on
// last at or before the current frame is the one previewed. The window is
// dragged by pressing anywhere on it.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
class RenderTexture;
}  // namespace engine

class CinematicCameraPreviewPanel : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  // Shows the previewed camera's picture.
  engine::Ref<engine::GameObject> PreviewArea;
  // What the previewing cameras draw into (the preview area shows it).
  std::shared_ptr<engine::RenderTexture> PreviewTexture;

  // The window with its preview area, under the parent.
  static CinematicCameraPreviewPanel* Create(engine::RectTransform* parent);

  // The first call listens for what changes the previewed camera.
  void Initalize();
  void refreshVisibility();
  void refreshVisibilityNowAndSoon();
  void OnMouseDown();
  void OnPointerDown(engine::PointerEventData&) override { OnMouseDown(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine refreshSoon();

  bool _isDragging = false;
  engine::Vector2 _dragOffset;
  bool _hasAddedEventListeners = false;
  bool _refreshVisibilityNextFrame = false;
};
