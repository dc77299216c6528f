#pragma once
// The level editor's move, scale and rotation tools. What is here so far:
// whether a tool is at work and the active tool; the tools themselves come
// with the level editor.

#include <cstdint>

enum class LevelEditorToolType : std::int32_t { DragFreely = 0 };

class LevelEditorToolManager {
 public:
  // False while the tools are missing (no level editor in the scene).
  static bool IsAnyToolActive() { return _hasTools && _isAnyToolActive; }
  static void SetActiveTool(LevelEditorToolType tool) { _activeTool = tool; }
  static LevelEditorToolType GetActiveTool() { return _activeTool; }

  // Set by the tools as they start and stop dragging, scaling or rotating.
  static void SetToolState(bool hasTools, bool isAnyToolActive) {
    _hasTools = hasTools;
    _isAnyToolActive = isAnyToolActive;
  }

 private:
  static inline bool _hasTools = false;
  static inline bool _isAnyToolActive = false;
  static inline LevelEditorToolType _activeTool = LevelEditorToolType::DragFreely;
};
