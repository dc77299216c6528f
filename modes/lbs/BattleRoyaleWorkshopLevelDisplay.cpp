/*
 * Builds the template for a workshop list row: BuildRow creates the widgets, lays them out and
 * then stores them in the row component's fields for the panel to fill.
 */
#include "modes/lbs/BattleRoyaleWorkshopLevelDisplay.h"

#include "engine/ui/RectTransform.h"
#include "flow/levels/LevelDescription.h"
#include "ui/widgets/UIFactory.h"

namespace {

void BuildRow(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  // Background and picture ignore raycasts, so they do not take clicks meant for the toggle and
  // the button.
  root.AddComponent<engine::Image>()->SetRaycastTarget(false);
  engine::Image* picture = UIFactory::Panel("LevelImage", rect);
  picture->SetRaycastTarget(false);
  engine::Text* name = UIFactory::Label("LevelNameLabel", rect);
  engine::Text* author = UIFactory::Label("AuthorLabel", rect);
  engine::Toggle* selected = UIFactory::MakeToggle("SelectedToggle", rect);
  engine::Button* info = UIFactory::MakeButton("InfoButton", rect, "?");
  // The link sits on the button's own object, so the listener's target lives as long as the
  // button.
  auto* link = info->gameObject()->AddComponent<WebLinkButton>();
  info->onClick.AddListener(engine::Delegate<void()>::Bind(link, &WebLinkButton::OnButtonClicked));
  UIFactory::ApplyLayout(*rect, "battle_royale_workshop_level_display");
  UIFactory::Make<BattleRoyaleWorkshopLevelDisplay>(rect, [&](BattleRoyaleWorkshopLevelDisplay& row) {
    row.LevelNameLabel = name;
    row.AuthorLabel = author;
    row.SelectedToggle = selected;
    row.LevelImage = picture;
    row.InfoButton = link;
  });
}

}  // namespace

engine::Template BattleRoyaleWorkshopLevelDisplay::MakeTemplate() {
  return engine::Template("UI/BattleRoyaleWorkshopLevelDisplay", BuildRow);
}
