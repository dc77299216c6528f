#pragma once
// Decides when a press on a side-panel item becomes a drag (past a few
// pixels), starts the library drag of a new object or the drag of level
// files, and ends every drag when the left button is released. During a file
// drag the folder under the pointer is the drop target; releasing drops the
// files there. The dragged label follows the pointer while a drag lasts.

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class LevelFolderDropTarget;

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
  // Ends the highlight of the previous target and remembers the new one.
  void SetCurrentFolderDropTarget(LevelFolderDropTarget* target);
  LevelFolderDropTarget* GetCurrentFolderDropTarget() const { return _currentFolderDropTarget.get(); }

 protected:
  void Update() override;

 private:
  void arm(bool isFile);

  bool _mouseIsDown = false;
  bool _isDragging = false;
  engine::Vector3 _mouseDownPosition = engine::Vector3::zero();
  bool _isDraggingFile = false;
  engine::Ref<LevelFolderDropTarget> _currentFolderDropTarget;
};
