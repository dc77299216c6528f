/*
 * Polls the shortcut keys each frame and passes at most one command to the animation manager or
 * the object placement manager. Keyframe and property track commands are tested first, so they win
 * over the object commands on the same keys. Nothing runs outside editor mode, with hot keys
 * disabled, with a dialog open or without a placement manager.
 */
#include "editor/workspace/LevelEditorInputManager.h"

#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/input/Input.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"

void LevelEditorInputManager::Update() {
  if (!GameFlowManager::IsInEditorMode() || !InputManager::HotKeysEnabled()) return;
  const LevelEditorUI* ui = LevelEditorUI::Current();
  if (ui != nullptr && ui->AreAnyDialogsOpen()) return;
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return;
  using engine::Input;
  using engine::KeyCode;
  LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  const bool keyframes = animations != nullptr && animations->HasSelectedKeyframes();
  const bool control = InputManager::IsControlOrAppleDown();
  // Objects being dragged freely cannot be duplicated, copied or deleted by key.
  const bool idleSelection = placement->HasObjectsSelected() && !placement->IsDraggingObjectsFreely();
  const bool deleteKey = Input::GetKeyDown(KeyCode::Delete) || Input::GetKeyDown(KeyCode::Backspace);
  // With both keyframes and objects selected, Control + D duplicates the keyframes only; the order
  // of this chain sets that priority.
  if (control && Input::GetKeyDown(KeyCode::D) && keyframes) {
    animations->DuplicateSelectedFrames();
  } else if (control && Input::GetKeyDown(KeyCode::C) && keyframes) {
    animations->CopySelectedKeyframes();
  } else if (control && Input::GetKeyDown(KeyCode::V) && animations != nullptr &&
             LevelEditorAnimationManager::HasSelectedAnimation() && animations->HasCopiedKeyframes()) {
    animations->PasteKeyframes();
  } else if (deleteKey && keyframes) {
    animations->DeleteSelectedKeyFrames();
  } else if (deleteKey && animations != nullptr && animations->HasSelectedPropertyTracks()) {
    animations->TryDeleteCurrentlySelectedPropertyTracks();
  } else if (control && Input::GetKeyDown(KeyCode::D) && idleSelection) {
    placement->DuplicateCurrentSelection();
  } else if (control && Input::GetKeyDown(KeyCode::C) && idleSelection) {
    placement->CopyCurrentSelection();
  } else if (control && Input::GetKeyDown(KeyCode::V)) {
    // Reached when keyframes cannot be pasted. It needs no selection, unlike duplicate and copy.
    placement->PasteCurrentSelection();
  } else if (deleteKey && idleSelection) {
    placement->DeleteCurrentSelection();
  }
}
