#pragma once
// The root menu of the gameplay scene while no game runs: the logo, the
// column of root buttons, the version label, the achievement and language
// buttons, and every sub-screen a mode starts from (the mode card screens,
// the chapter select, the match menus, the credits, the workshop browser,
// the challenge list and the streaming-mode setup). Each button either opens
// a sub-screen or calls a mode entry of the game flow or the matchmaker.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CreditsUI;
class TwitchSetupScreen;
class ChallengeSelectionUI;
class WorkshopBrowserUI;
class NewVersionPanel;
class StoryModeChapterSelect;
class DuelInviteMenu;
class GameModeSelectScreen;
class SocialButtonPanel;
class XboxGamerInfo;
class LocalizedTextField;

class TitleScreenUI : public engine::Behaviour {
 public:
  engine::Ref<::CreditsUI> CreditsUI;
  engine::Ref<TwitchSetupScreen> TwitchSetupUI;
  engine::Ref<ChallengeSelectionUI> ChallengeSeclectionUI;
  engine::Ref<::WorkshopBrowserUI> WorkshopBrowserUI;
  engine::Ref<engine::Text> VersionLabel;
  engine::Ref<::NewVersionPanel> NewVersionPanel;
  engine::Ref<StoryModeChapterSelect> ChapterSelectUI;
  engine::Ref<::DuelInviteMenu> DuelInviteMenu;
  engine::Ref<::DuelInviteMenu> BattleRoyaleMenu;
  engine::Ref<::DuelInviteMenu> EndlessCoopInviteMenu;
  engine::Ref<::DuelInviteMenu> CoopChallengesInviteMenu;
  engine::Ref<engine::RectTransform> RootButtonsContainer;
  engine::Ref<engine::GameObject> RootButtonsContainerBG;
  engine::Ref<GameModeSelectScreen> SingleplayerModeSelectScreen;
  engine::Ref<GameModeSelectScreen> MultiplayerModeSelectScreen;
  engine::Ref<::SocialButtonPanel> SocialButtonPanel;
  engine::Ref<engine::GameObject> BannedOverlay;
  engine::Ref<engine::GameObject> FirstTimeHint;
  engine::Ref<engine::GameObject> NewAchievementHint;
  engine::Ref<engine::GameObject> TitleScreenMessagePanel;
  engine::Ref<engine::Image> LanguageButton;
  engine::Ref<::XboxGamerInfo> XboxGamerInfo;
  engine::Ref<engine::GameObject> FirstSelectedButton;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> ExperimentalBranchDisplay;
  engine::Ref<engine::Image> AchievementProgressFill;
  engine::Ref<engine::Text> AchievementProgressLabel;
  engine::Ref<LocalizedTextField> AchievementButton;

  void Show();
  // Deactivates the screen; nothing else.
  void Hide() { gameObject()->SetActive(false); }
  // Gives controller focus to the first root button (not while the store's
  // start-up failure dialog holds it).
  void SelectFirstButton();
  // The same, nine frames later.
  void SelectFirstButtonAfterDelay();
  // Hides the logo and root buttons and blocks the screen until `target` is disabled.
  void HideEverythingUntilObjectIsDisabled(engine::GameObject* target);
  void SetSinglePlayerModeSelectButtonsVisibile(bool visible);
  void SetMultiplayerPlayerModeSelectButtonsVisibile(bool visible);

  // Root buttons, cards and the logo.
  void OnPlaySingleplayerButtonClicked();
  void OnMultiplayerButtonClicked();
  void OnCloseModeSelectButtonClicked();
  void OnPlayStoryButtonClicked();
  void OnPlayEndlessButtonClicked();
  void OnChallengeButtonClicked();
  void OnTwitchButtonClicked();
  void OnLevelEditorButtonClicked();
  void OnPlayRandomDuelButtonClicked();
  void OnDuelInviteMenuClicked();
  void OnPlayBattleRoyaleButtonClicked();
  void OnPlayCoopButtonClicked();
  void OnPlayCoopChallengesButtonClicked();
  void OnWorkshopBrowserButtonClicked();
  void OnCreditsButtonClicked();
  void OnOptionsButtonClicked();
  void OnLanguageButtonClicked();
  void OnAchievementsButtonClicked();
  // The quit dialog.
  void OnExitButtonClicked();
  void OnVornakLogoClicked();

  // Hooks of the title animations.
  void PlayExplosionAudio();
  void PlayVornakAudio();
  void OnButtonIntroAnimationFinished();

  bool HasAddedEventListeners() const { return _hasAddedEventListeners; }

 protected:
  void OnDestroy() override;

 private:
  void setLogoAndRootButtonsVisible(bool visible);
  void refreshAchievementButton();
  void refreshLanguageButton();
  void onTitleDataDownloaded();
  void blockUntilDisabled(engine::GameObject* target);
  static bool isSpawningLevel();
  engine::Routine waitUntilDisabled(engine::Ref<engine::GameObject> target);
  engine::Routine selectFirstButtonAfterFrames();

  bool _hasAddedEventListeners = false;
  bool _hasButtonIntroAnimationFinished = false;
  std::string _shownFlagPath;
};
