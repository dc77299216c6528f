#pragma once
// The root menu of the gameplay scene while no game runs: the logo, the
// root buttons and every sub-screen a mode starts from. What is here so far:
// the sub-screens the cancel chain closes, the quit dialog and the options;
// the buttons and their mode entries come with the title screen.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CreditsUI;
class TwitchSetupScreen;
class ChallengeSelectionUI;
class WorkshopBrowserUI;
class StoryModeChapterSelect;
class DuelInviteMenu;
class GameModeSelectScreen;

class TitleScreenUI : public engine::Behaviour {
 public:
  engine::Ref<::CreditsUI> CreditsUI;
  engine::Ref<TwitchSetupScreen> TwitchSetupUI;
  engine::Ref<ChallengeSelectionUI> ChallengeSeclectionUI;
  engine::Ref<::WorkshopBrowserUI> WorkshopBrowserUI;
  engine::Ref<StoryModeChapterSelect> ChapterSelectUI;
  engine::Ref<::DuelInviteMenu> DuelInviteMenu;
  engine::Ref<::DuelInviteMenu> BattleRoyaleMenu;
  engine::Ref<::DuelInviteMenu> EndlessCoopInviteMenu;
  engine::Ref<::DuelInviteMenu> CoopChallengesInviteMenu;
  engine::Ref<GameModeSelectScreen> SingleplayerModeSelectScreen;
  engine::Ref<GameModeSelectScreen> MultiplayerModeSelectScreen;
  engine::Ref<engine::GameObject> FirstSelectedButton;

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // Gives controller focus to the first root button.
  void SelectFirstButton();
  void OnCloseModeSelectButtonClicked();
  // The settings screen.
  void OnOptionsButtonClicked();
  // The quit dialog.
  void OnExitButtonClicked();
  void SetSinglePlayerModeSelectButtonsVisibile(bool visible);
  void SetMultiplayerPlayerModeSelectButtonsVisibile(bool visible);
};
