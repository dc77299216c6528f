/*
 * Turns a press on a panel item into a drag and finishes it on release. A press handler arms the
 * state with the pointer position and the kind of item; Update then compares the distance each
 * frame, starts the drag once, feeds the folder under the pointer during a file drag, and resets
 * everything when the left button goes up.
 */
#include "editor/workspace/LevelEditorDraggingManager.h"

#include "editor/files/DraggedItemDisplay.h"
#include "editor/files/LevelFolderDropTarget.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "flow/GameFlowManager.h"
#include "levels/data/LevelEditorDataManager.h"

engine::Template LevelEditorDraggingManager::MakeTemplate() {
  return engine::Template("editor/LevelEditorDraggingManager",
                          [](engine::GameObject& root, const engine::TemplateValues& values) {
                            auto* dragging = root.AddComponent<LevelEditorDraggingManager>();
                            dragging->MinMouseDistanceToStartDrag =
                                values.GetFloat("MinMouseDistanceToStartDrag", dragging->MinMouseDistanceToStartDrag);
                          });
}

void LevelEditorDraggingManager::arm(bool isFile) {
  // Only records the press. Update decides whether it becomes a drag, so a plain click leaves no
  // drag behind.
  _mouseIsDown = true;
  _mouseDownPosition = engine::Input::mousePosition();
  _isDraggingFile = isFile;
}

namespace {

// The label that follows the pointer, on the editor's screen.
DraggedItemDisplay* draggedLabel() {
  const LevelEditorUI* ui = LevelEditorUI::Current();
  return ui != nullptr ? ui->DraggedItemDisplay.get() : nullptr;
}

}  // namespace

void LevelEditorDraggingManager::SetCurrentFolderDropTarget(LevelFolderDropTarget* target) {
  LevelFolderDropTarget* previous = _currentFolderDropTarget.get();
  // Setting the same target again, as can happen on each frame of a file drag, leaves its
  // highlight alone.
  if (previous != nullptr && previous != target) previous->StopHighlighting();
  _currentFolderDropTarget = target;
}

void LevelEditorDraggingManager::Update() {
  if (!GameFlowManager::IsInEditorMode()) return;
  // The distance must exceed the minimum: with 6, exactly 6 pixels is still a click and 6.1 starts
  // the drag. The !_isDragging test makes the start run once per press.
  if (_mouseIsDown && !_isDragging &&
      (engine::Input::mousePosition() - _mouseDownPosition).magnitude() > MinMouseDistanceToStartDrag) {
    _isDragging = true;
    if (_isDraggingFile) {
      if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->SaveLevel();
    } else if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance()) {
      // Closing the animation panel comes with the animation panel.
      placement->StartDraggingFromLibrary();
    }
    if (DraggedItemDisplay* label = draggedLabel()) label->Show();
  }
  if (_isDragging && _isDraggingFile) {
    if (LevelFolderDropTarget* target = LevelFolderDropTarget::GetTopDroppableObject()) target->OnPointerEnter();
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    if (_isDragging && _isDraggingFile) {
      // The drop comes before the target is cleared and the flags are reset, since it needs both
      // the target and the knowledge that files were being dragged.
      if (LevelFolderDropTarget* target = _currentFolderDropTarget.get()) target->OnDrop();
    }
    SetCurrentFolderDropTarget(nullptr);
    if (DraggedItemDisplay* label = draggedLabel(); _isDragging && label != nullptr) label->Hide();
    _mouseIsDown = false;
    _isDragging = false;
    _isDraggingFile = false;
    // Called on every left release in editor mode, even when no panel drag was under way.
    if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
      placement->StopDragging();
  }
}
