/*
 * A folder's row: its name, an arrow and a container for the rows of its contents. Populate comes
 * first, since it stores the entry and the normal colours that the other methods use. SetIsOpen
 * then shows or hides the container and works out the heights from this row up through the
 * enclosing ones. Pointer events go to the selection manager and also drive folding and renaming;
 * a finished edit reaches the files manager through UpdateText. A folding-only row skips
 * selecting, renaming and storing its state.
 */
#include "editor/files/LevelFilesFolderDisplay.h"

#include "editor/files/LevelEditorFilesManager.h"
#include "editor/files/LevelEditorLevelFilesUI.h"
#include "editor/files/LevelFilesLevelDisplay.h"
#include "editor/files/LevelFolderDropTarget.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "input/InputManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// "Caves \t" becomes "Caves", and nothing but blanks becomes empty. The path rule refuses a name
// that ends in a blank, so a stray one typed at the end would otherwise spoil the rename. Leading
// blanks stay.
std::string trimmedEnd(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

}  // namespace

LevelFilesFolderDisplay* LevelFilesFolderDisplay::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("LevelFilesFolderDisplay", parent);
  // Carries the row's minimum height; without it setMinHeight and ReduceHeight do nothing.
  root->gameObject()->AddComponent<engine::LayoutElement>();
  engine::Image* background = UIFactory::Panel("ItemBackground", root);
  engine::RectTransform* arrow = UIFactory::Panel("ArrowTransform", root)->rectTransform();
  engine::InputField* input = LevelEditorLevelFilesUI::MakeNameInput("FolderNameInput", root);
  engine::RectTransform* container = UIFactory::Rect("LayoutContainer", root);
  container->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // Hidden to match a row that starts shut.
  container->gameObject()->SetActive(false);
  auto* target = background->gameObject()->AddComponent<LevelFolderDropTarget>();
  target->OnDraggingOverImageToChange = background;
  LevelEditorLevelFilesUI::ApplyRowLayout(*root, "level_files_folder_row");
  auto* row = UIFactory::Make<LevelFilesFolderDisplay>(root, [&](LevelFilesFolderDisplay& r) {
    r.FolderName = input->textComponent();
    r.FolderNameInput = input;
    r.ArrowTransform = arrow;
    r.LayoutContainer = container;
    r.ItemBackground = background;
    r.DropTarget = target;
  });
  return row;
}

void LevelFilesFolderDisplay::Populate(const LevelFileEntryPtr& item, bool foldingOnly) {
  _item = item;
  _folderPath = item ? item->PathUnderLevelsFolder : std::string();
  if (FolderNameInput && item)
    FolderNameInput->SetTextWithoutNotify(LevelEditorFilesManager::FolderNameForEntry(*item));
  // Only the flag is reset; arrow, container and height follow with the SetIsOpen call that
  // BuildRows makes once the rows are nested.
  _isOpen = false;
  _foldingOnly = foldingOnly;
  if (DropTarget && item) DropTarget->SetItem(item);
  // The colours shown at this moment become the unselected look, so Populate expects a fresh row
  // with its layout applied and no selection colours yet.
  if (FolderName) _normalTextColor = FolderName->color();
  if (ItemBackground) _normalBGColor = ItemBackground->color();
  SetSelected(true);
  if (FolderNameInput) {
    // Filling a row again must not leave two listeners, which would rename twice for one edit.
    FolderNameInput->onEndEdit.RemoveAllListeners();
    FolderNameInput->onEndEdit.AddListener(
        engine::Delegate<void(std::string)>::Bind(this, [this](std::string text) { UpdateText(text); }));
    FolderNameInput->onValidateInput = LevelEditorLevelFilesUI::FileNameCharacterCheck;
    // The pick dialog renames nothing.
    FolderNameInput->SetReadOnly(foldingOnly);
  }
}

// The argument is ignored: the selection manager decides, so any caller can use this as a plain
// repaint.
void LevelFilesFolderDisplay::SetSelected(bool) {
  const LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance();
  const bool selected = !_foldingOnly && selection != nullptr && selection->IsFileItemSelected(_item);
  if (ItemBackground) ItemBackground->SetColor(selected ? SelectedBGColor : _normalBGColor);
  if (FolderName) FolderName->SetColor(selected ? SelectedColor : _normalTextColor);
}

void LevelFilesFolderDisplay::SetIsOpen(bool shouldBeOpen, bool shouldStoreState) {
  // Set first, because the height sums below read it.
  _isOpen = shouldBeOpen;
  if (ArrowTransform) ArrowTransform->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, shouldBeOpen ? -90.0f : 0.0f));
  if (shouldStoreState && !_foldingOnly) {
    if (LevelEditorDataManager* levels = LevelEditorDataManager::Instance())
      levels->StoreFolderState(_folderPath, shouldBeOpen);
  }
  if (LayoutContainer) LayoutContainer->gameObject()->SetActive(shouldBeOpen);
  // This row and every enclosing folder row grow or shrink with it.
  for (LevelFilesFolderDisplay* row = this; row != nullptr;) {
    row->setMinHeight(row->GetLayoutContainerHeight());
    // A nested row sits in the enclosing row's LayoutContainer, a direct child of that row, so the
    // next folder is two steps up. For a top-level row those steps lead to an object without this
    // component, which ends the loop.
    const engine::Transform* container = row->transform()->parent();
    const engine::Transform* enclosing = container != nullptr ? container->parent() : nullptr;
    row = enclosing != nullptr ? enclosing->gameObject()->GetComponent<LevelFilesFolderDisplay>() : nullptr;
  }
}

void LevelFilesFolderDisplay::setMinHeight(float height) {
  if (auto* layout = gameObject()->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(height);
}

// Counts in units of ItemHeight: an open folder with two levels and a shut sub-folder is 1 + 2 + 1
// = 4 high. If that sub-folder opens and holds one level, it counts 2 and the total is 5. A shut
// folder is 1, whatever it holds.
float LevelFilesFolderDisplay::GetLayoutContainerHeight() const {
  if (!_isOpen || !LayoutContainer) return ItemHeight;
  float height = ItemHeight;
  for (engine::Transform* child : LayoutContainer->children()) {
    if (const auto* folder = child->gameObject()->GetComponent<LevelFilesFolderDisplay>()) {
      height += folder->GetLayoutContainerHeight();
    } else if (child->gameObject()->GetComponent<LevelFilesLevelDisplay>() != nullptr) {
      height += ItemHeight;
    }
  }
  return height;
}

// A relative change that lasts only until SetIsOpen on this row or one nested in it computes the
// height afresh.
void LevelFilesFolderDisplay::ReduceHeight(float amount) {
  if (auto* layout = gameObject()->GetComponent<engine::LayoutElement>())
    layout->SetMinHeight(layout->minHeight() - amount);
}

// Leaves the heights alone, so SetIsOpen has to follow once the rows are in place. The order of
// calls is the order shown.
void LevelFilesFolderDisplay::AddFolderItem(engine::GameObject* row) {
  if (row == nullptr || !LayoutContainer) return;
  row->transform()->SetParent(LayoutContainer.get(), false);
  row->transform()->SetAsLastSibling();
}

bool LevelFilesFolderDisplay::IsInFolder(const std::string& folderPath) const {
  // Direct contents only: for "A", "A/B" has depth 2 = 1 + 1 and counts, while "A/B/C" has depth 3
  // and does not. The empty path needs its own case because its depth is 1, the same as that of
  // the top-level names it holds.
  return LevelEditorFilesManager::IsParentOf(folderPath, _folderPath) &&
         LevelEditorFilesManager::GetPathDepth(_folderPath) ==
             (folderPath.empty() ? 1 : LevelEditorFilesManager::GetPathDepth(folderPath) + 1);
}

void LevelFilesFolderDisplay::UpdateText(const std::string& inputValue) {
  // An edit that ends with the name unchanged must not reach the disk.
  if (_foldingOnly || !_item || inputValue == LevelEditorFilesManager::FolderNameForEntry(*_item)) return;
  if (LevelEditorFilesManager* files = LevelEditorFilesManager::Instance())
    files->RenameFolder(*_item, trimmedEnd(inputValue));
  // The path is read back from the entry rather than built from the typed text, so after a refused
  // rename the field shows the old name again.
  _folderPath = _item->PathUnderLevelsFolder;
  if (FolderNameInput) FolderNameInput->SetTextWithoutNotify(LevelEditorFilesManager::FolderNameForEntry(*_item));
}

void LevelFilesFolderDisplay::OnPointerDown(engine::PointerEventData&) {
  if (_foldingOnly) return;
  if (LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance())
    selection->SetFileItemPointerDown(_item);
}

void LevelFilesFolderDisplay::OnPointerUp(engine::PointerEventData&) {
  if (_foldingOnly) {
    SetIsOpen(!_isOpen, false);
    return;
  }
  // Reported before the multi-select check, so a click with that key held still reaches the
  // selection but neither folds nor renames.
  if (LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance())
    selection->SetFileItemPointerUp(_item);
  if (InputManager::IsHoldingMultiSelectKey()) return;
  const float now = engine::Time::time();
  // A second release within the threshold edits the name instead of folding again. It leaves
  // _lastPointerUpTime as it was, so a third quick release is still measured from the first.
  if (now - _lastPointerUpTime < DoubleClickThreshold) {
    if (FolderNameInput) FolderNameInput->ActivateInputField();
    return;
  }
  ToggleOpen();
  _lastPointerUpTime = now;
}
