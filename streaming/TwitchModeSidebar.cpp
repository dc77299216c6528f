/*
 * Builds the side bar from a background, a translated title and an empty holder for names, and
 * stores the holder in the component so that later code can fill it without searching for it.
 */
#include "streaming/TwitchModeSidebar.h"

#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

TwitchModeSidebar* TwitchModeSidebar::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TwitchModeSidebar", parent);
  UIFactory::Panel("Background", root);
  UIFactory::Label("TitleLabel", root, LocalizationManager::GetTranslatedString("Selected viewers"));
  engine::RectTransform* names = UIFactory::Rect("SelectedUserNameHolder", root);
  UIFactory::ApplyLayout(*root, "twitch_sidebar");
  return UIFactory::Make<TwitchModeSidebar>(root, [&](TwitchModeSidebar& bar) { bar.SelectedUserNameHolder = names; });
}
