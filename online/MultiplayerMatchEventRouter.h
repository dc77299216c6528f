#pragma once
// Hands the global network events the match manager handles to it, on every
// peer: the scene object that listens to the running session while enabled.
// The session's own callbacks go on too: on the server a client joining or
// leaving reaches the match manager; a client's link to the match's server
// made, and the network shutting down, reach the matchmaking state; a
// client's network shutting down, or its server going, ends its match.
// The match manager itself stays a plain object (its handlers answer whether
// they acted), so tests can drive it without a scene; the router is the
// scene's match manager and runs its routines.

#include "core/NetGlobalEventListenerSingleton.h"
#include "engine/core/Time.h"
#include "modes/Multiplayer1v1CustomGameManager.h"
#include "net/schema/events/BattleRoyaleAdminCommandEvent.h"
#include "net/schema/events/ClientCustomize1v1GameEvent.h"
#include "net/schema/events/ClientWantsToPlayAgainEvent.h"
#include "online/ClientEventFloodGuard.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoState.h"
#include "online/MultiplayerSpawnPoint.h"
#include "platform/AdminCommands.h"
#include "robots/RobotTemplates.h"

class MultiplayerMatchEventRouter : public NetGlobalEventListenerSingleton<MultiplayerMatchEventRouter> {
 public:
  MultiplayerMatchManager Match;

 protected:
  void Awake() override {
    NetGlobalEventListenerSingleton::Awake();
    ClientEventFloodGuard::Install();
    ClientEventFloodGuard::Instance().Reset();
    MultiplayerLevelState::RegisterNetworkTemplate();
    MultiplayerPlayerInfoState::RegisterNetworkTemplate();
    MultiplayerSpawnPoint::RegisterNetworkTemplate();
    GameFlow1v1Manager::RegisterNetworkTemplate();
    BattleRoyaleManager::RegisterNetworkTemplate();
    RobotTemplates::RegisterPlayerNetworkTemplate();
    Match.RoutineHost = this;
    MultiplayerMatchManager::SetInstance(&Match);
  }
  void Start() override { Match.AddEventListeners(); }
  // Server, each frame: the records' pings refresh, and in the modes played
  // from spawn pads the robots whose players have chosen are built.
  void Update() override {
    if (!engine::net::Network::IsServer()) return;
    MultiplayerPlayerInfoManager::UpdateServerPings(engine::Time::realtimeSinceStartup());
    if (!engine::net::Network::IsSinglePlayer() && GameModeManager::UsesMultiplayerSpawnPoints())
      MultiplayerMatchManager::SpawnAllReadyPlayersWaitingAtSpawnPoints();
  }
  void OnDestroy() override {
    if (MultiplayerMatchManager::Instance() == &Match) MultiplayerMatchManager::SetInstance(nullptr);
  }

 public:
  void OnConnected(engine::net::NetConnection& connection) override {
    if (engine::net::Network::IsServer()) {
      Match.OnClientConnected(connection);
    } else {
      MultiplayerMatchmakingManager::Connected(connection);
    }
  }
  void OnDisconnected(engine::net::NetConnection& connection) override {
    ClientEventFloodGuard::Instance().Forget(connection.connectionId());
    Match.OnClientDisconnected(connection);
  }
  void OnSceneLoadLocalBegin(const std::string& scene) override {
    MultiplayerMatchManager::OnSceneLoadLocalBegin(scene);
  }
  void OnSceneLoadLocalDone(const std::string& scene) override { MultiplayerMatchManager::OnSceneLoadLocalDone(scene); }
  void OnNetworkShutdownBegin() override {
    MultiplayerMatchmakingManager::NetworkShutdownBegin();
    Match.OnNetworkShutdownBegin();
  }

  void OnEvent(ClientRequestsStartingLevelNowEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ClientRequestsFinalZoneActivation& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(BlockSwordEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(HammerHitShieldEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ArenaLiftStartedEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ArenaLiftArrivedEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(JumpPadEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ServerRequestsGarbageInfoEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ClientGarbageInfoEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ForcefieldRepulsionEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ClientEmoteEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ClientPicksChallengeEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ClientCustomizeCoopGameEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ClientCustomizeCharacterEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(PlayCommentatorSpeechEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(DebugServerLogEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(CreateCoopSpawnVFXEvent& evnt) override { Match.OnEvent(evnt); }
  void OnEvent(ServerToClientsAdminCommand& evnt) override { Match.OnEvent(evnt); }
  // The duel's: the host's settings (judged by the sender's bound record) and the rematch requests.
  void OnEvent(ClientCustomize1v1GameEvent& evnt) override { Multiplayer1v1CustomGameManager::OnServerReceived(evnt); }
  void OnEvent(ClientWantsToPlayAgainEvent& evnt) override { GameFlow1v1Manager::OnClientWantsToPlayAgain(evnt); }
  // Judged by the player record bound to the sending connection.
  void OnEvent(BattleRoyaleAdminCommandEvent& evnt) override { AdminCommands::OnServerReceived(evnt); }
};
