/*
 * Runs two notices, each a panel with one close button. SaveDataResetDialog lists the records that
 * could not be read, and closing it informs the data repository and refreshes the cursor.
 * SteamInitFailedDialog shows a fixed message, and closing it passes the selection to the title
 * screen. Both find the objects they inform through shared instances and skip one that is absent.
 */
#include "ui/root/SaveDataResetDialog.h"

#include "core/persistence/DataRepository.h"
#include "engine/ui/EventSystem.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/UIFactory.h"

SaveDataResetDialog* SaveDataResetDialog::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("SaveDataResetDialog", parent);
  engine::RectTransform* panel = UIFactory::Panel("Panel", root)->rectTransform();
  UIFactory::Label("Title", panel)->gameObject()->AddComponent<LocalizedTextField>();
  engine::Text* label = UIFactory::Label("SaveFileLabel", panel);
  engine::Button* close = UIFactory::MakeButton("CloseButton", panel, "OK");
  UIFactory::FindLabel(close->gameObject())->gameObject()->AddComponent<LocalizedTextField>();
  UIFactory::ApplyLayout(*root, "save_data_reset_dialog");
  SaveDataResetDialog* dialog =
      UIFactory::Make<SaveDataResetDialog>(root, [&](SaveDataResetDialog& d) { d.SaveFileLabel = label; });
  // Bound only after Make, because the delegate needs the finished component.
  close->onClick.AddListener(engine::Delegate<void()>::Bind(dialog, &SaveDataResetDialog::OnCloseButtonClicked));
  return dialog;
}

void SaveDataResetDialog::Show(const std::vector<std::string>& loadedDataCorrupt) {
  if (SaveFileLabel) {
    std::string text = SaveFileLabel->text();
    // Names go after the text the label already holds, with a comma before each but the first:
    // records A and B add "A, B", and an empty list adds nothing.
    for (std::size_t i = 0; i < loadedDataCorrupt.size(); ++i) text += (i == 0 ? "" : ", ") + loadedDataCorrupt[i];
    SaveFileLabel->SetText(text);
  }
  // Active first, since a hidden button cannot take the selection.
  gameObject()->SetActive(true);
  // Return or a pad's submit closes it too.
  if (engine::Button* close = GetComponentInChildren<engine::Button>()) {
    if (engine::EventSystem* events = engine::EventSystem::current())
      events->SetSelectedGameObject(close->gameObject());
  }
}

void SaveDataResetDialog::OnCloseButtonClicked() {
  // Hidden before the cursor refresh below, so the root decides about the cursor with this dialog
  // already closed.
  Hide();
  if (DataRepository* repo = DataRepository::Instance()) repo->OnSaveDataResetAnswered(false);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

SteamInitFailedDialog* SteamInitFailedDialog::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("SteamInitFailedDialog", parent);
  engine::RectTransform* panel = UIFactory::Panel("Panel", root)->rectTransform();
  UIFactory::Label("Message", panel)->gameObject()->AddComponent<LocalizedTextField>();
  engine::Button* close = UIFactory::MakeButton("CloseButton", panel, "OK");
  UIFactory::ApplyLayout(*root, "steam_init_failed_dialog");
  SteamInitFailedDialog* dialog = UIFactory::Make<SteamInitFailedDialog>(root, [](SteamInitFailedDialog&) {});
  close->onClick.AddListener(engine::Delegate<void()>::Bind(dialog, &SteamInitFailedDialog::Hide));
  return dialog;
}

void SteamInitFailedDialog::Hide() {
  gameObject()->SetActive(false);
  GameUIRoot* root = GameUIRoot::Instance();
  // The dialog is already off when the title screen takes the selection; without a root or a title
  // screen the selection is left alone.
  if (root != nullptr && root->TitleScreenUI) root->TitleScreenUI->SelectFirstButton();
}
