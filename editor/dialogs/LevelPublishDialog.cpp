#include "editor/dialogs/LevelPublishDialog.h"

#include "editor/dialogs/LevelEditorDialogEvents.h"
#include "engine/core/GameObject.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

LevelPublishDialog* LevelPublishDialog::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("LevelPublishDialog", parent);
  engine::RectTransform* window = UIFactory::Panel("Window", root)->rectTransform();
  UIFactory::Label("TitleLabel", window, LocalizationManager::GetTranslatedString("Publish to Workshop"));
  engine::Button* exit = UIFactory::MakeButton("ExitButton", window, LocalizationManager::GetTranslatedString("Exit"));
  UIFactory::ApplyLayout(*root, "level_publish_dialog");
  auto* dialog = UIFactory::Make<LevelPublishDialog>(root, [](LevelPublishDialog&) {});
  exit->onClick.AddListener(engine::Delegate<void()>::Bind(dialog, &LevelPublishDialog::OnExitClicked));
  return dialog;
}

void LevelPublishDialog::Show() {
  gameObject()->SetActive(true);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void LevelPublishDialog::Hide() {
  gameObject()->SetActive(false);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

bool LevelPublishDialog::IsOpen() const { return gameObject()->activeSelf(); }
