#include "editor/dialogs/LevelTagSelector.h"

#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"

LevelTagSelector* LevelTagSelector::Current() {
  LevelEditorUI* ui = LevelEditorUI::Current();
  return ui != nullptr ? ui->LevelTagSelector.get() : nullptr;
}

void LevelTagSelector::Show(const Callback& selectedCallback) {
  _selectedCallback = selectedCallback;
  gameObject()->SetActive(true);
}

void LevelTagSelector::Hide() {
  _selectedCallback = nullptr;
  gameObject()->SetActive(false);
}

void LevelTagSelector::OnlevelTagSelected(const std::string& tag) {
  // Closed first: the callback may open the selector again.
  const Callback callback = _selectedCallback;
  Hide();
  if (callback) callback(tag);
}

bool LevelTagSelector::IsOpen() const { return gameObject()->activeSelf(); }
