#pragma once
// The owner of the running game's mode and round flow.
//
// What is here so far: the current mode, the mode entry of a multiplayer
// connection, and the won flag with the least of ending a run as lost or won
// (what level receivers call); the round flow, the start-up sequence and the other mode
// entries come with the game-flow code.

#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "flow/GameMode.h"

class Character;

class GameFlowManager : public Singleton<GameFlowManager> {
 public:
  GameMode GetCurrentGameMode() const { return _gameMode; }
  // True when no player is alive, no clone is left and none waits to spawn;
  // the clone manager reports it.
  bool HasLostRound() const { return _hasLostRound; }
  void SetHasLostRound(bool lost) { _hasLostRound = lost; }
  // Set when a game of that mode starts.
  void SetCurrentGameMode(GameMode gameMode) { _gameMode = gameMode; }

  // Whether the level editor is open (the mode is LevelEditor; a playtest is
  // not the editor).
  static bool IsInEditorMode() {
    const GameFlowManager* flow = Instance();
    return flow != nullptr && flow->_gameMode == GameMode::LevelEditor;
  }
  // From the start of a level's combat until it ends.
  bool HasRoundStarted() const { return _hasRoundStarted; }
  void SetHasRoundStarted(bool started) { _hasRoundStarted = started; }

  // A main-player death with clones left waits for the clone hand-over.
  bool IsWaitingToSpawnClone() const { return _isWaitingToSpawnClone; }
  void SetIsWaitingToSpawnClone(bool waiting) { _isWaitingToSpawnClone = waiting; }
  // A challenge whose current challenge uses the endless levels.
  static bool IsGameModeEndlessChallenge();
  // A challenge whose current challenge does not (or with no current challenge).
  static bool IsGameModeChallengeWithCustomLevels();

  // Mode entries of the title screen. What is here so far: the mode, the
  // round flags and the title hidden with the player's HUD shown (the
  // loading screens, the local server and the level spawn come with the
  // game-flow code).
  void StartEndlessModeGame();
  // With `resetData` the run's game data starts afresh.
  void StartStoryModeGame(bool resetData);
  void StartLevelEditorMode();
  void ShowTitleScreen();
  void HideTitleScreen(bool showPlayerUI);
  // Swaps the title's background level for another (unless a swap runs).
  void SwapOutTitleScreenLevel();
  bool IsSwappingTitleScreenLevel() const { return _isSwappingTitleScreenLevel; }
  // Raised by the title screen each time it focuses its first button.
  static engine::Event<>& OnTitleScreenInitializeFinished();

  // Enters a multiplayer game of the given mode.
  void StartConnectingToMultiplayerGame(GameMode gameMode) { _gameMode = gameMode; }

  bool IsStoryMode() const { return _gameMode == GameMode::Story; }
  // No settings record had been saved before this start.
  bool IsFirstTimeSeeingTitleScreen() const { return _isFirstTimeSeeingTitleScreen; }
  void SetFirstTimeSeeingTitleScreen(bool first) { _isFirstTimeSeeingTitleScreen = first; }
  // Story progress back to the start, the tutorial flags cleared, then a
  // new run with a new human.
  void ResetMetagameProgress();
  // Restarts the run with a new human; the round begins again.
  void ResetGameAndSpawnHuman(bool resetFromLoss);

  // The level's round has been won.
  bool HasWonRound() const { return _hasWonRound; }
  void SetHasWonRound(bool won) { _hasWonRound = won; }
  // The player died in this round.
  bool HasPlayerDied() const { return _hasPlayerDied; }
  void SetHasPlayerDied(bool died) { _hasPlayerDied = died; }

  // The arena lift's calls (so far only what carries a level through the
  // lift: combat starts on arriving in the arena; the lift is sent up when
  // every player stands in it before the round, and down when someone stands
  // in it after a won round).
  void StartCombat() { _hasRoundStarted = true; }
  void OnLiftArrived();
  void OnAllPlayersInLiftThatsNotMoving();
  void OnAnyoneIsInLiftThatsNotMoving();
  // Ends the run as lost: says so on the bus when the player counts as
  // killed, and stops the music (the screens come with the game-flow code).
  void LoseGameAndShowUI(Character* killedPlayer, bool wasPlayerKilled);
  // Starts the victory of the current level (the celebration and the way
  // back to the lift come with the game-flow code).
  void CelebrateVictoryAndStartReturnToElevator(bool isManualWinFromLevelEditor);

 private:
  GameMode _gameMode = GameMode::None;
  bool _hasLostRound = false;
  bool _isFirstTimeSeeingTitleScreen = false;
  bool _hasRoundStarted = false;
  bool _hasWonRound = false;
  bool _hasPlayerDied = false;
  bool _isWaitingToSpawnClone = false;
  bool _isSwappingTitleScreenLevel = false;
};
