#pragma once
// Designer-set gameplay tuning read by the robot controller and the touch
// attack control; its values come with those subsystems.

struct GameplayVariablesData {
  // The slow motion of attacks is tuned here, not by the player's setting:
  // the value handed over is ignored.
  void SetSlowMoOnAttack(bool) {}
  // Aim assist also targets other players in duels and last-bot-standing;
  // while off, every robot counts as a team mate there.
  bool EnableAutoAimInPvPMultiplayer = false;
};
