#pragma once
// The level editor's picture takers. What is here so far: the class-wide
// flags that say they are at work (the editor's screenshot taker, and the
// catalogue picture tool); the tools themselves come with the level editor.

class LevelEditorScreenshotManager {
 public:
  // True while the editor's screenshot taker is at work: objects are then
  // built only to be photographed.
  static inline bool _isScreenshotting = false;
  // True while the catalogue picture tool runs.
  static inline bool IsTakingScreenshots = false;
};
