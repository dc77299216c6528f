#pragma once
// A panel of the editor whose edges and corners the user drags to resize it.
// The drag reads the pointer in the interface root's coordinates, keeps the
// width-to-height ratio of its start when asked, stops at the limits (and
// at 1), and tells who listens after every change so the level view refits.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

class ResizablePanel : public engine::Behaviour {
 public:
  bool PreserveAspectRatio = false;
  // The panel's size changes the level view: the drag's start follows the
  // pointer's new mapping after each change.
  bool CanResizeViewport = false;
  engine::Delegate<void()> ResizedCallback;
  // 0 or below: no limit.
  float MaxHeight = -1.0f;
  float MaxWidth = -1.0f;

  void StartDragging(bool dragX, bool dragY, bool dragUp, bool dragRight);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
  bool _isDraggingWidth = false;
  bool _isDraggingHeight = false;
  bool _isDraggingUp = false;
  bool _isDraggingRight = false;
  engine::Vector2 _mouseStartPosition;
  engine::Vector2 _sizeDeltaWhenStartedDragging;
};
