/*
 * Turns pointer movement into a new size for the panel. StartDragging records the size, the
 * pointer and which sides move; Update then works out the size from that record on each frame
 * until the left button is released.
 */
#include "editor/dialogs/ResizablePanel.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIManager.h"

namespace {

// Without an interface manager the pointer reads as zero.
engine::Vector2 pointer() {
  const UIManager* ui = UIManager::Instance();
  return ui != nullptr ? ui->GetUIRootAnchoredPositionFromMousePosition() : engine::Vector2::zero();
}

// The dragged size: the start plus the change, within the limit, at least 1.
float resized(float start, float change, bool dragged, float limit) {
  // A side starting at 300 and changed by -350 would come to -50 and is held at 1. A side that is
  // not dragged ignores its change but still obeys its limit.
  float size = dragged ? start + change : start;
  if (limit > 0.0f) size = std::min(size, limit);
  if (dragged) size = std::max(size, 1.0f);
  return size;
}

}  // namespace

void ResizablePanel::Awake() { _rectTransform = dynamic_cast<engine::RectTransform*>(transform()); }

void ResizablePanel::StartDragging(bool dragX, bool dragY, bool dragUp, bool dragRight) {
  // The starting size stays fixed for the whole drag, so changes are added to it and not to the
  // previous frame's result.
  if (engine::RectTransform* rect = _rectTransform.get()) _sizeDeltaWhenStartedDragging = rect->sizeDelta();
  _mouseStartPosition = pointer();
  _isDraggingWidth = dragX;
  _isDraggingHeight = dragY;
  _isDraggingUp = dragUp;
  _isDraggingRight = dragRight;
}

void ResizablePanel::Update() {
  // The release frame ends the drag without another resize, leaving the last size set.
  if (engine::Input::GetMouseButtonUp(0)) {
    _isDraggingWidth = false;
    _isDraggingHeight = false;
    return;
  }
  engine::RectTransform* rect = _rectTransform.get();
  if (rect == nullptr || (!_isDraggingWidth && !_isDraggingHeight)) return;

  const engine::Vector2 now = pointer();
  float dx = now.x - _mouseStartPosition.x;
  float dy = now.y - _mouseStartPosition.y;
  // On a left or lower edge, moving outward lowers the coordinate, so the sign is turned to make
  // outward mean larger.
  if (!_isDraggingRight) dx = -dx;
  if (!_isDraggingUp) dy = -dy;
  const engine::Vector2 start = _sizeDeltaWhenStartedDragging;
  // Starting at 400 by 200 with changes of 40 and 30, 30/40 exceeds 200/400, so height leads: the
  // width change becomes 400 * 230 / 200 - 400 = 60, giving 460 by 230. Testing dx for zero first
  // avoids a division by zero, and so do the checks on the starting sides.
  if (PreserveAspectRatio && start.x != 0.0f && start.y != 0.0f) {
    // The larger relative change wins; the other side follows it.
    if (dx == 0.0f || std::fabs(dy / dx) > std::fabs(start.y / start.x))
      dx = start.x * (dy + start.y) / start.y - start.x;
    else
      dy = start.y * (dx + start.x) / start.x - start.y;
  }
  rect->SetSizeDelta(engine::Vector2(resized(start.x, dx, _isDraggingWidth, MaxWidth),
                                     resized(start.y, dy, _isDraggingHeight, MaxHeight)));
  // Runs on every frame of a drag, even if the pointer rests, and after the size is set, so
  // listeners can read the new one.
  if (ResizedCallback) ResizedCallback();
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorResizablePanelResized);
  if (CanResizeViewport) {
    // The resize moved how the pointer maps: measure the next change from here.
    const engine::Vector2 mapped = pointer();
    _mouseStartPosition = engine::Vector2(mapped.x - dx, mapped.y - dy);
  }
}
