#pragma once
// The manager of a duel, driven by its replicated GameFlow1v1ManagerState.
//
// The server creates it from its network template once the duel's level is
// up; every peer then follows the match's progress through its change
// callback: the waiting camera while nobody has come, the music and the
// round-end camera, every robot's input stopped once the match is settled,
// the player HUD, one "match_started" player event for the backend the first
// time the fight (or the upgrade choice) begins, and the announcement of the
// change to the rest of the game ("Multiplayer1v1GameProgressUpdated": fire
// traps, moving platforms, the invite-code panel, the duel HUD). A client
// shows the duel HUD on attach. Every query answers false, 0 or an empty
// text while no state is attached.
//
// On the server it also runs the duel: it waits for a player record to be
// bound, then for the opponent; with both it gives each player his start
// values and lets them choose upgrades (until both confirmed or the time is
// up), counts down 3 seconds and lets them fight. A death costs the victim a
// clone and pays him the skill points per death; after a short wait the
// players choose upgrades again. When a player with no clone left dies, or
// one of the two leaves, the match is settled: the survivor's name ("Nobody"
// when there is none), the placements, and the seconds until the server
// closes, counted down to 0. Both players asking for a rematch start the match
// again with fresh records.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/GameFlow1v1ManagerState.h"
#include "net/schema/states/PlayerInfoState.h"

namespace engine {
class Template;
}
class Character;
class ClientWantsToPlayAgainEvent;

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

  // The tuning of the scene object (data/templates/GameFlow1v1Manager.json).
  // Server rule: seconds a settled match stays up before the server closes it.
  float MaxTimeToHangAroundAfterSettled = 20.0f;
  // The result screen's auto-exit label shows while the time left is below this.
  float TimeToShowAutoShutDownLabel = 10.0f;
  // The camera shown while the match has not started (data/templates/DuelWaitingCamera.json).
  const engine::Template* WaitingCameraTemplate = nullptr;
  // Server rule: seconds between a death and the next choice of upgrades.
  float TimeToWaitBeforeRespawn = 3.0f;
  // The upgrades every duel player starts with.
  std::vector<UpgradeTypeAndLevel> StartUpgrades;
  // Seconds between the end sound and the end music.
  float WaitBeforeEndMusic = 1.5f;
  // Players a duel needs.
  int RequiredPlayers = 2;
  // Server rule: seconds of the countdown between the upgrade choice and the fight.
  float CountdownToStartSeconds = 3.0f;
  // Server rule: where the players' robots stand when they choose upgrades, in
  // the order of the players, each facing the middle between them; a free
  // pad of the player's team is taken first where the level has one.
  std::vector<engine::Vector3> StartPositions{engine::Vector3(0.0f, 0.5f, -5.0f), engine::Vector3(0.0f, 0.5f, 5.0f)};
  // Server rule: a robot whose feet are below this height has fallen out of
  // the arena (the floor's top stands at 0.64) and dies, from the upgrade
  // choice until the match is settled.
  float KillHeight = -3.0f;

  // The duel's manager of this peer (the last one created); null outside a duel.
  static GameFlow1v1Manager* Instance() { return _instance; }
  static void SetInstance(GameFlow1v1Manager* manager) { _instance = manager; }
  // The server's copy: the match's own manager where the match made one
  // (clients sharing the process make later copies), else Instance().
  static GameFlow1v1Manager* ServerInstance();
  // The duel's winner is settled; false without a manager.
  static bool IsMatchSettled() { return _instance != nullptr && _instance->IsProgress(MatchProgress1v1::MatchSettled); }

  // Registers the network template's object (a manager on an empty object),
  // so every peer can build the server's manager; once.
  static void RegisterNetworkTemplate();
  // Server: creates the duel manager's entity. Null, with an error logged, on
  // a client or when the template is missing.
  static GameFlow1v1Manager* CreateNetworked();
  // The manager's template, its tuning read from data.
  static const engine::Template& MakeTemplate();

  void Attached() override;
  void Detached() override;
  bool IsDetached() const { return _isDetached; }

  bool IsProgress(MatchProgress1v1 p) const { return state && state->MatchProgress() == static_cast<int>(p); }
  // The given phase is at least the current one.
  bool IsProgressUpTo(MatchProgress1v1 p) const { return state && static_cast<int>(p) >= state->MatchProgress(); }
  MatchProgress1v1 GetProgress() const {
    return state ? static_cast<MatchProgress1v1>(state->MatchProgress()) : MatchProgress1v1::NotStarted;
  }
  // Server: the duel moves to that phase.
  void SetProgress(MatchProgress1v1 p) {
    if (state) state->SetMatchProgress(static_cast<int>(p));
  }
  // The winner's name as shown: empty when detached, the word for nobody in
  // the player's language when nobody won.
  std::string GetWinnerName() const;
  // Whether the local player won the settled match. The server writes each
  // player's placement when it settles (1 = winner); while the local record
  // holds none the shown names are compared, and a match that nobody won has
  // no winner whatever a player is called. False before the match is
  // settled and without an attached local record.
  bool IsLocalPlayerTheWinner() const;
  // Seconds until the server closes the settled match; 0 when detached or past.
  float GetTimeLeftToAutoExit() const { return state ? std::max(state->TimeUntilAutoShutDown(), 0.0f) : 0.0f; }
  // The closing message shows while the time left is below the label's threshold.
  bool ShouldShowAutoShutDownMessage() const {
    return state && state->TimeUntilAutoShutDown() < TimeToShowAutoShutDownLabel;
  }
  // Enough attached, connected players are in the match.
  bool IsRequiredNumberOfPlayersPresent() const;
  // Server: a player's start values: the match's start clones and skill
  // points (nothing to confirm without points), a random favourite colour,
  // the start upgrades. Nothing on a client.
  void initializePlayerInfoState(IPlayerInfoState& record);

  // Writes the backend player event "match_started" of a signed-in player:
  // the seconds since matchmaking started and the progress. Fire and forget:
  // a failure is told in one warning naming the call and never retried.
  static void WriteMatchStartedEvent(int matchProgress);

  // A rematch request arrived (the match's router hands every one here). In
  // a duel it is announced ("MultiplayerClientWantsToPlayAgain" with the
  // sending connection, 0 for this peer); the server counts it once per
  // player connection and restarts the settled match when both players asked.
  static void OnClientWantsToPlayAgain(const ClientWantsToPlayAgainEvent& evnt);
  // Server: the rematch request of the player behind the connection; false
  // when it does not count (not settled, no player behind it, asked already).
  bool OnRematchRequestedServer(std::uint32_t connectionId);

  // Server: the host's settings arrived; the players' records take them
  // while the match's first fight has not begun.
  void OnCustomGameSettingsChangedServer();

  // Server: the duel's rules for one frame at the network clock's time `now`.
  void UpdateServerRules(float now);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // Every peer, on each change of the progress.
  void onMatchProgressUpdated();
  // Clients: the music of the phase and, once settled, the end sound and
  // music and the camera circling the local robot.
  void refreshMusicAndRoundEndCamera();
  // The waiting camera exists exactly while the match has not started.
  void refreshWaitingCamera();

  // Whether this peer owns the manager's entity (the server's copy).
  bool isServerCopy() const;
  void listenToServerEvents(bool listen);
  void onPlayerInfoStateAddedServer(IPlayerInfoState* record);
  void onCharacterKilledServer(Character* killed);
  void onPlayerDisconnectedServer(std::string playFabID);
  // Both players choose upgrades: the choice starts now for each.
  void startSelectingUpgradesServer(float now);
  // The upgrade choice starts: every player without a living robot gets one,
  // which his connection controls (a pad of his team, else his start position,
  // where it stands built: there is no pad to build it on).
  void spawnPlayerRobotsServer();
  // The match ends with the player of that id the winner (empty: nobody).
  void settleServer(const std::string& winnerPlayFabID);
  // The settled match starts again at the upgrade choice with fresh records.
  void restartServer(float now);
  // The records of the connected players, at most RequiredPlayers.
  std::vector<IPlayerInfoState*> playerRecords() const;

  static inline GameFlow1v1Manager* _instance = nullptr;
  engine::Ref<engine::GameObject> _waitingCamera;
  float _timeOfSufficientPlayersDetected = -1.0f;
  bool _isDetached = false;
  bool _hasDispatchedMatchStarted = false;
  bool _hasAddedStateCallbacks = false;
  bool _hasAddedServerEventListeners = false;
  // Server: when the current phase's wait ends (-1: none running).
  float _phaseEndsAt = -1.0f;
  // Server: when the players choose again after a death (-1: no death waits).
  float _respawnAt = -1.0f;
  float _lastRulesTime = -1.0f;
  bool _hasFightStarted = false;
  std::vector<std::uint32_t> _rematchConnections;
};
