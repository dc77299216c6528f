#pragma once
// The full-screen upgrade menu: the catalogue drawn as a radial tree of icons
// with the player's skill points and an exit button. It opens in the normal
// form (the station, online modes), the story-cutscene form (choosing for the
// escaped humans), the configuration form (the challenge editor) and the
// random-selection form (upgrades chosen by the menu itself). Held by the UI
// root as one of its screens.
//
// What is here so far: opening and closing in a form, and leaving it when its
// exit button is shown; the tree, the buttons and the random selection come
// with the menu's screen.

#include "engine/core/Behaviour.h"

class UpgradeUI : public engine::Behaviour {
 public:
  bool ExitButtonActive = true;

  void Show(bool challengeUpgradeConfigMode = false, bool isStoryCutsceneMode = false,
            bool isMultiplayerSelection = false);
  void Hide();
  // Closes the screen when its exit button is shown.
  void HideIfExitButtonActive() {
    if (ExitButtonActive) Hide();
  }

  bool IsVisible() const;
  bool IsInRandomSelectionMode() const { return _isInRandomSelectionMode; }
  bool IsInCutSceneMode() const { return _isInStoryCutsceneMode; }
  bool IsAuthoringChallengeUpgrades() const { return _authoringChallengeUpgrades; }

 private:
  bool _isInRandomSelectionMode = false;
  bool _authoringChallengeUpgrades = false;
  bool _isInStoryCutsceneMode = false;
};
