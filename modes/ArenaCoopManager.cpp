/*
 * Runs a co-op arena match: the server decides and writes a shared state record, and callbacks on
 * the record's fields turn the changes into screens, sounds and spectating on the clients.
 * CreateNetworked makes the manager and fills the record, for which Attached must have set state;
 * Detached clears it again, which is why it is tested for null in so many places. From then on
 * Update drives the server's timed rules, while global events drive joining, revives and the loss.
 * Timers that are not running hold a negative number.
 */
#include "modes/ArenaCoopManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ai/controllers/AIManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "arena/ArenaLiftManager.h"
#include "arena/GarbageManager.h"
#include "arena/cameras/ArenaCameraManager.h"
#include "arena/lift/AudienceManager.h"
#include "combat/upgrades/MultiplayerUpgradeBotController.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/CommandLineArgumentParser.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/math/RandomSeed.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/CloneSpawner.h"
#include "flow/EndlessCoopResultScreen.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/SpawnPoint.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "modes/CoopCustomGameManager.h"
#include "modes/CoopUpgradeTimerUI.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/CreateCoopSpawnVFXEvent.h"
#include "online/MultiplayerConnectingScreen.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "online/UpgradeCollectionToken.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"

using Plain = engine::Delegate<void()>;
using OnRecord = engine::Delegate<void(IPlayerInfoState*)>;
using OnCharacter = engine::Delegate<void(Character*)>;
using OnPlayFabID = engine::Delegate<void(std::string)>;
using OnConnection = engine::Delegate<void(engine::net::NetConnection*)>;

namespace {

// The manager on an empty object, its settings from data/templates/ArenaCoopManager.json.
const engine::Template& managerTemplate() {
  // Built on the first call and kept for the rest of the run. The number settings pass the
  // component's own value as the fallback, so a key left out of the data keeps the class default.
  static const engine::Template manager(
      "ArenaCoopManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
        auto* coop = root.AddComponent<ArenaCoopManager>();
        coop->WaitBeforeSpawningClone = v.GetFloat("WaitBeforeSpawningClone", coop->WaitBeforeSpawningClone);
        coop->MaxWaitingRoomEnemies = v.GetInt("MaxWaitingRoomEnemies", coop->MaxWaitingRoomEnemies);
        // The list is replaced as a whole, not merged: data with two kinds leaves exactly two. An
        // empty list in the data leaves none, and spawnWaitingRoomEnemyServer then makes no
        // enemies. Without the key the default list stays.
        if (v.Has("WaitingRoomEnemyTypes")) {
          coop->WaitingRoomEnemyTypes.clear();
          for (const double kind : v.GetNumbers("WaitingRoomEnemyTypes"))
            coop->WaitingRoomEnemyTypes.push_back(static_cast<EnemyType>(static_cast<int>(kind)));
        }
        coop->WaitBetweenWaitingRoomEnemies =
            v.GetFloat("WaitBetweenWaitingRoomEnemies", coop->WaitBetweenWaitingRoomEnemies);
        coop->MaxGarbageToAllowInWaitingRoom =
            v.GetInt("MaxGarbageToAllowInWaitingRoom", coop->MaxGarbageToAllowInWaitingRoom);
        coop->SelectUpgradesDuration = v.GetInt("SelectUpgradesDuration", coop->SelectUpgradesDuration);
        coop->WaitAfterTeamReviveToAutoTriggerElevator =
            v.GetInt("WaitAfterTeamReviveToAutoTriggerElevator", coop->WaitAfterTeamReviveToAutoTriggerElevator);
        coop->ElevatorSpawnOffsetXZ = v.GetFloat("ElevatorSpawnOffsetXZ", coop->ElevatorSpawnOffsetXZ);
        coop->ChallengeLevelsWonToSetInProgress =
            v.GetInt("ChallengeLevelsWonToSetInProgress", coop->ChallengeLevelsWonToSetInProgress);
        coop->MaxSecondsWithoutInput = v.GetFloat("MaxSecondsWithoutInput", coop->MaxSecondsWithoutInput);
        coop->AutoShutdownDelayAfterLoss = v.GetFloat("AutoShutdownDelayAfterLoss", coop->AutoShutdownDelayAfterLoss);
        coop->WaitBeforeStartingPublicMatch =
            v.GetFloat("WaitBeforeStartingPublicMatch", coop->WaitBeforeStartingPublicMatch);
      });
  return manager;
}

// Does nothing when either audio singleton is missing or the library has no clip of that name, so
// callers need no checks of their own.
void playGlobalSound(const char* name) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  if (const AudioClipDefinition* clip = library->GetAudioClip(name)) audio->PlayClipGlobal(*clip);
}

// Without an event manager the event is dropped, not kept for later.
void dispatch(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}

void refreshCursor() {
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->RefreshCursorEnabled();
}

}  // namespace

// The flag makes repeat calls do nothing, so the template is registered at most once per run.
void ArenaCoopManager::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  matchmanagers::RegisterTemplate(NetTemplates::ArenaCoopManager, ArenaCoopManagerState_Meta::Instance().typeKey(),
                                  managerTemplate());
}

// Returns null when no manager could be made or when it has no state record yet. A manager that is
// returned has already been through serverInitializeData.
ArenaCoopManager* ArenaCoopManager::CreateNetworked(bool isInviteGame) {
  ArenaCoopManager* manager =
      matchmanagers::InstantiateOnServer<ArenaCoopManager>(NetTemplates::ArenaCoopManager, "ArenaCoopManager");
  if (manager == nullptr || manager->state == nullptr) return nullptr;
  // Must be set before serverInitializeData, which reads it to choose between using the settings
  // at hand and waiting for an invite's settings.
  manager->IsInviteGame = isInviteGame;
  manager->serverInitializeData();
  return manager;
}

// Takes up the state record and hooks the callbacks to it. A client also has to catch up here with
// a match that may be under way: it refreshes the upgrade stations, starts listening to events,
// checks whether it should spectate and offers its challenge pick.
void ArenaCoopManager::Attached() {
  _isDetached = false;
  state = EntityEventListener<IArenaCoopManagerState>::state();
  if (state == nullptr) return;
  const bool client = engine::net::Network::IsClient();
  if (client)
    if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->RefreshUpgradeStationsVisibility();
  // serverInitializeData writes a start time other than 0, so a 0 here means that the record has
  // not been filled in yet. The connecting screen then stays up, and
  // onWaitingForInviteConfigurationChanged takes it down later.
  const bool uninitialisedInvite = GameModeManager::IsCoopInviteMatchOfEitherType() &&
                                   (state->UpgradeTimerStartTime() == 0.0f || state->IsWaitingForInviteConfiguration());
  if (!uninitialisedInvite) matchmanagers::HideConnectingScreen();
  subscribeStateCallbacks();
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(true);
  if (client) {
    GameUIRoot* ui = GameUIRoot::Instance();
    // The result screen may still be up from a game played before this one.
    if (ui != nullptr && ui->EndlessCoopResultScreen) ui->EndlessCoopResultScreen->Hide();
    listenToClientEvents(true);
    // The round may already be running when this client joins, so the check is made directly and
    // not left to the HasRoundStarted callback.
    refreshSpectating();
    SendClientChallengePick();
  }
}

// Returns true only if the pick was posted to the server. Nothing is sent when clients do not pick
// the challenge, when the record already names an active one, or when this client has requested
// none.
bool ArenaCoopManager::SendClientChallengePick() const {
  if (!state || !ClientsPickChallenge || !state->ActiveChallengeID().empty()) return false;
  const ChallengeManager* challenges = ChallengeManager::Instance();
  const std::optional<std::string> requested =
      challenges != nullptr ? challenges->GetCoopChallengeIDRequestedByClient() : std::nullopt;
  if (!requested) return false;
  // A failed post is logged and reported as false, so that it does not escape through Attached.
  try {
    return ClientPicksChallengeEvent::Post(engine::net::GlobalTargets::OnlyServer,
                                           engine::net::Delivery::ReliableOrdered, *requested, std::string());
  } catch (const engine::net::NetException& e) {
    engine::Debug::LogWarning("ArenaCoopManager: the challenge pick was not sent: {}", e.what());
    return false;
  }
}

// Callbacks, scheduled calls and events can still reach this object after the entity is detached.
// Clearing state is what makes them return early.
void ArenaCoopManager::Detached() {
  _isDetached = true;
  state = nullptr;
}

// Takes down both sets of listeners whatever the role, since a set that was not added is skipped
// by its flag. Only the server destroys the upgrade controllers, because it made them; one that
// has already gone, or has lost its entity, is passed over.
void ArenaCoopManager::OnDestroy() {
  listenToServerEvents(false);
  listenToClientEvents(false);
  if (engine::net::Network::IsServer())
    for (const engine::Ref<MultiplayerUpgradeBotController>& controller : _upgradeBotControllers)
      if (controller && controller->entity() != nullptr) engine::net::Network::Destroy(controller->entity());
  _upgradeBotControllers.clear();
  // Cleared only if it still points here, so that destroying an old manager does not unregister a
  // newer one.
  if (_instance == this) _instance = nullptr;
}

// The ride to the arena counts as combat. The spectating check, the loss check and the handing out
// of robots all use this, so they agree on when a fight is on even before the round itself starts.
bool ArenaCoopManager::IsCombatActiveOrElevatorMovingToArena() const {
  if (IsCombatActive()) return true;
  const ArenaLiftManager* lift = ArenaLiftManager::Instance();
  return state != nullptr && lift != nullptr && lift->IsEnRouteToArena();
}

// Callbacks are tied to the record's fields by name, so renaming a field means changing the text
// here too. The caller must have tested state for null. The flag keeps a second Attached from
// adding the callbacks twice.
void ArenaCoopManager::subscribeStateCallbacks() {
  if (_hasAddedStateCallbacks) return;
  _hasAddedStateCallbacks = true;
  state->AddCallback("HasRoundStarted", Plain::Bind(this, &ArenaCoopManager::onHasRoundStartedChanged));
  state->AddCallback("HasWonRound", Plain::Bind(this, &ArenaCoopManager::onHasWonRoundChanged));
  state->AddCallback("HasLostGame", Plain::Bind(this, &ArenaCoopManager::onHasLostGameChanged));
  state->AddCallback("SharedNumClones", Plain::Bind(this, &ArenaCoopManager::onSharedNumClonesChanged));
  state->AddCallback("IsGarbageDoorOpen", Plain::Bind(this, &ArenaCoopManager::onGarbageDoorChanged));
  state->AddCallback("IsWaitingForInviteConfiguration",
                     Plain::Bind(this, &ArenaCoopManager::onWaitingForInviteConfigurationChanged));
  state->AddCallback("IsWaitingForPlayersToJoin", Plain::Bind(this, &ArenaCoopManager::onWaitingForPlayersChanged));
  state->AddCallback("ArenaPreviewCameraActive", Plain::Bind(this, &ArenaCoopManager::onPreviewCameraChanged));
  state->AddCallback("UpgradeTimerStartTime", Plain::Bind(this, &ArenaCoopManager::onUpgradeTimerStartTimeChanged));
  state->AddCallback("ActiveChallengeID", Plain::Bind(this, &ArenaCoopManager::onActiveChallengeIDChanged));
}

// Copies the server's round flag into this client's GameFlowManager, then checks for spectating,
// since the round may have started while this player has no robot.
void ArenaCoopManager::onHasRoundStartedChanged() {
  if (state == nullptr || !engine::net::Network::IsClient()) return;
  if (GameFlowManager* flow = GameFlowManager::Instance())
    flow->SetHasRoundStartedFromNetworkUpdate(state->HasRoundStarted());
  refreshSpectating();
}

// Moves a client without a living robot of its own into spectator mode. This happens only during
// combat or on the ride to it; in the upgrade room, or while an invite game waits for its
// settings, the view is left alone. The robot is looked up by the local PlayFab ID, and a missing
// CharacterTracker counts as having none.
void ArenaCoopManager::refreshSpectating() {
  if (state == nullptr || !engine::net::Network::IsClient() || state->IsWaitingForInviteConfiguration()) return;
  if (!IsCombatActiveOrElevatorMovingToArena()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* own = tracker != nullptr
                             ? tracker->TryGetLivingCharacterWithPlayFabID(MultiplayerLoginManager::GetLocalPlayFabID())
                             : nullptr;
  if (own == nullptr || !own->IsAlive())
    if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->EnterSpectatorMode();
}

void ArenaCoopManager::onHasWonRoundChanged() {
  if (state == nullptr || !engine::net::Network::IsClient()) return;
  const bool won = state->HasWonRound();
  GameFlowManager* flow = GameFlowManager::Instance();
  // Passed on for false as well as true, so that the flow manager's flag is cleared again when the
  // server clears the record's. What follows is for a win only.
  if (flow != nullptr) flow->SetHasWonLevelFromNetworkUpdate(won);
  if (!won) return;
  if (flow != nullptr) {
    // The flag is still false at the first win this manager sees and true at later ones, so it
    // must be set after this call and not before.
    flow->PlayVictorySound(_hasWonOneLevel);
    flow->StopAllSawblades();
  }
  _hasWonOneLevel = true;
  if (!GameModeManager::IsCurrentLevelHidingTheArena())
    if (AudienceManager* crowd = AudienceManager::Instance())
      crowd->PlayAudienceReaction(AudienceReactionType::VictoryCheer);
  dispatch(GlobalEvents::LevelDefeated);
  const ChallengeManager* challenges = ChallengeManager::Instance();
  if (flow != nullptr && GameModeManager::IsCoopChallenge() && challenges != nullptr &&
      challenges->HasJustCompletedChallenge())
    flow->ShowChallengeDefeatedUIAndMarkItComplete();
}

// Acts only when the flag turns true, on the server and on clients. Both arm the exit timer; then
// the server stops the enemy AI and returns, while a client leaves spectating, hears the defeat
// sound and gets the result screen.
void ArenaCoopManager::onHasLostGameChanged() {
  if (state == nullptr || !state->HasLostGame()) return;
  // Armed only while negative, so a repeated change cannot push the exit back. With a delay of 20,
  // a loss at 300 seconds sets 320, and Update leaves the match at the first frame from then on.
  if (_timeToAutoShutdown < 0.0f) _timeToAutoShutdown = engine::Time::time() + AutoShutdownDelayAfterLoss;
  if (engine::net::Network::IsServer()) {
    if (AIManager* ai = AIManager::Instance()) ai->DeactivateEnemyAI();
    return;
  }
  if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->ExitSpectatorMode();
  playGlobalSound("RoundDefeat");
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr && ui->EndlessCoopResultScreen) ui->EndlessCoopResultScreen->Show(0.0f);
  refreshCursor();
}

void ArenaCoopManager::onSharedNumClonesChanged() { dispatch(GlobalEvents::NumSharedCoopClonesChanged); }

// Only clients move the door here, following the flag in the record.
void ArenaCoopManager::onGarbageDoorChanged() {
  GarbageManager* garbage = GarbageManager::Instance();
  if (state == nullptr || garbage == nullptr || !engine::net::Network::IsClient()) return;
  if (state->IsGarbageDoorOpen()) {
    garbage->OpenGarbageShute();
  } else {
    garbage->CloseGarbageShute();
  }
}

// Acts only when the wait ends. This is where the connecting screen goes away that Attached leaves
// up for an invite match without its settings.
void ArenaCoopManager::onWaitingForInviteConfigurationChanged() {
  if (state == nullptr || state->IsWaitingForInviteConfiguration()) return;
  matchmanagers::HideConnectingScreen();
  refreshCursor();
  dispatch(GlobalEvents::CoopInviteConfigurationReceived);
}

void ArenaCoopManager::onWaitingForPlayersChanged() {
  if (state != nullptr && !state->IsWaitingForPlayersToJoin()) dispatch(GlobalEvents::CoopWaitingForPlayersComplete);
}

void ArenaCoopManager::onPreviewCameraChanged() {
  if (state == nullptr || !engine::net::Network::IsClient()) return;
  if (ArenaCameraManager* cameras = ArenaCameraManager::Instance())
    cameras->SetArenaPreviewModeActive(state->ArenaPreviewCameraActive());
}

// The start time was written from the network server clock, so the time left has to be counted on
// that clock too and not on the local one. With less than one second left the display is hidden.
void ArenaCoopManager::onUpgradeTimerStartTimeChanged() {
  GameUIRoot* ui = GameUIRoot::Instance();
  if (state == nullptr || ui == nullptr || !ui->CoopUpgradeTimerUI || !engine::net::Network::IsClient()) return;
  if (GetSecondsLeftOfUpgradeTime(TimeManager::GetNetworkServerTime()) < 1) {
    ui->CoopUpgradeTimerUI->Hide();
  } else {
    ui->CoopUpgradeTimerUI->Show();
  }
}

// Unlike the callbacks around it this one has no client test, so ChallengeManager is given the ID
// on whichever side the callback runs.
void ArenaCoopManager::onActiveChallengeIDChanged() {
  if (state == nullptr) return;
  if (ChallengeManager* challenges = ChallengeManager::Instance())
    challenges->SetActiveCoopChallenge(state->ActiveChallengeID());
}

// Fills the new record and starts the server's side of the match. The order matters: the challenge
// ID has to be in the record before any player is set up, because initializePlayerInfoState turns
// players away while a co-op challenge has no ID.
void ArenaCoopManager::serverInitializeData() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  _waitingRoomRandom.seed(engine::SeedFromRandomState());
  state->SetHasWonRound(false);
  state->SetHasRoundStarted(false);
  state->SetHasLostGame(false);
  state->SetIsGarbageDoorOpen(false);
  state->SetIsWaitingForPlayersToJoin(true);
  // Attached takes a start time of 0 for a record that is not filled in yet, so the idle value
  // written here must differ from 0.
  state->SetUpgradeTimerStartTime(-100.0f);
  if (GameModeManager::IsCoopChallenge()) {
    const std::string challenge = CommandLineArgumentParser::GetCommandLineArgWithEquals(
        CommandLineArgumentParser::ArgumentTypes::COOP_CHALLENGE_ID);
    if (!challenge.empty()) state->SetActiveChallengeID(challenge);
  }
  const CoopCustomGameManager* settings = CoopCustomGameManager::Instance();
  // A public game uses the settings at once. An invite game does so only if its settings have
  // already come; otherwise the flag is raised, and OnClientCustomizationEventReceived does this
  // step later.
  if (!IsInviteGame || (settings != nullptr && settings->HasReceivedCustomizationSettings())) {
    initializeServerDataFromGameSettings();
  } else {
    state->SetIsWaitingForInviteConfiguration(true);
  }
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetArenaGameStateBooleans();
  // Players known by now are covered by initializeServerDataFromGameSettings, which goes through
  // the whole list. Those who join later come in through the MultiplayerPlayerInfoStateAdded
  // event.
  listenToServerEvents(true);
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->RefreshUpgradeStationsVisibility();
  createUpgradeBotControllers();
  if (ArenaLiftManager* lift = ArenaLiftManager::Instance()) lift->SetToArena();
  _timeSpentWaitingForPlayersToJoin = MultiplayerPlayerInfoManager::GetPlayFabIDs().empty() ? 0.0f : -1.0f;
  // Combat starts one second later. startCombat is static, so the delayed call does not depend on
  // this manager still being there.
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>(&ArenaCoopManager::startCombat), 1.0f);
}

// Finishes the setup that serverInitializeData put off. Players who joined during the wait are set
// up again with the received settings, because the step goes through all known players and not
// just new ones.
void ArenaCoopManager::OnClientCustomizationEventReceived() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  state->SetIsWaitingForInviteConfiguration(false);
  initializeServerDataFromGameSettings();
}

// Falls back to a static default object when there is no settings manager, so callers need no null
// test and the reference stays valid.
const CoopCustomGameSettings& ArenaCoopManager::gameSettings() {
  static const CoopCustomGameSettings none;
  const CoopCustomGameManager* settings = CoopCustomGameManager::Instance();
  return settings != nullptr ? settings->GetServerSettings() : none;
}

// The number of levels that count as already won when the game starts. It is 0 unless this is
// endless co-op with a starting tier chosen. giveSkillpointsToNewPlayers subtracts the same
// number, so that a later start brings no extra points.
int ArenaCoopManager::getStartNumLevelsWon(const CoopCustomGameSettings& settings) {
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  // No starting tier: the game starts at the first level.
  if (!GameModeManager::IsEndlessCoop() || endless == nullptr || settings.StartingTier == DifficultyTier::None)
    return 0;
  return endless->GetNumLevelsToBeatToStartDifficultyTier(settings.StartingTier);
}

void ArenaCoopManager::initializeServerDataFromGameSettings() {
  if (state == nullptr) return;
  const CoopCustomGameSettings& settings = gameSettings();
  state->SetIsFriendlyFireOn(settings.FriendlyFire);
  // Written before the points are handed out at the end, since giveSkillpointsToNewPlayers reads
  // it. Outside endless co-op the count is left as it is.
  if (GameModeManager::IsEndlessCoop()) state->SetNumLevelsWon(getStartNumLevelsWon(settings));
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs())
    if (IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id))
      initializePlayerInfoState(*record);
  giveSkillpointsToNewPlayers();
}

// Gives a player's record its starting values and puts the player in the queue for skill points;
// giveSkillpointsToNewPlayers has to be called afterwards to hand them out. In a co-op challenge
// without an ID nothing is done, and onCoopChallengeUpdatedServer comes back to the player.
void ArenaCoopManager::initializePlayerInfoState(IPlayerInfoState& record) {
  if (!engine::net::Network::IsServer()) return;
  if (GameModeManager::IsCoopChallenge() && (state == nullptr || state->ActiveChallengeID().empty())) return;
  const std::string id = record.PlayFabID();
  // A player can be set up more than once before the points are given, and the queue still holds
  // each ID only once.
  if (std::find(_playersAwaitingSkillPoints.begin(), _playersAwaitingSkillPoints.end(), id) ==
      _playersAwaitingSkillPoints.end())
    _playersAwaitingSkillPoints.push_back(id);
  record.SetNumClones(0);
  // This also serves as the sign that the record has been set up: onCoopChallengeUpdatedServer
  // leaves records alone where it is true.
  record.SetHasConfirmedUpgrades(true);
  if (const UpgradeManager* upgrades = UpgradeManager::Instance())
    record.SetUpgrades(UpgradeCollectionToken::CreateFrom(upgrades->GetDefaultPlayerUpgradesArray()));
  // A player who reconnected gets back the CoopClone level saved by
  // onPlayerStateAboutToBeReplacedByReconnect. This has to come after SetUpgrades, which would
  // replace it with the default set.
  const auto remembered = _disconnectedPlayfabIDToTeamReviveCount.find(id);
  if (remembered != _disconnectedPlayfabIDToTeamReviveCount.end())
    MultiplayerPlayerInfoManager::SetUpgradeLevel(id, UpgradeType::CoopClone, remembered->second);
  // Negative until the first player is set up. startPublicMatchServer measures its wait from this
  // moment, on the same network clock.
  if (_timeOfFirstPlayerJoining < 0.0f) {
    _timeOfFirstPlayerJoining = TimeManager::GetNetworkServerTime();
    welcomeFirstPlayerServer();
  }
}

void ArenaCoopManager::welcomeFirstPlayerServer() {
  if (_hasWelcomedFirstPlayer) return;
  _hasWelcomedFirstPlayer = true;
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence(WelcomeSpeechSequence, true, WelcomeSpeechDelay, nullptr);
}

void ArenaCoopManager::giveSkillpointsToNewPlayers() {
  if (state == nullptr) return;
  const CoopCustomGameSettings& settings = gameSettings();
  // A joiner gets the starting points plus one for each level won since the start. If the tier
  // starts at 10 levels and the settings give 4 points, a player there from the beginning gets 10
  // + 4 - 10 = 4, and one who joins at 13 levels gets 7. The lower limit of 0 covers the -1 that
  // OnClientRequestsStartingMatch can leave in the count.
  const int skillPoints =
      std::max(state->NumLevelsWon(), 0) + settings.StartSkillPoints - getStartNumLevelsWon(settings);
  for (const std::string& id : _playersAwaitingSkillPoints)
    if (IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id))
      record->SetSkillPoints(skillPoints);
  // The whole queue is emptied, including IDs whose record was not found. SetSkillPoints replaces
  // the total, so a player left in the queue would lose what had been earned or spent by the next
  // call.
  _playersAwaitingSkillPoints.clear();
}

// Makes one controller for each co-op station, matched by MultiplayerID, so calling it again adds
// only the missing ones. A station whose controller cannot be made is logged and passed over, and
// the others still get theirs.
void ArenaCoopManager::createUpgradeBotControllers() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  engine::net::NetSession* session = engine::net::Network::session();
  if (upgrades == nullptr || session == nullptr) return;
  for (const engine::Ref<UpgradeStation>& station : upgrades->CoopUpgradeStations) {
    if (!station) continue;
    bool made = false;
    for (const engine::Ref<MultiplayerUpgradeBotController>& controller : _upgradeBotControllers)
      made = made || (controller && controller->state() != nullptr &&
                      controller->state()->UpgradeStationID() == station->MultiplayerID);
    if (made) continue;
    engine::net::NetEntity* entity = session->Instantiate(NetTemplates::MultiplayerUpgradeBotController);
    MultiplayerUpgradeBotController* controller =
        entity != nullptr ? entity->gameObject()->GetComponent<MultiplayerUpgradeBotController>() : nullptr;
    if (controller == nullptr || controller->state() == nullptr) {
      engine::Debug::LogWarning("No upgrade robot controller could be made for co-op station {}",
                                station->MultiplayerID);
      continue;
    }
    // The test above looks for this ID on a later call, so a controller must carry it before it
    // joins the list. OnDestroy uses the list to destroy the controllers.
    controller->state()->SetUpgradeStationID(station->MultiplayerID);
    _upgradeBotControllers.emplace_back(controller);
  }
}

void ArenaCoopManager::startCombat() {
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->StartCombat();
}

// --- The server's match ---

void ArenaCoopManager::listenToServerEvents(bool listen) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The same lines add or remove the whole set, so an event listed here is also taken off in
  // OnDestroy. A call that would change nothing returns at once. Without an event manager the flag
  // stays as it was, and a later call can still do the work.
  if (_hasAddedServerEventListeners == listen || events == nullptr) return;
  _hasAddedServerEventListeners = listen;
  matchmanagers::Hear(*events, listen, GlobalEvents::MultiplayerPlayerInfoStateAdded,
                      OnRecord::Bind(this, &ArenaCoopManager::onPlayerInfoStateAdded));
  matchmanagers::Hear(*events, listen, GlobalEvents::PlayerDisconnected,
                      OnPlayFabID::Bind(this, &ArenaCoopManager::onPlayerDisconnectedServer));
  matchmanagers::Hear(*events, listen, GlobalEvents::CharacterKilled,
                      OnCharacter::Bind(this, &ArenaCoopManager::onCharacterKilledServer));
  matchmanagers::Hear(*events, listen, GlobalEvents::PlayerJoinedMultiplayerMatch,
                      OnConnection::Bind(this, &ArenaCoopManager::onPlayerJoinedServer));
  matchmanagers::Hear(*events, listen, GlobalEvents::LevelSpawned,
                      Plain::Bind(this, &ArenaCoopManager::onLevelSpawnedServer));
  matchmanagers::Hear(*events, listen, GlobalEvents::ArenaLiftArrived,
                      Plain::Bind(this, &ArenaCoopManager::onLiftArrivedServer));
  matchmanagers::Hear(*events, listen, GlobalEvents::ArenaLiftStartedUp,
                      Plain::Bind(this, &ArenaCoopManager::onLiftStartedUpServer));
  matchmanagers::Hear(*events, listen, GlobalEvents::CoopChallengeUpdated,
                      Plain::Bind(this, &ArenaCoopManager::onCoopChallengeUpdatedServer));
  matchmanagers::Hear(*events, listen, GlobalEvents::ExistingPlayerStateAboutToBeReplacedByReconnect,
                      OnRecord::Bind(this, &ArenaCoopManager::onPlayerStateAboutToBeReplacedByReconnect));
}

// Each level won is worth one level and one skill point for every player. These steps mirror the
// subtraction in OnClientRequestsStartingMatch, so the amounts have to be changed together.
void ArenaCoopManager::OnLevelDefeatedServer() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  state->SetNumLevelsWon(state->NumLevelsWon() + 1);
  MultiplayerPlayerInfoManager::IncreaseSkillPointsForAllPlayers(1);
  if (_hasMarkedGameAsInProgress || !GameModeManager::IsCoopChallenge() || IsInviteGame) return;
  // Reached only in public challenge games, and the mark stays set from then on. With a threshold
  // of 3 it is set when the third level is won.
  if (state->NumLevelsWon() >= ChallengeLevelsWonToSetInProgress) _hasMarkedGameAsInProgress = true;
}

// Ends the waiting room. Besides a client's request, startPublicMatchServer calls this when a
// public game has waited long enough.
void ArenaCoopManager::OnClientRequestsStartingMatch() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  state->SetIsWaitingForPlayersToJoin(false);
  const ChallengeManager* challenges = ChallengeManager::Instance();
  const bool endlessInvite = IsInviteGame && GameModeManager::IsEndlessCoop();
  const bool challengeWithOwnLevels =
      challenges != nullptr && challenges->HasActiveChallenge() && !challenges->IsCurrentChallengeEndless();
  // From 0 levels won the count goes to -1 here, and OnLevelDefeatedServer brings it back to 0
  // when the waiting room is won, so the first real level still finds a count of 0. A public
  // endless game without an active challenge skips this step and counts the waiting room.
  if (endlessInvite || challengeWithOwnLevels) {
    // The waiting room is won next; its level and skill point do not count.
    state->SetNumLevelsWon(state->NumLevelsWon() - 1);
    MultiplayerPlayerInfoManager::IncreaseSkillPointsForAllPlayers(-1);
  }
  // The waiting room may be found won in this call, so the flag and the lowered counts have to be
  // in place before it.
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->RefreshIsLevelWon();
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence("Coop_StartMatch", false, 0.0f, nullptr);
}

// Called after each death and each disconnect to see whether the team is down. It does nothing
// before the match starts, in the waiting room, while a revive is pending, while any player lives,
// or outside a fight, so an empty upgrade room is not a loss.
void ArenaCoopManager::refreshHasLostGameServer() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  if (!IsMatchStarted() || !_serverHasSpawnedLevelBeyondWaitingRoom || _isWaitingToSpawnClone) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker != nullptr && tracker->IsAnyPlayerAlive()) return;
  if (state->HasLostGame() || !IsCombatActiveOrElevatorMovingToArena()) return;
  // A shared clone buys a revive after a delay in place of a loss. The flag holds off further
  // calls during that delay; without it a second death or disconnect would schedule another revive
  // and use up another clone.
  if (state->SharedNumClones() > 0) {
    _isWaitingToSpawnClone = true;
    if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
      scheduler->Schedule(Plain::Bind(this, &ArenaCoopManager::reviveTeamServer), WaitBeforeSpawningClone);
    return;
  }
  state->SetHasLostGame(true);
}

// Uses up one shared clone and brings the connected players back at the lift in the upgrade room.
// Enemies are pushed away from the lift before it is moved.
void ArenaCoopManager::reviveTeamServer() {
  // Cleared before any early return, because the loss check and spawnMissingPlayerRobotsServer
  // both stand still while it is set.
  _isWaitingToSpawnClone = false;
  engine::net::NetSession* session = engine::net::Network::session();
  if (state == nullptr || session == nullptr || !engine::net::Network::IsServer() || state->HasLostGame()) return;
  state->SetSharedNumClones(state->SharedNumClones() - 1);
  // As a single player's next clone does, the team starts again from the
  // upgrade room; combat resumes when the lift is back in the arena.
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts != nullptr) {
    lifts->PushEnemiesAwayFromLift();
    lifts->SetToUpgradeRoom();
  }
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->SetRoundNotStarted();
  // The flow manager holds the server's own flag, while this one reaches the clients through
  // onHasRoundStartedChanged. Both have to be set back.
  state->SetHasRoundStarted(false);
  for (engine::net::NetConnection* connection : session->connections()) {
    const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(connection);
    if (connection == nullptr || record == nullptr || record->IsDisconnected()) continue;
    spawnPlayerRobotServer(*connection, *record);
  }
  // Gives the team a limited time to take the lift themselves. With a wait of 30, a revive at 200
  // seconds sets 230; onLiftStartedUpServer cancels it if the lift leaves earlier.
  _timeToAutoTriggerElevator = engine::Time::time() + static_cast<float>(WaitAfterTeamReviveToAutoTriggerElevator);
  dispatch(GlobalEvents::TeamRevivedServer);
}

// Makes a robot near the lift and hands its control to the connection. Returns null, with a
// warning in the log, when no robot or no network entity came of it; the player then does not
// count as having been given one.
FirstPersonMover* ArenaCoopManager::spawnPlayerRobotServer(engine::net::NetConnection& connection,
                                                           const IPlayerInfoState& record) {
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  const engine::Vector3 centre =
      lifts != nullptr && lifts->Lift ? lifts->Lift->transform()->position() : engine::Vector3::zero();
  CloneSpawningData spawn;
  // The spot is drawn from a square around the lift, so that teammates do not all appear at one
  // point. With an offset of 2 and the lift at x 10 and z 5, x falls between 8 and 12 and z
  // between 3 and 7, at the lift's own height. Without a lift the square lies around the world's
  // origin.
  spawn.Position = centre + engine::Vector3(engine::Random::Range(-ElevatorSpawnOffsetXZ, ElevatorSpawnOffsetXZ), 0.0f,
                                            engine::Random::Range(-ElevatorSpawnOffsetXZ, ElevatorSpawnOffsetXZ));
  spawn.DestroyConstructionProps = true;
  FirstPersonMover* robot = CloneSpawner().SpawnClone(spawn);
  if (robot == nullptr || robot->entity() == nullptr) {
    engine::Debug::LogWarning("The co-op server made no robot for {}", record.PlayFabID());
    return nullptr;
  }
  // Later checks find a player's robot by this ID. Without it spawnMissingPlayerRobotsServer would
  // take the player for one without a robot and make another at each check before the match.
  if (ICharacterState* character = robot->state()) character->SetPlayFabID(record.PlayFabID());
  robot->entity()->AssignControl(connection);
  _playersGivenRobots.insert(record.PlayFabID());
  return robot;
}

// Gives robots to connected players who have none alive. Before the match starts this covers
// everyone, including those who have just died in the waiting room. After the start it serves late
// joiners between fights, and the whole team if it has fallen in the waiting room.
void ArenaCoopManager::spawnMissingPlayerRobotsServer(float now) {
  // A negative time means that no check has been made yet, so the first call goes through. After
  // that the checks are SecondsBetweenPlayerRobotChecks apart.
  if (_timeToCheckPlayerRobots >= 0.0f && now < _timeToCheckPlayerRobots) return;
  _timeToCheckPlayerRobots = now + SecondsBetweenPlayerRobotChecks;
  engine::net::NetSession* session = engine::net::Network::session();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // While a revive is pending reviveTeamServer will make the robots, so making them here as well
  // would give players two.
  if (session == nullptr || tracker == nullptr || state->IsWaitingForInviteConfiguration() || state->HasLostGame() ||
      _isWaitingToSpawnClone)
    return;
  const bool started = IsMatchStarted();
  // The loss is only told beyond the waiting room: a team that has fallen in it would wait there for ever.
  const bool teamDownInWaitingRoom = started && !_serverHasSpawnedLevelBeyondWaitingRoom &&
                                     !_playersGivenRobots.empty() && !tracker->IsAnyPlayerAlive();
  // During a fight nobody is added; a late joiner waits for the next break and spectates until
  // then.
  if (started && IsCombatActiveOrElevatorMovingToArena() && !teamDownInWaitingRoom) return;
  for (engine::net::NetConnection* connection : session->connections()) {
    const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(connection);
    if (connection == nullptr || record == nullptr || record->IsDisconnected()) continue;
    const std::string& id = record->PlayFabID();
    if (id.empty() || tracker->TryGetLivingCharacterWithPlayFabID(id) != nullptr) continue;
    // Once the match has started, having been given a robot before rules a player out, so someone
    // who died cannot come back through this check. A player who joined late is not in the set yet
    // and gets one.
    if (started && _playersGivenRobots.contains(id) && !teamDownInWaitingRoom) continue;
    // Beside the lift there is no construction bay to play: the robot stands built.
    if (FirstPersonMover* robot = spawnPlayerRobotServer(*connection, *record))
      if (IFirstPersonMoverState* mover = robot->GetState()) mover->SetHasConstructionFinished(true);
  }
}

// --- The server's per-frame rules ---

bool ArenaCoopManager::isServerCopy() const {
  // Being on the server is not enough: the entity must be owned here too, so the timed rules run
  // only on the owning copy.
  return state != nullptr && engine::net::Network::IsServer() && entity() != nullptr && entity()->IsOwner();
}

void ArenaCoopManager::Update() {
  if (state == nullptr) return;
  const float now = engine::Time::time();
  // Tested before the server check, so that clients leave a lost game as well. The timer is
  // cleared first so that the exit is asked for only once.
  if (_timeToAutoShutdown >= 0.0f && now >= _timeToAutoShutdown) {
    _timeToAutoShutdown = -1.0f;
    engine::Debug::Log("ArenaCoopManager: the co-op game is over; leaving for the title screen");
    if (SceneTransitionManager* scenes = SceneTransitionManager::Instance()) scenes->DisconnectAndExitToMainMenu();
    return;
  }
  if (!isServerCopy()) return;
  spawnMissingPlayerRobotsServer(now);
  startPublicMatchServer();
  updateWaitingRoomEnemiesServer(now);
  updateAutoTriggerElevatorServer(now);
  removeIdlePlayerServer(now);
}

void ArenaCoopManager::startPublicMatchServer() {
  // A public game has no host to start it: its players wait a while for others, then the match starts.
  if (IsInviteGame || IsMatchStarted() || _timeOfFirstPlayerJoining < 0.0f || state->IsWaitingForInviteConfiguration())
    return;
  // Both times come from the network server clock. With a wait of 60 and a first player at 40, the
  // match starts at 100 at the earliest, however many have joined by then.
  if (TimeManager::GetNetworkServerTime() - _timeOfFirstPlayerJoining < WaitBeforeStartingPublicMatch) return;
  engine::Debug::Log("ArenaCoopManager: the public game has waited for its players; the match starts");
  OnClientRequestsStartingMatch();
}

// Keeps a limited number of enemies alive while players wait for the match. The timer is reset
// whenever the conditions fail, so a full wait passes again before the next enemy.
void ArenaCoopManager::updateWaitingRoomEnemiesServer(float now) {
  const LevelManager* levels = LevelManager::Instance();
  if (IsMatchStarted() || !state->HasRoundStarted() || _serverHasSpawnedLevelBeyondWaitingRoom || levels == nullptr ||
      !levels->LastSpawnedLevelHasTag(LevelTags::CoopWaitingRoom)) {
    _timeToSpawnNextWaitingRoomEnemy = -1.0f;
    return;
  }
  // The first enemy also waits: with an interval of 5, a waiting room that becomes active at 10
  // seconds gets its first enemy at 15 and the next at 20.
  if (_timeToSpawnNextWaitingRoomEnemy < 0.0f) _timeToSpawnNextWaitingRoomEnemy = now + WaitBetweenWaitingRoomEnemies;
  if (now < _timeToSpawnNextWaitingRoomEnemy) return;
  _timeToSpawnNextWaitingRoomEnemy = now + WaitBetweenWaitingRoomEnemies;
  // Dead or destroyed enemies leave the list first, otherwise they would use up places. When the
  // room is full this turn is skipped, and the next try comes a full interval later.
  std::erase_if(_waitingRoomEnemies, [](const engine::Ref<Character>& enemy) { return !enemy || !enemy->IsAlive(); });
  if (static_cast<int>(_waitingRoomEnemies.size()) < MaxWaitingRoomEnemies) spawnWaitingRoomEnemyServer();
}

// Picks a spawn point and an enemy kind at random, and does nothing if there is none of either to
// pick from.
void ArenaCoopManager::spawnWaitingRoomEnemyServer() {
  EnemyFactory* factory = EnemyFactory::Instance();
  const std::vector<SpawnPoint*> points = engine::FindObjectsOfType<SpawnPoint>();
  if (factory == nullptr || points.empty() || WaitingRoomEnemyTypes.empty()) return;
  // The distribution includes both ends, hence count - 1: three points give 0, 1 or 2. A count of
  // 0 would wrap round to a huge number, so the lists must be tested for being empty before this
  // is used.
  const auto draw = [this](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(_waitingRoomRandom);
  };
  SpawnPoint* point = points[draw(points.size())];
  const EnemyType kind = WaitingRoomEnemyTypes[draw(WaitingRoomEnemyTypes.size())];
  const engine::Vector3 at = point->transform()->position();
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  // The enemy faces the lift, or the way its spawn point faces when there is no lift.
  const engine::Vector3 lookAt =
      lifts != nullptr && lifts->Lift ? lifts->Lift->transform()->position() : at + point->transform()->forward();
  engine::Transform* robot = factory->SpawnEnemy(kind, at, lookAt);
  if (robot == nullptr) return;
  // Tracked here so that it counts towards MaxWaitingRoomEnemies.
  if (auto* character = robot->GetComponent<Character>()) _waitingRoomEnemies.emplace_back(character);
  if (AIManager* ai = AIManager::Instance()) {
    ai->OnEnemySpawnedFromSpawnPoint(robot, point);
    ai->ActivateEnemyAI();  // the waiting room's combat is already on
  }
  // The enemy already exists at this point, so a failed effect is only logged and must not break
  // off the frame's remaining rules in Update.
  try {
    CreateCoopSpawnVFXEvent::Post(engine::net::GlobalTargets::Everyone, engine::net::Delivery::ReliableOrdered, at);
  } catch (const engine::net::NetException& e) {
    engine::Debug::LogWarning("ArenaCoopManager: the spawn effect was not sent: {}", e.what());
  }
}

void ArenaCoopManager::updateAutoTriggerElevatorServer(float now) {
  if (_timeToAutoTriggerElevator < 0.0f || now < _timeToAutoTriggerElevator) return;
  // Cleared before the other tests, so each revive gets a single attempt. If the lift is already
  // bound for the arena or the game is lost, nothing more happens.
  _timeToAutoTriggerElevator = -1.0f;
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr || lifts->GetLiftTarget() == ArenaLiftPosition::Arena || state->HasLostGame()) return;
  engine::Debug::Log("ArenaCoopManager: the revived team did not take the lift; sending it to the arena");
  lifts->SendLiftToArena();
}

// Disconnects a player whose robot has had no input for MaxSecondsWithoutInput. Only living player
// robots are looked at, so someone who is dead or spectating is not removed here.
void ArenaCoopManager::removeIdlePlayerServer(float now) {
  if (_lastDisconnectAFKPlayerTime >= 0.0f && now - _lastDisconnectAFKPlayerTime < SecondsBetweenIdlePlayerRemovals)
    return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  for (const engine::Ref<Character>& living : tracker->GetAllLivingCharacters()) {
    auto* robot = dynamic_cast<FirstPersonMover*>(living.get());
    if (robot == nullptr || !robot->IsAlivePlayer()) continue;
    engine::net::NetConnection* connection = robot->entity() != nullptr ? robot->entity()->controller() : nullptr;
    // The server's own player and robots nobody steers from afar are never idle players.
    if (connection == nullptr || robot->GetSecondsSinceLastInputReceived() < MaxSecondsWithoutInput) continue;
    const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(connection);
    engine::Debug::LogWarning("ArenaCoopManager: removing {} after {} seconds without input",
                              record != nullptr ? record->PlayFabID() : connection->ToString(),
                              static_cast<int>(robot->GetSecondsSinceLastInputReceived()));
    // One player is removed per call, and the recorded time holds back the next removal for
    // SecondsBetweenIdlePlayerRemovals. Two players idle at once therefore leave one after the
    // other.
    _lastDisconnectAFKPlayerTime = now;
    connection->Disconnect();
    return;
  }
}

// Sets up a player who joins after the server's own setup. In a challenge without an ID the first
// call does nothing, so no points are given either until the challenge is known.
void ArenaCoopManager::onPlayerInfoStateAdded(IPlayerInfoState* record) {
  if (record == nullptr || state == nullptr || !engine::net::Network::IsServer()) return;
  initializePlayerInfoState(*record);
  giveSkillpointsToNewPlayers();
}

// Runs while the old record can still be read and saves its CoopClone level under the PlayFab ID.
// initializePlayerInfoState puts the level into the new record. Without an upgrade token, or
// without that upgrade in it, nothing is saved.
void ArenaCoopManager::onPlayerStateAboutToBeReplacedByReconnect(IPlayerInfoState* record) {
  if (record == nullptr || !engine::net::Network::IsServer()) return;
  const auto* token = dynamic_cast<const UpgradeCollectionToken*>(record->Upgrades());
  if (token == nullptr) return;
  const auto found = token->UpgradeCollection.find(UpgradeType::CoopClone);
  if (found != token->UpgradeCollection.end())
    _disconnectedPlayfabIDToTeamReviveCount[record->PlayFabID()] = found->second;
}

// Catches up on players whom initializePlayerInfoState turned away while the challenge had no ID.
// Records already set up have HasConfirmedUpgrades true and keep their values. Players who are
// still choosing upgrades would be reset, as the same flag tells the two apart.
void ArenaCoopManager::onCoopChallengeUpdatedServer() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs()) {
    IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id);
    if (record != nullptr && !record->HasConfirmedUpgrades()) initializePlayerInfoState(*record);
  }
  giveSkillpointsToNewPlayers();
}

// Worked out afresh for each level from its tag, so it turns false again if the waiting room is
// spawned once more. The loss check and the waiting-room enemies both depend on it.
void ArenaCoopManager::onLevelSpawnedServer() {
  const LevelManager* levels = LevelManager::Instance();
  _serverHasSpawnedLevelBeyondWaitingRoom =
      levels != nullptr && !levels->LastSpawnedLevelHasTag(LevelTags::CoopWaitingRoom);
}

void ArenaCoopManager::onLiftArrivedServer() {
  const ArenaLiftManager* lift = ArenaLiftManager::Instance();
  // Only an arrival in the upgrade room starts the upgrade time; an arrival in the arena changes
  // nothing.
  if (state == nullptr || lift == nullptr || lift->GetLiftTarget() != ArenaLiftPosition::UpgradeRoom) return;
  state->SetUpgradeTimerStartTime(TimeManager::GetNetworkServerTime());
}

void ArenaCoopManager::onLiftStartedUpServer() {
  _timeToAutoTriggerElevator = -1.0f;  // someone sent it
  // The same idle value as in serverInitializeData, written because the time for choosing upgrades
  // is over once the lift leaves.
  if (state != nullptr) state->SetUpgradeTimerStartTime(-100.0f);
}

void ArenaCoopManager::onPlayerJoinedServer(engine::net::NetConnection* /*connection*/) {
  _timeSpentWaitingForPlayersToJoin = -1.0f;
}

void ArenaCoopManager::onCharacterKilledServer(Character* /*character*/) { refreshHasLostGameServer(); }

// A player who leaves can be the last one standing, so the loss check is needed here as well as
// after a death.
void ArenaCoopManager::onPlayerDisconnectedServer(std::string /*playFabID*/) { refreshHasLostGameServer(); }

// --- A client's listeners ---

void ArenaCoopManager::listenToClientEvents(bool listen) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Works as listenToServerEvents does, with a flag of its own, so the two sets can be added and
  // removed independently.
  if (_hasAddedClientEventListeners == listen || events == nullptr) return;
  _hasAddedClientEventListeners = listen;
  matchmanagers::Hear(*events, listen, GlobalEvents::CharacterKilled,
                      OnCharacter::Bind(this, &ArenaCoopManager::onCharacterKilledClient));
  matchmanagers::Hear(*events, listen, GlobalEvents::ClientGainedControlOfCharacter,
                      Plain::Bind(this, &ArenaCoopManager::onClientGainedControlOfCharacter));
  matchmanagers::Hear(*events, listen, GlobalEvents::LevelCleanupStarted,
                      Plain::Bind(this, &ArenaCoopManager::onLevelCleanupStartedClient));
}

// In a started match the death of this client's own robot leads to spectating, and other deaths
// are ignored. In the waiting room the robot will be replaced, so the view stays and only the
// debris is limited.
void ArenaCoopManager::onCharacterKilledClient(Character* character) {
  if (!engine::net::Network::IsClient()) return;
  if (IsMatchStarted()) {
    if (character != nullptr && character->IsMainPlayer())
      if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->EnterSpectatorMode();
    return;
  }
  // Enemies keep coming in the waiting room with no level cleanup in between, so the garbage is
  // cut down to the limit at each death.
  if (GarbageManager* garbage = GarbageManager::Instance())
    garbage->DestroyAllGarbageExceedingCount(MaxGarbageToAllowInWaitingRoom);
}

// Undoes the spectating begun after a death or a late join, as the player now has a robot to steer
// again.
void ArenaCoopManager::onClientGainedControlOfCharacter() {
  if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->ExitSpectatorMode();
}

void ArenaCoopManager::onLevelCleanupStartedClient() {
  if (!engine::net::Network::IsClient()) return;
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->MoveUnclaimedGarbageToGarbageRoom();
}
