#pragma once
// The manager of a duel, driven by its replicated GameFlow1v1ManagerState.
//
// What is here so far: the phase tests and the winner test read from the
// state; cameras, music, commentary and the record initialisation come with
// the mode code. Every test is false while no state is attached.

#include <string>

#include "net/schema/states/GameFlow1v1ManagerState.h"

enum class MatchProgress1v1 : int {
  NotStarted = 0,
  SelectingUpgrades = 1,
  WaitingForOpponent = 2,
  CountingDownToStart = 3,
  Fighting = 4,
  MatchSettled = 5,
};

class GameFlow1v1Manager {
 public:
  IGameFlow1v1ManagerState* state = nullptr;

  // The duel's manager of this peer; null outside a duel.
  static GameFlow1v1Manager* Instance() { return _instance; }
  static void SetInstance(GameFlow1v1Manager* manager) { _instance = manager; }
  // The duel's winner is settled; false without a manager.
  static bool IsMatchSettled() { return _instance != nullptr && _instance->IsProgress(MatchProgress1v1::MatchSettled); }

  bool IsProgress(MatchProgress1v1 p) const { return state && state->MatchProgress() == static_cast<int>(p); }
  // The given phase is at least the current one.
  bool IsProgressUpTo(MatchProgress1v1 p) const { return state && static_cast<int>(p) >= state->MatchProgress(); }
  // The local player has won when its shown name is the winner's.
  bool HasLocalPlayerWon(const std::string& localDisplayName) const {
    return state && state->WinnerName() == localDisplayName;
  }

 private:
  static inline GameFlow1v1Manager* _instance = nullptr;
};
