/*
 * Makes a folder accept the selected file entries and shows when it would. OnPointerEnter
 * registers the target with the dragging manager and lights it up, but only while files are
 * selected; OnDrop hands the selection and this folder's entry to the files manager. The image's
 * usual colour is remembered in Awake and SetItem and put back on exit or drop.
 */
#include "editor/files/LevelFolderDropTarget.h"

#include <vector>

#include "editor/files/LevelEditorFilesManager.h"
#include "editor/workspace/LevelEditorDraggingManager.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace {

bool anyFileSelected() {
  const LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance();
  return selection != nullptr && !selection->GetSelectedFileItems().empty();
}

}  // namespace

void LevelFolderDropTarget::Awake() {
  // The top-level target builds its own folder entry here instead of waiting for SetItem.
  if (IsTopLevelDirectoryDropTarget) _item = std::make_shared<LevelFileEntry>("", true);
  rememberColor();
}

// Must run while the image is not highlighted, or the highlight colour would be kept as the one to
// go back to.
void LevelFolderDropTarget::rememberColor() {
  if (OnDraggingOverImageToChange) _preDraggingOverColor = OnDraggingOverImageToChange->color();
}

void LevelFolderDropTarget::SetItem(const LevelFileEntryPtr& item) {
  _item = item;
  rememberColor();
}

// Not an override, unlike OnPointerExit: the code that follows the drag has to call it.
void LevelFolderDropTarget::OnPointerEnter() {
  if (!anyFileSelected()) return;
  if (LevelEditorDraggingManager* dragging = LevelEditorDraggingManager::Instance())
    dragging->SetCurrentFolderDropTarget(this);
  if (OnDraggingOverImageToChange) OnDraggingOverImageToChange->SetColor(OnDraggingOverColor);
}

void LevelFolderDropTarget::StopHighlighting() {
  if (OnDraggingOverImageToChange) OnDraggingOverImageToChange->SetColor(_preDraggingOverColor);
}

void LevelFolderDropTarget::OnDrop() {
  const LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance();
  if (selection != nullptr && !selection->GetSelectedFileItems().empty() && _item) {
    // A copy: the move changes the tree, and with it the selection.
    const std::vector<LevelFileEntryPtr> moved = selection->GetSelectedFileItems();
    if (LevelEditorFilesManager* files = LevelEditorFilesManager::Instance()) files->MoveIntoDirectory(moved, *_item);
  }
  StopHighlighting();
}

LevelFolderDropTarget* LevelFolderDropTarget::GetTopDroppableObject() {
  engine::EventSystem* events = engine::EventSystem::current();
  if (events == nullptr) return nullptr;
  // Kept between calls to reuse its storage, so this must not run on two threads at once.
  static std::vector<engine::RaycastResult> hits;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  events->RaycastAll(engine::Vector2(pointer.x, pointer.y), hits);
  for (const engine::RaycastResult& hit : hits) {
    if (hit.gameObject == nullptr) continue;
    // Only the hit object itself is checked, not its parents. Hits without a target are passed
    // over, so a label in front does not hide the folder row behind it.
    if (auto* target = hit.gameObject->GetComponent<LevelFolderDropTarget>()) return target;
  }
  return nullptr;
}
