/*
 * Keeps the chosen library item and the list of selected file items, and updates them from pointer
 * presses and releases. A press changes the selection, tells the dragging manager when the
 * multi-select key is up, and then announces the change. Initialize subscribes to file tree
 * changes, which empty both selections, and OnDestroy undoes that; _hasListener keeps the two
 * paired.
 */
#include "editor/workspace/LevelEditorSelectionManager.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorDraggingManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "input/InputManager.h"

namespace {

void selectionChanged() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorSelectionChanged);
}

}  // namespace

void LevelEditorSelectionManager::Initialize() {
  _fileItemsSelected.clear();
  GlobalEventManager* events = GlobalEventManager::Instance();
  // A repeated call still empties the file selection but does not subscribe twice.
  if (events == nullptr || _hasListener) return;
  events->AddEventListener(GlobalEvents::LevelEditorFileTreeChanged,
                           GlobalEventManager::Callback::Bind(this, &LevelEditorSelectionManager::onFileTreeChanged));
  _hasListener = true;
}

void LevelEditorSelectionManager::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasListener) return;
  events->RemoveEventListener(
      GlobalEvents::LevelEditorFileTreeChanged,
      GlobalEventManager::Callback::Bind(this, &LevelEditorSelectionManager::onFileTreeChanged));
  _hasListener = false;
}

void LevelEditorSelectionManager::SetLibraryItemPointerDown(const std::shared_ptr<LevelObjectEntry>& entry) {
  // A refused press leaves the earlier choice in place and sends no event.
  if (entry == nullptr || !entry->CanPlaceAnotherOfObject()) return;
  _libraryItemSelected = entry;
  if (!InputManager::IsHoldingMultiSelectKey())
    if (LevelEditorDraggingManager* dragging = LevelEditorDraggingManager::Instance())
      dragging->OnLibraryItemPointerDown();
  selectionChanged();
}

bool LevelEditorSelectionManager::IsFileItemSelected(const FileEntry& item) const {
  return std::find(_fileItemsSelected.begin(), _fileItemsSelected.end(), item) != _fileItemsSelected.end();
}

void LevelEditorSelectionManager::SetFileItemPointerDown(const FileEntry& item) {
  const bool multiSelect = InputManager::IsHoldingMultiSelectKey();
  // With A and B selected, a plain press on A keeps both, so that they can be dragged together,
  // while a multi-select press removes A. A plain press on C leaves C alone; a multi-select press
  // adds it.
  if (!IsFileItemSelected(item)) {
    if (!multiSelect) {
      _libraryItemSelected = nullptr;
      _fileItemsSelected.clear();
    }
    _fileItemsSelected.push_back(item);
  } else if (multiSelect) {
    std::erase(_fileItemsSelected, item);
  }
  if (!multiSelect)
    if (LevelEditorDraggingManager* dragging = LevelEditorDraggingManager::Instance())
      dragging->OnFileItemSingleClick();
  selectionChanged();
}

void LevelEditorSelectionManager::SetFileItemPointerUp(const FileEntry& item) {
  const LevelEditorDraggingManager* dragging = LevelEditorDraggingManager::Instance();
  // The release finishes what a plain press on a selected item put off: unless a drag is under
  // way, the group shrinks to the item under the pointer.
  if (_fileItemsSelected.size() <= 1 || InputManager::IsHoldingMultiSelectKey() ||
      (dragging != nullptr && dragging->IsDragging()))
    return;
  _fileItemsSelected.assign(1, item);
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->DeselectEverything();
}

void LevelEditorSelectionManager::ClearFileAndLibrarySelections() {
  // Read before clearing, since afterwards it would always be false.
  const bool hadSelection = _libraryItemSelected != nullptr || !_fileItemsSelected.empty();
  _libraryItemSelected = nullptr;
  _fileItemsSelected.clear();
  if (hadSelection) selectionChanged();
}
