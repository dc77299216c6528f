/*
 * Picks the match's level on the server, follows it on every peer, and carries the match's events
 * to the managers that act on them. On the server a routine waits for level data,
 * SwitchToRandomLevel writes the chosen id to one shared level state, and the mode's match is
 * started. refreshCurrentLevel then turns that id into a loaded level, fetching it first when it
 * is missing and calling itself again once it has arrived. A client that has swapped its level in
 * reports this and sends its customisation. Robots waiting at spawn pads are released later, from
 * the router's frame update. RoutineHost has to be set before anything here can start a routine or
 * add a listener.
 */
#include "online/MultiplayerMatchManager.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "arena/ArenaLiftManager.h"
#include "arena/GarbageManager.h"
#include "arena/JumpPad.h"
#include "arena/lift/ArenaArrowManager.h"
#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/CommandLineArgumentParser.h"
#include "core/ErrorManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeExtensions.h"
#include "flow/GameRequestTypeExtensions.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "modes/EmoteManager.h"
#include "modes/Multiplayer1v1UI.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/ArenaLiftArrivedEvent.h"
#include "net/schema/events/ArenaLiftStartedEvent.h"
#include "net/schema/events/ClientGarbageInfoEvent.h"
#include "net/schema/events/ClientLoadedLevelEvent.h"
#include "net/schema/events/ForcefieldRepulsionEvent.h"
#include "net/schema/events/JumpPadEvent.h"
#include "net/schema/events/ServerRequestsGarbageInfoEvent.h"
#include "online/MultiplayerKillsManager.h"
#include "online/MultiplayerLevelStreamingManager.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "online/ServerDisconnectedScreen.h"
#include "online/ServerToClientAdminCommandType.h"
#include "online/SwordCutVisualizationManager.h"
#include "platform/AdminCommands.h"
#include "platform/AnalyticsManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"

// --- The match's level ---

void MultiplayerMatchManager::OnLevelStateCreated(MultiplayerLevelState& levelState) {
  if (GameDataManager* data = GameDataManager::Instance()) data->SetCurrentLevelID("");
  if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->ExitSpectatorMode();
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->DestroyAllGarbage();
  SetLevelState(levelState.state());
  // Heard while the match's router lives, for as long as the level state does.
  const engine::Ref<MultiplayerLevelState> self(&levelState);
  levelState.AddLevelIDCallback(engine::Delegate<void()>::Bind(RoutineHost.get(), [this, self] {
    if (self) refreshCurrentLevel(*self);
  }));
  // The callback above reports later changes only, so an id the state already carries at creation
  // is picked up here. While no id has been set, this call returns without doing anything.
  refreshCurrentLevel(levelState);
}

void MultiplayerMatchManager::OnClientStartedConnecting() {
  if (ArenaArrowManager* arrows = ArenaArrowManager::Instance()) arrows->RefreshArrowVisibility();
}

// Settles the request type and prepares the kill records before the routine starts, so the level
// choice runs after both. When neither the command line nor a duel request names a game,
// GameRequest keeps the value it had.
void MultiplayerMatchManager::OnMultiplayerGameServerStarted() {
  if (!engine::net::Network::IsServer()) return;
  if (const std::optional<GameRequestType> served = GetServedGameRequestType()) GameRequest = *served;
  if (MultiplayerKillsManager* kills = MultiplayerKillsManager::Instance()) kills->InitializeServer();
  if (!RoutineHost) {
    engine::Debug::LogError("MultiplayerMatchManager: no routine host, so the server picks no level");
    return;
  }
  RoutineHost->StartRoutine(ensureLevelDataLoadedThenPickLevel());
}

// Looks for the served game in two places: the command line's game mode first, then the last duel
// request. A mode string that names no game is logged and falls through to the duel request, so a
// bad argument does not stop the server. The empty result means neither source gave an answer.
std::optional<GameRequestType> MultiplayerMatchManager::GetServedGameRequestType() {
  const std::string mode =
      CommandLineArgumentParser::GetCommandLineArgWithEquals(CommandLineArgumentParser::ArgumentTypes::GAME_MODE);
  if (!mode.empty()) {
    // The four invite modes are compared without their platform part and map to the request types
    // that create a game, while other modes go to the general lookup with the full string. The cut
    // is only a view, so the mode string is kept as a named local while it is compared.
    const std::string_view cut = GameModeExtensions::GetGameModeStringWithoutPlatform(mode);
    if (cut == GameModeStrings::DuelInvite) return GameRequestType::DuelInviteCodeCreate;
    if (cut == GameModeStrings::BattleRoyaleInvite) return GameRequestType::BattleRoyaleInviteCodeCreate;
    if (cut == GameModeStrings::CoopInvite) return GameRequestType::CoopInviteCodeCreate;
    if (cut == GameModeStrings::CoopChallengeInvite) return GameRequestType::CoopChallengeInviteCreate;
    try {
      return GameRequestTypeExtensions::GetGameRequestTypeFromGameModeString(mode);
    } catch (const std::invalid_argument& e) {
      engine::Debug::LogWarning("MultiplayerMatchManager: the server's game mode names no game: {}", e.what());
    }
  }
  if (MultiplayerMatchmakingManager::LastDuelRequest) return MultiplayerMatchmakingManager::LastDuelRequest->GameType;
  return std::nullopt;
}

// Runs the server's opening in a fixed order: level data, level choice, a pause of a tenth of a
// second, then the start of the match for the mode. The waits are polls that yield to the engine,
// so the server keeps running its frames meanwhile. In a mode that is none of the three, no level
// is picked and only the combat check at the end applies.
engine::Routine MultiplayerMatchManager::ensureLevelDataLoadedThenPickLevel() {
  // Without a download manager no hosted level is awaited.
  while (PlayfabLevelDownloadManager::Instance() != nullptr &&
         !PlayfabLevelDownloadManager::HasDownloadedRequiredLevels())
    co_await engine::Wait::Seconds(0.1f);
  // Coop opens in its waiting room, not on a random level, and is left out of the StartCombat call
  // at the end.
  if (GameModeManager::IsCoop()) {
    SwitchToRandomLevel(LevelTags::CoopWaitingRoom, LevelTags::None);
    co_await engine::Wait::Seconds(0.1f);
    ServerStartCoopMatch();
  } else if (GameModeManager::IsMultiplayerDuel()) {
    SwitchToRandomLevel(LevelTags::None, LevelTags::None);
    co_await engine::Wait::Seconds(0.1f);
    ServerStartDuelMatch();
  } else if (GameModeManager::IsBattleRoyale()) {
    if (IsBattleRoyaleInviteGame()) {
      // A private game's workshop levels come from its host first.
      while (battleRoyaleCustomGame != nullptr && !battleRoyaleCustomGame->HasServerReceivedAllWorkshopLevelData())
        co_await engine::Wait::Seconds(0.1f);
    } else {
      // A public battle royale has no host levels to wait for and pauses for one fixed second
      // instead.
      co_await engine::Wait::Seconds(1.0f);
    }
    SwitchToRandomLevel(LevelTags::None, LevelTags::WaitingRoom);
    co_await engine::Wait::Seconds(0.1f);
    ServerStartBattleRoyaleMatch();
  }
  GameFlowManager* flow = GameFlowManager::Instance();
  // The match start above may already have begun the round, so this asks first and does not start
  // combat a second time.
  if (flow != nullptr && !flow->HasRoundStarted() && !GameModeManager::IsCoop()) flow->StartCombat();
}

// Clears the old level away, makes sure a level state exists, chooses an id by mode and publishes
// it. The clearing comes before the choice, so when no level fits the tags the method returns with
// the old level already cleaned up and the level state's id unchanged.
void MultiplayerMatchManager::SwitchToRandomLevel(LevelTags only, LevelTags exclude) {
  if (!engine::net::Network::IsServer()) return;
  LevelManager* levels = LevelManager::Instance();
  if (levels != nullptr) levels->CleanUpLevelThisFrame();
  if (GameDataManager* data = GameDataManager::Instance()) data->SetCurrentLevelID("");
  // Living characters are removed in the non-coop modes only; in coop the robots are kept across a
  // change of level.
  if (GameModeManager::IsNonCoopMultiplayer())
    if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->DestroyAllLivingCharacters();
  // One level state serves the whole match: a later switch changes the id on the same entity. A
  // new one is instantiated only when there is none yet, or when the old one is detached or has
  // lost its state.
  if (!_serverLevelState || _serverLevelState->IsDetached() || _serverLevelState->state() == nullptr) {
    engine::net::NetEntity* entity = engine::net::Network::Instantiate(NetTemplates::LevelState, {});
    _serverLevelState = entity != nullptr && entity->gameObject() != nullptr
                            ? entity->gameObject()->GetComponent<MultiplayerLevelState>()
                            : nullptr;
  }
  ILevelState* levelState = _serverLevelState ? _serverLevelState->state() : nullptr;
  if (levelState == nullptr) {
    engine::Debug::LogError("MultiplayerMatchManager: the level state's network template is not registered");
    return;
  }
  std::string levelID;
  // The coop waiting room has a fixed id and skips the random choice, so it works without a level
  // manager. Coop calls with other tags reach the general choice in the last branch.
  if (GameModeManager::IsCoop() && only == LevelTags::CoopWaitingRoom) {
    levelID = "CoopWaitingRoom";
  } else if (levels != nullptr) {
    try {
      if (GameModeManager::IsBattleRoyale() && !IsBattleRoyaleInviteGame()) {
        levelState->SetIsStreamingWorkShopLevel(false);
        const PlayfabLevelDownloadManager* downloads = PlayfabLevelDownloadManager::Instance();
        // For a public battle royale an override level from the download manager beats the random
        // choice; the tags count only when there is no override.
        const std::shared_ptr<LevelDescription> override =
            downloads != nullptr ? downloads->GetLastBotStandingOverrideLevel() : nullptr;
        levelID = override != nullptr ? override->LevelID : levels->GetRandomLevelID(only, exclude);
      } else if (GameModeManager::IsBattleRoyale() && battleRoyaleCustomGame != nullptr &&
                 !battleRoyaleCustomGame->IsUsingStandardLevels() && battleRoyaleCustomGame->HasWorkshopLevels()) {
        // This branch needs an invite game whose host turned the standard levels off and supplied
        // at least one workshop level. If any of these is missing, the general choice below is
        // used.
        levelState->SetIsStreamingWorkShopLevel(true);
        levelID = battleRoyaleCustomGame->GetRandomWorkshopLevelID();
      } else {
        levelID = levels->GetRandomLevelID(only, exclude);
        if (GameModeManager::IsBattleRoyale()) {
          const std::shared_ptr<LevelDescription> picked = levels->GetLevelWithID(levelID);
          // The flag follows the level that was picked, and an id the level manager cannot resolve
          // counts as not streamed. It is written on each battle royale path, so a value from an
          // earlier workshop level does not carry over to a standard one.
          levelState->SetIsStreamingWorkShopLevel(picked != nullptr && picked->IsStreamedMultiplayerLevel);
        }
      }
    } catch (const LevelSetError& e) {
      engine::Debug::LogError("MultiplayerMatchManager: no level to switch to: {}", e.what());
      return;
    }
  }
  // The streaming flag is written before the id, because refreshCurrentLevel acts on a new id and
  // then reads the flag to decide where to fetch the level from. With the order reversed, a peer
  // could see the new id beside the old flag and ask the wrong source.
  levelState->SetCurrentLevelID(levelID);
  refreshCurrentLevel(*_serverLevelState);
}

// Moves one step towards having the state's level loaded, and may be called at any time. Each call
// either swaps in a level that is known already, or starts what is missing and returns; the
// download callbacks call it again. It reads the id afresh each time, so a late call works on the
// current level and not on the one first asked for.
void MultiplayerMatchManager::refreshCurrentLevel(MultiplayerLevelState& levelState) {
  const ILevelState* current = levelState.state();
  if (current == nullptr) return;
  const ChallengeManager* challenges = ChallengeManager::Instance();
  // A coop challenge level is not loaded until the challenge itself is known. The listener is
  // added only while no level state is waiting, so two calls before the challenge arrives add one
  // listener, and the state from the second call is the one refreshed.
  if (GameModeManager::IsCoopChallenge() && (challenges == nullptr || !challenges->HasActiveChallenge())) {
    GlobalEventManager* events = GlobalEventManager::Instance();
    if (events != nullptr && !_levelStateWaitingForChallenge)
      events->AddEventListenerOnce(
          GlobalEvents::CoopChallengeUpdated,
          engine::Delegate<void()>::Bind(RoutineHost.get(), [this] { onCoopChallengeUpdated(); }));
    _levelStateWaitingForChallenge = &levelState;
    return;
  }
  const std::string levelID = current->CurrentLevelID();
  // The state can exist before the server has chosen a level; the id's callback brings the next
  // call.
  if (levelID.empty()) return;
  LevelManager* levels = LevelManager::Instance();
  if (levels == nullptr) return;
  if (levels->HasLevelWithID(levelID)) {
    // Stays empty when the mode has no waiting room or none can be found. A missing waiting room
    // is only a warning, and the main level is still swapped in.
    std::string waitingRoom;
    if (GameModeManager::LevelsHaveAWaitingRoom()) {
      try {
        waitingRoom = levels->GetRandomLevelID(LevelTags::WaitingRoom, LevelTags::None);
      } catch (const LevelSetError& e) {
        engine::Debug::LogWarning("MultiplayerMatchManager: no waiting room beside {}: {}", levelID, e.what());
      }
    }
    levels->SwapInLevel(levelID, waitingRoom, engine::Delegate<void()>::Bind(RoutineHost.get(), [this] {
                          trySendClientLoadedLevelEventAndStartCombat();
                        }));
    return;
  }
  // Downloads finish later, so their callbacks check both references. The match manager is a
  // member of the router that hosts its routines, so a living host also means that the captured
  // this is still valid; the other reference covers a level state destroyed in the meantime.
  const engine::Ref<MultiplayerLevelState> again(&levelState);
  const engine::Ref<engine::Behaviour> host = RoutineHost;
  if (current->IsStreamingWorkShopLevel()) {
    MultiplayerLevelStreamingManager* streaming = MultiplayerLevelStreamingManager::Instance();
    if (streaming == nullptr) return;
    // One streamed level is awaited at a time. If the id changes from A to B while A is on its
    // way, this call returns, and the callback for A reads the id again and finds B.
    if (streaming->IsWaitingForServerToSendLevel()) {
      engine::Debug::Log("refreshCurrentLevel: Still waiting on level: " + levelID);
      return;
    }
    engine::Debug::Log("Client RequestDownloadFromServer: " + levelID);
    // A level the server never sends leaves this client nothing to play: its match ends.
    streaming->RequestDownloadFromServer(
        levelID,
        [this, again, host] {
          if (again && host) refreshCurrentLevel(*again);
        },
        [this, host](const std::string& missing) {
          if (!host) return;
          engine::Debug::LogError("The match ends: the server never sent the level " + missing);
          OnNetworkShutdownBegin();
        });
    return;
  }
  // A level that is neither known nor streamed is a hosted one. A failed download is only logged
  // and does not end the match, unlike a streamed level that never comes.
  if (PlayfabLevelDownloadManager* downloads = PlayfabLevelDownloadManager::Instance())
    downloads->TryDownloadLevelWithPathAndAddToLevelManager(
        levelID,
        [this, again, host] {
          if (again && host) refreshCurrentLevel(*again);
        },
        [](const std::string& type, const std::string& detail) {
          AnalyticsManager::LogNonCrashingError(type, detail);
        });
}

void MultiplayerMatchManager::onCoopChallengeUpdated() {
  const engine::Ref<MultiplayerLevelState> waiting = _levelStateWaitingForChallenge;
  // Cleared before the refresh, because refreshCurrentLevel may find the challenge still missing
  // and has to be able to register a new wait. Clearing it afterwards would wipe out that new
  // wait.
  _levelStateWaitingForChallenge = nullptr;
  if (waiting) refreshCurrentLevel(*waiting);
}

// Runs after each level swap, on the server too, which leaves at the first line because its own
// combat start is in ensureLevelDataLoadedThenPickLevel. A client reports every level it loads,
// but starts the customisation routine only while no send has been attempted.
void MultiplayerMatchManager::trySendClientLoadedLevelEventAndStartCombat() {
  if (!engine::net::Network::IsClient()) return;
  if (ClientLoadedLevelEvent* loaded = ClientLoadedLevelEvent::Create(engine::net::GlobalTargets::OnlyServer))
    loaded->Send();
  if (!_hasSentClientCharacterCustomizationEventToServer) WaitThenSendClientCustomizationEvent();
  GameFlowManager* flow = GameFlowManager::Instance();
  if (flow != nullptr && !flow->HasRoundStarted() && !GameModeManager::IsCoop()) flow->StartCombat();
}

// --- The player's customisation ---

bool MultiplayerMatchManager::SendClientCharacterCustomizationEvent() {
  // Set before the event is created, so it records an attempt and not a delivery. After a failed
  // send, later level loads do not start the routine again; repeating is the job of
  // sendClientCustomizationWithRetries.
  _hasSentClientCharacterCustomizationEventToServer = true;
  ClientCustomizeCharacterEvent* evnt = nullptr;
  try {
    evnt = ClientCustomizeCharacterEvent::Create(engine::net::GlobalTargets::OnlyServer,
                                                 engine::net::Delivery::ReliableOrdered);
  } catch (const engine::net::NetException& e) {
    engine::Debug::LogWarning("MultiplayerMatchManager: the customisation was not sent: {}", e.what());
    return false;
  }
  if (evnt == nullptr) return false;
  const SettingsManager* settings = SettingsManager::Instance();
  const MultiplayerCharacterCustomizationManager* looks = MultiplayerCharacterCustomizationManager::Instance();
  // Without a settings or customisation manager the zero defaults are sent, so the server still
  // receives a customisation for this player.
  evnt->SetProperties(settings != nullptr ? settings->GetEmoteVoiceID() : 0,
                      settings != nullptr ? settings->GetEmotePitchAdjustment() : 0.0f,
                      settings != nullptr ? settings->GetMultiplayerCharacterModelIndex() : 0,
                      looks != nullptr ? looks->GetMultiplayerFavColorIndex() : 0);
  evnt->Send();
  return true;
}

void MultiplayerMatchManager::WaitThenSendClientCustomizationEvent() {
  if (!RoutineHost) return;
  RoutineHost->StartRoutine(sendClientCustomizationWithRetries());
}

// Sends once after half a second, then checks five times at intervals of two seconds, the last
// about 10.5 seconds after the start. That makes six sends at most. The loop has no early exit:
// once the server's record shows the customisation as received, the remaining turns pass without
// sending.
engine::Routine MultiplayerMatchManager::sendClientCustomizationWithRetries() {
  co_await engine::Wait::Seconds(0.5f);
  if (IsServerConnectionAvailableForSendingClientEvents()) SendClientCharacterCustomizationEvent();
  for (int retry = 0; retry < 5; ++retry) {
    co_await engine::Wait::Seconds(2.0f);
    const IPlayerInfoState* own =
        MultiplayerPlayerInfoManager::GetPlayerInfoState(MultiplayerLoginManager::GetLocalPlayFabID());
    // A player record that has not reached this client yet counts as not received, so the event is
    // sent again in that case too.
    if (IsServerConnectionAvailableForSendingClientEvents() &&
        (own == nullptr || !own->HasReceivedCustomizationEvent()))
      SendClientCharacterCustomizationEvent();
  }
}

bool MultiplayerMatchManager::OnEvent(ClientCustomizeCharacterEvent& evnt) {
  return MultiplayerPlayerInfoManager::AddClientCustomizationDataToState(evnt);
}

// --- The match's connections ---

void MultiplayerMatchManager::OnClientConnected(engine::net::NetConnection& connection) {
  if (!engine::net::Network::IsServer()) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<engine::net::NetConnection*>(GlobalEvents::PlayerJoinedMultiplayerMatch, &connection);
}

void MultiplayerMatchManager::OnClientDisconnected(engine::net::NetConnection& connection) {
  engine::Debug::Log("Disconnected!");
  if (engine::net::Network::IsClient()) {
    // Our network keeps a client running when its server goes: that is the end of its match.
    OnNetworkShutdownBegin();
    return;
  }
  if (!engine::net::Network::IsServer()) return;
  // Counted before the id is looked up, so connections that never had a player record are
  // included. OnClientInputReceivedByServer sets the count back to zero.
  ++_clientsDisconnectedSinceLastClientInput;
  const std::string playFabID = MultiplayerPlayerInfoManager::GetPlayFabIDOfConnection(connection);
  // A connection without a player has no record to mark and nobody to announce.
  if (playFabID.empty()) return;
  // The order matters: the record is marked first, so listeners to the event find the player
  // already disconnected, and the connection is unbound last, so its player can still be looked up
  // while they run.
  MultiplayerPlayerInfoManager::MarkPlayerDisconnected(playFabID);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<std::string>(GlobalEvents::PlayerDisconnected, playFabID);
  MultiplayerPlayerInfoManager::UnbindConnection(connection);
}

// Ends the match on a client and shows the disconnected screen. Besides a real shutdown it is
// called when the server goes and when a streamed level never arrives, so it has to cope with
// several calls for one ending.
void MultiplayerMatchManager::OnNetworkShutdownBegin() {
  const bool client = engine::net::Network::IsClient();
  const ErrorManager* errors = ErrorManager::Instance();
  const bool crashed = errors != nullptr && errors->HasCrashed();
  engine::Debug::Log("MultiplayerMatchManager: the network is shutting down");
  if (!client || crashed) {
    engine::Debug::Log("Not showing the disconnected screen: client {}, crashed {}", client, crashed);
    return;
  }
  // A lost server can be followed by the shutdown of the client's own network; the flag lets only
  // the first of these open the screen. It is set after the crash check, so a call turned away
  // there does not use it up.
  if (_hasClientDisconnected) return;
  _hasClientDisconnected = true;
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui == nullptr) return;
  if (ui->EscMenu) ui->EscMenu->Hide();
  if (ui->Multiplayer1v1UI) ui->Multiplayer1v1UI->Hide();
  engine::Debug::Log("Showing the disconnected screen");
  if (ui->ServerDisconnectedScreen) ui->ServerDisconnectedScreen->Show();
}

// --- The arena's news ---

bool MultiplayerMatchManager::OnEvent(ArenaLiftStartedEvent& evnt) {
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr) return false;
  lifts->ProcessArenaLiftStartedEvent(evnt);
  return true;
}

bool MultiplayerMatchManager::OnEvent(ArenaLiftArrivedEvent& evnt) {
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr) return false;
  lifts->ProcessArenaLiftArrivedEvent(evnt);
  return true;
}

bool MultiplayerMatchManager::OnEvent(JumpPadEvent& evnt) { return JumpPad::ProcessJumpPadEvent(evnt); }

bool MultiplayerMatchManager::OnEvent(ServerRequestsGarbageInfoEvent& evnt) {
  GarbageManager* garbage = GarbageManager::Instance();
  if (garbage == nullptr) return false;
  garbage->ProcessServerRequestsGarbageInfoEvent(evnt);
  return true;
}

bool MultiplayerMatchManager::OnEvent(ClientGarbageInfoEvent& evnt) {
  GarbageManager* garbage = GarbageManager::Instance();
  // Here the answer also depends on the garbage manager, which may turn the event down; in the
  // handler above, having a manager is enough.
  return garbage != nullptr && garbage->ProcessClientGarbageInfoEvent(evnt);
}

bool MultiplayerMatchManager::OnEvent(ForcefieldRepulsionEvent& evnt) {
  const engine::Vector3 at = evnt.VFXPosition();
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateForcefieldRepulseVFX(at, evnt.VFXFacingDirection());
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(library->ForcefieldRepulse, at, 0.0f, false, evnt.IsRepulsingArrow() ? 3.0f : 1.0f);
  // The spoken announcement is left out for repulsed arrows, which get just the effect and the
  // sound. The handler answers true even when the managers for these are absent.
  if (!evnt.IsRepulsingArrow())
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
      speech->PlayOneOffAudioClip("AnnounceAccessDenied", 0.0f);
  return true;
}

bool MultiplayerMatchManager::OnEvent(PlayCommentatorSpeechEvent& evnt) {
  // Speech is played on clients only, so the server answers that it did not act.
  if (engine::net::Network::IsServer()) return false;
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr) return false;
  if (evnt.IsOneOffAudioClip()) {
    speech->PlayOneOffAudioClip(evnt.SequenceID(), evnt.DelayBeforeStart());
  } else {
    speech->PlaySequence(evnt.SequenceID(), evnt.QueueIfAnyoneTalking(), evnt.DelayBeforeStart(), nullptr);
  }
  return true;
}

bool MultiplayerMatchManager::OnEvent(DebugServerLogEvent& evnt) {
  engine::Debug::Log("SERVER LOG: " + evnt.Message());
  return true;
}

bool MultiplayerMatchManager::OnEvent(CreateCoopSpawnVFXEvent& evnt) {
  const engine::Vector3 at = evnt.SpawnPosition();
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateSpawnLightVFX(at);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(library->CoopWaitingSpawnEnemy, at);
  return true;
}

bool MultiplayerMatchManager::OnEvent(ServerToClientsAdminCommand& evnt) {
  // The number is the enum value that DistpatchServerToClientAdminCommand put into the event. A
  // value without a case here changes nothing and is answered with false.
  switch (static_cast<ServerToClientAdminCommandType>(evnt.CommandType())) {
    case ServerToClientAdminCommandType::ActivateDebugSwordCutVisualization:
      SwordCutVisualizationManager::isEnabled = true;
      return true;
    case ServerToClientAdminCommandType::DeactivateDebugSwordCutVisualization:
      SwordCutVisualizationManager::isEnabled = false;
      return true;
    default: return false;
  }
}

namespace {

// The living humanoid robot the connection controls, or none.
FirstPersonMover* robotControlledBy(const engine::net::NetConnection* connection) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // The null check on the connection is more than a guard for the pointer: a robot whose entity
  // has no controller would compare equal to a null connection and be returned as its robot.
  if (connection == nullptr || tracker == nullptr) return nullptr;
  for (const engine::Ref<Character>& character : tracker->GetAllLivingCharacters()) {
    // The cast yields null for characters that are not humanoid robots, and those are passed over,
    // as are robots without a network entity.
    auto* robot = dynamic_cast<FirstPersonMover*>(character.get());
    const engine::net::NetEntity* robotEntity = robot != nullptr ? robot->entity() : nullptr;
    if (robotEntity != nullptr && robotEntity->controller() == connection) return robot;
  }
  return nullptr;
}

}  // namespace

bool MultiplayerMatchManager::OnEvent(ClientEmoteEvent& evnt) {
  if (!engine::net::Network::IsServer()) return false;
  // The robot is found from the connection that raised the event, and the event supplies only the
  // emote's index. A client can therefore start an emote on no robot but its own.
  FirstPersonMover* robot = robotControlledBy(evnt.raisedBy());
  if (robot == nullptr) {
    engine::Debug::LogWarning("Emote request dropped: the sender controls no robot");
    return false;
  }
  const EmoteManager* emotes = EmoteManager::Instance();
  // The index comes from the client, so it has to name a known emote before it is used further.
  if (emotes == nullptr || emotes->GetEmote(evnt.EmoteIndex()) == nullptr) {
    engine::Debug::LogWarning("Emote request dropped: no emote {}", evnt.EmoteIndex());
    return false;
  }
  // An exclusive emote plays only for a player the backend assigned it to.
  const std::string sender =
      evnt.raisedBy() != nullptr ? MultiplayerPlayerInfoManager::GetPlayFabIDOfConnection(*evnt.raisedBy()) : "";
  if (!emotes->IsEmoteAvailableToPlayer(sender, evnt.EmoteIndex())) {
    engine::Debug::LogWarning("Emote request dropped: emote {} is not available to {}", evnt.EmoteIndex(), sender);
    return false;
  }
  if (robot->IsEmoteBlocked()) {
    engine::Debug::LogWarning("Emote request dropped: {} cannot emote now", robot->CharacterName);
    return false;
  }
  IFirstPersonMoverState* moverState = robot->GetState();
  if (moverState == nullptr) return false;
  moverState->SetActiveEmoteIndex(evnt.EmoteIndex());
  return true;
}

// --- The spawn pads ---

MultiplayerSpawnPoint* MultiplayerMatchManager::GetFreeSpawnPointForTeam(int team) {
  // Chooses evenly among the free pads in two passes without building a list: the first counts
  // them, the second walks to the one drawn. With three free pads and a draw of 1, the first free
  // pad lowers the draw to 0 and the second is returned. Taken pads do not lower it, because the
  // check for a free pad comes first in the condition.
  int free = 0;
  for (const MultiplayerSpawnPoint* point : MultiplayerSpawnPoint::GetAllSpawnPoints())
    if (point->CanSpawnPlayerWithTeam(team)) ++free;
  if (free == 0) return nullptr;
  int pick = engine::Random::Range(0, free);
  for (MultiplayerSpawnPoint* point : MultiplayerSpawnPoint::GetAllSpawnPoints())
    if (point->CanSpawnPlayerWithTeam(team) && pick-- == 0) return point;
  return nullptr;
}

MultiplayerSpawnPoint* MultiplayerMatchManager::GetSpawnPointCurrentlySpawningTeam(int team) {
  for (MultiplayerSpawnPoint* point : MultiplayerSpawnPoint::GetAllSpawnPoints())
    if (point->IsCurrentlySpawningTeamIndex(team)) return point;
  return nullptr;
}

void MultiplayerMatchManager::CloseSpawnPointForPlayer(const Character* robot) {
  if (!engine::net::Network::IsServer() || robot == nullptr) return;
  // The pad is found by where the robot stands now, so this has to be called before the robot has
  // moved off towards another pad.
  MultiplayerSpawnPoint* point = GetSpawnPointClosestTo(robot->transform()->position());
  if (point == nullptr || point->IsDetached()) return;
  point->CloseScreenServer();
  point->WaitThenDisableAntiSpawnCampSphere();
}

void MultiplayerMatchManager::SpawnAllReadyPlayersWaitingAtSpawnPoints() {
  if (!engine::net::Network::IsServer()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  for (const engine::Ref<Character>& character : tracker->GetAllLivingCharacters()) {
    auto* robot = dynamic_cast<FirstPersonMover*>(character.get());
    // Only player robots wait for upgrades to be confirmed; robots run by the AI are passed over.
    if (robot == nullptr || !robot->IsAttachedAndAlive() || robot->IsAIControlled()) continue;
    IFirstPersonMoverState* state = robot->GetState();
    if (state == nullptr || !state->IsWaitingForConstruction()) continue;
    // The id read in place from the state: this runs every server frame.
    if (!MultiplayerPlayerInfoManager::HasConfirmedUpgrades(state->PlayFabID())) continue;
    CloseSpawnPointForPlayer(robot);
    // Clearing this makes the release happen once. On the next frame the robot fails the waiting
    // check above, and its pad is not closed again.
    state->SetIsWaitingForConstruction(false);
  }
}

void MultiplayerMatchManager::SetHasSelectedUpgradesAndCloseSpawnPoint(const std::string& playFabID) {
  if (!engine::net::Network::IsServer()) return;
  // The choice is recorded even when the player has no team or no pad is open for it. The pad is
  // found here through the team and not through the robot's position, so no robot is needed yet.
  MultiplayerPlayerInfoManager::SetUpgradesSelected(playFabID);
  const int team = MultiplayerPlayerInfoManager::GetTeamIndex(playFabID);
  if (team == -1) return;
  if (MultiplayerSpawnPoint* point = GetSpawnPointCurrentlySpawningTeam(team)) {
    point->CloseScreenServer();
    point->WaitThenDisableAntiSpawnCampSphere();
  }
}

// --- Players and admin commands ---

bool MultiplayerMatchManager::IsPlayerStillInMatch(const IPlayerInfoState& player) {
  // Outside battle royale, and in it until the fighting starts, everyone counts as still in the
  // match, with or without a robot. From then on a player needs a living, attached robot, and a
  // missing character tracker means the answer is no.
  if (!GameModeManager::IsBattleRoyale()) return true;
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  if (battle == nullptr || !battle->IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted)) return true;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* robot =
      tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(player.PlayFabID()) : nullptr;
  return robot != nullptr && robot->IsAttachedAndAlive();
}

bool MultiplayerMatchManager::TryDispatchAdminCommand(BattleRoyaleAdminCommandType command) {
  return AdminCommands::TryDispatchAdminCommand(command);
}

void MultiplayerMatchManager::DistpatchServerToClientAdminCommand(ServerToClientAdminCommandType command) {
  if (!engine::net::Network::IsRunning() || !engine::net::Network::IsServer()) return;
  if (ServerToClientsAdminCommand* event = ServerToClientsAdminCommand::Create(
          engine::net::GlobalTargets::AllClients, engine::net::Delivery::ReliableOrdered)) {
    event->SetProperties(static_cast<std::int32_t>(command));
    event->Send();
  }
}

void MultiplayerMatchManager::OnClientInputReceivedByServer() {
  // The time and the disconnect count are reset together, so the count covers exactly the period
  // since the time stored here.
  _serverTimeOfLastClientInput = engine::Time::time();
  _clientsDisconnectedSinceLastClientInput = 0;
}

void MultiplayerMatchManager::OnSceneLoadLocalBegin(const std::string& scene) {
  engine::Debug::Log("SceneLoadLocalBegin, map: " + scene);
}

void MultiplayerMatchManager::OnSceneLoadLocalDone(const std::string& scene) {
  engine::Debug::Log("SceneLoadLocalDone, map: " + scene);
}

// --- The match's listeners ---

void MultiplayerMatchManager::AddEventListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Both the event manager and the host have to exist, and the flag is set only once they do, so a
  // call made too early can be repeated. After that the flag keeps a second call from adding the
  // listeners twice.
  if (_hasAddedEventListeners || events == nullptr || !RoutineHost) return;
  _hasAddedEventListeners = true;
  events->AddEventListener<std::string>(
      GlobalEvents::PlayerStartedSelectingUpgradesInMultiplayer,
      engine::Delegate<void(std::string)>::Bind(
          RoutineHost.get(), [this](std::string id) { onPlayerStartedSelectingUpgrades(std::move(id)); }));
  events->AddEventListener<std::string>(
      GlobalEvents::PlayerDisconnected,
      engine::Delegate<void(std::string)>::Bind(RoutineHost.get(),
                                                [this](std::string id) { onPlayerDisconnected(std::move(id)); }));
}

void MultiplayerMatchManager::onPlayerStartedSelectingUpgrades(std::string playFabID) {
  const std::string local = MultiplayerLoginManager::GetLocalPlayFabID();
  engine::Debug::Log("onPlayerStartedSelectingUpgrades [" + playFabID + "] vs [" + local + "] ");
  // The event names whichever player began selecting, so the id is compared with the local one;
  // otherwise another player's selection would open the upgrade screen here.
  if (!engine::net::Network::IsClient() || playFabID != local || !RoutineHost) return;
  engine::Debug::Log("onPlayerStartedSelectingUpgrades " + playFabID);
  RoutineHost->StartRoutine(waitThenShowUpgradeUI());
}

engine::Routine MultiplayerMatchManager::waitThenShowUpgradeUI() {
  engine::Debug::Log("Multiplayer Manager waitThenShowUpgradeUI");
  co_await engine::Wait::Seconds(TimeToWaitBeforeShowingUpgradeUI);
  engine::Debug::Log("Multiplayer Manager waitThenShowUpgradeUI - post wait");
  // Polls once a frame, with no time limit, until the player's own robot exists and is
  // initialised. The tracker and the robot are fetched anew on each turn, because pointers kept
  // across a wait could outlive what they point to.
  for (;;) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    const FirstPersonMover* own = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
    if (own != nullptr && own->IsInitialized()) break;
    co_await engine::Wait::EndOfFrame();
  }
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr && ui->UpgradeUI) ui->UpgradeUI->Show(false, false, true);
}

// Runs from the event that OnClientDisconnected dispatches, and closes the pad of a player who
// left while still choosing. The sphere is disabled directly here, without the wait used when a
// player has finished choosing.
void MultiplayerMatchManager::onPlayerDisconnected(std::string playFabID) {
  if (!engine::net::Network::IsServer()) return;
  const int team = MultiplayerPlayerInfoManager::GetTeamIndex(playFabID);
  // A player without a team has no pad to close.
  if (team == -1) return;
  if (MultiplayerSpawnPoint* point = GetSpawnPointCurrentlySpawningTeam(team)) {
    point->CloseScreenDueToDisconnectServer();
    point->DisableSpawnCampSphereServer();
  }
}
