#pragma once
// The yes-or-no rules over the current game mode that other subsystems ask.
// With no GameFlowManager in the scene the mode counts as None.

#include "flow/GameMode.h"

class GameModeManager {
 public:
  static GameMode CurrentMode();
  static bool Is(GameMode mode) { return CurrentMode() == mode; }
  // MultiplayerDuel, BattleRoyale, EndlessCoop or CoopChallenge.
  static bool IsMultiplayer();
  // MultiplayerDuel or BattleRoyale.
  static bool IsNonCoopMultiplayer() { return Is(GameMode::MultiplayerDuel) || Is(GameMode::BattleRoyale); }
  static bool IsMultiplayerDuel() { return Is(GameMode::MultiplayerDuel); }
  static bool IsBattleRoyale() { return Is(GameMode::BattleRoyale); }
  // EndlessCoop or CoopChallenge.
  static bool IsCoop() { return Is(GameMode::EndlessCoop) || Is(GameMode::CoopChallenge); }
  // Duels and last-bot-standing start with every AI switched off.
  static bool ShouldDisableAllAIOnStart() { return IsNonCoopMultiplayer(); }
  // Story mode and the online modes forget a robot once it leaves the network.
  static bool ShouldStopTrackingDetachedCharacters() { return Is(GameMode::Story) || IsMultiplayer(); }
  // The co-op modes keep a dead player's camera in its robot.
  static bool ShouldReparentCameraOnDeath() { return !IsCoop(); }
  // Garbage pushes the player back everywhere but online.
  static bool CanGarbagePushPlayerBack() { return !IsMultiplayer(); }
  // Online play uses its own spawn pads and recolouring.
  static bool UsesMultiplayerSpawnPoints() { return IsMultiplayer(); }
  static bool UsesMultiplayerColorsToOverride() { return IsMultiplayer() || Is(GameMode::Adventure); }
  // Whether attacks run at the multiplayer attack speed (and the great-sword
  // models and block effects go with it): in duels and last-bot-standing.
  static bool UsesMultiplayerSpeedMultiplier() { return IsNonCoopMultiplayer(); }
  // A dead player's camera turns to its killer in a duel (whether the duel's
  // match is already settled comes with the multiplayer modes).
  static bool ShouldCameraLookAtPlayerKiller() { return IsMultiplayerDuel(); }
  // Upgrades live in each player's replicated record: the online modes.
  static bool UsesMultiplayerUpgrades() { return IsMultiplayer(); }
  static bool UsesMultiplayerUpgradeCosts() { return IsNonCoopMultiplayer(); }
  static bool UsesBattleRoyaleUpgradeCosts() { return Is(GameMode::BattleRoyale); }
  static bool ShouldHideUpgradeExitButton() { return Is(GameMode::BattleRoyale); }
  static bool UsesTeamRevival() { return IsCoop(); }
  // Every mode but Story.
  static bool ShowsStoryBlockedUpgrades() { return !Is(GameMode::Story); }
  static bool IsTwitchMode() { return Is(GameMode::Twitch); }
  static bool UsesEndlessLevelEditorPlaytestLevel() { return Is(GameMode::SingleLevelPlaytest); }
  // The upgrade robot serves the player: not in duels and last-bot-standing,
  // nor when a killed player's mind passes to the killer.
  static bool IsUpgradeBotUsed() { return !IsNonCoopMultiplayer() && !ConsciousnessTransferToKillerEnabled(); }
  // The time manager changes the engine's time scale only while this holds.
  static bool TimeScaleChangesAllowed() { return !IsMultiplayer(); }
  // Whether the player's body damage is kept between levels: not in multiplayer.
  static bool SupportsSavingPlayerDamage() { return !IsMultiplayer(); }
  // Whether cut body parts may detach: in every mode.
  static bool ShouldDetachBodyParts() { return true; }
  // Whether a robot that kills the player takes over the player's mind: the
  // current challenge has that gameplay modifier, or in story mode the last
  // spawned level carries that tag.
  static bool ConsciousnessTransferToKillerEnabled();
  // The story chapter being played, set by the story when a chapter starts
  // (0 outside story mode).
  static inline int CurrentStoryChapter = 0;
  static bool IsStoryChapter3() { return CurrentMode() == GameMode::Story && CurrentStoryChapter == 3; }
  // Chapter 3 of the story has its own combat music.
  static bool UseChapter3CombatMusic() { return IsStoryChapter3(); }
  static bool IsOnTitleScreen() { return CurrentMode() == GameMode::None; }
  // Story mode once the battle cruiser has been conquered.
  static bool IsStoryChapter5();
  // Escape leaves the upgrade screen in every mode but last bot standing.
  static bool ShouldExitUpgradeUIOnEscPressed() { return !IsBattleRoyale(); }
  // Whether the pause menu offers to skip the current level: only a workshop
  // level played in endless mode can be skipped, and none is played yet.
  static bool CanSkipCurrentLevel() { return false; }
  // Whether restarts are covered by the loading screen: the single-player modes.
  static bool ShowLoadingScreen() { return !IsOnTitleScreen() && !IsMultiplayer() && !Is(GameMode::LevelEditor); }

  // The rules the level objects ask. The chapter rules read the story
  // progress; "arena hidden" is whether the current level hides the arena.
  static bool IsChallenge() { return Is(GameMode::Challenge) || Is(GameMode::CoopChallenge); }
  static bool IsLevelPlaytest() { return Is(GameMode::SingleLevelPlaytest); }
  static bool IsInLevelEditor() { return Is(GameMode::LevelEditor); }
  static bool IsInLevelEditorOrTakingScreenshots();
  static bool IsCurrentLevelHidingTheArena();
  // Adventure; or a single-level playtest or a challenge while the arena is hidden.
  static bool IsAdventureLevel();
  static bool IsAdventureOrChallenge() { return IsAdventureLevel() || IsChallenge(); }
  static bool IsStoryChapter4();
  static bool ShouldOnlyShowCheckpointSectionsOnLoad() { return IsStoryChapter5(); }
  static bool ShouldLoadSectionDataOnStartup() {
    return (Is(GameMode::Story) || IsAdventureLevel() || IsChallenge()) && IsCurrentLevelHidingTheArena();
  }
  static bool ShouldAutoSaveSectionData() { return Is(GameMode::Story) && IsCurrentLevelHidingTheArena(); }
  static bool SupportsSpaceWalks() { return Is(GameMode::Story); }
  static bool CanLevelsModifyTimeScale() { return Is(GameMode::Story); }
  // The rules the AI and the enemy spawners ask.
  // Every mode but story chapter 4 switches enemy AI on when combat starts.
  static bool ShouldActivateAIOnGameStart() { return !IsStoryChapter4(); }
  // A robot spawned during play starts active in duels and last-bot-standing,
  // and elsewhere once the lift is headed for the arena (the clone waiting to
  // be spawned comes with the clone code).
  static bool ShouldEnemiesSpawnActive();
  // Enemies may be spawned everywhere but in duels and last-bot-standing and
  // on the clients of a co-op game.
  static bool CanSpawnEnemies();
  // A workshop level or a workshop challenge is being played (none yet: the
  // workshop comes with the platform code).
  static bool IsPlayingWorkshopLevelOrChallenge() { return false; }
  // Only story chapter 3 sends its robots along navigation paths.
  static bool UsesPathfinding() { return IsStoryChapter3(); }
};
