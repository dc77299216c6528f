#pragma once
// One row of the workshop level list on the host's private-game panel: the
// level's name, its author, the toggle that chooses it, its picture and the
// button that opens its workshop page. The row only holds its parts; the
// panel decides what fills them.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/widgets/SmallWidgets.h"

struct LevelDescription;

class BattleRoyaleWorkshopLevelDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> LevelNameLabel;
  engine::Ref<engine::Text> AuthorLabel;
  engine::Ref<engine::Toggle> SelectedToggle;
  engine::Ref<engine::Image> LevelImage;
  engine::Ref<WebLinkButton> InfoButton;

  // The row: picture, name, author, the choose toggle and the info button
  // (data/ui/battle_royale_workshop_level_display.json).
  static engine::Template MakeTemplate();

 private:
  std::shared_ptr<LevelDescription> _levelDescription;
};
