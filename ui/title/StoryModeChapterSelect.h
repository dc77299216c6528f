#pragma once
// The story's chapter select: continue the story (or start it), restart at a
// chapter the player has reached, and choose the story difficulty. Its
// buttons start story mode through the game flow.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

class StoryModeChapterSelect : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> CongratsText;
  engine::Ref<engine::GameObject> ContinueButton;
  engine::Ref<engine::Text> ContinueDetails;
  engine::Ref<engine::Text> ContinueButtonLabel;
  engine::Ref<engine::GameObject> RestartChapter1Button;
  engine::Ref<engine::GameObject> RestartChapter2Button;
  engine::Ref<engine::GameObject> RestartChapter3Button;
  engine::Ref<engine::GameObject> RestartChapter4Button;
  engine::Ref<engine::GameObject> RestartChapter5Button;
  engine::Ref<engine::Dropdown> StoryModeDifficultyDropDown;
  // The panel's height when chapter 5 is not offered.
  float HeightIfHidingChapter5 = 420.0f;

  void Show();
  // Only deactivates the panel.
  void Hide() { gameObject()->SetActive(false); }
  // Back to the single-player cards.
  void OnExitClicked();
  void OnContinueClicked();
  void OnChapter1Clicked();
  void OnChapter2Clicked();
  void OnChapter3Clicked();
  void OnChapter4Clicked();
  void OnChapter5Clicked();
  void OnStoryDifficultyDropdownChanged();
  // The story is not yet completed.
  static bool ShouldDisplayContinueButton();

 private:
  bool _hasPopulatedSettings = false;
};
