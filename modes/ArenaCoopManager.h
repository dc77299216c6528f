#pragma once
// The manager of the co-op modes (endless co-op and co-op challenges), driven
// by its replicated ArenaCoopManagerState.
//
// The server creates it from its network template when a co-op game starts
// and initialises it; every peer then follows the state through its change
// callbacks (the round's start and win mirrored into the game flow, the
// victory and the loss, the shared clones, the garbage door, the end of the
// waits for the host's settings and for players, the preview camera, the
// upgrade timer and the active challenge). Also here: the answers the rest of
// the game reads from the state, the host's settings and start request and a
// client's pick of the challenge. On the server it listens to the match: a
// player's record gets its start values, a reconnecting player keeps his team
// revive, a spawned level beyond the waiting room, the lift's arrival in the
// upgrade room (the upgrade timer), a won level (a level and a skill point for
// everyone), a robot beside the lift for every connected player who has none
// (in the waiting room, or joining a started match between its fights) and
// the loss (no player robot alive while combat runs, and no
// clone about to spawn, else the team is revived from a shared clone). Every
// frame the server also keeps the waiting room stocked with enemies until the
// match starts, sends the lift for a revived team that does not take it
// itself, and removes players who send no input for too long; the commentator
// welcomes the first player, and a lost match is left for the title screen a
// while after the loss on every peer (the server's leaving closes the match).
// On a client a dead player spectates until he gets a robot again. Every
// answer is false, 0 or -1 while no state is attached.

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/persistence/records/CoopCustomGameSettings.h"
#include "core/persistence/records/EnemyType.h"
#include "engine/core/Ref.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "net/schema/events/ClientPicksChallengeEvent.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/ArenaCoopManagerState.h"
#include "net/schema/states/PlayerInfoState.h"

class Character;
class FirstPersonMover;
class MultiplayerUpgradeBotController;

class ArenaCoopManager : public EntityEventListener<IArenaCoopManagerState> {
 public:
  // The running match's manager, none outside its mode (set on creation).
  static ArenaCoopManager* Instance() { return _instance; }
  static void SetInstance(ArenaCoopManager* manager) { _instance = manager; }

  // Registers the network template's object (a manager on an empty object),
  // so every peer can build the server's manager; once.
  static void RegisterNetworkTemplate();
  // Server: creates the manager's entity and initialises it for a co-op game
  // (by invite or not). Null, with an error logged, on a client or when the
  // template is missing.
  static ArenaCoopManager* CreateNetworked(bool isInviteGame);

  void Attached() override;
  void Detached() override;
  bool IsDetached() const { return _isDetached; }

  // The state of the attached manager entity; null when detached. Hides the
  // entity's own view, so a test can drive a manager with a plain state.
  IArenaCoopManagerState* state = nullptr;
  // Whether this mode lets co-op clients pick the challenge (the mode rules' answer).
  bool ClientsPickChallenge = GameModeManager::ShouldCoopClientsPickChallengeID();
  // Seconds between the server's looks for connected players without a robot.
  static constexpr float SecondsBetweenPlayerRobotChecks = 0.5f;
  // Seconds the players have to choose upgrades once the lift is in the upgrade room.
  int SelectUpgradesDuration = 30;
  // Levels after which a public co-op challenge counts as in progress.
  int ChallengeLevelsWonToSetInProgress = 3;
  // Garbage pieces a client keeps while the match has not started.
  int MaxGarbageToAllowInWaitingRoom = 20;
  // Seconds between the last player robot's death and the team's revive from a shared clone.
  float WaitBeforeSpawningClone = 3.0f;
  // How far from the lift's centre, along each floor axis, a revived player stands.
  float ElevatorSpawnOffsetXZ = 2.0f;
  // Seconds a revived team has to take the lift up itself before it is sent.
  int WaitAfterTeamReviveToAutoTriggerElevator = 15;
  // The waiting room's enemies: at most this many alive at once, of these
  // kinds (one drawn at random each time, with its spawn point, in a sequence
  // of the match's own), one every so many seconds.
  int MaxWaitingRoomEnemies = 3;
  std::vector<EnemyType> WaitingRoomEnemyTypes{EnemyType::Swordsman1};
  float WaitBetweenWaitingRoomEnemies = 6.0f;
  // A connected player whose robot has had no input for this long is removed
  // from the match (at most one every SecondsBetweenIdlePlayerRemovals).
  float MaxSecondsWithoutInput = 300.0f;
  static constexpr float SecondsBetweenIdlePlayerRemovals = 1.0f;
  // The commentator's greeting of the first player, this long after he joined.
  static constexpr const char* WelcomeSpeechSequence = "Coop_WelcomeFirstPlayer";
  static constexpr float WelcomeSpeechDelay = 2.0f;
  // Seconds between the loss and leaving the match for the title screen.
  float AutoShutdownDelayAfterLoss = 60.0f;
  // Seconds a public game's waiting room holds its players, from the first
  // one's joining, before the match starts by itself (a game by invite has a
  // host who starts it).
  float WaitBeforeStartingPublicMatch = 30.0f;
  // The challenge the server accepted from a client.
  static inline std::string _serverChallengeIDSelected;

  // Server, set by the match before the start: a co-op game by invite (its
  // host sends the settings, through CoopCustomGameManager).
  bool IsInviteGame = false;

  bool IsMatchStarted() const { return state && !state->IsWaitingForPlayersToJoin(); }
  // The co-op match by invite still waits for its host's configuration.
  bool IsWaitingToStartInviteMatch() const { return state && state->IsWaitingForInviteConfiguration(); }
  bool HasLostGame() const { return state && state->HasLostGame(); }
  bool IsFriendlyFireOn() const { return state && state->IsFriendlyFireOn(); }
  int GetNumberOfLevelsWon() const { return state ? state->NumLevelsWon() : 0; }
  int GetNumSharedClones() const { return state ? state->SharedNumClones() : 0; }
  bool IsCombatActive() const { return state && state->HasRoundStarted() && !state->HasWonRound(); }
  // Combat is on, or the lift is on its way to the arena.
  bool IsCombatActiveOrElevatorMovingToArena() const;

  // The upgrade time left in whole seconds (halves to even), -1 when detached.
  int GetSecondsLeftOfUpgradeTime(float serverTime) const {
    if (!state) return -1;
    return static_cast<int>(
        std::nearbyint(static_cast<float>(SelectUpgradesDuration) + state->UpgradeTimerStartTime() - serverTime));
  }
  // Too late once the timer has started (a start time above 0) and fewer than 6 seconds are left.
  bool IsTooLateToGetUpgrades(float serverTime) const {
    return state && state->UpgradeTimerStartTime() > 0.0f && GetSecondsLeftOfUpgradeTime(serverTime) < 6;
  }

  // Server: clients' arena cameras follow the preview of the next level.
  void SetArenaPreviewCameraActive(bool active) {
    if (state) state->SetArenaPreviewCameraActive(active);
  }

  // Server: the game flow's round flags, replicated for the clients.
  void SetHasRoundStarted(bool started) {
    if (state && engine::net::Network::IsServer()) state->SetHasRoundStarted(started);
  }
  void SetHasWonRound(bool won) {
    if (state && engine::net::Network::IsServer()) state->SetHasWonRound(won);
  }
  // Server, from the game flow's victory: one more level won and a skill
  // point for every player; a public co-op challenge is marked in progress
  // once enough levels are won.
  void OnLevelDefeatedServer();
  bool HasMarkedGameAsInProgress() const { return _hasMarkedGameAsInProgress; }
  // Server: whether a level beyond the waiting room has been spawned.
  bool HasServerSpawnedLevelBeyondWaitingRoom() const { return _serverHasSpawnedLevelBeyondWaitingRoom; }
  // Server: once the match has started beyond the waiting room, no clone is
  // about to spawn, no player robot is alive and combat runs (or the lift is
  // on its way to the arena), the team is revived from a shared clone after
  // WaitBeforeSpawningClone, or the game is lost when none is left.
  void refreshHasLostGameServer();
  // Server: a shared clone is spent on the team's revive.
  bool IsWaitingToSpawnClone() const { return _isWaitingToSpawnClone; }

  // Server: the team gets one more shared clone.
  void CreateSharedClone() {
    if (state) state->SetSharedNumClones(state->SharedNumClones() + 1);
  }

  // Server: the co-op game starts. Combat, the win and the loss are off, the
  // garbage door shut, the game waits for players, the upgrade timer is not
  // running (-100); a co-op challenge game takes its challenge from the
  // program argument "coop_challenge_id" when given; the settings are applied,
  // or a game by invite waits for its host's. Then one upgrade robot
  // controller is made per co-op upgrade station (none twice), the lift goes
  // to the arena and combat starts a second later.
  void serverInitializeData();
  // Server: the host's settings arrived (CoopCustomGameManager holds them);
  // the game stops waiting for them and applies them.
  void OnClientCustomizationEventReceived();
  // Server: a player's record gets its co-op start values (no clones, the
  // default upgrades, nothing left to confirm) and waits for its skill points;
  // skipped in a co-op challenge while no challenge is active.
  void initializePlayerInfoState(IPlayerInfoState& record);
  // Server: every waiting record still present gets its skill points: one per
  // level won beyond the starting tier plus the settings' start skill points.
  void giveSkillpointsToNewPlayers();
  // Server: the controllers serverInitializeData made, in station order.
  const std::vector<engine::Ref<MultiplayerUpgradeBotController>>& GetUpgradeBotControllers() const {
    return _upgradeBotControllers;
  }

  // Client, on attach: when clients pick the challenge, none is active yet
  // and the matchmaking request names challenges, asks the server for one of
  // them (to the server only, reliable and ordered). False when nothing was sent.
  bool SendClientChallengePick() const;
  // Server: the host asked to start now, so the game stops waiting for
  // players. In an endless co-op game by invite, or a challenge with its own
  // levels, the waiting room's win is not counted: a level and a skill point
  // are taken back before the waiting room is won.
  void OnClientRequestsStartingMatch();
  // Server: the first pick naming a known challenge, while none is active, becomes the active challenge.
  bool ProcessClientPicksChallengeEvent(const ClientPicksChallengeEvent& evnt) {
    if (!state || !ClientsPickChallenge || !state->ActiveChallengeID().empty() || evnt.ChallengeID().empty())
      return false;
    const ChallengeManager* challenges = ChallengeManager::Instance();
    if (!challenges || challenges->GetChallengeDefinition(evnt.ChallengeID()) == nullptr) return false;
    state->SetActiveChallengeID(evnt.ChallengeID());
    _serverChallengeIDSelected = evnt.ChallengeID();
    return true;
  }

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override;
  // The per-frame rules: the server's waiting-room enemies, the revived
  // team's lift and idle players; every peer's leaving of a lost match.
  void Update() override;

 private:
  // Applies the game's settings: friendly fire, in endless co-op the levels
  // won start at those that reach the starting tier, and every player record
  // present gets its start values and skill points.
  void initializeServerDataFromGameSettings();
  // The levels to beat to reach the settings' starting tier; 0 outside endless co-op.
  static int getStartNumLevelsWon(const CoopCustomGameSettings& settings);
  static const CoopCustomGameSettings& gameSettings();
  void createUpgradeBotControllers();
  static void startCombat();

  // The server's listeners of the match, added once (or removed).
  void listenToServerEvents(bool listen);
  void onPlayerInfoStateAdded(IPlayerInfoState* record);
  void onPlayerStateAboutToBeReplacedByReconnect(IPlayerInfoState* record);
  void onCoopChallengeUpdatedServer();
  void onLevelSpawnedServer();
  void onLiftArrivedServer();
  void onLiftStartedUpServer();
  void onPlayerJoinedServer(engine::net::NetConnection* connection);
  void onCharacterKilledServer(Character* character);
  void onPlayerDisconnectedServer(std::string playFabID);
  // Spends a shared clone: the lift goes down to the upgrade room, the round
  // waits for it to come back up, and every connected player gets a new
  // robot beside it.
  void reviveTeamServer();
  // Every connected player without a living robot gets one beside the lift:
  // anyone while the match has not started (a robot struck down in the
  // waiting room comes back), a player who has had none in this match once it
  // has started, while no combat runs and the lift is not on its way up. A
  // team struck down to the last player in the waiting room after the start
  // gets its robots back at once: the waiting room never loses the game, and
  // nothing else would go on. None while the game waits for its host's
  // settings or is lost.
  void spawnMissingPlayerRobotsServer(float now);
  // A robot for the connection's player beside the lift, controlled by that
  // connection; null (with a warning) when none could be made.
  FirstPersonMover* spawnPlayerRobotServer(engine::net::NetConnection& connection, const IPlayerInfoState& record);
  // Whether this peer owns the manager's entity (the server's copy).
  bool isServerCopy() const;
  // A public game's match starts once WaitBeforeStartingPublicMatch has
  // passed since its first player joined.
  void startPublicMatchServer();
  // While the waiting room's combat runs and the match has not started, one
  // more enemy every WaitBetweenWaitingRoomEnemies while fewer than
  // MaxWaitingRoomEnemies live.
  void updateWaitingRoomEnemiesServer(float now);
  void spawnWaitingRoomEnemyServer();
  // The lift goes up once the wait after a revive is over, unless it already has.
  void updateAutoTriggerElevatorServer(float now);
  void removeIdlePlayerServer(float now);
  // The commentator greets the first player who joined (once).
  void welcomeFirstPlayerServer();
  // A client's listeners: a dead local player spectates, one with a robot
  // again stops, the garbage of a cleaned-up level goes to the garbage room.
  void listenToClientEvents(bool listen);
  void onCharacterKilledClient(Character* character);
  void onClientGainedControlOfCharacter();
  void onLevelCleanupStartedClient();
  // A client not waiting for the invite configuration spectates while combat
  // runs and its own robot is missing or dead.
  void refreshSpectating();

  // The change callbacks, subscribed once on attach.
  void subscribeStateCallbacks();
  void onHasRoundStartedChanged();
  void onHasWonRoundChanged();
  void onHasLostGameChanged();
  void onSharedNumClonesChanged();
  void onGarbageDoorChanged();
  void onWaitingForInviteConfigurationChanged();
  void onWaitingForPlayersChanged();
  void onPreviewCameraChanged();
  void onUpgradeTimerStartTimeChanged();
  void onActiveChallengeIDChanged();

  static inline ArenaCoopManager* _instance = nullptr;
  bool _isDetached = false;
  bool _hasAddedStateCallbacks = false;
  bool _hasWonOneLevel = false;
  bool _hasAddedServerEventListeners = false;
  bool _hasAddedClientEventListeners = false;
  bool _serverHasSpawnedLevelBeyondWaitingRoom = false;
  bool _hasMarkedGameAsInProgress = false;
  bool _isWaitingToSpawnClone = false;
  bool _hasWelcomedFirstPlayer = false;
  float _timeSpentWaitingForPlayersToJoin = 0.0f;
  float _timeOfFirstPlayerJoining = -1.0f;
  float _timeToSpawnNextWaitingRoomEnemy = -1.0f;
  float _timeToAutoTriggerElevator = -1.0f;
  float _timeToAutoShutdown = -1.0f;
  float _lastDisconnectAFKPlayerTime = -1.0f;
  float _timeToCheckPlayerRobots = -1.0f;
  // The players who have had a robot in this match, by PlayFab id.
  std::set<std::string> _playersGivenRobots;
  std::vector<engine::Ref<Character>> _waitingRoomEnemies;
  // The waiting room's draws (which enemy, at which spawn point), seeded when
  // the server initialises the match from the shared generator's state (read,
  // not drawn from). The fights in between draw from the shared generator as
  // often as they happen to; the waiting room's enemies come in the same order
  // whatever they drew, so a seeded match sends the same ones every time.
  std::mt19937 _waitingRoomRandom;
  // A disconnected player's team-revive level, by PlayFab id, given back when he reconnects.
  std::map<std::string, int> _disconnectedPlayfabIDToTeamReviveCount;
  std::vector<engine::Ref<MultiplayerUpgradeBotController>> _upgradeBotControllers;
  std::vector<std::string> _playersAwaitingSkillPoints;
};
