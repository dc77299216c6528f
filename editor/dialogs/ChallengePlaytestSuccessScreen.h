#pragma once
// The screen of a challenge playtest started from the editor and won: back
// to the editor, or keep playing the challenge's last level.

#include "editor/dialogs/PlaytestResultScreen.h"

class ChallengePlaytestSuccessScreen : public PlaytestResultScreen {
 public:
  // The screen under the parent, laid out by data/ui/challenge_playtest_success.json.
  static ChallengePlaytestSuccessScreen* Create(engine::RectTransform* parent) {
    return PlaytestResultScreen::Create<ChallengePlaytestSuccessScreen>(parent, "ChallengePlaytestSuccessScreen",
                                                                        "challenge_playtest_success");
  }
};
