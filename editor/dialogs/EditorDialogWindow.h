#pragma once
// The frame every question of the editor sits in: a backdrop over the whole
// screen (nothing behind the question takes a click) and the window with its
// translated title, under the dialog's root.
//
//   engine::RectTransform* window = leveleditordialogs::Window(root, "Unsaved changes");

#include "engine/ui/RectTransform.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace leveleditordialogs {

inline engine::RectTransform* Window(engine::RectTransform* root, const char* titleKey) {
  UIFactory::Panel("Backdrop", root);
  engine::RectTransform* window = UIFactory::Panel("Window", root)->rectTransform();
  UIFactory::Label("TitleLabel", window, LocalizationManager::GetTranslatedString(titleKey));
  return window;
}

}  // namespace leveleditordialogs
