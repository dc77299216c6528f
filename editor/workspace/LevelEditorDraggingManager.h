#pragma once
// Decides when a press on a side-panel item becomes a drag (past a few
// pixels), starts the library drag of a new object or the drag of level
// files, and ends every drag when the left button is released.

#include "core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class LevelEditorDraggingManager : public Singleton<LevelEditorDraggingManager> {
 public:
  // Pixels the pointer must travel from the press before a drag starts.
  float MinMouseDistanceToStartDrag = 6.0f;

  // The scene's manager, tuned by data/templates/editor/LevelEditorDraggingManager.json.
  static engine::Template MakeTemplate();

  void OnLibraryItemPointerDown() { arm(false); }
  void OnFileItemSingleClick() { arm(true); }
  bool IsDragging() const { return _isDragging; }
  bool IsDraggingFile() const { return _isDragging && _isDraggingFile; }

 protected:
  void Update() override;

 private:
  void arm(bool isFile);

  bool _mouseIsDown = false;
  bool _isDragging = false;
  engine::Vector3 _mouseDownPosition = engine::Vector3::zero();
  bool _isDraggingFile = false;
};
