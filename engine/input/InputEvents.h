#pragma once
// The everyday events of scripted input, made in one line: a key going down
// or up, the pointer moving to a screen point, a mouse button going down or
// up. Tests and the headless runs push them into the scripted queue.

#include "engine/input/InputEvent.h"

namespace engine {

inline InputEvent KeyEvent(KeyCode key, bool down) {
  InputEvent event;
  event.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
  event.key = key;
  return event;
}

inline InputEvent MouseMoveEvent(float screenX, float screenY) {
  InputEvent event;
  event.type = InputEventType::MouseMove;
  event.x = screenX;
  event.y = screenY;
  return event;
}

inline InputEvent MouseButtonEvent(int button, bool down) {
  InputEvent event;
  event.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
  event.code = button;
  return event;
}

}  // namespace engine
