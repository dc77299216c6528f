#pragma once
// The yes-or-no rules over the current game mode that other subsystems ask.
// With no GameFlowManager in the scene the mode counts as None.

#include "flow/GameMode.h"

class GameModeManager {
 public:
  static GameMode CurrentMode();
  // MultiplayerDuel, BattleRoyale, EndlessCoop or CoopChallenge.
  static bool IsMultiplayer();
  // Whether attacks run at the multiplayer attack speed (and the great-sword
  // models and block effects go with it): in the online modes.
  static bool UsesMultiplayerSpeedMultiplier() { return IsMultiplayer(); }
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
};
