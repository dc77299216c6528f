#pragma once
// The single owner of every screen of the gameplay scene: it hides them all
// when the game starts, decides what the cancel, pause and Escape inputs
// close or open (the cancel chain), whether the mouse cursor is shown (the
// cursor rules), switches the player's HUD on and off and fronts the save
// indicator. Every other part of the game reaches a screen through it and
// calls RefreshCursorEnabled after opening or closing one that needs the
// pointer.
//
// The screens are set by the builder of the scene (GameUIRootBuilder); a
// field left unset reads as an inactive screen, with a warning the first
// time it is asked for.

#include <bitset>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class AchievementProgressUI;
class BattleRoyaleUI;
class BlockListSettingsUI;
class ChallengeCompleteScreen;
class ChallengePlaytestSuccessScreen;
class Chapter4BluescreenMessageUI;
class ChapterLoadingScreen;
class CheerProgressPanel;
class CloneUI;
class ControlMapper;
class CoopUpgradeTimerUI;
class CreditsCrawlAnimation;
class CrosshairsUI;
class CurrentlySpectatingUI;
class DebugMenu;
class DevStreamTimeline;
class DifficultyShiftUI;
class EmoteSelectionUI;
class EmoteSettingsUI;
class EndChapter2Panel;
class EndChapter3Panel;
class EndChapterPanel;
class EndlessCoopResultScreen;
class EndlessResultScreen;
class EnergyUI;
class ErrorWindow;
class EscMenu;
class GhostWinUI;
class KillFeedUI;
class LevelEditorUI;
class LoadingScreen;
class MessageMenu;
class Multiplayer1v1UI;
class MultiplayerConnectingScreen;
class MultiplayerInviteCodeUI;
class MultiplayerPlayerList;
class PhotoModeControlsDisplay;
class PlaytestSuccessScreen;
class RateLastLevelUI;
class SaveDataResetDialog;
class SaveIndicator;
class ServerDisconnectedScreen;
class SettingsMenu;
class SteamInitFailedDialog;
class TimeAttackUI;
class TitleScreenUI;
class TouchControlsEditor;
class TouchControlsUI;
class TutorialOverlay;
class TwitchBetPoolDisplay;
class TwitchBetWinUI;
class TwitchCloneCreatedUI;
class TwitchEnemySettingsMenu;
class TwitchModeSidebar;
class TwitchRoundSpawnInfo;
class TwitchSkipCurrentLevelHint;
class TwitchWorkshopSuggestionUI;
class UpgradeUI;
class WinLoseDialog;
class WorkshopChallengeCompleteScreen;

class GameUIRoot : public Singleton<GameUIRoot> {
 public:
  engine::Ref<::SettingsMenu> SettingsMenu;
  engine::Ref<::EscMenu> EscMenu;
  engine::Ref<::MessageMenu> MessageMenu;
  engine::Ref<::MessageMenu> EulaMenu;
  engine::Ref<::WinLoseDialog> WinLoseDialog;
  engine::Ref<::SaveDataResetDialog> SaveDataResetDialog;
  engine::Ref<::SteamInitFailedDialog> SteamInitFailedDialog;
  engine::Ref<::EnergyUI> EnergyUI;
  engine::Ref<::CloneUI> CloneUI;
  engine::Ref<::TouchControlsUI> TouchControlsUI;
  engine::Ref<::CrosshairsUI> CrosshairsUI;
  engine::Ref<::AchievementProgressUI> AchievementProgressUI;
  engine::Ref<::TimeAttackUI> TimeAttackUI;
  engine::Ref<::TutorialOverlay> TutorialOverlay;
  engine::Ref<::TutorialOverlay> TutorialOverlayBow;
  engine::Ref<::TutorialOverlay> TutorialOverlayJetpack;
  engine::Ref<::TutorialOverlay> TutorialOverlayKick;
  engine::Ref<::TutorialOverlay> TutorialOverlayHammer;
  engine::Ref<::TutorialOverlay> TutorialOverlayFlameBreath;
  engine::Ref<::TutorialOverlay> TutorialOverlayAimTime;
  engine::Ref<::EndlessResultScreen> EndlessResultScreen;
  engine::Ref<::EndlessCoopResultScreen> EndlessCoopResultScreen;
  engine::Ref<::DifficultyShiftUI> DifficultyShiftUI;
  engine::Ref<::TwitchModeSidebar> TwitchModeSidebar;
  engine::Ref<::TwitchBetWinUI> TwitchKillerBetWinUI;
  engine::Ref<::TwitchBetWinUI> TwitchGameOverBetWinUI;
  engine::Ref<::TwitchBetPoolDisplay> TwitchKillerBetPoolDisplay;
  engine::Ref<::TwitchBetPoolDisplay> TwitchGameOverBetPoolDisplay;
  engine::Ref<::TwitchRoundSpawnInfo> TwitchRoundSpawnInfo;
  engine::Ref<::TwitchCloneCreatedUI> TwitchCloneCreatedUI;
  engine::Ref<::TwitchEnemySettingsMenu> TwitchEnemySettingsMenu;
  engine::Ref<::TwitchWorkshopSuggestionUI> TwitchWorkshopSuggestionUI;
  engine::Ref<::TwitchSkipCurrentLevelHint> TwitchSkipCurrentLevelHint;
  engine::Ref<::CheerProgressPanel> TwitchCheerProgressPanel;
  engine::Ref<::EndChapter2Panel> EndChapter2Panel;
  engine::Ref<::EndChapter3Panel> EndChapter3Panel;
  engine::Ref<::EndChapterPanel> EndChapter4Panel;
  engine::Ref<::GhostWinUI> GhostWinUI;
  engine::Ref<::TitleScreenUI> TitleScreenUI;
  engine::Ref<::ChallengeCompleteScreen> ChallengeCompleteScreen;
  engine::Ref<::WorkshopChallengeCompleteScreen> WorkshopChallengeCompleteScreen;
  engine::Ref<::PlaytestSuccessScreen> PlaytestSuccessScreen;
  engine::Ref<::ChallengePlaytestSuccessScreen> ChallengePlaytestSuccessScreen;
  engine::Ref<::UpgradeUI> UpgradeUI;
  engine::Ref<::Chapter4BluescreenMessageUI> Chapter4BluescreenMessageUI;
  engine::Ref<::Multiplayer1v1UI> Multiplayer1v1UI;
  engine::Ref<::ServerDisconnectedScreen> ServerDisconnectedScreen;
  engine::Ref<::MultiplayerConnectingScreen> MultiplayerConnectingScreen;
  engine::Ref<::MultiplayerInviteCodeUI> MultiplayerInviteCodeUI;
  engine::Ref<::BattleRoyaleUI> BattleRoyaleUI;
  engine::Ref<::MultiplayerPlayerList> MultiplayerPlayerList;
  engine::Ref<::KillFeedUI> KillFeedUI;
  engine::Ref<::CurrentlySpectatingUI> CurrentlySpectatingUI;
  engine::Ref<::BlockListSettingsUI> BlockListSettingsUI;
  engine::Ref<::CoopUpgradeTimerUI> CoopUpgradeTimerUI;
  engine::Ref<::SaveIndicator> SaveIndicator;
  engine::Ref<::LoadingScreen> LoadingScreen;
  engine::Ref<::ChapterLoadingScreen> ChapterLoadingScreen;
  engine::Ref<::LevelEditorUI> LevelEditorUI;
  engine::Ref<::ControlMapper> ControlMapper;
  engine::Ref<::TouchControlsEditor> TouchControlsEditor;
  engine::Ref<::PhotoModeControlsDisplay> PhotoModeControlsDisplay;
  engine::Ref<::RateLastLevelUI> RateLastLevelUI;
  engine::Ref<::EmoteSelectionUI> EmoteSelectionUI;
  engine::Ref<::EmoteSettingsUI> EmoteSettingsUI;
  engine::Ref<::ErrorWindow> ErrorWindow;
  engine::Ref<::DebugMenu> DebugMenu;
  engine::Ref<::CreditsCrawlAnimation> CreditsCrawl;
  engine::Ref<::DevStreamTimeline> DevStreamTimeline;
  // Parent of world-following markers that other subsystems create.
  engine::Ref<engine::Transform> InstantiatedUIObject;

  bool _isEscMenuDisabled = false;
  bool _isCursorEnabledLockedOn = false;
  bool _testOnlyIsOverlayOpen = false;
  bool _isInitialized = false;

  // Hides every screen and wires the listeners (once per scene).
  void InitializeUI();
  // The cancel chain: one step per call. `force` is not read.
  void CloseCurrentMenu(bool uiCancelDown, bool pauseDown, bool force = false);
  void RefreshCursorEnabled();
  // Opens the pause menu unless it may not be opened now.
  void TryToShowEscapeMenu();
  void SetEscMenuDisabled(bool disabled) { _isEscMenuDisabled = disabled; }
  void SetCursorEnabledLockedOn(bool locked);
  void SetPlayerHUDVisible(bool visible);
  void SetPlayerTouchControlsVisible(bool visible);
  void SteamOverlayOpened();
  void SteamOverlayClosed() {}

  // Whether the cursor rules want the pointer (before photo mode hides it).
  bool IsCursorWanted();

  static void ShowSaveIndicator(float duration);
  static void HideSaveIndicator(float duration);
  static void ShouldShowSaveUIIconOnStart();
  // The pause menu or the upgrade screen is active and enabled.
  static bool IsUpgradeOrEscapeMenuEnabled();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <class T>
  T* screen(const engine::Ref<T>& ref, int field) const;
  template <class T>
  bool active(const engine::Ref<T>& ref, int field) const;
  bool controlMapperOpen() const;
  void touchControlsUIMenuButton_OnClick();
  void touchControlsUIDebugButton_OnClick();
  void onChapter5ConsciousnessTransferComplete();
  bool closeSettingsChain(bool uiCancelDown);
  bool closeInGameChain(bool uiCancelDown, bool pauseDown);
  bool closeTitleChain(bool uiCancelDown, bool pauseDown);
  void closeControlMapper();

  mutable std::bitset<70> _warnedUnset;
  bool _buttonsWired = false;
  bool _listeningForTransfer = false;
};
