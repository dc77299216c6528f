#pragma once
// The manager of a duel, driven by its replicated GameFlow1v1ManagerState.
//
// The server creates it from its network template once the duel's level is
// up; every peer then follows the match's progress through its change
// callback: the player HUD is shown, every robot's input stops once the
// match is settled, and each change is announced to the rest of the game
// ("Multiplayer1v1GameProgressUpdated": fire traps, moving platforms, the
// invite-code panel). Also here: the phase tests and the winner test read
// from the state. The duel's cameras, music, commentary and the player
// records' start values come with the mode code. Every test is false while
// no state is attached.

#include <algorithm>
#include <string>

#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/GameFlow1v1ManagerState.h"

enum class MatchProgress1v1 : int {
  NotStarted = 0,
  SelectingUpgrades = 1,
  WaitingForOpponent = 2,
  CountingDownToStart = 3,
  Fighting = 4,
  MatchSettled = 5,
};

class GameFlow1v1Manager : public EntityEventListener<IGameFlow1v1ManagerState> {
 public:
  // The state of the attached manager entity; null when detached. Hides the
  // entity's own view, so a test can drive a manager with a plain state.
  IGameFlow1v1ManagerState* state = nullptr;

  // The duel's manager of this peer (the last one created); null outside a duel.
  static GameFlow1v1Manager* Instance() { return _instance; }
  static void SetInstance(GameFlow1v1Manager* manager) { _instance = manager; }
  // The duel's winner is settled; false without a manager.
  static bool IsMatchSettled() { return _instance != nullptr && _instance->IsProgress(MatchProgress1v1::MatchSettled); }

  // Registers the network template's object (a manager on an empty object),
  // so every peer can build the server's manager; once.
  static void RegisterNetworkTemplate();
  // Server: creates the duel manager's entity. Null, with an error logged, on
  // a client or when the template is missing.
  static GameFlow1v1Manager* CreateNetworked();

  void Attached() override;
  void Detached() override;
  bool IsDetached() const { return _isDetached; }

  bool IsProgress(MatchProgress1v1 p) const { return state && state->MatchProgress() == static_cast<int>(p); }
  // The given phase is at least the current one.
  bool IsProgressUpTo(MatchProgress1v1 p) const { return state && static_cast<int>(p) >= state->MatchProgress(); }
  // Server: the duel moves to that phase.
  void SetProgress(MatchProgress1v1 p) {
    if (state) state->SetMatchProgress(static_cast<int>(p));
  }
  // The winner's name as shown: empty when detached, the word for nobody in
  // the player's language when nobody won.
  std::string GetWinnerName() const;
  // Seconds until the server closes the settled match; 0 when detached or past.
  float GetTimeLeftToAutoExit() const { return state ? std::max(state->TimeUntilAutoShutDown(), 0.0f) : 0.0f; }
  // The closing message shows while the time left is below the label's threshold.
  bool ShouldShowAutoShutDownMessage() const {
    return state && state->TimeUntilAutoShutDown() < TimeToShowAutoShutDownLabel;
  }
  // Seconds before the server closes the match from which the message shows (tuning value).
  float TimeToShowAutoShutDownLabel = 10.0f;
  // The local player has won when its shown name is the winner's.
  bool HasLocalPlayerWon(const std::string& localDisplayName) const {
    return state && state->WinnerName() == localDisplayName;
  }

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  // Every peer, on each change of the progress.
  void onMatchProgressUpdated();

  static inline GameFlow1v1Manager* _instance = nullptr;
  bool _isDetached = false;
  bool _hasAddedStateCallbacks = false;
};
