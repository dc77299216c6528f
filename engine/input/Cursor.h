#pragma once
// The mouse cursor: shown or hidden, and free, locked to the window centre
// (motion still reports deltas) or confined to the window. Settings reach the
// input back end at once and again whenever a back end is attached.

#include "engine/input/InputBackend.h"

namespace engine {

class Cursor {
 public:
  static bool visible() { return _visible; }
  static void SetVisible(bool visible);
  static CursorLockMode lockState() { return _lockState; }
  static void SetLockState(CursorLockMode mode);

 private:
  friend class Input;
  static void Push();
  static inline bool _visible = true;
  static inline CursorLockMode _lockState = CursorLockMode::None;
};

}  // namespace engine
