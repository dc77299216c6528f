#pragma once
// The toolkit's change flags: setters that can move or resize something mark
// the layout dirty so the next canvas update lays the canvases out again.
// Changes made by the layout pass itself do not mark it.

namespace engine {

class UIDirty {
 public:
  static void MarkLayout() {
    if (!_inLayout) _layout = true;
  }
  static bool layout() { return _layout; }
  static void ClearLayout() { _layout = false; }

  // Held while the layout pass writes sizes and positions.
  struct LayoutScope {
    LayoutScope() { _inLayout = true; }
    ~LayoutScope() { _inLayout = false; }
  };
  static bool inLayout() { return _inLayout; }

  // Bumped whenever a UI component is made or destroyed: per-object caches of
  // which components an object carries compare it.
  static void BumpComponents() { ++_components; }
  static unsigned components() { return _components; }
  // Bumped whenever a rect value changes anywhere: cached rects compare it.
  static void BumpRects() { ++_rects; }
  static unsigned rects() { return _rects; }

 private:
  static inline bool _layout = true;
  static inline bool _inLayout = false;
  static inline unsigned _components = 1;
  static inline unsigned _rects = 1;
};

}  // namespace engine
