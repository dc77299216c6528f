#include "editor/dialogs/SaveBeforeActionDialog.h"

#include "editor/dialogs/LevelEditorDialogEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void SaveBeforeActionDialog::Start() {
  // Hidden until asked; a dialog shown before its first frame stays open.
  if (!_wasShown) gameObject()->SetActive(false);
}

void SaveBeforeActionDialog::Show(const std::string& levelName, const Action& onSaveFirstClicked,
                                  const Action& onDiscardChangesClicked) {
  if (engine::Text* name = CurrentLevelName.get()) name->SetText(levelName);
  _onSaveFirstClicked = onSaveFirstClicked;
  _onDiscardChangesClicked = onDiscardChangesClicked;
  _wasShown = true;
  gameObject()->SetActive(true);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void SaveBeforeActionDialog::Hide() {
  _onSaveFirstClicked = nullptr;
  _onDiscardChangesClicked = nullptr;
  gameObject()->SetActive(false);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void SaveBeforeActionDialog::OnSaveFirstClicked() {
  // The action may open another question: run a copy, then close this one.
  const Action saveFirst = _onSaveFirstClicked;
  if (saveFirst) saveFirst();
  Hide();
}

void SaveBeforeActionDialog::OnDiscardChangesClicked() {
  const Action discard = _onDiscardChangesClicked;
  if (discard) discard();
  Hide();
}

bool SaveBeforeActionDialog::IsOpen() const { return gameObject()->activeSelf(); }
