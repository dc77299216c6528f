/*
 * Puts a two-button warning on screen and passes the answer to LevelEditorDataManager: one button
 * saves the level, the other loads it again, and both then hide the window. The dialog holds no
 * state of its own. Whether it is open is just whether its game object is active.
 */
#include "editor/dialogs/ChangeLevelLosePlaytestDialog.h"

#include "editor/dialogs/EditorDialogWindow.h"
#include "editor/dialogs/LevelEditorDialogEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

ChangeLevelLosePlaytestDialog* ChangeLevelLosePlaytestDialog::Create(engine::RectTransform* parent) {
  using Click = engine::Delegate<void()>;
  engine::RectTransform* root = UIFactory::Screen("ChangeLevelLosePlaytestDialog", parent);
  engine::RectTransform* window = leveleditordialogs::Window(root, "Playtest results will be lost");
  UIFactory::Label("WarningLabel", window,
                   LocalizationManager::GetTranslatedString("Changing this level means its beaten difficulties and "
                                                            "the challenges using it must be playtested again."));
  engine::Button* keep = UIFactory::MakeButton("YesMakeChangesButton", window,
                                               LocalizationManager::GetTranslatedString("Yes, make changes"));
  engine::Button* undo =
      UIFactory::MakeButton("UndoChangesButton", window, LocalizationManager::GetTranslatedString("Undo changes"));
  UIFactory::ApplyLayout(*root, "change_level_lose_playtest_dialog");
  // The listeners below bind to the dialog, so it has to exist before they are added. It has no
  // fields to fill, hence the empty setup function.
  auto* dialog = UIFactory::Make<ChangeLevelLosePlaytestDialog>(root, [](ChangeLevelLosePlaytestDialog&) {});
  keep->onClick.AddListener(Click::Bind(dialog, &ChangeLevelLosePlaytestDialog::OnYesMakeChangesClicked));
  undo->onClick.AddListener(Click::Bind(dialog, &ChangeLevelLosePlaytestDialog::OnUndoChangesClicked));
  return dialog;
}

void ChangeLevelLosePlaytestDialog::Show() {
  gameObject()->SetActive(true);
  // Announced after the switch, so a listener that asks IsOpen gets the new state. Hide keeps the
  // same order.
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void ChangeLevelLosePlaytestDialog::Hide() {
  gameObject()->SetActive(false);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void ChangeLevelLosePlaytestDialog::OnYesMakeChangesClicked() {
  // Without a data manager nothing is saved, but the dialog still closes.
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->SaveLevel();
  Hide();
}

void ChangeLevelLosePlaytestDialog::OnUndoChangesClicked() {
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->LoadLastLevelOrCreateDefault();
  Hide();
}

// Reads the dialog's own active flag, so an inactive parent does not make an open dialog count as
// closed.
bool ChangeLevelLosePlaytestDialog::IsOpen() const { return gameObject()->activeSelf(); }
