/*
 * Turns the current game mode into named yes-or-no answers. Most inline rules end in Is, which
 * compares one mode with CurrentMode, either directly or through a group predicate such as
 * IsMultiplayer, IsCoop or IsEndlessFamily. Widening a group therefore changes every rule that
 * forwards to it, while rules that name a mode directly stay as they are. Some rules also depend
 * on the level being played, mainly on whether it hides the arena, so their answer can change
 * while the mode stays the same.
 */
#pragma once
// The yes-or-no rules over the current game mode that the rest of the game
// asks instead of comparing modes itself, so that a mode's behaviour changes
// in one place. Stateless: every rule reads its sources (the mode held by the
// game-flow manager, story progress, the current challenge, the loaded
// workshop challenge, the current level, settings, the lift) afresh at each
// call. With no game-flow manager in the scene the mode counts as None (core
// asks before the gameplay scene exists).

#include "core/Singleton.h"
#include "flow/GameMode.h"

// Every member declared here is static, so a rule can be asked without an instance of this class.
class GameModeManager : public Singleton<GameModeManager> {
 public:
  // The mode held by the game-flow manager; None without one.
  static GameMode CurrentMode();
  // An exact match on one mode. Is(GameMode::Challenge) is false in CoopChallenge, so a rule meant
  // for both has to ask a group predicate instead.
  static bool Is(GameMode mode) { return CurrentMode() == mode; }

  // --- Mode identity and groups ---
  static bool IsChallenge();
  static bool IsCoop();
  static bool IsMultiplayer();
  static bool IsNonCoopMultiplayer();
  // Defined as the complement, so a newly added mode counts as single-player until IsMultiplayer
  // answers true for it.
  static bool IsSinglePlayer() { return !IsMultiplayer(); }
  // None is also the answer when there is no game-flow manager, so this holds during early
  // start-up too, not just while a title screen is visible.
  static bool IsOnTitleScreen() { return Is(GameMode::None); }
  static bool IsTwitchMode() { return Is(GameMode::Twitch); }
  static bool IsBattleRoyale() { return Is(GameMode::BattleRoyale); }
  static bool IsMultiplayerDuel() { return Is(GameMode::MultiplayerDuel); }
  static bool IsEndlessCoop() { return Is(GameMode::EndlessCoop); }
  static bool IsCoopChallenge() { return Is(GameMode::CoopChallenge); }
  static bool IsLevelPlaytest() { return Is(GameMode::SingleLevelPlaytest); }
  static bool IsInLevelEditor() { return Is(GameMode::LevelEditor); }
  static bool IsInLevelEditorOrTakingScreenshots();
  // Adventure; or a single-level playtest or a challenge while the level hides the arena.
  static bool IsAdventureLevel();
  // IsAdventureLevel already covers a challenge whose level hides the arena; the second test adds
  // the challenges played in the visible arena.
  static bool IsAdventureOrChallenge() { return IsAdventureLevel() || IsChallenge(); }
  static bool IsCurrentLevelHidingTheArena();
  static bool IsWorkshopChallenge();
  // The first test is needed because the negation alone can also hold in modes that have no
  // challenge at all.
  static bool IsNonWorkshopChallenge() { return IsChallenge() && !IsWorkshopChallenge(); }
  // Asks for any challenge with transfer to the killer enabled; it does not consult
  // IsEndlessChallenge.
  static bool IsEndlessTransferChallenge() { return ConsciousnessTransferToKillerEnabled() && IsChallenge(); }
  static bool IsPlayingWorkshopLevel();
  static bool IsPlayingWorkshopLevelInEndlessOrTwitch();
  static bool IsEndlessCoopInviteMatch();
  static bool IsCoopChallengeInviteMatch();
  static bool IsCoopInviteMatchOfEitherType() { return IsEndlessCoopInviteMatch() || IsCoopChallengeInviteMatch(); }
  static bool IsWaitingForCoopMatchToStart();
  // A challenge whose current challenge uses the endless levels.
  static bool IsEndlessChallenge();
  // Endless, EndlessCoop, Twitch or an endless challenge.
  static bool IsEndlessFamily();

  // --- Story chapters (true only in Story) ---
  static bool IsStoryChapter1();
  static bool IsStoryChapter3();
  static bool IsStoryChapter4();
  static bool IsStoryChapter5();
  // Same answer as IsStoryChapter5, so it too is false outside Story.
  static bool IsChapter5() { return IsStoryChapter5(); }
  static bool IsChapter3Or4();
  static bool IsStoryModeAfterChapter3();
  static bool ShouldShowChapter4TransferMessage();
  static bool EmperorCanBeVisible();
  static bool ShowLoadingScreen() { return IsStoryChapter3() || IsStoryChapter4(); }
  // Wider than ShowLoadingScreen: chapter 5 loads its levels asynchronously but gets no loading
  // screen from that rule.
  static bool UsesAsyncLevelLoading() { return IsChapter3Or4() || IsChapter5(); }
  static bool ShouldSpawnTwoEscapedHumans() { return IsStoryChapter3(); }
  static bool UsesPathfinding() { return IsStoryChapter3(); }
  static bool UseChapter3CombatMusic() { return IsStoryChapter3(); }
  static bool ConsciousnessTransferToAlliesEnabled() { return IsStoryChapter3(); }
  // A negated chapter test, so unlike the plain chapter rules it is true in every mode other than
  // Story, and in Story outside chapter 3.
  static bool UsesJumpPadRule() { return !IsStoryChapter3(); }
  // Also negated: only chapter 4 of the story holds the AI back at the start, and all other modes
  // answer true.
  static bool ShouldActivateAIOnGameStart() { return !IsStoryChapter4(); }
  static bool ShouldRefreshChapter3MusicWhenEnemiesActiveOrDead() { return IsChapter3Or4(); }
  static bool ShouldOnlyShowCheckpointSectionsOnLoad() { return IsChapter5(); }
  static bool ShouldReduceSpaceCombatDifficulty();
  static bool ShouldSpaceCombatDifficultyBeInsane();

  // --- Saved data and high scores ---
  static bool UsesStoryModeData() { return Is(GameMode::Story); }
  static bool UsesStoryModeLevels() { return Is(GameMode::Story); }
  static bool UsesStoryModeDifficultySettings() { return Is(GameMode::Story); }
  // Endless alone, not IsEndlessFamily. EndlessCoop, Twitch and endless challenges share the tier
  // rules further down but must not touch the data and high scores of the solo endless run.
  static bool UsesEndlessModeData() { return Is(GameMode::Endless); }
  static bool UsesEndlessHighScores() { return Is(GameMode::Endless); }
  static bool UsesEndlessIntroSpeech() { return Is(GameMode::Endless); }
  // Twitch belongs to the endless family for difficulty tiers, yet its data, high scores and
  // levels are asked for separately.
  static bool UsesTwitchModeData() { return Is(GameMode::Twitch); }
  static bool UsesTwitchHighScores() { return Is(GameMode::Twitch); }
  static bool UsesTwitchModeLevels() { return Is(GameMode::Twitch); }
  static bool UsesChallengeModeData() { return Is(GameMode::Challenge); }
  // This rule and the three after it share one predicate, so a level playtest switches its data,
  // level, win logic and first spawn together.
  static bool UsesEndlessLevelEditorPlaytestGameData() { return IsLevelPlaytest(); }
  static bool UsesEndlessLevelEditorPlaytestLevel() { return IsLevelPlaytest(); }
  static bool UsesEndlessLevelEditorPlaytestWinLogic() { return IsLevelPlaytest(); }
  static bool SpawnsInUpgradeRoomForFirstSpawnIfHasPoints() { return IsLevelPlaytest(); }
  static bool ShouldCreateMultiplayerGameDataStub() { return IsMultiplayer(); }
  static bool UsesChallengesHighScores() { return IsEndlessChallenge(); }
  static bool ShouldResetGameDataOnLoss();
  // Nothing here tests that a challenge is running, so the answer means something only to a caller
  // that already knows one has been won.
  static bool ResetsChallengeGameDataAfterVictory() { return !IsMultiplayer() && !IsEndlessChallenge(); }
  static bool SupportsSavingPlayerDamage() { return !IsMultiplayer(); }
  // The exact negation of IsPlayingWorkshopLevelOrChallenge; a change to what counts as workshop
  // play has to reach both.
  static bool SupportsAchievementTracking() { return !IsWorkshopChallenge() && !IsPlayingWorkshopLevel(); }
  // A workshop level in endless play or a workshop challenge.
  static bool IsPlayingWorkshopLevelOrChallenge() { return IsPlayingWorkshopLevel() || IsWorkshopChallenge(); }

  // --- Level sets, level choice and loading ---
  static bool PicksLevelsRandomly() { return Is(GameMode::None) || IsNonCoopMultiplayer(); }
  static bool GetsNextLevelBasedOnSequentialLevelID();
  // Must agree with HasDifficultyTiers, since picking by tier makes sense only where tiers exist;
  // both forward to the same group.
  static bool PicksRandomEndlessLevelsBasedOnDifficultyTier() { return IsEndlessFamily(); }
  static bool HasDifficultyTiers() { return IsEndlessFamily(); }
  static bool UsesEndlessModeLevels();
  static bool UsesMultiplayer1v1Levels() { return IsMultiplayerDuel(); }
  static bool UsesBattleRoyaleLevels() { return IsBattleRoyale(); }
  static bool LevelsHaveAWaitingRoom() { return IsBattleRoyale(); }
  static bool ShouldPickAdditionallyLoadedLightSettingsOverMainLightSettings() { return IsBattleRoyale(); }
  // The exact mode test keeps CoopChallenge out even if its challenge comes from the workshop.
  // UsesChallengeExtraClones and UsesWorkshopChallengeCompleteScreen repeat this condition, so the
  // three switch together.
  static bool UsesWorkshopChallengeLevels() { return Is(GameMode::Challenge) && IsWorkshopChallenge(); }
  static bool UsesChallengeModeCustomLevels();
  static bool UsesWorkshopLevelsInEndlessMode();
  static bool UseWorkshopLevelsInEndless();
  static bool IsTwitchWithWorkshopSuggestions() { return IsTwitchMode() && UseWorkshopLevelsInEndless(); }
  static bool AllowsLevelsWithNoEnemies() { return IsMultiplayer(); }
  // Both halves are needed: a coop mode that does not draw on the endless levels keeps such
  // levels.
  static bool ShouldExcludeLevelsWithInfantryCommandBots() { return IsCoop() && UsesEndlessModeLevels(); }
  static bool SpawnsFromEnemyCounts();
  static bool CanSpawnEnemies();
  static bool CanSkipCurrentLevel();
  // True for None as well, so a level picked with no game running also resets its sections.
  static bool AlwaysResetSectionsOnPickNewLevel() { return !Is(GameMode::Story); }
  // The hidden arena is required in every case, so an Adventure level played in the visible arena
  // loads no section data.
  static bool ShouldLoadSectionDataOnStartup() {
    return (Is(GameMode::Story) || IsAdventureLevel() || IsChallenge()) && IsCurrentLevelHidingTheArena();
  }
  // Narrower than ShouldLoadSectionDataOnStartup: adventure levels and challenges may load section
  // data, but only Story saves it automatically.
  static bool ShouldAutoSaveSectionData() { return Is(GameMode::Story) && IsCurrentLevelHidingTheArena(); }
  static bool ShouldMovingPlatformStartOnLevelSpawned() { return IsNonCoopMultiplayer(); }
  // True also when there is no game-flow manager at all.
  static bool CannotGenerateLevelObjectManifest();
  static bool ShouldSelectDebugCoopLevels() { return false; }

  // --- Spawning, clones and combat start ---
  static bool UsesMultiplayerSpawnPoints() { return IsMultiplayer(); }
  static bool ShouldAutoCloseUpgradeSpawnPoints() { return IsMultiplayerDuel(); }
  static bool ShouldPlayAntiSpawnCampDialogueForSpawnPoints() { return IsMultiplayerDuel(); }
  static bool UsesSharedCoopClones() { return IsCoop(); }
  static bool UsesTeamRevival() { return IsCoop(); }
  static bool ShouldPlayCloneActivationOnControlGained() { return IsCoop(); }
  static bool UsesChallengeExtraClones() { return Is(GameMode::Challenge) && IsWorkshopChallenge(); }
  static bool UsesWorkshopChallengeCompleteScreen() { return Is(GameMode::Challenge) && IsWorkshopChallenge(); }
  // The arena test applies to the whole group: a challenge fought in the visible arena answers
  // false, and the same mode answers true once its level hides the arena.
  static bool ShouldActivatePreviouslyActivatedEnemiesOnCloneActivated() {
    return IsAdventureOrChallenge() && IsCurrentLevelHidingTheArena();
  }
  static bool ShouldEnemiesSpawnActive();
  // Depends on the level as well as the mode. In a challenge whose level hides the arena,
  // IsAdventureLevel is true and this is false; with the arena visible, the same challenge answers
  // true.
  static bool ShouldEnemiesActivateOnCombatStart() { return !IsAdventureLevel(); }
  static bool ShouldDisableAllAIOnStart() { return IsNonCoopMultiplayer(); }
  static bool ConsciousnessTransferToKillerEnabled();
  // Only non-coop multiplayer is ruled out by the first test, so coop keeps the upgrade bot unless
  // transfer to the killer is enabled.
  static bool IsUpgradeBotUsed() { return !IsNonCoopMultiplayer() && !ConsciousnessTransferToKillerEnabled(); }

  // --- Robots, damage and the world ---
  static bool ShouldUpdateVoxelMeshes() { return true; }
  static bool ShouldDetachBodyParts() { return true; }
  static bool AreEmotesDisabled() { return false; }
  static bool ShouldCoopClientsPickChallengeID() { return false; }
  static bool ShouldDestroyFirstPersonmoverGarbageThatIsDetached() { return !IsMultiplayer(); }
  static bool CanGarbagePushPlayerBack() { return !IsMultiplayer(); }
  static bool TimeScaleChangesAllowed() { return !IsMultiplayer(); }
  static bool ShouldStopTrackingDetachedCharacters() { return Is(GameMode::Story) || IsMultiplayer(); }
  // Multiplayer is left out except for BattleRoyale, which the second test lets back in.
  static bool ShouldApplyArmorOnSpawnAndUpgradeRefresh() { return !IsMultiplayer() || IsBattleRoyale(); }
  static bool IsUsingMultiplayerStayDownTime() { return IsMultiplayer(); }
  static bool UsesMultiplayerJetpackSpeed() { return IsMultiplayer(); }
  static bool UsesMultiplayerUpgrades() { return IsMultiplayer(); }
  static bool ShouldTrackMultiplayerKills() { return IsMultiplayer() && !IsCoop(); }
  static bool ShouldPlayerSurviveWeaponlessWithKick() { return IsNonCoopMultiplayer(); }
  static bool ShouldJumpCostEnergy() { return IsNonCoopMultiplayer(); }
  static bool ShouldCompensateForLagInAttacks() { return IsNonCoopMultiplayer(); }
  static bool ShouldRestrictWeaponSpinningToWin() { return IsNonCoopMultiplayer(); }
  static bool UsesMultiplayerUpgradeCosts() { return IsNonCoopMultiplayer(); }
  static bool UsesMultiplayerSpeedMultiplier();
  static bool ShouldKillsAbsorbUpgrades() { return IsBattleRoyale(); }
  static bool AllowsMountingRidableRobots() { return IsBattleRoyale(); }
  static bool UsesBattleRoyaleUpgradeCosts() { return IsBattleRoyale(); }
  static bool ShouldHideUpgradeExitButton() { return IsBattleRoyale(); }
  static bool ShouldGetMultiplayerPlayerStats() { return IsBattleRoyale(); }
  static bool ShouldShowPlayerListInSpectateMode() { return IsBattleRoyale(); }
  // Goes with ShouldHideUpgradeExitButton: in BattleRoyale the exit button is hidden and Esc does
  // not close the upgrade screen either. Changing just one of them would leave a single way out.
  static bool ShouldExitUpgradeUIOnEscPressed() { return !IsBattleRoyale(); }
  static bool ShowsStoryBlockedUpgrades() { return !Is(GameMode::Story); }
  static bool SupportsSpaceWalks() { return Is(GameMode::Story); }
  // Stricter than TimeScaleChangesAllowed, which admits every mode outside multiplayer: a solo
  // challenge may have time-scale changes, but not ones made by its level.
  static bool CanLevelsModifyTimeScale() { return Is(GameMode::Story); }
  static bool PlaysReturnToElevatorSpeech() { return Is(GameMode::Story); }
  static bool ShouldCameraLookAtPlayerKiller();
  static bool ShouldReparentCameraOnDeath() { return !IsCoop(); }

  // --- Speech, result screens and on-screen information ---
  static bool UsesLevelIntroSpeeches() { return true; }
  static bool UsesLevelVictorySpeeches() { return true; }
  // Unlike the intro and victory speeches, these depend on the level: a challenge loses its defeat
  // speech when its level hides the arena.
  static bool UsesLevelDefeatSpeeches() { return !IsAdventureLevel(); }
  static bool UsesChallengeIntroSpeeches() { return IsEndlessChallenge(); }
  // ResetsChallengeGameDataAfterVictory is false for these same challenges, so that rule does not
  // clear the run a player chooses to continue.
  static bool OffersToKeepPlayingAfterChallengeComplete() { return IsEndlessChallenge(); }
  static bool UsesEndlessTierSpecificDefeatSpeeches() { return IsEndlessFamily(); }
  static bool UsesEndlessLevelVictorySpeeches() { return IsEndlessFamily(); }
  static bool UsesEndlessResultScreen() { return IsEndlessFamily(); }
  static bool UsesChallengeDefeatLogic() { return IsAdventureOrChallenge(); }
  static bool UsesChallengePlaytestRoundInfoWarning();
  // Forwards to the warning rule, so changing when the warning appears also changes which win
  // logic runs.
  static bool UsesChallengePlaytestWinLogic() { return UsesChallengePlaytestRoundInfoWarning(); }
  static bool UsesChallengeRoundInfoProgressNumbers() { return IsChallenge(); }
  static bool UsesPlaytestRoundInfoPanel();
  static bool ShouldCreateNameTagsForOtherPlayers();
  // Either reason is enough: multiplayer hides the arrows even in a visible arena, and a level
  // that hides the arena does so in every mode.
  static bool HidesArenaArrows() { return IsMultiplayer() || IsCurrentLevelHidingTheArena(); }
  static bool UsesMultiplayerColorsToOverride() { return IsMultiplayer() || IsAdventureLevel(); }
};
