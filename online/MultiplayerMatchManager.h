#pragma once
// The match manager of online play, on every peer.
//
// What is here so far: the match's level (the server picks it once the
// levels it needs are there and writes it into the replicated level state,
// every peer loads the level named there, and the level is followed by the
// mode's manager: a co-op game's waiting room by its co-op manager, a duel's
// level by the duel manager, a last-bot-standing level by the match's
// manager); the server's handling of the custom match's
// match-control requests (start the level now, activate the final zone) and
// of a client's pick of the co-op challenge and of the co-op invite game's
// settings, each honoured only when it comes from the connection of the
// match's host; a client's emote request, on its
// own robot only; the replays of sword blocks and
// hammers stopped by a block area; spawning and the other routes come with
// the online-play code.

#include <optional>

#include "core/SceneTransitionManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelTags.h"
#include "modes/ArenaCoopManager.h"
#include "modes/BattleRoyaleCustomGameManager.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/CoopCustomGameManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "net/schema/events/BlockSwordEvent.h"
#include "net/schema/events/ClientCustomizeCharacterEvent.h"
#include "net/schema/events/ClientCustomizeCoopGameEvent.h"
#include "net/schema/events/ClientEmoteEvent.h"
#include "net/schema/events/ClientPicksChallengeEvent.h"
#include "net/schema/events/ClientRequestsFinalZoneActivation.h"
#include "net/schema/events/ClientRequestsStartingLevelNowEvent.h"
#include "net/schema/events/CreateCoopSpawnVFXEvent.h"
#include "net/schema/events/DebugServerLogEvent.h"
#include "net/schema/events/HammerHitShieldEvent.h"
#include "net/schema/events/PlayCommentatorSpeechEvent.h"
#include "net/schema/events/ServerToClientsAdminCommand.h"
#include "net/schema/states/LevelState.h"
#include "online/BattleRoyaleAdminCommandType.h"
#include "online/GameRequestType.h"
#include "online/MultiplayerLevelState.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "online/ServerToClientAdminCommandType.h"
#include "robots/SwordBlockArea.h"

class ArenaLiftArrivedEvent;
class ArenaLiftStartedEvent;
class ClientGarbageInfoEvent;
class ForcefieldRepulsionEvent;
class JumpPadEvent;
class ServerRequestsGarbageInfoEvent;

class MultiplayerMatchManager {
 public:
  // The scene's match manager (the router's), none without a router.
  static MultiplayerMatchManager* Instance() { return _instance; }
  static void SetInstance(MultiplayerMatchManager* match) { _instance = match; }
  // The behaviour that runs the match's routines (the router); without one
  // the level pick does not run.
  engine::Ref<engine::Behaviour> RoutineHost;

  // Every peer, when the match's level state attaches: the current level is
  // forgotten (so the level named there always loads), spectating ends, the
  // garbage goes; the level state is kept and its level loaded now and on
  // every change.
  void OnLevelStateCreated(MultiplayerLevelState& levelState);
  // A dedicated server has started: it learns the kind of game it serves
  // (GetServedGameRequestType) and picks the match's level once the levels it
  // needs are downloaded (in co-op the waiting room, followed by the co-op
  // manager). Nothing on a client.
  void OnMultiplayerGameServerStarted();
  // A client has started connecting to a match: the arena's arrows follow
  // the mode now set (an online mode hides them).
  void OnClientStartedConnecting();
  // The kind of game a server serves: the one the program argument
  // "game_mode" names when the server was started for a match (an invite
  // mode, "CoopInvite", is the game its host created by invite; a public one,
  // "EndlessCoop", a random match), else the local host's own request (the
  // player whose game runs this server); none when neither names one.
  static std::optional<GameRequestType> GetServedGameRequestType();
  // Server, from the network: a client has joined the match
  // ("PlayerJoinedMultiplayerMatch" with its connection).
  void OnClientConnected(engine::net::NetConnection& connection);
  // Server, from the network: a client's connection has gone. The player
  // bound to it is marked disconnected in the player registry and announced
  // ("PlayerDisconnected" with his backend id); the connection is forgotten.
  // A connection no player was bound to announces nothing.
  void OnClientDisconnected(engine::net::NetConnection& connection);
  // Every peer, from the network: the session is shutting down. Under a
  // client the match is gone: the pause menu and the duel's HUD close and the
  // server-disconnected screen shows (not when the game has already crashed).
  // A client whose server connection is lost is told the same way.
  void OnNetworkShutdownBegin();
  // This client's network shut down under it (never cleared).
  bool HasClientDisconnected() const { return _hasClientDisconnected; }
  // Server: the current level is cleaned up and a level with the tags is
  // written into the match's level state (made first when there is none), in
  // co-op the waiting room when the tags ask for it; every peer then loads it.
  void SwitchToRandomLevel(LevelTags onlyIncludeLevelsWithTags, LevelTags excludeLevelsWithTags);
  // The level state the server writes (the one it made), none before the first level.
  MultiplayerLevelState* GetServerLevelState() const { return _serverLevelState.get(); }

  // Client: the local player's emote voice and its pitch, robot model and
  // favourite colour go to the server (reliable, ordered), and the
  // customisation counts as sent. False when no event could be made.
  static bool SendClientCharacterCustomizationEvent();
  // Client: sends the customisation half a second from now when the server
  // can be reached, then every 2 s, five times, while the local player's
  // record does not show the server has it.
  void WaitThenSendClientCustomizationEvent();
  static bool HasSentClientCharacterCustomizationEventToServer() {
    return _hasSentClientCharacterCustomizationEventToServer;
  }
  // Client: the server's commentator line, a one-off clip or a speech
  // sequence (queued when asked, after its delay). Ignored on the server.
  bool OnEvent(PlayCommentatorSpeechEvent& evnt);
  // The server's log line, shown as "SERVER LOG: " and the message.
  bool OnEvent(DebugServerLogEvent& evnt);
  // The light of a co-op waiting-room enemy's spawn, with its sound.
  bool OnEvent(CreateCoopSpawnVFXEvent& evnt);
  // The server's developer commands: 1 shows sword cuts, 2 stops; others nothing.
  bool OnEvent(ServerToClientsAdminCommand& evnt);
  // Server: a client's customisation is stored in the record of the player
  // bound to the sending connection; from anyone else it is dropped with a
  // warning. True when stored.
  bool OnEvent(ClientCustomizeCharacterEvent& evnt);

  // Whether this peer may send client events to the server now: a running,
  // connected client with a server connection, while no disconnect is under way.
  static bool IsServerConnectionAvailableForSendingClientEvents() {
    using engine::net::Network;
    if (!Network::IsClient() || !Network::IsRunning() || !Network::IsConnected()) return false;
    if (Network::session()->server() == nullptr) return false;
    const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
    return transitions != nullptr && !transitions->IsDisconnecting();
  }

  // The match's replicated level (set while its entity is attached; null before).
  static void SetLevelState(ILevelState* levelState) { levelStateSlot() = levelState; }
  static ILevelState* GetLevelState() { return levelStateSlot(); }
  // The match's level state exists and the level last spawned here is its current level.
  static bool HasLoadedCurrentLevel() {
    const ILevelState* levelState = levelStateSlot();
    const LevelManager* levels = LevelManager::Instance();
    return levelState != nullptr && levels != nullptr &&
           levels->GetLastSpawnedLevelID() == levelState->CurrentLevelID();
  }

  // --- The spawn pads ---

  // The registered spawn pad nearest to the position (the earlier on a tie);
  // none only when there is no pad.
  static MultiplayerSpawnPoint* GetSpawnPointClosestTo(const engine::Vector3& position) {
    MultiplayerSpawnPoint* closest = nullptr;
    float closestDistance = 0.0f;
    for (MultiplayerSpawnPoint* point : MultiplayerSpawnPoint::GetAllSpawnPoints()) {
      const float distance = (point->transform()->position() - position).sqrMagnitude();
      if (closest == nullptr || distance < closestDistance) {
        closest = point;
        closestDistance = distance;
      }
    }
    return closest;
  }
  // A pad that can spawn the team now, drawn uniformly among them; none when none can.
  static MultiplayerSpawnPoint* GetFreeSpawnPointForTeam(int team);
  // The first pad spawning the team; none when none is.
  static MultiplayerSpawnPoint* GetSpawnPointCurrentlySpawningTeam(int team);
  // Server: the pad nearest the robot closes its screen and switches its
  // sphere off a little later.
  static void CloseSpawnPointForPlayer(const Character* robot);
  // Server, every frame in the modes that spawn from pads: each living,
  // attached player robot waiting at a pad whose player has confirmed his
  // upgrades leaves the pad (its pad closes) and is built.
  static void SpawnAllReadyPlayersWaitingAtSpawnPoints();
  // Server: the player's upgrades count as chosen and the pad spawning his
  // team closes. Nothing on a client.
  static void SetHasSelectedUpgradesAndCloseSpawnPoint(const std::string& playFabID);

  // --- Players and admin commands ---

  // Whether the player still takes part: in last bot standing once fighting
  // has started only while his robot lives; everywhere else always.
  static bool IsPlayerStillInMatch(const IPlayerInfoState& player);
  // Client: a developer command goes to the server when the local player is
  // on the admin list; otherwise nothing. True when sent.
  static bool TryDispatchAdminCommand(BattleRoyaleAdminCommandType command);
  // Server: a developer command to every client (reliable, ordered).
  static void DistpatchServerToClientAdminCommand(ServerToClientAdminCommandType command);

  // Server: a client's input arrived now (the count of clients that left since starts again).
  void OnClientInputReceivedByServer();
  float GetServerTimeOfLastClientInput() const { return _serverTimeOfLastClientInput; }
  int GetClientsDisconnectedSinceLastClientInput() const { return _clientsDisconnectedSinceLastClientInput; }

  // The match's event-bus listeners (the upgrade screen of the local player,
  // a leaving player's pad), added once; they go with the router.
  void AddEventListeners();
  // Every peer: the network's scene loads, logged.
  static void OnSceneLoadLocalBegin(const std::string& scene);
  static void OnSceneLoadLocalDone(const std::string& scene);

  // Longest time a duel player may take over his upgrades, in seconds of server time.
  float MaxTimeToSelectUpgrades = 30.0f;
  // How long after the server starts his choice the local player's upgrade screen opens.
  float TimeToWaitBeforeShowingUpgradeUI = 1.6f;

  // Whether the online match has started: in co-op once the co-op game no
  // longer waits for players, in a duel once the fight is on (past the
  // countdown), in last bot standing once the players have left the waiting
  // area. False without the mode's manager, or with a detached one; the other
  // modes' games count as started.
  static bool IsMatchStarted() {
    if (GameModeManager::IsCoop()) {
      const ArenaCoopManager* coop = ArenaCoopManager::Instance();
      return coop != nullptr && coop->IsMatchStarted();
    }
    if (GameModeManager::IsMultiplayerDuel()) {
      const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
      return duel != nullptr && duel->state != nullptr && !duel->IsProgressUpTo(MatchProgress1v1::CountingDownToStart);
    }
    if (GameModeManager::IsBattleRoyale()) {
      const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
      return battle != nullptr && battle->state != nullptr &&
             !battle->IsProgressUpTo(BattleRoyaleMatchProgress::InWaitingArea);
    }
    return true;
  }
  // Whether the online match is over: the co-op game lost, the duel settled,
  // the last-bot-standing match settled. False without the mode's manager and
  // outside the online modes.
  static bool IsMatchOver() {
    if (GameModeManager::IsCoop()) {
      const ArenaCoopManager* coop = ArenaCoopManager::Instance();
      return coop != nullptr && coop->HasLostGame();
    }
    if (GameModeManager::IsMultiplayerDuel()) return GameFlow1v1Manager::IsMatchSettled();
    if (GameModeManager::IsBattleRoyale()) {
      const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
      return battle != nullptr && battle->IsProgressAtLeast(BattleRoyaleMatchProgress::MatchSettled);
    }
    return false;
  }

  // The kind of game this match was made for (set when the server starts).
  GameRequestType GameRequest = GameRequestType::RandomDuel;
  // The mode managers of the running match, null when the mode has none.
  ArenaCoopManager* arenaCoopManager = nullptr;
  BattleRoyaleManager* battleRoyaleManager = nullptr;
  GameFlow1v1Manager* gameFlow1v1Manager = nullptr;
  // The host's settings of a private last-bot-standing game, none when the
  // server has no such game; its workshop levels are awaited before the pick.
  BattleRoyaleCustomGameManager* battleRoyaleCustomGame = nullptr;

  bool IsBattleRoyaleInviteGame() const {
    return GameRequest == GameRequestType::BattleRoyaleInviteCodeCreate ||
           GameRequest == GameRequestType::BattleRoyaleInviteCodeJoin;
  }
  bool IsCoopChallengeInviteGame() const {
    return GameRequest == GameRequestType::CoopChallengeInviteCreate ||
           GameRequest == GameRequestType::CoopChallengeInviteJoin;
  }
  bool IsCoopInviteGame() const {
    return GameRequest == GameRequestType::CoopInviteCodeCreate || GameRequest == GameRequestType::CoopInviteCodeJoin ||
           GameRequest == GameRequestType::CoopChallengeInviteCreate ||
           GameRequest == GameRequestType::CoopChallengeInviteJoin;
  }

  // Server, once a co-op game's waiting room is up: the co-op manager's entity
  // is created and initialised (a game by invite waits for its host's settings).
  ArenaCoopManager* ServerStartCoopMatch() {
    arenaCoopManager = ArenaCoopManager::CreateNetworked(IsCoopInviteGame());
    return arenaCoopManager;
  }

  // Server, once a duel's level is up: the duel manager's entity is created.
  GameFlow1v1Manager* ServerStartDuelMatch() {
    gameFlow1v1Manager = GameFlow1v1Manager::CreateNetworked();
    return gameFlow1v1Manager;
  }
  // Server, once a last-bot-standing level is up: the match's manager is
  // created and initialised (a random match or a private one).
  BattleRoyaleManager* ServerStartBattleRoyaleMatch() {
    battleRoyaleManager = BattleRoyaleManager::CreateNetworked(!IsBattleRoyaleInviteGame());
    return battleRoyaleManager;
  }

  // Server, from the host only: a last-bot-standing invite game starts in 10
  // seconds; a co-op invite game stops waiting for players. True when acted on.
  bool OnEvent(ClientRequestsStartingLevelNowEvent& evnt) {
    if (!FromHostOnServer(evnt)) return false;
    if (IsBattleRoyaleInviteGame() && battleRoyaleManager) {
      battleRoyaleManager->SetCountdownToDebugStartLevel();
      return true;
    }
    if (IsCoopInviteGame() && arenaCoopManager) {
      arenaCoopManager->OnClientRequestsStartingMatch();
      return true;
    }
    return false;
  }
  // Server, from the host only: the final zone once fighting has started.
  bool OnEvent(ClientRequestsFinalZoneActivation& evnt) {
    if (!FromHostOnServer(evnt) || !battleRoyaleManager ||
        !battleRoyaleManager->IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted))
      return false;
    battleRoyaleManager->SetFinalZoneActivated();
    return true;
  }
  // Every peer: a networked server's sword block and hammer-on-shield news,
  // played back by the robots' block areas.
  bool OnEvent(BlockSwordEvent& evnt) {
    SwordBlockArea::ProcessBlockSwordEvent(evnt);
    return true;
  }
  bool OnEvent(HammerHitShieldEvent& evnt) {
    SwordBlockArea::ProcessHammerHitShieldEvent(evnt);
    return true;
  }
  // The arena's news, handed to the arena's managers (which check who raised
  // them): the lift's departures and arrivals, a pad's launch, the garbage
  // positions the server asks for and the clients report, and a force
  // field's push (its effect and sound on every peer). False when not acted on.
  bool OnEvent(ArenaLiftStartedEvent& evnt);
  bool OnEvent(ArenaLiftArrivedEvent& evnt);
  bool OnEvent(JumpPadEvent& evnt);
  bool OnEvent(ServerRequestsGarbageInfoEvent& evnt);
  bool OnEvent(ClientGarbageInfoEvent& evnt);
  bool OnEvent(ForcefieldRepulsionEvent& evnt);
  // Server: a client asks for an emote. Honoured only on the robot the sending
  // connection controls, for an index of the emote table and while nothing
  // blocks emoting; anything else is dropped with a warning.
  bool OnEvent(ClientEmoteEvent& evnt);
  // Server, from the host only, in a co-op game by invite: the host's
  // settings become the game's (in a co-op challenge only its friendly fire),
  // the co-op manager applies them and stops waiting for them.
  bool OnEvent(ClientCustomizeCoopGameEvent& evnt) {
    CoopCustomGameManager* settings = CoopCustomGameManager::Instance();
    if (!FromHostOnServer(evnt) || !IsCoopInviteGame() || settings == nullptr) return false;
    settings->ProcessClientCustomizationEvent(evnt, IsCoopChallengeInviteGame());
    // The settings tell the co-op instance; where clients share this process
    // that is the last copy made, so the match's own manager is told too.
    if (arenaCoopManager != nullptr && arenaCoopManager != ArenaCoopManager::Instance())
      arenaCoopManager->OnClientCustomizationEventReceived();
    return true;
  }
  // Server, from any client, when a co-op manager exists: where clients pick
  // the challenge, the first valid pick wins.
  bool OnEvent(ClientPicksChallengeEvent& evnt) {
    return engine::net::Network::IsServer() && arenaCoopManager &&
           arenaCoopManager->ProcessClientPicksChallengeEvent(evnt);
  }

 private:
  engine::Routine ensureLevelDataLoadedThenPickLevel();
  // Loads the level the state names, when this peer does not have it yet.
  void refreshCurrentLevel(MultiplayerLevelState& levelState);
  void onCoopChallengeUpdated();
  // Client: tells the server the level is loaded and sends its robot's looks.
  void trySendClientLoadedLevelEventAndStartCombat();
  engine::Routine sendClientCustomizationWithRetries();
  void onPlayerStartedSelectingUpgrades(std::string playFabID);
  void onPlayerDisconnected(std::string playFabID);
  engine::Routine waitThenShowUpgradeUI();

  bool _hasAddedEventListeners = false;
  float _serverTimeOfLastClientInput = -1.0f;
  int _clientsDisconnectedSinceLastClientInput = 0;

  static inline MultiplayerMatchManager* _instance = nullptr;
  engine::Ref<MultiplayerLevelState> _serverLevelState;
  // The level state whose level waits for the co-op challenge to be known.
  engine::Ref<MultiplayerLevelState> _levelStateWaitingForChallenge;
  static inline bool _hasSentClientCharacterCustomizationEventToServer = false;
  bool _hasClientDisconnected = false;

  static bool FromHostOnServer(const engine::net::NetEvent& evnt) {
    return engine::net::Network::IsServer() && MultiplayerPlayerInfoManager::IsHostConnection(evnt.raisedBy());
  }
  static ILevelState*& levelStateSlot() {
    static ILevelState* levelState = nullptr;
    return levelState;
  }
};
