/*
 * Keeps the editor's one active tool and the gizmos that registered, and answers questions by
 * polling those gizmos. A number key ends in the same setter that other callers use, which stores
 * the tool before it announces the change. Gizmos arrive one at a time, so the combined questions
 * stay false until the ones they rely on are there.
 */
#include "editor/workspace/LevelEditorToolManager.h"

#include <array>
#include <utility>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorTool.h"
#include "engine/input/Input.h"
#include "input/InputManager.h"

void LevelEditorToolManager::SetActiveTool(LevelEditorToolType tool) {
  // Choosing the tool that is already active ends here and raises no event.
  if (tool == _toolType) return;
  // Stored before the dispatch, so a listener that asks for the active tool gets the new one.
  // Without an event manager the change still holds, unannounced.
  _toolType = tool;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorToolChanged);
}

void LevelEditorToolManager::OnMoveToolCreated(LevelEditorGizmo* tool) { _moveTool = tool; }
void LevelEditorToolManager::OnRotationToolCreated(LevelEditorGizmo* tool) { _rotationTool = tool; }
void LevelEditorToolManager::OnScaleToolCreated(LevelEditorGizmo* tool) { _scaleTool = tool; }
void LevelEditorToolManager::OnSelectToolCreated(LevelEditorGizmo* tool) { _selectTool = tool; }
void LevelEditorToolManager::OnSceneViewRotatorCreated(LevelEditorGizmo* rotator) { _sceneViewRotator = rotator; }

bool LevelEditorToolManager::IsMouseOverAnyTool() const {
  // Also guards the calls below, which go through these four references. The select gizmo is not
  // polled, so it is not required.
  if (!_moveTool || !_scaleTool || !_rotationTool || !_sceneViewRotator) return false;
  return _moveTool->IsMouseOverTool() || _sceneViewRotator->IsMouseOverTool() || _scaleTool->IsMouseOverTool() ||
         _rotationTool->IsMouseOverTool();
}

bool LevelEditorToolManager::IsAnyToolActive() const {
  if (!_moveTool || !_scaleTool || !_rotationTool) return false;
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  // Free dragging is tracked by the placement manager and not by a gizmo, hence the extra question
  // at the end.
  return _moveTool->IsToolAtWork() || _scaleTool->IsToolAtWork() || _rotationTool->IsToolAtWork() ||
         (placement != nullptr && placement->IsDraggingObjectsFreely());
}

std::vector<engine::Vector3> LevelEditorToolManager::GetNonSelectedMoveToolDirections() const {
  if (!_moveTool) return {};
  return _moveTool->GetNonSelectedMoveToolDirections();
}

void LevelEditorToolManager::Update() {
  // With Control or Apple held the number keys do not switch tools.
  if (!InputManager::HotKeysEnabled() || InputManager::IsControlOrAppleDown()) return;
  using engine::KeyCode;
  // The first key pressed, in this order, wins.
  static constexpr std::array<std::pair<KeyCode, LevelEditorToolType>, 5> kKeys{{
      {KeyCode::Alpha2, LevelEditorToolType::Move},
      {KeyCode::Alpha4, LevelEditorToolType::Scale},
      {KeyCode::Alpha1, LevelEditorToolType::DragFreely},
      {KeyCode::Alpha3, LevelEditorToolType::Rotate},
      {KeyCode::Alpha5, LevelEditorToolType::Select},
  }};
  // If 1 and 2 go down in the same frame, Alpha2 is met first and Move is chosen.
  for (const auto& [key, tool] : kKeys) {
    if (engine::Input::GetKeyDown(key)) {
      SetActiveTool(tool);
      return;
    }
  }
}
