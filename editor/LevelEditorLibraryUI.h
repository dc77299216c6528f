#pragma once
// The level editor's library screen. What is here so far: the class-wide
// switch that, inside the engine's editor, limits the library to the visible
// catalogue; the screen itself comes with the level editor.

class LevelEditorLibraryUI {
 public:
  static inline bool IsEngineEditorViewDisabled = false;
};
