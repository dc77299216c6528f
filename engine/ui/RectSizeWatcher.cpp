/*
 * Polls the rect's size and raises an event when width or height differs from the stored one.
 */
#include "engine/ui/RectSizeWatcher.h"

namespace engine {

void RectSizeWatcher::Check() {
  const RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  const Rect r = rect->rect();
  const Vector2 size(r.width(), r.height());
  if (_hasSize && size.x == _size.x && size.y == _size.y) return;
  const bool first = !_hasSize;
  // Stored before the event is raised, so a listener that calls Check again finds no difference
  // and does not recurse.
  _size = size;
  _hasSize = true;
  if (!first) onSizeChanged.Invoke(size);
}

}  // namespace engine
