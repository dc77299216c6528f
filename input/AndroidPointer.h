#pragma once
// Pointer capture on Android: a hidden cursor asks the window for relative
// mouse motion, a shown one gives it back. Here capture is the engine
// cursor's locked mode; elsewhere (and in the editor) nothing happens.

namespace GoogleInputSDK {

class AndroidPointer {
 public:
  // Capture exactly while the cursor is hidden.
  static void RefreshPointerState();
  static void SetCapture(bool enable);
};

}  // namespace GoogleInputSDK
