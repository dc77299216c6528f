#pragma once
// The manager of a last-bot-standing match, driven by its replicated
// BattleRoyaleManagerState.
//
// What is here so far: the answers read from the state, the server's start
// countdown for the number of players (which never grows while players join)
// and the countdown the host's start request sets; the stage reactions, music,
// speech and spectating come with the mode code. Every answer is false, 0, -1
// (seconds) or an empty text while no state is attached.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "net/schema/states/BattleRoyaleManagerState.h"

enum class BattleRoyaleMatchProgress : int {
  NotStarted = 0,
  InWaitingArea = 1,
  GarbageBotsGrabbingPlayers = 2,
  GatheringGarbageBotsInRing = 3,
  FightingStarted = 4,
  CombatAreaShrinking = 5,
  MatchSettled = 6,
};

// One entry of a countdown list: from MinPlayers players on, start after CountdownSeconds.
struct BattleRoyalePlayerCountdownConfig {
  int MinPlayers = 0;
  float CountdownSeconds = -1.0f;
};

class BattleRoyaleManager {
 public:
  // The running match's manager, none outside its mode (set by the match).
  static BattleRoyaleManager* Instance() { return _instance; }
  static void SetInstance(BattleRoyaleManager* manager) { _instance = manager; }

  static constexpr float kDebugStartCountdownSeconds = 10.0f;

  // The state of the attached manager entity; null when detached.
  IBattleRoyaleManagerState* state = nullptr;
  // Countdown lists (tuning values): private games and random matches.
  std::vector<BattleRoyalePlayerCountdownConfig> PrivateCountdownForPlayersConfigs;
  std::vector<BattleRoyalePlayerCountdownConfig> CountdownForPlayersConfigs;

  bool IsProgress(BattleRoyaleMatchProgress p) const { return state && state->MatchProgress() == static_cast<int>(p); }
  bool IsProgressAtLeast(BattleRoyaleMatchProgress p) const {
    return state && state->MatchProgress() >= static_cast<int>(p);
  }
  bool IsProgressUpTo(BattleRoyaleMatchProgress p) const {
    return state && state->MatchProgress() <= static_cast<int>(p);
  }
  int GetMinPlayersToStartGame() const { return state ? state->MinPlayersToStartGame() : 0; }
  // Whole seconds to the start (halves to even), -1 when detached.
  int GetSecondsToGameStart() const { return state ? static_cast<int>(std::nearbyint(state->TimeToGameStart())) : -1; }
  std::string GetWinnerName() const { return state ? state->WinnerName() : std::string(); }
  bool NobodyWon() const { return state && state->WinnerName() == "Nobody"; }
  float GetTimeLeftToAutoExit() const { return state ? std::max(state->TimeUntilAutoShutDown(), 0.0f) : 0.0f; }

  // The countdown for a player count: the list scanned from its last entry to
  // its first, the first entry whose MinPlayers is at most the count; -1 for none.
  static float PickCountdown(const std::vector<BattleRoyalePlayerCountdownConfig>& configs, int playerCount) {
    for (auto it = configs.rbegin(); it != configs.rend(); ++it)
      if (it->MinPlayers <= playerCount) return it->CountdownSeconds;
    return -1.0f;
  }
  // Server: applies the countdown for the current players; a running countdown only ever shortens.
  void ApplyCountdownForPlayers(int playerCount, bool randomMatch) {
    if (!state) return;
    const float countdown =
        PickCountdown(randomMatch ? CountdownForPlayersConfigs : PrivateCountdownForPlayersConfigs, playerCount);
    if (countdown < -0.5f) {
      state->SetTimeToGameStart(-1.0f);
    } else if (state->TimeToGameStart() < 0.0f || countdown < state->TimeToGameStart()) {
      state->SetTimeToGameStart(countdown);
    }
  }
  // Server: the host asked to start the level now.
  void SetCountdownToDebugStartLevel() {
    if (state) state->SetTimeToGameStart(kDebugStartCountdownSeconds);
  }

 private:
  static inline BattleRoyaleManager* _instance = nullptr;
};
