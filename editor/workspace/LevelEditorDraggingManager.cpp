#include "editor/workspace/LevelEditorDraggingManager.h"

#include "editor/workspace/LevelEditorObjectPlacementManager.h"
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
  _mouseIsDown = true;
  _mouseDownPosition = engine::Input::mousePosition();
  _isDraggingFile = isFile;
}

void LevelEditorDraggingManager::Update() {
  if (!GameFlowManager::IsInEditorMode()) return;
  if (_mouseIsDown && !_isDragging &&
      (engine::Input::mousePosition() - _mouseDownPosition).magnitude() > MinMouseDistanceToStartDrag) {
    _isDragging = true;
    if (_isDraggingFile) {
      if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->SaveLevel();
    } else if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance()) {
      // Closing the animation panel comes with the animation panel.
      placement->StartDraggingFromLibrary();
    }
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    _mouseIsDown = false;
    _isDragging = false;
    _isDraggingFile = false;
    if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
      placement->StopDragging();
  }
}
