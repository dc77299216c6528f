#pragma once
// The owner of the gameplay scene's run: on the scene's first frame it
// initialises the managers in their fixed order and chooses the first screen
// (a request carried over a scene reload, else the title screen over a
// background level); the mode entries start story, endless, challenge,
// playtest, editor and multiplayer games; and on the server it drives every
// round: the level is spawned, the player's robot is built in the start room
// or placed in the upgrade room, the arena lift carries the players up and
// its arrival starts combat, deaths hand the mind to the next clone or end
// the run, the last enemy's death wins the level and the lift's way down
// sets up the next one. Co-op clients mirror the round flags.
#include <string>

#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "flow/CloneSpawner.h"
#include "flow/GameMode.h"

namespace engine {
class Bloom;
}

class Character;
class FirstPersonMover;

class GameFlowManager : public Singleton<GameFlowManager> {
 public:
  // ---- set in the scene
  // The player robot whose speeds transferred robots copy.
  const engine::Template* PlayerTemplate = nullptr;
  // Where the player is built on the first level of a run, and placed on later levels.
  engine::Ref<engine::Transform> StartRoomSpawnPoint;
  engine::Ref<engine::Transform> UpgradeRoomSpawnPoint;
  // Delays after a round's end of the commentator's speech, the announcer's
  // clip and the victory music (seconds).
  float CommentatorDelayAfterRoundEnd = 1.5f;
  float AnnouncerDelayAfterRoundEnd = 0.5f;
  float VictoryMusicDelayAfterRoundEnd = 2.0f;
  // The gameplay scene sets it: the first frame runs the game's start-up.
  bool RunsStartupOnFirstFrame = false;
  // Reads the three delays from data/templates/GameFlowManager.json.
  void ApplyDelaysFromTemplate();
  static constexpr const char* DelaysTemplatePath = "templates/GameFlowManager";

  // ---- kept across a reload of the gameplay scene
  static constexpr bool disableTutorials = true;
  // How many times the game's start-up has run in this process.
  static inline int StartupCount = 0;
  static inline bool ShouldUseAsyncLoading = true;
  static inline bool _shouldStartStoryModeOnLoad = false;
  // Invoked by the title screen each time it selects its first button.
  static engine::Event<>& OnTitleScreenInitializeFinished() {
    static engine::Event<> event;
    return event;
  }

  // ---- start-up and title screen
  void ShowTitleScreen();
  void HideTitleScreen(bool showPlayerUIStuff);
  void ResetForTitleScreen();
  void SwapOutTitleScreenLevel();
  bool IsSwappingTitleScreenLevel() const { return _isSwappingInTitleScreenLevel; }
  // Moves the bloom's intensity and threshold in a straight line from where
  // they are to the targets over `duration` seconds of unscaled time, one
  // step a frame, ending exactly on the targets.
  static engine::Routine FadeBloom(engine::Ref<engine::Bloom> bloom, float intensity, float threshold, float duration);

  // ---- mode entries
  void StartStoryModeGame(bool resetData);
  void StartEndlessModeGame();
  void StartChallengeGame(bool resetGameData);
  void StartLevelEditorPlaytestGame();
  void StartCustomLevelPlaytestGame(const std::string& mapID);
  // The streamer game: the chat's game managers start listening (each once),
  // the bet pools, cheer panel and round counter show, and the run plays like
  // endless with the streamer's own data, high scores and levels.
  void StartTwitchModeGame();
  void StartLevelEditorMode();
  void StartConnectingToMultiplayerGame(GameMode gameMode);
  void StartMultiplayerGameAsServer();
  void LoadGameplaySceneAndStartStoryMode();
  // Set by the mode entries; tests and the matchmaker's stand-ins set it too.
  void SetCurrentGameMode(GameMode gameMode) { _gameMode = gameMode; }

  // ---- resets
  void ResetGameDataToStart();
  void ResetGameToStart(bool resetIsFromLoss);
  void ResetArenaGameStateBooleans();

  // ---- queries
  GameMode GetCurrentGameMode() const { return _gameMode; }
  bool IsStoryMode() const { return _gameMode == GameMode::Story; }
  // Whether the level editor is open (a playtest is not the editor).
  static bool IsInEditorMode() {
    const GameFlowManager* flow = Instance();
    return flow != nullptr && flow->_gameMode == GameMode::LevelEditor;
  }
  bool IsInCombat() const { return _hasRoundStarted; }
  bool HasRoundStarted() const { return _hasRoundStarted; }
  bool HasWonRound() const { return _hasWonRound; }
  bool HasPlayerDied() const { return _hasPlayerDied; }
  bool IsWaitingToSpawnClone() const { return _isWaitingToSpawnClone; }
  bool IsAsyncLoadingInProgress() const { return _isAsyncLoadingInProgress; }
  // Which start or restart of a run is spawning its level and sending its
  // "GameRestarted" now: a new number for each, 0 while none is.
  unsigned CurrentLevelRestart() const { return _currentLevelRestart; }
  bool IsFirstTimeSeeingTitleScreen() const { return _isFirstTimeSeeingTitleScreen; }
  void SetFirstTimeSeeingTitleScreen(bool first) { _isFirstTimeSeeingTitleScreen = first; }
  static bool IsGameModeEndlessChallenge();
  static bool IsGameModeChallengeWithCustomLevels();
  bool IsOnTitleScreen() const;
  bool IsInMainMenu() const;
  bool IsOnCreditsScreen() const;
  bool IsOnEulaScreen() const;
  // No player robot alive, no clone left and no clone hand-over pending.
  bool HasLostRound() const;
  bool HasChallengeWinUIOpen() const;
  // Round flags set directly (co-op mirrors and the tests of neighbours).
  void SetHasRoundStarted(bool started) { _hasRoundStarted = started; }
  void SetHasWonRound(bool won) { _hasWonRound = won; }
  void SetHasPlayerDied(bool died) { _hasPlayerDied = died; }
  void SetIsWaitingToSpawnClone(bool waiting) { _isWaitingToSpawnClone = waiting; }
  // Forces the lost answer (for neighbours' tests without robots); cleared by a restart.
  void SetHasLostRound(bool lost) { _forcedLost = lost; }

  // ---- the round
  engine::Routine spawnLevelAsyncAndStart(bool isAsync, engine::Delegate<void()> afterSpawn);
  engine::Routine DispatchRestartedEndOfFrame();
  void createPlayerAndSetLift();
  FirstPersonMover* SpawnPlayer(const engine::Transform* spawnPoint, bool destroyConstructionProps,
                                bool assignMainPlayer, const engine::Template* characterModelOverride);
  FirstPersonMover* SpawnPlayer(const CloneSpawningData& spawnData);
  void SpawnPlayerAllyWithMidnTransfer(const engine::Transform* spawnPoint);
  void StartCombat();
  void OnAllPlayersInLiftThatsNotMoving();
  void OnAnyoneIsInLiftThatsNotMoving();
  void OnLiftArrived();
  void SpawnNextLevelAndMoveGarbage();
  engine::Routine setUpNextLevel(engine::Delegate<void()> afterAction);
  void PlayCurrentLevelIntroSpeech(float delayBeforeStart);
  // The name of the intro speech the current level would play; empty for none.
  std::string GetCurrentLevelIntroSpeechName() const;
  void SetRoundNotStarted();
  void SetHasRoundStartedFromNetworkUpdate(bool value);
  void SetHasWonLevelFromNetworkUpdate(bool value);

  // ---- death, defeat, victory and restart
  void LoseGameAndShowUI(Character* killedPlayer, bool wasPlayerKilled);
  engine::Routine waitThenRefreshIsLevelWon();
  void RefreshIsLevelWon();
  void CelebrateVictoryAndStartReturnToElevator(bool isManualWinFromLevelEditor);
  void StartGarbageEscapeScene();
  void StartGarbageBotEscapeScene();
  void StopAllSawblades();
  void PlayVictorySound(bool announceVictory);
  void ShowChallengeDefeatedUIAndMarkItComplete();
  void ResetGameAndSpawnHuman(bool resetIsFromLoss);
  void cleanupAfterRestart();
  engine::Routine waitEndOfFrameSpawnAndDispatchRestarted();
  void ResetMetagameProgress();
  void CleanUpLevelObjects();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onCharacterKilled(Character* character);
  void onWaitingCloneResolved();
  void startSinglePlayerGame();
  void onSinglePlayerServerStarted();
  bool decideAsyncLoading() const;
  void refreshArenaMusic();
  void playMusic(const char* musicName) const;
  engine::Routine swapTitleScreenLevel();
  engine::Routine showTitleScreenCameraSoon();
  void runStartupSequence();
  void chooseFirstScreen();

  GameMode _gameMode = GameMode::None;
  bool _isFirstTimeSeeingTitleScreen = false;
  bool _hasRoundStarted = false;
  bool _hasWonRound = false;
  bool _hasPlayerDied = false;
  bool _isWaitingToSpawnClone = false;
  bool _isAsyncLoadingInProgress = false;
  bool _isSwappingInTitleScreenLevel = false;
  bool _isSettingUpNextLevel = false;
  bool _forcedLost = false;
  bool _listensToKills = false;
  bool _waitingCloneListeners = false;
  unsigned _currentLevelRestart = 0;
  unsigned _levelRestartsStarted = 0;
  CloneSpawner _cloneSpawner;
};
