/*
 * Fills one level row and turns presses and releases on it into selection, opening and renaming.
 * Populate ties the row to an entry and decides its mode: with a callback a press only runs that
 * callback, without one the press and release go to the selection manager and the release may open
 * the level or start a rename. The row keeps no selected or open flag of its own; SetSelected and
 * RefreshOpenMark ask the managers each time, so they have to be called again after a change.
 * Renames go through the files manager first and the challenges second, because the challenges
 * need both the old and the new path.
 */
#include "editor/files/LevelFilesLevelDisplay.h"

#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "editor/files/LevelEditorLevelFilesUI.h"
#include "editor/workspace/LevelEditorDraggingManager.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "input/InputManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/widgets/UIFactory.h"

// The name shown is the input field's own text component, so colouring ItemName also colours the
// text being edited during a rename.
LevelFilesLevelDisplay* LevelFilesLevelDisplay::Create(engine::RectTransform* parent) {
  engine::Image* background = UIFactory::Panel("LevelFilesLevelDisplay", parent);
  engine::RectTransform* root = background->rectTransform();
  root->gameObject()->AddComponent<engine::LayoutElement>();
  engine::RectTransform* icon = UIFactory::Panel("LevelIcon", root)->rectTransform();
  engine::InputField* input = LevelEditorLevelFilesUI::MakeNameInput("ItemNameInput", root);
  LevelEditorLevelFilesUI::ApplyRowLayout(*root, "level_files_level_row");
  return UIFactory::Make<LevelFilesLevelDisplay>(root, [&](LevelFilesLevelDisplay& row) {
    row.ItemName = input->textComponent();
    row.ItemNameInput = input;
    row.ItemBackground = background;
    row.LevelIcon = icon;
  });
}

// The normal colours are read from the widgets before SetSelected paints them, so the row must be
// in its unselected look when this runs.
void LevelFilesLevelDisplay::Populate(const LevelFileEntryPtr& levelFileEntry, ItemSelected onItemSelected) {
  _item = levelFileEntry;
  _onItemSelected = std::move(onItemSelected);
  if (ItemNameInput) ItemNameInput->SetTextWithoutNotify(_item ? _item->GetLevelName() : std::string());
  if (ItemName) _normalTextColor = ItemName->color();
  if (ItemBackground) _normalBGColor = ItemBackground->color();
  SetSelected(true);
  if (ItemNameInput) {
    // Clearing first keeps one listener when a row is populated again; otherwise one finished edit
    // would call UpdateText several times.
    ItemNameInput->onEndEdit.RemoveAllListeners();
    ItemNameInput->onEndEdit.AddListener(
        engine::Delegate<void(std::string)>::Bind(this, [this](std::string text) { UpdateText(text); }));
    ItemNameInput->onValidateInput = LevelEditorLevelFilesUI::FileNameCharacterCheck;
  }
  RefreshOpenMark();
}

void LevelFilesLevelDisplay::RefreshOpenMark() {
  if (!LevelIcon || !_item) return;
  const LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
  const bool open = levels != nullptr && levels->GetCurrentlyEditedLevelPath() == _item->PathUnderLevelsFolder;
  LevelIcon->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, open ? 90.0f : 0.0f));
}

// The argument is ignored: the selection manager decides, so a caller may pass either value and
// still get the true state.
void LevelFilesLevelDisplay::SetSelected(bool) {
  const LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance();
  // The pick dialog's rows hold entries of their own: never selected.
  const bool selected = !_onItemSelected && selection != nullptr && selection->IsFileItemSelected(_item);
  if (ItemBackground) ItemBackground->SetColor(selected ? SelectedBGColor : _normalBGColor);
  if (ItemName) ItemName->SetColor(selected ? SelectedColor : _normalTextColor);
}

// True only for levels directly in the folder, not in its subfolders. A folder of depth 2 holds
// levels of depth 3, and one of depth 4 is refused; for the empty path the level's depth must be
// 1.
bool LevelFilesLevelDisplay::IsInFolder(const std::string& folderPath) const {
  if (!_item) return false;
  return LevelEditorFilesManager::IsParentOf(folderPath, _item->PathUnderLevelsFolder) &&
         LevelEditorFilesManager::GetPathDepth(_item->PathUnderLevelsFolder) ==
             (folderPath.empty() ? 1 : LevelEditorFilesManager::GetPathDepth(folderPath) + 1);
}

// Ending an edit without a change returns at once, so no file is touched. The old path is copied
// before RenameFile gets the entry, since the challenges look up the level by it. The field is
// then filled from the entry, so it shows the name the entry ended up with rather than what was
// typed.
void LevelFilesLevelDisplay::UpdateText(const std::string& inputValue) {
  if (!_item || inputValue == _item->GetLevelName()) return;
  const std::string originalPath = _item->PathUnderLevelsFolder;
  if (LevelEditorFilesManager* files = LevelEditorFilesManager::Instance()) files->RenameFile(*_item, inputValue);
  if (ChallengeEditorDataManager* challenges = ChallengeEditorDataManager::Instance())
    challenges->RenameLevelInAllChallenges(originalPath, _item->PathUnderLevelsFolder);
  if (ItemNameInput) ItemNameInput->SetTextWithoutNotify(_item->GetLevelName());
}

void LevelFilesLevelDisplay::OnPointerDown(engine::PointerEventData&) {
  if (_onItemSelected) {
    _onItemSelected();
    return;
  }
  if (LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance())
    selection->SetFileItemPointerDown(_item);
}

// The selection manager hears of the release before the early returns, so each panel press it was
// told of gets its match. Only a release that reaches OpenThisLevel stores its time. With the
// threshold at 0.4, a release at 10.0 opens the level and one at 10.3 starts renaming, while one
// at 10.5 counts as a first click again.
void LevelFilesLevelDisplay::OnPointerUp(engine::PointerEventData&) {
  if (_onItemSelected) return;
  if (LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance())
    selection->SetFileItemPointerUp(_item);
  if (InputManager::IsHoldingMultiSelectKey()) return;
  const float now = engine::Time::time();
  if (now - _lastPointerUpTime < DoubleClickThreshold) {
    if (ItemNameInput) ItemNameInput->ActivateInputField();
    return;
  }
  const LevelEditorDraggingManager* dragging = LevelEditorDraggingManager::Instance();
  // A release that ends a drag is not a click, so it must not open the level that was dragged.
  if (dragging != nullptr && dragging->IsDragging()) return;
  OpenThisLevel();
  _lastPointerUpTime = now;
}

// A level that is already open is left alone, so clicking its row neither asks about unsaved
// changes nor loads it again.
void LevelFilesLevelDisplay::OpenThisLevel() {
  LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
  if (levels == nullptr || !_item || levels->GetCurrentlyEditedLevelPath() == _item->PathUnderLevelsFolder) return;
  // Copied because the delegate may run after the row and its entry are gone.
  const std::string path = _item->PathUnderLevelsFolder;
  // Bound to the level data, not to the row: a rebuild of the tree may take the row first.
  const engine::Delegate<void()> open =
      engine::Delegate<void()>::Bind(levels, [levels, path] { levels->LoadOrCreateAndLoadLevel(path); });
  if (LevelEditorUI* editor = LevelEditorUI::Current()) {
    editor->ConfirmSavedBeforeLeavingLevel(open);
  } else {
    open();
  }
}
