#include "editor/workspace/LevelEditorInputManager.h"

#include "editor/LevelEditorUI.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/input/Input.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"

void LevelEditorInputManager::Update() {
  if (!GameFlowManager::IsInEditorMode() || !InputManager::HotKeysEnabled()) return;
  const LevelEditorUI* ui = LevelEditorUI::Current();
  if (ui != nullptr && ui->IsDeleteOrSaveDialogOpen()) return;
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return;
  using engine::Input;
  using engine::KeyCode;
  // The keyframe rows of these keys come with the keyframe editor: no
  // keyframes or tracks are selected until then.
  const bool control = InputManager::IsControlOrAppleDown();
  const bool idleSelection = placement->HasObjectsSelected() && !placement->IsDraggingObjectsFreely();
  const bool deleteKey = Input::GetKeyDown(KeyCode::Delete) || Input::GetKeyDown(KeyCode::Backspace);
  if (control && Input::GetKeyDown(KeyCode::D) && idleSelection) {
    placement->DuplicateCurrentSelection();
  } else if (control && Input::GetKeyDown(KeyCode::C) && idleSelection) {
    placement->CopyCurrentSelection();
  } else if (control && Input::GetKeyDown(KeyCode::V)) {
    placement->PasteCurrentSelection();
  } else if (deleteKey && idleSelection) {
    placement->DeleteCurrentSelection();
  }
}
