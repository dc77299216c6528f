/*
 * Builds the question window and runs the action that belongs to the chosen answer. Show stores
 * both actions and opens the dialog; saving or discarding runs its action and then calls Hide,
 * while cancelling goes straight to Hide. Hide drops both actions, so each Show has to supply them
 * again.
 */
#include "editor/dialogs/SaveBeforeActionDialog.h"

#include "editor/dialogs/EditorDialogWindow.h"
#include "editor/dialogs/LevelEditorDialogEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

SaveBeforeActionDialog* SaveBeforeActionDialog::Create(engine::RectTransform* parent) {
  using Click = engine::Delegate<void()>;
  engine::RectTransform* root = UIFactory::Screen("SaveBeforeActionDialog", parent);
  engine::RectTransform* window = leveleditordialogs::Window(root, "Unsaved changes");
  UIFactory::Label("QuestionLabel", window,
                   LocalizationManager::GetTranslatedString("This level has changes that are not saved:"));
  engine::Text* levelName = UIFactory::Label("CurrentLevelName", window);
  // A file name shows as written.
  levelName->SetSupportRichText(false);
  engine::Button* saveFirst =
      UIFactory::MakeButton("SaveFirstButton", window, LocalizationManager::GetTranslatedString("Save first"));
  engine::Button* discard = UIFactory::MakeButton("DiscardChangesButton", window,
                                                  LocalizationManager::GetTranslatedString("Discard changes"));
  engine::Button* cancel =
      UIFactory::MakeButton("CancelButton", window, LocalizationManager::GetTranslatedString("Cancel"));
  UIFactory::ApplyLayout(*root, "save_before_action_dialog");
  // The dialog component is made after the layout is applied, and the listeners come last because
  // they bind to it.
  auto* dialog =
      UIFactory::Make<SaveBeforeActionDialog>(root, [&](SaveBeforeActionDialog& d) { d.CurrentLevelName = levelName; });
  saveFirst->onClick.AddListener(Click::Bind(dialog, &SaveBeforeActionDialog::OnSaveFirstClicked));
  discard->onClick.AddListener(Click::Bind(dialog, &SaveBeforeActionDialog::OnDiscardChangesClicked));
  cancel->onClick.AddListener(Click::Bind(dialog, &SaveBeforeActionDialog::OnCancelClicked));
  return dialog;
}

// Deactivates the object directly instead of calling Hide, so no closing is announced for a dialog
// that was never opened.
void SaveBeforeActionDialog::Start() {
  // Hidden until asked; a dialog shown before its first frame stays open.
  if (!_wasShown) gameObject()->SetActive(false);
}

void SaveBeforeActionDialog::Show(const std::string& levelName, const Action& onSaveFirstClicked,
                                  const Action& onDiscardChangesClicked) {
  if (engine::Text* name = CurrentLevelName.get()) name->SetText(levelName);
  _onSaveFirstClicked = onSaveFirstClicked;
  _onDiscardChangesClicked = onDiscardChangesClicked;
  // Set before the object is activated, so that Start finds it true however soon it runs.
  _wasShown = true;
  gameObject()->SetActive(true);
  // Announced once the object is active, so a listener that asks IsOpen gets the new state. Hide
  // keeps the same order.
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
  // An empty action is allowed: the answer then just closes the dialog.
  if (saveFirst) saveFirst();
  Hide();
}

void SaveBeforeActionDialog::OnDiscardChangesClicked() {
  // Copied for the same reason as in the save answer: if the action reaches Show or Hide on this
  // dialog, the member changes while the copy is still running.
  const Action discard = _onDiscardChangesClicked;
  if (discard) discard();
  Hide();
}

bool SaveBeforeActionDialog::IsOpen() const { return gameObject()->activeSelf(); }
