/*
 * Runs a duel as a chain of phases kept in the network state. On the server's own copy Update
 * drives UpdateServerRules, which moves from waiting through the upgrade choice and countdown to
 * the fight. Deaths and disconnects arrive as global events and either set a respawn time, which
 * leads back to the upgrade choice, or settle the match. Peers answer the MatchProgress callback
 * with camera, music, input and HUD. Clones, points and placements live in the players'
 * IPlayerInfoState records. A settled duel ends by a timer that disconnects the clients, or starts
 * over when enough players ask.
 */
#include "modes/GameFlow1v1Manager.h"

#include <nlohmann/json.hpp>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/render/Camera.h"
#include "flow/CloneSpawner.h"
#include "flow/GameModeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "modes/MatchManagerParts.h"
#include "modes/Multiplayer1v1CustomGameManager.h"
#include "modes/Multiplayer1v1DialogueManager.h"
#include "modes/Multiplayer1v1UI.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/ClientWantsToPlayAgainEvent.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "online/UpgradeCollectionToken.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"

using OnRecord = engine::Delegate<void(IPlayerInfoState*)>;
using OnCharacter = engine::Delegate<void(Character*)>;
using OnPlayFabID = engine::Delegate<void(std::string)>;

namespace {

// Kept untranslated in the network state as the mark of a duel without a winner; GetWinnerName
// translates it for display and IsLocalPlayerTheWinner compares against it.
constexpr const char* Nobody = "Nobody";

// The camera that overlooks the arena while a duel waits for its players.
const engine::Template& waitingCameraTemplate() {
  static const engine::Template camera(
      "DuelWaitingCamera", [](engine::GameObject& root, const engine::TemplateValues& v) {
        root.transform()->SetPosition(v.GetVector3("Position", engine::Vector3(0.0f, 12.0f, -22.0f)));
        const engine::Vector3 lookAt = v.GetVector3("LookAt", engine::Vector3::zero());
        // Needs the position set above, since the view direction is the look-at point minus it:
        // with the defaults (0, 0, 0) - (0, 12, -22) = (0, -12, 22), about 29 degrees downwards.
        root.transform()->SetRotation(
            engine::Quaternion::LookRotation(lookAt - root.transform()->position(), engine::Vector3::up()));
        auto* camera = root.AddComponent<engine::Camera>();
        camera->SetFieldOfView(v.GetFloat("FieldOfView", 50.0f));
      });
  return camera;
}

// The upgrades of the template's "StartUpgrades": pairs of type and level.
std::vector<UpgradeTypeAndLevel> upgradePairs(const std::vector<double>& numbers) {
  std::vector<UpgradeTypeAndLevel> upgrades;
  // Takes the numbers two by two and drops an unpaired last one: 3, 1, 5, 2, 7 gives type 3 at
  // level 1 and type 5 at level 2. Unknown types are removed afterwards.
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
    upgrades.push_back({static_cast<UpgradeType>(static_cast<int>(numbers[i])), static_cast<int>(numbers[i + 1])});
  UpgradeTypeAndLevel::RemoveUnknownTypes(upgrades);
  return upgrades;
}

void playGlobalClip(const char* name) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  if (const AudioClipDefinition* clip = library->GetAudioClip(name)) audio->PlayClipGlobal(*clip);
}

}  // namespace

const engine::Template& GameFlow1v1Manager::MakeTemplate() {
  static const engine::Template manager("GameFlow1v1Manager", [](engine::GameObject& root,
                                                                 const engine::TemplateValues& v) {
    auto* duel = root.AddComponent<GameFlow1v1Manager>();
    duel->MaxTimeToHangAroundAfterSettled =
        v.GetFloat("MaxTimeToHangAroundAfterSettled", duel->MaxTimeToHangAroundAfterSettled);
    duel->TimeToShowAutoShutDownLabel = v.GetFloat("TimeToShowAutoShutDownLabel", duel->TimeToShowAutoShutDownLabel);
    duel->TimeToWaitBeforeRespawn = v.GetFloat("TimeToWaitBeforeRespawn", duel->TimeToWaitBeforeRespawn);
    duel->StartUpgrades = upgradePairs(v.GetNumbers("StartUpgrades"));
    duel->WaitBeforeEndMusic = v.GetFloat("WaitBeforeEndMusic", duel->WaitBeforeEndMusic);
    duel->RequiredPlayers = v.GetInt("RequiredPlayers", duel->RequiredPlayers);
    duel->CountdownToStartSeconds = v.GetFloat("CountdownToStartSeconds", duel->CountdownToStartSeconds);
    // The component's own positions are replaced only when at least one full triple is given;
    // numbers beyond the last triple are ignored, so 7 numbers make two positions.
    if (const std::vector<double> spots = v.GetNumbers("StartPositions"); spots.size() >= 3) {
      duel->StartPositions.clear();
      for (std::size_t i = 0; i + 2 < spots.size(); i += 3)
        duel->StartPositions.emplace_back(static_cast<float>(spots[i]), static_cast<float>(spots[i + 1]),
                                          static_cast<float>(spots[i + 2]));
    }
    duel->KillHeight = v.GetFloat("KillHeight", duel->KillHeight);
    // The pointer stays valid because the camera template is a function-local static.
    if (v.GetBool("WaitingCamera", true)) duel->WaitingCameraTemplate = &waitingCameraTemplate();
  });
  return manager;
}

void GameFlow1v1Manager::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  matchmanagers::RegisterTemplate(NetTemplates::GameFlow1v1Manager, GameFlow1v1ManagerState_Meta::Instance().typeKey(),
                                  MakeTemplate());
}

// Attached sets state, so a manager whose state is still null has not joined the network, and the
// caller gets null instead of it.
GameFlow1v1Manager* GameFlow1v1Manager::CreateNetworked() {
  GameFlow1v1Manager* manager =
      matchmanagers::InstantiateOnServer<GameFlow1v1Manager>(NetTemplates::GameFlow1v1Manager, "GameFlow1v1Manager");
  return manager != nullptr && manager->state != nullptr ? manager : nullptr;
}

GameFlow1v1Manager* GameFlow1v1Manager::ServerInstance() {
  const MultiplayerMatchManager* match = MultiplayerMatchManager::Instance();
  return match != nullptr && match->gameFlow1v1Manager != nullptr ? match->gameFlow1v1Manager : _instance;
}

void GameFlow1v1Manager::Awake() {
  _instance = this;
  _hasDispatchedMatchStarted = false;
  _timeOfSufficientPlayersDetected = -1.0f;
}

void GameFlow1v1Manager::OnDestroy() {
  listenToServerEvents(false);
  if (_waitingCamera) engine::Destroy(_waitingCamera.get());
  _waitingCamera = nullptr;
  // An older manager may be destroyed after a newer one awoke; the check keeps it from clearing
  // the newer one's pointer.
  if (_instance == this) _instance = nullptr;
}

void GameFlow1v1Manager::Attached() {
  _isDetached = false;
  state = EntityEventListener<IGameFlow1v1ManagerState>::state();
  if (state == nullptr) return;
  if (!_hasAddedStateCallbacks) {
    _hasAddedStateCallbacks = true;
    state->AddCallback("MatchProgress",
                       engine::Delegate<void()>::Bind(this, &GameFlow1v1Manager::onMatchProgressUpdated));
  }
  matchmanagers::HideConnectingScreen();
  if (isServerCopy()) {
    listenToServerEvents(true);
    // Players whose records came before the manager get their start values now.
    for (IPlayerInfoState* record : playerRecords()) initializePlayerInfoState(*record);
    return;
  }
  if (engine::net::Network::IsServer()) return;
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr && ui->Multiplayer1v1UI) ui->Multiplayer1v1UI->Show();
  // Called directly rather than left to the callback, so a client that joins in mid-duel gets the
  // camera and music of the present phase.
  refreshWaitingCamera();
  refreshMusicAndRoundEndCamera();
}

// With state gone isServerCopy is false, so Update and the server's event handlers do nothing from
// here on.
void GameFlow1v1Manager::Detached() {
  _isDetached = true;
  state = nullptr;
}

std::string GameFlow1v1Manager::GetWinnerName() const {
  if (state == nullptr) return std::string();
  const std::string winner = state->WinnerName();
  return winner == Nobody ? LocalizationManager::GetTranslatedString(Nobody) : winner;
}

bool GameFlow1v1Manager::IsLocalPlayerTheWinner() const {
  if (!IsProgress(MatchProgress1v1::MatchSettled)) return false;
  const IPlayerInfoState* local =
      MultiplayerPlayerInfoManager::GetPlayerInfoState(MultiplayerLoginManager::GetLocalPlayFabID());
  if (local == nullptr || local->NetworkState().entity() == nullptr) return false;
  // Placement 0 means not settled yet; settleServer writes 1 for the winner and 2 for the others,
  // so a positive value decides by itself.
  if (local->GamePlacement() > 0) return local->GamePlacement() == 1;
  // A display name is not an identity: this is only the fallback of a
  // record without its placement yet, and nobody is ever "Nobody".
  const std::string winner = state->WinnerName();
  return winner != Nobody && !winner.empty() && local->DisplayName() == winner;
}

bool GameFlow1v1Manager::IsRequiredNumberOfPlayersPresent() const {
  return MultiplayerPlayerInfoManager::GetPlayerCount() >= RequiredPlayers;
}

// Writes a player's start values for a new duel. Without a custom game manager there are no clones
// and no skill points, so the first death settles the match. A player with no points to spend
// counts as confirmed at once, which keeps the upgrade phase from waiting for him.
void GameFlow1v1Manager::initializePlayerInfoState(IPlayerInfoState& record) {
  if (!engine::net::Network::IsServer()) return;
  const Multiplayer1v1CustomGameManager* custom = Multiplayer1v1CustomGameManager::Instance();
  const int clones = custom != nullptr ? custom->GetStartClones() : 0;
  const int skillPoints = custom != nullptr ? custom->GetStartSkillPoints() : 0;
  record.SetNumClones(clones);
  record.SetSkillPoints(skillPoints);
  record.SetHasConfirmedUpgrades(skillPoints == 0);
  const HumanFactsManager* humans = HumanFactsManager::Instance();
  const int colours = humans != nullptr ? static_cast<int>(humans->FavouriteColors.size()) : 0;
  record.SetFavouriteColor(colours > 0 ? engine::Random::Range(0, colours) : 0);
  record.SetUpgrades(UpgradeCollectionToken::CreateFrom(StartUpgrades));
  record.SetGamePlacement(0);
}

// --- Every peer: the progress ---

void GameFlow1v1Manager::onMatchProgressUpdated() {
  if (state == nullptr) return;
  refreshMusicAndRoundEndCamera();
  refreshWaitingCamera();
  const MatchProgress1v1 progress = GetProgress();
  if (progress == MatchProgress1v1::MatchSettled)
    if (const CharacterTracker* tracker = CharacterTracker::Instance())
      for (const engine::Ref<Character>& character : tracker->GetAllLivingCharacters())
        if (character) character->DisableInput();
  if (engine::net::Network::IsServer() && progress != MatchProgress1v1::NotStarted)
    if (Multiplayer1v1DialogueManager* commentary = Multiplayer1v1DialogueManager::Instance())
      commentary->OnMultiplayerMatchStartedServer();
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(true);
  // Either phase counts as the start, whichever this peer sees first. Awake alone resets the flag,
  // so a rematch under the same manager writes no second event.
  if (!_hasDispatchedMatchStarted &&
      (progress == MatchProgress1v1::Fighting || progress == MatchProgress1v1::SelectingUpgrades)) {
    _hasDispatchedMatchStarted = true;
    WriteMatchStartedEvent(state->MatchProgress());
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::Multiplayer1v1GameProgressUpdated);
}

void GameFlow1v1Manager::WriteMatchStartedEvent(int matchProgress) {
  // Only a signed-in player has a backend session to write it with; a match server has none.
  if (!MultiplayerLoginManager::IsLoggedIntoPlayfab() || engine::net::Network::IsServer()) return;
  const nlohmann::json body{{"timeSinceStart", MultiplayerMatchmakingManager::GetTimeSinceStartMatchmaking()},
                            {"matchProgress", matchProgress}};
  // Fire and forget: a failure is told once and never retried.
  services::PlayFabClientAPI::WritePlayerEvent("match_started", body, {}, [](const services::PlayFabError& error) {
    // An unreadable answer has been told already, naming the call.
    if (error.ErrorName == "InvalidResponse") return;
    engine::Debug::LogWarning("GameFlow1v1Manager: /Client/WritePlayerEvent \"match_started\" failed: {}",
                              error.ErrorName);
  });
}

void GameFlow1v1Manager::refreshWaitingCamera() {
  if (state == nullptr || engine::net::Network::IsServer()) return;
  const bool wanted = IsProgress(MatchProgress1v1::NotStarted);
  // May be called on each change: makes a camera only if none exists and removes it once the
  // progress has left NotStarted.
  if (wanted && !_waitingCamera && WaitingCameraTemplate != nullptr) {
    _waitingCamera = engine::Instantiate(*WaitingCameraTemplate);
  } else if (!wanted && _waitingCamera) {
    engine::Destroy(_waitingCamera.get());
    _waitingCamera = nullptr;
  }
}

void GameFlow1v1Manager::refreshMusicAndRoundEndCamera() {
  if (state == nullptr || engine::net::Network::IsServer()) return;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  const MatchProgress1v1 progress = GetProgress();
  if (progress == MatchProgress1v1::NotStarted) {
    if (const AudioClipDefinition* intro = library->GetAudioClip("MultiplayerIntroMusic"))
      audio->PlayMusicClip(*intro, true, true);
    return;
  }
  if (progress != MatchProgress1v1::MatchSettled) {
    audio->PlayCombatMusic();
    return;
  }
  // On settling, the running music stops first, the result clip plays at once and the end music
  // follows after WaitBeforeEndMusic. Whether this player won is read from the placements, which
  // is why settleServer writes them before the progress.
  audio->StopMusic();
  const bool won = IsLocalPlayerTheWinner();
  playGlobalClip(won ? "RoundVictory" : "RoundDefeat");
  if (const AudioClipDefinition* music =
          library->GetAudioClip(won ? "MultiplayerVictoryMusic" : "MultiplayerDefeatMusic"))
    audio->WaitThenPlayMusic(*music, WaitBeforeEndMusic);
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* own = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  if (own != nullptr && own->IsAlive()) own->SetCameraCinematicRotationSpeed(20.0f);
}

// --- The rematch ---

void GameFlow1v1Manager::OnClientWantsToPlayAgain(const ClientWantsToPlayAgainEvent& evnt) {
  if (!GameModeManager::IsMultiplayerDuel()) return;
  const engine::net::NetConnection* sender = evnt.FromSelf() ? nullptr : evnt.raisedBy();
  const std::uint32_t connectionId = sender != nullptr ? sender->connectionId() : 0;
  if (engine::net::Network::IsServer())
    if (GameFlow1v1Manager* duel = ServerInstance()) duel->OnRematchRequestedServer(connectionId);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<std::uint32_t>(GlobalEvents::MultiplayerClientWantsToPlayAgain, connectionId);
}

bool GameFlow1v1Manager::OnRematchRequestedServer(std::uint32_t connectionId) {
  // True tells that the request was newly counted. With RequiredPlayers at 2 the first one waits
  // in the list and the second restarts the duel within this call, which empties the list again.
  if (!IsProgress(MatchProgress1v1::MatchSettled) || !engine::net::Network::IsServer()) return false;
  // Only a player's own connection asks, once.
  const engine::net::NetSession* session = engine::net::Network::session();
  const engine::net::NetConnection* connection = nullptr;
  if (session != nullptr)
    for (const engine::net::NetConnection* c : session->connections())
      if (c != nullptr && c->connectionId() == connectionId) connection = c;
  if (connection == nullptr || MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(connection) == nullptr)
    return false;
  if (std::find(_rematchConnections.begin(), _rematchConnections.end(), connectionId) != _rematchConnections.end())
    return false;
  _rematchConnections.push_back(connectionId);
  if (static_cast<int>(_rematchConnections.size()) >= RequiredPlayers)
    restartServer(TimeManager::GetNetworkServerTime());
  return true;
}

// --- The server's duel ---

bool GameFlow1v1Manager::isServerCopy() const {
  // Gate for the rule code and the event handlers: a client's copy, or one the server does not
  // own, follows the state without changing it.
  return state != nullptr && engine::net::Network::IsServer() && entity() != nullptr && entity()->IsOwner();
}

// Adds or removes the three listeners as one set. The flag makes a repeated call with the same
// value do nothing, so no event is heard twice; without an event manager it stays as it was and a
// later call can still succeed.
void GameFlow1v1Manager::listenToServerEvents(bool listen) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (_hasAddedServerEventListeners == listen || events == nullptr) return;
  _hasAddedServerEventListeners = listen;
  matchmanagers::Hear(*events, listen, GlobalEvents::MultiplayerPlayerInfoStateAdded,
                      OnRecord::Bind(this, &GameFlow1v1Manager::onPlayerInfoStateAddedServer));
  matchmanagers::Hear(*events, listen, GlobalEvents::CharacterKilled,
                      OnCharacter::Bind(this, &GameFlow1v1Manager::onCharacterKilledServer));
  matchmanagers::Hear(*events, listen, GlobalEvents::PlayerDisconnected,
                      OnPlayFabID::Bind(this, &GameFlow1v1Manager::onPlayerDisconnectedServer));
}

// Defines who takes part: the first RequiredPlayers connected records in the order of
// GetPlayFabIDs. With 2 required and three connected, the third is left out of spawning, settling
// and the phase checks. A disconnected record no longer takes up a place.
std::vector<IPlayerInfoState*> GameFlow1v1Manager::playerRecords() const {
  std::vector<IPlayerInfoState*> records;
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs()) {
    IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id);
    if (record != nullptr && !record->IsDisconnected() && static_cast<int>(records.size()) < RequiredPlayers)
      records.push_back(record);
  }
  return records;
}

void GameFlow1v1Manager::onPlayerInfoStateAddedServer(IPlayerInfoState* record) {
  if (record == nullptr || !isServerCopy()) return;
  // A player who comes while the others choose their upgrades starts with them.
  if (!_hasFightStarted && !IsProgress(MatchProgress1v1::MatchSettled) &&
      !IsProgress(MatchProgress1v1::CountingDownToStart)) {
    initializePlayerInfoState(*record);
    // The upgrade phase measures its limit from the earliest start time, so a late player does not
    // lengthen it for the others.
    record->SetTimeStartedSelectingUpgrades(TimeManager::GetNetworkServerTime());
  }
}

void GameFlow1v1Manager::onCharacterKilledServer(Character* killed) {
  // A robot stands from the upgrade choice on; its death counts until the match is settled, also before the
  // fight (a robot that fell while its player chose would otherwise leave him without one for good).
  if (killed == nullptr || !isServerCopy() || IsProgress(MatchProgress1v1::NotStarted) ||
      IsProgress(MatchProgress1v1::WaitingForOpponent) || IsProgress(MatchProgress1v1::MatchSettled))
    return;
  // Robots without a player's id or record are not part of the score, and their deaths end here.
  const std::string victimID = killed->GetPlayFabID();
  IPlayerInfoState* victim = victimID.empty() ? nullptr : MultiplayerPlayerInfoManager::GetPlayerInfoState(victimID);
  if (victim == nullptr) return;
  IPlayerInfoState* other = nullptr;
  for (IPlayerInfoState* record : playerRecords())
    if (record != victim && other == nullptr) other = record;
  // NumClones counts the lives left after the present one: with 2, two deaths are paid for and the
  // third gives the opponent the win.
  if (victim->NumClones() <= 0) {
    settleServer(other != nullptr ? other->PlayFabID() : std::string());
  } else {
    victim->SetNumClones(victim->NumClones() - 1);
    const Multiplayer1v1CustomGameManager* custom = Multiplayer1v1CustomGameManager::Instance();
    victim->SetSkillPoints(victim->SkillPoints() + (custom != nullptr ? custom->GetSkillPointsPerDeath() : 0));
    // The wait counts from the duel's last frame (the death happened since).
    const float now = _lastRulesTime >= 0.0f ? _lastRulesTime : TimeManager::GetNetworkServerTime();
    // With a last frame at 100.0 and a wait of 3 seconds, the first frame from 103.0 on starts the
    // upgrade choice again. A second death before then overwrites the time and so restarts the
    // wait.
    _respawnAt = now + TimeToWaitBeforeRespawn;
  }
  if (other != nullptr)
    if (Multiplayer1v1DialogueManager* commentary = Multiplayer1v1DialogueManager::Instance())
      commentary->CommentOnPlayerDeath(killed);
}

void GameFlow1v1Manager::onPlayerDisconnectedServer(std::string playFabID) {
  // Before both players came nobody wins; a settled match stays as it is.
  if (!isServerCopy() || IsProgress(MatchProgress1v1::NotStarted) || IsProgress(MatchProgress1v1::WaitingForOpponent) ||
      IsProgress(MatchProgress1v1::MatchSettled))
    return;
  // The one who stayed wins.
  std::string survivor;
  // Compared by id because the leaving player's record may not be marked as disconnected yet. If
  // nobody else is left, survivor stays empty and the match settles with no winner.
  for (const IPlayerInfoState* record : playerRecords())
    if (record->PlayFabID() != playFabID) survivor = record->PlayFabID();
  settleServer(survivor);
}

// Shared by the first start, the return after a death and the rematch, so it has to work with some
// robots still standing. The records are written before the progress changes, and players without
// points are confirmed straight away, for instance a survivor who has spent all of his.
void GameFlow1v1Manager::startSelectingUpgradesServer(float now) {
  for (IPlayerInfoState* record : playerRecords()) {
    record->SetTimeStartedSelectingUpgrades(now);
    record->SetHasConfirmedUpgrades(record->SkillPoints() == 0);
  }
  // A player chooses on his robot: its client opens the upgrade screen once it stands.
  spawnPlayerRobotsServer();
  _phaseEndsAt = -1.0f;
  // Cleared, or UpdateServerRules would find the time passed and start this phase again on each
  // frame.
  _respawnAt = -1.0f;
  SetProgress(MatchProgress1v1::SelectingUpgrades);
}

void GameFlow1v1Manager::spawnPlayerRobotsServer() {
  engine::net::NetSession* session = engine::net::Network::session();
  // Also keeps the average and the modulo below from dividing by zero.
  if (session == nullptr || StartPositions.empty()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  engine::Vector3 middle = engine::Vector3::zero();
  for (const engine::Vector3& spot : StartPositions) middle += spot;
  middle = middle / static_cast<float>(StartPositions.size());
  std::size_t seat = 0;
  for (const IPlayerInfoState* record : playerRecords()) {
    // The seat advances before the checks that skip a player, so a fallen player's spot does not
    // depend on whether the other still has a robot. With two spots a third seat would wrap round
    // to the first.
    const engine::Vector3 spot = StartPositions[seat++ % StartPositions.size()];
    const std::string id = record->PlayFabID();
    if (tracker != nullptr && tracker->TryGetLivingCharacterWithPlayFabID(id) != nullptr) continue;
    engine::net::NetConnection* connection = nullptr;
    for (engine::net::NetConnection* candidate : session->connections())
      if (candidate != nullptr && MultiplayerPlayerInfoManager::GetPlayFabIDOfConnection(*candidate) == id)
        connection = candidate;
    if (connection == nullptr) continue;
    CloneSpawningData spawn;
    spawn.DestroyConstructionProps = true;
    // A free pad of the player's team takes him: its screen opens while he
    // chooses and the robot waits there to be built.
    MultiplayerSpawnPoint* pad = MultiplayerMatchManager::GetFreeSpawnPointForTeam(record->TeamIndex());
    const bool onPad = pad != nullptr;
    if (onPad) {
      pad->StartSpawningTeamServer(record->TeamIndex());
      spawn.Position = pad->GetSpawnPosition();
      spawn.Rotation = pad->GetSpawnRotation();
    } else {
      spawn.Position = spot;
      engine::Vector3 facing = middle - spot;
      // Flattened so the robot turns towards the middle without tilting. With a single start
      // position the middle equals the spot, the direction has no length, and the default rotation
      // stays.
      facing.y = 0.0f;
      if (facing.sqrMagnitude() > 0.0001f)
        spawn.Rotation = engine::Quaternion::LookRotation(facing.normalized(), engine::Vector3::up());
    }
    FirstPersonMover* robot = CloneSpawner().SpawnClone(spawn);
    if (robot == nullptr || robot->entity() == nullptr) {
      engine::Debug::LogWarning("GameFlow1v1Manager: no robot could be made for {}", id);
      continue;
    }
    // The id ties the robot to its player: onCharacterKilledServer and the living-robot check
    // above match them by it.
    if (ICharacterState* character = robot->state()) character->SetPlayFabID(id);
    // Off a pad there is no construction to play: the robot stands built.
    if (IFirstPersonMoverState* mover = robot->GetState()) {
      if (onPad) {
        mover->SetIsWaitingForConstruction(true);
      } else {
        mover->SetHasConstructionFinished(true);
      }
    }
    robot->entity()->AssignControl(*connection);
  }
}

// Ends the duel in favour of the given id. An empty id, or one that matches no record, puts the
// players at placement 2 and leaves the name at Nobody. The order matters: placements and name are
// written before the progress, since the callback on it reads them to choose victory or defeat.
// Rematch requests and the timers of the running phase are dropped.
void GameFlow1v1Manager::settleServer(const std::string& winnerPlayFabID) {
  std::string winnerName = Nobody;
  for (IPlayerInfoState* record : playerRecords()) {
    const bool won = !winnerPlayFabID.empty() && record->PlayFabID() == winnerPlayFabID;
    record->SetGamePlacement(won ? 1 : 2);
    if (won) winnerName = record->DisplayName();
  }
  state->SetWinnerName(winnerName);
  state->SetTimeUntilAutoShutDown(MaxTimeToHangAroundAfterSettled);
  _rematchConnections.clear();
  _phaseEndsAt = -1.0f;
  _respawnAt = -1.0f;
  // The closing countdown starts with the next frame.
  _lastRulesTime = -1.0f;
  SetProgress(MatchProgress1v1::MatchSettled);
}

// Before the first fight new settings overwrite the start values, including points and upgrades a
// player already had. Later ones wait: the next restartServer clears _hasFightStarted and applies
// them through initializePlayerInfoState.
void GameFlow1v1Manager::OnCustomGameSettingsChangedServer() {
  if (!isServerCopy() || _hasFightStarted || IsProgress(MatchProgress1v1::MatchSettled)) return;
  for (IPlayerInfoState* record : playerRecords()) initializePlayerInfoState(*record);
}

// Zero shutdown time stops the closing countdown. The records are reset before the upgrade phase
// starts, because that phase reads the skill points to decide who is already confirmed.
void GameFlow1v1Manager::restartServer(float now) {
  _rematchConnections.clear();
  _hasFightStarted = false;
  state->SetWinnerName(std::string());
  state->SetTimeUntilAutoShutDown(0.0f);
  for (IPlayerInfoState* record : playerRecords()) initializePlayerInfoState(*record);
  startSelectingUpgradesServer(now);
}

void GameFlow1v1Manager::Update() {
  if (isServerCopy()) UpdateServerRules(TimeManager::GetNetworkServerTime());
}

void GameFlow1v1Manager::UpdateServerRules(float now) {
  if (state == nullptr) return;
  // The first frame, and a clock that went back, count as no time: from 50.0 to 50.2 gives 0.2,
  // from 50.0 to 49.9 gives 0. The closing countdown is reduced by this.
  const float elapsed = _lastRulesTime >= 0.0f ? std::max(now - _lastRulesTime, 0.0f) : 0.0f;
  _lastRulesTime = now;
  // Counted only in the phases that wait for players: the list is built anew
  // each time, and a fight's frames build nothing.
  const auto players = [this] { return static_cast<int>(playerRecords().size()); };
  // A robot that fell below the arena in a fight dies (and costs its clone). Before the fight the robots are
  // still being put on their pads, and a lagging player's robot can be seen below them for a moment.
  if (IsProgress(MatchProgress1v1::Fighting)) matchmanagers::KillRobotsBelowHeight(KillHeight);
  // After a death the players choose upgrades again once the wait is over, whatever phase it came in.
  if (_respawnAt >= 0.0f && now >= _respawnAt && !IsProgress(MatchProgress1v1::MatchSettled)) {
    // Returns so the switch does not judge the new phase in the frame that opened it.
    startSelectingUpgradesServer(now);
    return;
  }
  switch (GetProgress()) {
    case MatchProgress1v1::NotStarted:
      if (players() > 0) SetProgress(MatchProgress1v1::WaitingForOpponent);
      break;
    case MatchProgress1v1::WaitingForOpponent:
      if (IsRequiredNumberOfPlayersPresent() && players() >= RequiredPlayers) {
        _timeOfSufficientPlayersDetected = now;
        startSelectingUpgradesServer(now);
      }
      break;
    case MatchProgress1v1::SelectingUpgrades: {
      const MultiplayerMatchManager* match = MultiplayerMatchManager::Instance();
      const float limit = match != nullptr ? match->MaxTimeToSelectUpgrades : 30.0f;
      bool everyoneConfirmed = true;
      // The limit runs from the earliest start: with starts at 100 and 110 and a limit of 30, the
      // choice ends at 130. With no records left everyoneConfirmed stays true and the phase ends
      // at once.
      float startedAt = now;
      for (const IPlayerInfoState* record : playerRecords()) {
        everyoneConfirmed = everyoneConfirmed && record->HasConfirmedUpgrades();
        startedAt = std::min(startedAt, record->TimeStartedSelectingUpgrades());
      }
      if (everyoneConfirmed || now - startedAt >= limit) {
        // Past the time a player who has not chosen keeps what he has: his pad closes and his robot is built.
        if (GameModeManager::ShouldAutoCloseUpgradeSpawnPoints())
          for (const IPlayerInfoState* record : playerRecords())
            if (!record->HasConfirmedUpgrades())
              MultiplayerMatchManager::SetHasSelectedUpgradesAndCloseSpawnPoint(record->PlayFabID());
        _phaseEndsAt = now + CountdownToStartSeconds;
        SetProgress(MatchProgress1v1::CountingDownToStart);
      }
      break;
    }
    case MatchProgress1v1::CountingDownToStart:
      // Sets an end for a countdown entered without one; a negative value means not set.
      if (_phaseEndsAt < 0.0f) _phaseEndsAt = now + CountdownToStartSeconds;
      if (now >= _phaseEndsAt) {
        _phaseEndsAt = -1.0f;
        _hasFightStarted = true;
        SetProgress(MatchProgress1v1::Fighting);
      }
      break;
    // Nothing to poll here: a fight ends through settleServer or through the respawn time checked
    // above, both set off by events.
    case MatchProgress1v1::Fighting: break;
    case MatchProgress1v1::MatchSettled: {
      const float before = state->TimeUntilAutoShutDown();
      // Zero or less means no countdown runs. The 0 stored by the last step therefore also keeps
      // the disconnecting below from being repeated in the next frame.
      if (before <= 0.0f) break;
      const float left = std::max(before - elapsed, 0.0f);
      state->SetTimeUntilAutoShutDown(left);
      if (left > 0.0f) break;
      engine::Debug::Log("GameFlow1v1Manager: the settled duel is over; the server closes the match");
      if (engine::net::NetSession* session = engine::net::Network::session()) {
        // Loops over a copy, because Disconnect may change the session's own list.
        const std::vector<engine::net::NetConnection*> connections = session->connections();
        for (engine::net::NetConnection* connection : connections)
          if (connection != nullptr) session->Disconnect(*connection);
      }
      break;
    }
  }
}
