#pragma once
// Builds the title screen with its sub-screens in code: the root buttons,
// the two mode card screens with their cards from data/ui/mode_cards.json,
// the chapter select, the match menus and the panels; the look comes from
// data/ui/title_screen.json.

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "ui/title/GameModeSelectScreen.h"

class TitleScreenUI;

class TitleScreenBuilder {
 public:
  static TitleScreenUI* Build(engine::RectTransform* parent);
  // The cards of one screen ("singleplayer" or "multiplayer") read from the
  // card table, each bound to the title operation it names; a card naming an
  // unknown operation is kept without a callback, with a warning. A card's
  // "ThumbnailSprite" names its picture under data/ (without ".png"); a
  // missing picture keeps the template's, with a warning.
  static std::vector<GameModeCardData> LoadCards(TitleScreenUI& title, const std::string& screen);
};
