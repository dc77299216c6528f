/*
 * Assembles the gameplay user interface in code: one canvas object carries GameUIRoot, the screens
 * are created beneath it, and the pointers are stored in the root's fields for the rest of the
 * game to use. The sequence of calls is also the drawing order, as siblings created later cover
 * earlier ones, so moving a line changes what hides what. The canvas stays inactive from before
 * its first component is added until the last field is set. A few pieces, such as the round info
 * and the enemy vote, get no field in the root and are only parented to the canvas.
 */
#include "ui/root/GameUIRootBuilder.h"

#include "combat/abilities/EnergyUI.h"
#include "combat/upgrades/UpgradeUI.h"
#include "editor/dialogs/ChallengePlaytestSuccessScreen.h"
#include "editor/dialogs/ChangeLevelLosePlaytestDialog.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/dialogs/PlaytestSuccessScreen.h"
#include "editor/dialogs/SaveBeforeActionDialog.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "flow/CloneUI.h"
#include "flow/EndlessCoopResultScreen.h"
#include "flow/EndlessResultScreen.h"
#include "flow/WorkshopChallengeCompleteScreen.h"
#include "flow/progression/ChallengeCompleteScreen.h"
#include "flow/progression/EndlessHighScoreDisplay.h"
#include "flow/progression/HumanFactsUI.h"
#include "flow/progression/RoundInfoDisplay.h"
#include "flow/progression/TimeAttackUI.h"
#include "input/ControlMapper.h"
#include "input/InputManager.h"
#include "input/TouchControlsEditor.h"
#include "input/TouchControlsUI.h"
#include "input/TouchControlsUIBuilder.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/LockOnMarkersBuilder.h"
#include "modes/BattleRoyaleUI.h"
#include "modes/CoopUpgradeTimerUI.h"
#include "modes/EmoteSelectionUI.h"
#include "modes/EmoteSettingsUI.h"
#include "modes/Multiplayer1v1UI.h"
#include "online/BlockListSettingsUI.h"
#include "online/CurrentlySpectatingUI.h"
#include "online/KillFeedUI.h"
#include "online/MultiplayerConnectingScreen.h"
#include "online/MultiplayerPlayerList.h"
#include "online/ServerDisconnectedScreen.h"
#include "platform/AchievementProgressUI.h"
#include "platform/DebugMenu.h"
#include "story/chapters/Chapter4BluescreenMessageUI.h"
#include "story/chapters/EndChapter2Panel.h"
#include "story/chapters/EndChapter3Panel.h"
#include "story/chapters/EndChapterPanel.h"
#include "story/chapters/GhostWinUI.h"
#include "story/speech/SubtitleTextField.h"
#include "streaming/CheerProgressPanel.h"
#include "streaming/TwitchBetPoolDisplay.h"
#include "streaming/TwitchBetWinUI.h"
#include "streaming/TwitchCloneCreatedUI.h"
#include "streaming/TwitchEnemySettingsMenu.h"
#include "streaming/TwitchEnemyVoteUI.h"
#include "streaming/TwitchModeSidebar.h"
#include "streaming/TwitchRoundSpawnInfo.h"
#include "streaming/TwitchSkipCurrentLevelHint.h"
#include "streaming/TwitchWorkshopSuggestionUI.h"
#include "streaming/betting/GameOverBetPoolDisplay.h"
#include "streaming/betting/KillerBetPoolDisplay.h"
#include "streaming/betting/TwitchBetPoolDisplayGroup.h"
#include "ui/photo/PhotoManager.h"
#include "ui/photo/PhotoModeControlsDisplay.h"
#include "ui/root/CrosshairsUI.h"
#include "ui/root/DifficultyShiftUI.h"
#include "ui/root/ErrorWindow.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/LoadingScreen.h"
#include "ui/root/MessageMenu.h"
#include "ui/root/RateLastLevelUI.h"
#include "ui/root/SaveDataResetDialog.h"
#include "ui/root/SaveIndicator.h"
#include "ui/root/TutorialOverlay.h"
#include "ui/root/WinLoseDialog.h"
#include "ui/settings/SettingsMenu.h"
#include "ui/settings/SettingsMenuBuilder.h"
#include "ui/title/CreditsCrawlAnimation.h"
#include "ui/title/DevStreamTimeline.h"
#include "ui/title/MultiplayerInviteCodeUI.h"
#include "ui/title/TitleScreenBuilder.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/UIFactory.h"
#include "ui/widgets/UIManager.h"

// Creates and connects only. Hiding the screens for the start of the game is the work of
// GameUIRoot::InitializeUI, which is not called here.
GameUIRoot* GameUIRootBuilder::Build() {
  // An event system that already exists is reused, so a scene that brings its own does not end up
  // with two. The new one gets no parent and therefore does not depend on the canvas being active.
  if (engine::EventSystem::current() == nullptr) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  engine::RectTransform* canvasRect = engine::RectTransform::Create("GameUIRoot");
  engine::GameObject* canvasObject = canvasRect->gameObject();
  // Switched off before any component is added, so that GameUIRoot and the screens do not start
  // running while fields are still unset. The matching SetActive(true) has to stay the last step.
  canvasObject->SetActive(false);
  canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({ReferenceWidth, ReferenceHeight});
  // Halfway between matching the width (0) and the height (1). A screen twice the reference size
  // in both directions gets scale 2, while one that is only wider gets a scale between 1 and its
  // width ratio.
  scaler->SetMatchWidthOrHeight(0.5f);
  // Lets pointer events find the graphics on this canvas; without it buttons would not react to
  // clicks.
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  // World-following elements place themselves inside this rectangle.
  canvasObject->AddComponent<UIManager>()->UIRoot = canvasRect;
  engine::RectTransform* c = canvasRect;

  auto* root = canvasObject->AddComponent<GameUIRoot>();
  GameUIRoot& r = *root;
  // The first child of the canvas, so markers that other subsystems put in here are drawn beneath
  // the HUD and every screen.
  r.InstantiatedUIObject = UIFactory::Stretched("InstantiatedUIObject", c)->transform();
  // HUD pieces first: everything else draws over them.
  r.EnergyUI = EnergyUI::Create(c);
  r.CloneUI = CloneUI::Create(c);
  r.CrosshairsUI = CrosshairsUI::Create(c);
  // The player's aim assist lives under the root, where the touch controls
  // and the markers find it.
  auto* aim = engine::GameObject::Create("AutoAimController", c)->AddComponent<AutoAimController>();
  // Takes the aim controller as an argument, as the touch controls do further down, so the
  // controller has to be created before both.
  LockOnMarkersBuilder::Build(c, aim);
  r.TimeAttackUI = TimeAttackUI::Create(c);
  // The results of this call and the next are dropped because GameUIRoot has no field for them;
  // the two objects live on as children of the canvas.
  RoundInfoDisplay::Create(c);
  HumanFactsUI::Create(c);
  r.DifficultyShiftUI = DifficultyShiftUI::Create(c);
  {
    // The speech subtitle, low in the middle, outlined against the arena.
    engine::RectTransform* subtitles = UIFactory::Stretched("SubtitleUI", c);
    engine::Text* line = UIFactory::Label("SubtitleText", subtitles);
    line->gameObject()->AddComponent<engine::Outline>();
    UIFactory::ApplyLayout(*subtitles, "subtitle");
    // The component sits on the label's own object and writes to it through TextField, which is
    // set here while the canvas is still inactive.
    line->gameObject()->AddComponent<SubtitleTextField>()->TextField = line;
  }
  // Stored before the touch controls editor is built, because that builder is handed this object.
  r.TouchControlsUI = TouchControlsUIBuilder::Build(c, aim);
  r.Multiplayer1v1UI = Multiplayer1v1UI::Create(c);
  r.BattleRoyaleUI = BattleRoyaleUI::Create(c);
  r.MultiplayerPlayerList = MultiplayerPlayerList::Create(c);
  r.KillFeedUI = KillFeedUI::Create(c);
  r.CurrentlySpectatingUI = CurrentlySpectatingUI::Create(c);
  r.CoopUpgradeTimerUI = CoopUpgradeTimerUI::Create(c);
  UpgradeAvailableText::Create(c);
  r.EmoteSelectionUI = EmoteSelectionUI::Create(c);
  r.TwitchModeSidebar = TwitchModeSidebar::Create(c);
  // Both win displays are the same class and differ only in object name and heading.
  r.TwitchKillerBetWinUI = TwitchBetWinUI::Create("TwitchKillerBetWinUI", "KILLER BET WON", c);
  r.TwitchGameOverBetWinUI = TwitchBetWinUI::Create("TwitchGameOverBetWinUI", "FINAL TIER BET WON", c);
  {
    // The streamer game's side column: the two bet pools and the cheer panel, stacked by their group.
    engine::RectTransform* column = UIFactory::Stretched("TwitchBetPoolDisplayGroup", c);
    // The template argument picks the kind of bet pool, while the root's field holds it as the
    // common TwitchBetPoolDisplay. The parent is the column, not the canvas, so that the group can
    // move it.
    auto* killer = TwitchBetPoolDisplay::Create<KillerBetPoolDisplay>("TwitchKillerBetPoolDisplay",
                                                                      "KILLER BETS (!betkiller)", column);
    auto* tiers = TwitchBetPoolDisplay::Create<GameOverBetPoolDisplay>("TwitchGameOverBetPoolDisplay",
                                                                       "FINAL TIER BETS (!betgameover)", column);
    engine::RectTransform* cheers = engine::RectTransform::Create("TwitchCheerProgressPanel", column);
    cheers->gameObject()->SetActive(false);
    engine::RectTransform* cheerContents = UIFactory::Panel("ContentsContainer", cheers)->rectTransform();
    UIFactory::Label("Title", cheerContents, "CHEER POOL (cheer with bits)");
    engine::Text* cheerProgress = UIFactory::Label("ProgressLabel", cheerContents);
    // The contents are hidden separately from the panel: CheerProgressPanel sits on the outer
    // object, so it can show or hide the heading and progress line without switching itself off.
    cheerContents->gameObject()->SetActive(false);
    // The callback fills in the references of the new component. It captures locals by reference,
    // so it may only run while this block is still being executed.
    auto* cheerPanel = UIFactory::Make<CheerProgressPanel>(cheers, [&](CheerProgressPanel& panel) {
      panel.ProgressLabel = cheerProgress;
      panel.ContentsContainer = cheerContents->gameObject();
    });
    r.TwitchKillerBetPoolDisplay = killer;
    r.TwitchGameOverBetPoolDisplay = tiers;
    r.TwitchCheerProgressPanel = cheerPanel;
    UIFactory::ApplyLayout(*column, "bet_pools");
    UIFactory::Make<TwitchBetPoolDisplayGroup>(column, [&](TwitchBetPoolDisplayGroup& group) {
      // The same three panels that the root's fields point to; a further panel in this column has
      // to be added here too if the group is to place it.
      group.Children = {killer, tiers, cheerPanel};
      // Each panel's heading stands above its rows: the gap between panels holds the next one's heading.
      group.SpacingBetweenGroups = 44.0f;
      // Moves start fast and slow down towards the end: at half the travel time, 0.175 of 0.35, a
      // panel has covered 1 - 0.5 * 0.5 = 75 percent of its way.
      group.MoveHash.EaseType = EaseType::easeOutQuad;
      group.MoveHash.TimeToTravel = 0.35f;
    });
  }
  r.TwitchRoundSpawnInfo = TwitchRoundSpawnInfo::Create(c);
  r.TwitchCloneCreatedUI = TwitchCloneCreatedUI::Create(c);
  // The audience's enemy vote, opened by the streamer's key.
  TwitchEnemyVoteUI::Create(c);
  r.TwitchWorkshopSuggestionUI = TwitchWorkshopSuggestionUI::Create(c);
  r.TwitchSkipCurrentLevelHint = TwitchSkipCurrentLevelHint::Create(c);
  r.RateLastLevelUI = RateLastLevelUI::Create(c);
  r.PhotoModeControlsDisplay = PhotoModeControlsDisplay::Create(c);
  r.LevelEditorUI = LevelEditorUI::Create(c);
  {
    // The dialogs are parented to the editor, so they disappear with it and are drawn over what it
    // already contains. The cast is unchecked and relies on the editor's transform being a
    // RectTransform.
    auto* editor = static_cast<engine::RectTransform*>(r.LevelEditorUI->transform());
    r.LevelEditorUI->DeleteConfirmationDialog = DeleteConfirmationDialog::Create(editor);
    r.LevelEditorUI->SaveBeforeActionDialog = SaveBeforeActionDialog::Create(editor);
    r.LevelEditorUI->ChangeLevelLosePlaytestDialog = ChangeLevelLosePlaytestDialog::Create(editor);
  }
  // Needs the finished touch controls from above, and coming later it is drawn over them.
  r.TouchControlsEditor = TouchControlsUIBuilder::BuildEditor(c, r.TouchControlsUI.get());

  // Full screens.
  r.TitleScreenUI = TitleScreenBuilder::Build(c);
  r.UpgradeUI = UpgradeUI::Create(c);
  r.EndlessResultScreen = EndlessResultScreen::Create(c);
  r.EndlessCoopResultScreen = EndlessCoopResultScreen::Create(c);
  r.ChallengeCompleteScreen = ChallengeCompleteScreen::Create(c);
  r.WorkshopChallengeCompleteScreen = WorkshopChallengeCompleteScreen::Create(c);
  r.PlaytestSuccessScreen = PlaytestSuccessScreen::Create(c);
  r.ChallengePlaytestSuccessScreen = ChallengePlaytestSuccessScreen::Create(c);
  r.EndChapter2Panel = EndChapter2Panel::Create(c);
  r.EndChapter3Panel = EndChapter3Panel::Create(c);
  r.EndChapter4Panel = EndChapterPanel::Create(c);
  r.GhostWinUI = GhostWinUI::Create(c);
  r.Chapter4BluescreenMessageUI = Chapter4BluescreenMessageUI::Create(c);
  // The connecting screen covers the game, but not the invite panel (a co-op match by invite keeps it up while
  // its host picks the settings there) nor the pause menu and the screens it opens.
  r.MultiplayerConnectingScreen = MultiplayerConnectingScreen::Create(c);
  r.MultiplayerInviteCodeUI = MultiplayerInviteCodeUI::Create(c);
  r.CreditsCrawl = CreditsCrawlAnimation::Create(c);
  r.DevStreamTimeline = DevStreamTimeline::Create(c);
  r.WinLoseDialog = WinLoseDialog::Create(c);
  // Created after the result and end-of-chapter screens so that the pause menu covers them, and
  // before the settings and the other menus below, which in turn cover it.
  r.EscMenu = EscMenu::Create(c);
  r.SettingsMenu = SettingsMenuBuilder::Build(c);
  r.TwitchEnemySettingsMenu = TwitchEnemySettingsMenu::Create(c);
  r.ControlMapper = ControlMapper::Create(c);
  r.EmoteSettingsUI = EmoteSettingsUI::Create(c);
  r.BlockListSettingsUI = BlockListSettingsUI::Create(c);
  r.AchievementProgressUI = AchievementProgressUI::Create(c);
  r.DebugMenu = DebugMenu::Create(c);
  // The seven overlays share one class; each gets its own object name and its own key as the last
  // argument, and both should stay distinct.
  r.TutorialOverlay = TutorialOverlay::Create(c, "TutorialOverlay", "tutorial_overlay");
  r.TutorialOverlayBow = TutorialOverlay::Create(c, "TutorialOverlayBow", "tutorial_overlay_bow");
  r.TutorialOverlayJetpack = TutorialOverlay::Create(c, "TutorialOverlayJetpack", "tutorial_overlay_jetpack");
  r.TutorialOverlayKick = TutorialOverlay::Create(c, "TutorialOverlayKick", "tutorial_overlay_kick");
  r.TutorialOverlayHammer = TutorialOverlay::Create(c, "TutorialOverlayHammer", "tutorial_overlay_hammer");
  r.TutorialOverlayFlameBreath =
      TutorialOverlay::Create(c, "TutorialOverlayFlameBreath", "tutorial_overlay_flame_breath");
  r.TutorialOverlayAimTime = TutorialOverlay::Create(c, "TutorialOverlayAimTime", "tutorial_overlay_aim_time");

  // Covers and dialogs over every screen.
  r.ServerDisconnectedScreen = ServerDisconnectedScreen::Create(c);
  // The loading screens cover the menus and the HUD, but the dialogs, messages, save indicator and
  // error window created after them still show on top.
  r.LoadingScreen = LoadingScreen::Create(c);
  r.ChapterLoadingScreen = ChapterLoadingScreen::Create(c);
  r.SaveDataResetDialog = SaveDataResetDialog::Create(c);
  r.SteamInitFailedDialog = SteamInitFailedDialog::Create(c);
  // Two separate instances of one class, so the agreement and an ordinary message do not overwrite
  // each other's contents.
  r.MessageMenu = MessageMenu::Create(c, "MessageMenu");
  r.EulaMenu = MessageMenu::Create(c, "EulaMenu");
  r.SaveIndicator = SaveIndicator::Create(c);
  // Last child of the canvas, so an error is not covered by any other screen built here.
  r.ErrorWindow = ErrorWindow::Create(c);
  // Everything is connected by now, so the components can start with their fields filled. Anything
  // added to the canvas after this line would start running at once.
  canvasObject->SetActive(true);
  return root;
}
