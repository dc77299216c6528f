#pragma once
// The yes-or-no rules over the current game mode that other subsystems ask.
// With no GameFlowManager in the scene the mode counts as None.

#include "flow/GameMode.h"

class GameModeManager {
 public:
  static GameMode CurrentMode();
  // MultiplayerDuel, BattleRoyale, EndlessCoop or CoopChallenge.
  static bool IsMultiplayer();
  // The time manager changes the engine's time scale only while this holds.
  static bool TimeScaleChangesAllowed() { return !IsMultiplayer(); }
};
