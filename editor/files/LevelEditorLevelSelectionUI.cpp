/*
 * Runs one pick from start to end. Show keeps the caller's callback and builds the rows; a pressed
 * level reaches pick, which calls the callback and starts the routine that hides the list after
 * HideDelay. Hide undoes Show: it stops that routine, destroys the rows, deactivates the dialog
 * and drops the callback.
 */
#include "editor/files/LevelEditorLevelSelectionUI.h"

#include "editor/files/LevelFilesFolderDisplay.h"
#include "editor/files/LevelFilesLevelDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

LevelEditorLevelSelectionUI* LevelEditorLevelSelectionUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("LevelEditorLevelSelectionUI", parent);
  UIFactory::Panel("Background", root);
  UIFactory::Label("Title", root, LocalizationManager::GetTranslatedString("Pick a level"));
  engine::RectTransform* viewport = UIFactory::Rect("ScrollViewViewPort", root);
  engine::RectTransform* items = UIFactory::Rect("ItemContainer", viewport);
  items->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  engine::Button* close = UIFactory::MakeButton("CloseButton", root, LocalizationManager::GetTranslatedString("Close"));
  UIFactory::ApplyLayout(*root, "level_selection_dialog");
  auto* dialog = UIFactory::Make<LevelEditorLevelSelectionUI>(root, [&](LevelEditorLevelSelectionUI& d) {
    d.DisplayTemplate = [](engine::RectTransform* at) { return LevelFilesLevelDisplay::Create(at); };
    d.FolderTemplate = [](engine::RectTransform* at) { return LevelFilesFolderDisplay::Create(at); };
    d.ItemContainer = items;
    d.ScrollViewViewPort = viewport;
  });
  // Closing by the button calls nothing back, so a caller hears only of a pick.
  close->onClick.AddListener(engine::Delegate<void()>::Bind(dialog, &LevelEditorLevelSelectionUI::Hide));
  return dialog;
}

void LevelEditorLevelSelectionUI::Show(const Callback& onItemSelected) {
  gameObject()->SetActive(true);
  _onItemSelected = onItemSelected;
  Populate();
}

void LevelEditorLevelSelectionUI::Hide() {
  // Closing by the button within the delay must also end the waiting routine, or it could shut a
  // list shown again right afterwards.
  StopAllRoutines();
  if (ItemContainer) {
    const std::vector<engine::Transform*> old = ItemContainer->children();
    for (engine::Transform* child : old) {
      child->gameObject()->SetActive(false);
      engine::Destroy(child->gameObject());
    }
  }
  gameObject()->SetActive(false);
  _onItemSelected = nullptr;
}

// Still true between a pick and the delayed Hide.
bool LevelEditorLevelSelectionUI::IsOpen() const { return gameObject()->activeSelf(); }

void LevelEditorLevelSelectionUI::Populate() {
  // The outer function runs once per level while the rows are built, the inner one when a row is
  // pressed. The captured shared pointer keeps the entry alive for as long as the row's action
  // exists. The returned rows are not kept, as nothing here repaints them later.
  LevelEditorLevelFilesUI::BuildRows(
      ItemContainer.get(), DisplayTemplate, FolderTemplate,
      [this](const LevelFileEntryPtr& entry) -> std::function<void()> { return [this, entry] { pick(entry); }; });
  if (ScrollViewViewPort) {
    // Anchors from 0 to 1 stretch the viewport over its whole parent, whatever anchors it had
    // before.
    ScrollViewViewPort->SetAnchorMin({0.0f, 0.0f});
    ScrollViewViewPort->SetAnchorMax({1.0f, 1.0f});
  }
}

void LevelEditorLevelSelectionUI::pick(const LevelFileEntryPtr& entry) {
  // Called before the delay starts, because Hide clears the callback.
  if (_onItemSelected) _onItemSelected(entry);
  StartRoutine(hideAfterDelay());
}

engine::Routine LevelEditorLevelSelectionUI::hideAfterDelay() {
  co_await engine::Wait::Seconds(HideDelay);
  Hide();
}
