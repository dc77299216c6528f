#pragma once
// The in-game pause menu: back to the game, settings, achievements, skip the
// workshop level, start a custom match or its final zone (host only), the
// match's invite code with copy, back to the level editor after a playtest,
// main menu and quit (each with a confirmation), and the in-match player
// list. Opening it pauses game time and raises OnEscMenuOpen(true); screens
// that must not take input under it listen to that event.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BlockListMultiplayerUI;
class ReportUserMenu;
class LocalizedTextField;

namespace engine {
class RectTransform;
}

class EscMenu : public engine::Behaviour {
 public:
  enum class NavigationState { Default = 0, Report = 1, MultiplayerPlayerOptions = 2 };

  // Raised with true when the menu opens, false when it closes or the player leaves.
  static engine::Event<bool>& OnEscMenuOpen();

  engine::Ref<engine::GameObject> ExitButton, ExitConfirmUI, ReturnToGameButton, SettingsButton, AchievementsButton,
      SkipLevelButton, StartBattleRoyalePlaytestButton, MainMenuButton, MainMenuConfirmUI, BackToLevelEditorButton,
      ShowCodeButton, MultiplayerInviteMenuRoot;
  engine::Ref<engine::Text> StartBattleRoyalePlaytestLabel, InviteCodeLabel, CopyButtonText;
  engine::Ref<engine::Button> CopyButton;
  engine::Ref<::BlockListMultiplayerUI> BlockListMultiplayerUI;
  engine::Ref<::ReportUserMenu> ReportUserMenu;
  engine::Ref<engine::Image> AchievementProgressFill;
  engine::Ref<engine::Text> AchievementProgressLabel;
  engine::Ref<engine::CanvasGroup> EscMenuCanvasGroup, ButtonsCanvasGroup, PlayerListCanvaGroup, ReportMenuCanvasGroup,
      MultiplayerInviteCanvasGroup;
  float TimeToSayCopiedFor = 2.0f;

  // Builds the menu under `parent` from data/ui/pause_menu.json.
  static EscMenu* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void HandleEscPauseOrCancel(bool uiCancelDown);
  void SetMenuNavigationCanvasState(NavigationState state);
  NavigationState navigationState() const { return _navigationState; }

  void OnReturnToGameClicked() { Hide(); }
  void OnSettingsClicked();
  void OnAchievementsClicked();
  void OnSkipWorkshopLevelClicked();
  void OnStartBattleRoyaleLevelClicked();
  void OnShowInviteCodeClicked();
  void OnCopyInviteCodeClicked() { CopyInvitationCode(); }
  void OnMainMenuClicked();
  void OnMainMenuConfirmClicked();
  void OnBackToLevelEditorButtonClicked();
  void OnExitGameClicked();
  void OnExitGameConfirmClicked();
  void OnTouchOpenDebugMenuButtonPressed();

  void ResetToDefaultLeavingConfirmationStates();
  void ResetAchievementsButton();
  void ResetCopyButtonText();
  void CopyInvitationCode();

 protected:
  void OnDestroy() override;

 private:
  void refreshAchievementProgress();
  engine::Routine blockInputUntilInactive(engine::Ref<engine::GameObject> watched);
  engine::Routine sayCopied();

  bool _hasAddedEventListeners = false;
  NavigationState _navigationState = NavigationState::Default;
  engine::Ref<LocalizedTextField> _achievementsButtonLocalizedTextField;
  engine::Ref<LocalizedTextField> _copyButtonLocalizedTextField;
  engine::RoutineHandle _copiedRoutine;
};
