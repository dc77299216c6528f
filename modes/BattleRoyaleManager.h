#pragma once
// The manager of a last-bot-standing match, driven by its replicated
// BattleRoyaleManagerState.
//
// The server creates it from its network template once the match's level is
// up and initialises it: the players gather in the waiting area, the start
// countdown is chosen by the number of players (and never grows while
// players join), every kill count starts at 0. Every peer follows the state
// through its change callbacks: each stage shows the player HUD, clears the
// garbage when the transport bots come, puts a client whose robot is gone
// into spectating once fighting has started, and is announced
// ("BattleRoyaleMatchProgressChanged"); the countdown speaks its last five
// numbers and the round-start sound; the players needed are announced; a
// client that gains control of a robot trims the garbage and stops
// spectating. Also
// here: the answers read from the state and the countdown the host's start
// request sets. The stage changes after the waiting area, music, the
// settled sequence and the start upgrades come with the mode code. Every
// answer is false, 0, -1 (seconds) or an empty text while no state is
// attached.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "net/schema/events/EntityEventListener.h"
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

class BattleRoyaleManager : public EntityEventListener<IBattleRoyaleManagerState> {
 public:
  // The running match's manager (the last one created), none outside its mode.
  static BattleRoyaleManager* Instance() { return _instance; }
  static void SetInstance(BattleRoyaleManager* manager) { _instance = manager; }

  static constexpr float kDebugStartCountdownSeconds = 10.0f;
  // The players of a full match (and the spawn targets a level needs).
  static constexpr int MaxPlayers = 15;

  // Registers the network template's object (a manager on an empty object),
  // so every peer can build the server's manager; once.
  static void RegisterNetworkTemplate();
  // Server: creates the manager's entity and initialises it for a random
  // match or a private one. Null, with an error logged, on a client or when
  // the template is missing.
  static BattleRoyaleManager* CreateNetworked(bool randomMatch);

  void Attached() override;
  void Detached() override;
  bool IsDetached() const { return _isDetached; }

  // The state of the attached manager entity; null when detached. Hides the
  // entity's own view, so a test can drive a manager with a plain state.
  IBattleRoyaleManagerState* state = nullptr;
  // The players needed to start (tuning value), replicated on attach.
  int MinPlayersToStartGame = 2;
  // Server: the match was asked for as a random match (else a private one).
  bool IsRandomMatch = true;
  // Garbage pieces a client keeps when it gains control of a robot (tuning value).
  int MaxGarbageToAllowInWaitingRoom = 20;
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
  // The winner's name as shown: empty when detached, the word for nobody in
  // the player's language when nobody won.
  std::string GetWinnerName() const;
  bool NobodyWon() const { return state && state->WinnerName() == "Nobody"; }
  float GetTimeLeftToAutoExit() const { return state ? std::max(state->TimeUntilAutoShutDown(), 0.0f) : 0.0f; }
  // Once settled, the closing message shows while the time left is below the label's threshold.
  bool ShouldShowAutoShutDownMessage() const {
    return IsProgress(BattleRoyaleMatchProgress::MatchSettled) &&
           state->TimeUntilAutoShutDown() < TimeToShowAutoShutDownLabel;
  }
  // Seconds before the server closes the match from which the message shows (tuning value).
  float TimeToShowAutoShutDownLabel = 10.0f;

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
  // Server: the match moves to that stage.
  void SetProgress(BattleRoyaleMatchProgress p) {
    if (state) state->SetMatchProgress(static_cast<int>(p));
  }
  // Server, once after creation: the players gather in the waiting area, the
  // countdown for the players present starts (and follows every change of
  // their number while they wait), and every kill count is reset.
  void serverInitializeData();

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override;

 private:
  // Every peer, on each change of the replicated values.
  void onMatchProgressChanged();
  void onMinPlayersToStartGameChanged();
  void onTimeToGameStartChanged();
  // Server, while the players wait: the countdown for their number now.
  void onNumPlayersChangedServer();
  // Client: a robot of its own again trims the garbage and ends spectating.
  void onClientGainedControlOfCharacter();

  static inline BattleRoyaleManager* _instance = nullptr;
  bool _isDetached = false;
  bool _hasAddedStateCallbacks = false;
  bool _hasAddedServerEventListeners = false;
  bool _hasAddedClientEventListeners = false;
  // The last countdown number spoken (1 to 5), 0 once the round-start sound played.
  int _lastCountdownNumberVocialized = 0;
};
