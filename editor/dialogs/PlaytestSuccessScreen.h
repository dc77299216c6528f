#pragma once
// The screen of a level playtest started from the editor and won: back to
// the editor, or keep playing the level.

#include "editor/dialogs/PlaytestResultScreen.h"

class PlaytestSuccessScreen : public PlaytestResultScreen {
 public:
  // The screen under the parent, laid out by data/ui/playtest_success.json.
  static PlaytestSuccessScreen* Create(engine::RectTransform* parent) {
    return PlaytestResultScreen::Create<PlaytestSuccessScreen>(parent, "PlaytestSuccessScreen", "playtest_success");
  }
};
