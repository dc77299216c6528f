/*
 * Runs a last-bot-standing match from the waiting area to the shutdown, as stages held in the
 * replicated MatchProgress value. On the server UpdateServer moves the stages on by countdown,
 * carried players and timers, while deaths and disconnections meet in EliminatePlayer, which gives
 * placements and settles the match when at most one human is left. State callbacks turn the
 * replicated values into music, speech, spectating and global events. CreateNetworked has to run
 * on the server before the match can move, because it sets the first stage and adds the server's
 * listeners. Client and server listeners have separate flags, as one process can be both.
 */
#include "modes/BattleRoyaleManager.h"

#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "arena/GarbageManager.h"
#include "combat/abilities/EnergyUI.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "editor/workspace/LevelEditorLightManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "flow/CloneSpawner.h"
#include "modes/BattleRoyaleCustomGameManager.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/BattleRoyaleUI.h"
#include "modes/MatchManagerParts.h"
#include "modes/UpgradeDropRobotStation.h"
#include "modes/lbs/BattleRoyaleDialogueManager.h"
#include "modes/lbs/BattleRoyaleTransportBot.h"
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "net/schema/NetTemplates.h"
#include "online/CurrentlySpectatingUI.h"
#include "online/GameRequestType.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "online/MultiplayerSpectateManager.h"
#include "online/PlayFabPlayerStatsManager.h"
#include "online/UpgradeCollectionToken.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "services/playfab/PlayFabServerAPI.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/GarbageTarget.h"

using Plain = engine::Delegate<void()>;
using OnCharacter = engine::Delegate<void(Character*)>;
using OnRecord = engine::Delegate<void(IPlayerInfoState*)>;
using OnPlayFabID = engine::Delegate<void(std::string)>;

namespace {

// The last seconds before the start that the commentator counts down aloud.
constexpr int kCountdownVoicedSeconds = 5;

// A flat list of numbers read as (type, level) pairs.
std::vector<UpgradeTypeAndLevel> upgradePairs(const std::vector<double>& numbers) {
  std::vector<UpgradeTypeAndLevel> upgrades;
  // The test on i + 1 drops a last number without a partner: five numbers give two pairs.
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
    upgrades.push_back({static_cast<UpgradeType>(static_cast<int>(numbers[i])), static_cast<int>(numbers[i + 1])});
  // Types that are not known are taken out afterwards, so the result can be shorter than the data
  // suggests.
  UpgradeTypeAndLevel::RemoveUnknownTypes(upgrades);
  return upgrades;
}

// A flat list of numbers read as (players, seconds) rows.
std::vector<BattleRoyalePlayerCountdownConfig> countdownRows(const std::vector<double>& numbers) {
  std::vector<BattleRoyalePlayerCountdownConfig> rows;
  // The numbers 2, 60, 4, 30 become the rows (2 players, 60 s) and (4 players, 30 s); an odd
  // number at the end is left out.
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
    rows.push_back({static_cast<int>(numbers[i]), static_cast<float>(numbers[i + 1])});
  return rows;
}

// Single values fall back to what the manager already holds, so a key missing from the data keeps
// the member's default. A list is replaced as a whole, and only when its key is present.
void readSettings(BattleRoyaleManager& m, const engine::TemplateValues& v) {
  m.MinPlayersToStartGame = v.GetInt("MinPlayersToStartGame", m.MinPlayersToStartGame);
  if (v.Has("StartUpgrades")) m.StartUpgrades = upgradePairs(v.GetNumbers("StartUpgrades"));
  if (v.Has("CountdownForPlayersConfigs"))
    m.CountdownForPlayersConfigs = countdownRows(v.GetNumbers("CountdownForPlayersConfigs"));
  if (v.Has("PrivateCountdownForPlayersConfigs"))
    m.PrivateCountdownForPlayersConfigs = countdownRows(v.GetNumbers("PrivateCountdownForPlayersConfigs"));
  m.TimeToWaitBetweenRespawnsInWaitingArea =
      v.GetFloat("TimeToWaitBetweenRespawnsInWaitingArea", m.TimeToWaitBetweenRespawnsInWaitingArea);
  m.WaitingAreaSpawnSpread = v.GetFloat("WaitingAreaSpawnSpread", m.WaitingAreaSpawnSpread);
  m.TimeToShowAutoShutDownLabel = v.GetFloat("TimeToShowAutoShutDownLabel", m.TimeToShowAutoShutDownLabel);
  m.MaxTimeToHangAroundAfterSettled = v.GetFloat("MaxTimeToHangAroundAfterSettled", m.MaxTimeToHangAroundAfterSettled);
  m.TransportBotTravelTime = v.GetFloat("TransportBotTravelTime", m.TransportBotTravelTime);
  m.MaxGarbageToAllowInWaitingRoom = v.GetInt("MaxGarbageToAllowInWaitingRoom", m.MaxGarbageToAllowInWaitingRoom);
  m.UseRandomStartUpgrades = v.GetBool("UseRandomStartUpgrades", m.UseRandomStartUpgrades);
  if (v.Has("RandomStartUpgradesBase"))
    m.RandomStartUpgradesBase = upgradePairs(v.GetNumbers("RandomStartUpgradesBase"));
  // Variants are read under numbered keys from 0 up to the first gap: with 0, 1 and 3 in the data,
  // 3 is not reached. They are appended to the list, not put in its place.
  for (int i = 0;; ++i) {
    const std::string key = "RandomStartUpgradeVariants." + std::to_string(i);
    if (!v.Has(key)) break;
    UpgradeTypeAndLevelList variant;
    variant.Upgrades = upgradePairs(v.GetNumbers(key));
    m.RandomStartUpgradeVariants.push_back(std::move(variant));
  }
  m.StartSkillPoints = v.GetInt("StartSkillPoints", m.StartSkillPoints);
  m.GarbageOffsetFromPlayer = v.GetVector3("GarbageOffsetFromPlayer", m.GarbageOffsetFromPlayer);
  m.GarbageOffsetPerGarbage = v.GetVector3("GarbageOffsetPerGarbage", m.GarbageOffsetPerGarbage);
  m.PlayerCountToTrackWins = v.GetInt("PlayerCountToTrackWins", m.PlayerCountToTrackWins);
  m.TimeToGatherInRing = v.GetFloat("TimeToGatherInRing", m.TimeToGatherInRing);
  m.FightTimeBeforeFinalZone = v.GetFloat("FightTimeBeforeFinalZone", m.FightTimeBeforeFinalZone);
  m.KillHeight = v.GetFloat("KillHeight", m.KillHeight);
}

// The winner's spotlight: a light cone on a small object.
const engine::Template& winSpotlightTemplate() {
  static const engine::Template spotlight("BattleRoyaleWinSpotlight", [](engine::GameObject&, const auto&) {});
  return spotlight;
}

// Without an event manager the event is dropped silently, which spares the callers a check of
// their own.
void dispatch(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}

// The clip is named by a pointer to member, so a caller can choose one without having the library
// at hand; it is looked up only after the library is known to exist.
void playMusic(const AudioClipDefinition AudioLibrary::*clip) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  audio->PlayMusicClip(library->*clip);
}

// Adds or removes one listener. For a removal the caller binds the same object and method again,
// so both calls must name the same event, method and delegate type.
template <class Callback>
void hear(GlobalEventManager& events, bool listen, const char* name, const Callback& callback) {
  if (listen) {
    events.AddEventListener(name, callback);
  } else {
    events.RemoveEventListener(name, callback);
  }
}

}  // namespace

const engine::Template& BattleRoyaleManager::MakeTemplate() {
  static const engine::Template manager("BattleRoyaleManager",
                                        [](engine::GameObject& root, const engine::TemplateValues& v) {
                                          // The data's values are laid over the component's
                                          // defaults here; the spotlight is set separately because
                                          // it does not come from the data.
                                          auto* battle = root.AddComponent<BattleRoyaleManager>();
                                          readSettings(*battle, v);
                                          battle->WinSpotlightTemplate = winSpotlightTemplate();
                                        });
  return manager;
}

void BattleRoyaleManager::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The zone, the transport bot and the upgrade station are created by the server during the
  // match, so their templates are registered along with the manager's own.
  BattleRoyaleFinalZone::RegisterNetworkTemplate();
  BattleRoyaleTransportBot::RegisterNetworkTemplate();
  UpgradeDropRobotStation::RegisterNetworkTemplate();
  matchmanagers::RegisterTemplate(NetTemplates::BattleRoyaleManager,
                                  BattleRoyaleManagerState_Meta::Instance().typeKey(), MakeTemplate());
}

BattleRoyaleManager* BattleRoyaleManager::CreateNetworked(bool randomMatch) {
  BattleRoyaleManager* manager =
      matchmanagers::InstantiateOnServer<BattleRoyaleManager>(NetTemplates::BattleRoyaleManager, "BattleRoyaleManager");
  // A manager without a state could not hold the match's values, so it is reported as a failure.
  if (manager == nullptr || manager->state == nullptr) return nullptr;
  // This must be set before the next call: serverInitializeData evaluates the countdown, and
  // IsPrivateMatch reads this value on a server to choose between the public and the private
  // rules.
  manager->IsRandomMatch = randomMatch;
  manager->serverInitializeData();
  return manager;
}

// --- Every peer ---

void BattleRoyaleManager::Attached() {
  _isDetached = false;
  // The base class is named because the member called state hides the method.
  state = EntityEventListener<IBattleRoyaleManagerState>::state();
  if (state == nullptr) return;
  // The replicated values are the server's to write.
  if (engine::net::Network::IsServer()) state->SetMinPlayersToStartGame(MinPlayersToStartGame);
  // The callbacks are bound at the first attach with a state; the flag prevents a second set from
  // making each change run its handler twice.
  if (!_hasAddedStateCallbacks) {
    _hasAddedStateCallbacks = true;
    state->AddCallback("MatchProgress", Plain::Bind(this, &BattleRoyaleManager::onMatchProgressChanged));
    state->AddCallback("MinPlayersToStartGame",
                       Plain::Bind(this, &BattleRoyaleManager::onMinPlayersToStartGameChanged));
    state->AddCallback("TimeToGameStart", Plain::Bind(this, &BattleRoyaleManager::onTimeToGameStartChanged));
  }
  engine::Debug::Log("BattleRoyaleManager.Attached");
  matchmanagers::HideConnectingScreen();
  // What follows is for players only: speech, the match's interface, client events and music. A
  // server without a client stops here.
  if (!engine::net::Network::IsClient()) return;
  // The countdown's voice lines are read as the match is joined: read at
  // their second, the first of them had the game index the whole speech
  // folder in the middle of the waiting room's frames.
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    for (int seconds = 1; seconds <= kCountdownVoicedSeconds; ++seconds)
      speech->GetPlayTimeOfSentence("BR_Countdown" + std::to_string(seconds), 0);
  if (GameUIRoot* ui = GameUIRoot::Instance(); ui != nullptr && ui->BattleRoyaleUI) ui->BattleRoyaleUI->Show();
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag is set only when an event manager was there to register with, so a later attach can
  // still add the listeners.
  if (events != nullptr && !_hasAddedClientEventListeners) {
    _hasAddedClientEventListeners = true;
    events->AddEventListener(GlobalEvents::ClientGainedControlOfCharacter,
                             Plain::Bind(this, &BattleRoyaleManager::onClientGainedControlOfCharacter));
    events->AddEventListener(GlobalEvents::LevelSpawned, Plain::Bind(this, &BattleRoyaleManager::onLevelSpawnedClient));
    events->AddEventListener(GlobalEvents::CharacterKilled,
                             OnCharacter::Bind(this, &BattleRoyaleManager::onCharacterKilledClient));
  }
  // A player can join when the stage is already set, so the music is chosen from the present state
  // and does not wait for the next change.
  refreshMusic();
}

void BattleRoyaleManager::Detached() {
  _isDetached = true;
  // The null state is what stops the rest: isServerCopy becomes false, and the state callbacks
  // that need a value return early.
  state = nullptr;
}

void BattleRoyaleManager::OnDestroy() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Each group is removed only if it was added. The list has to match the registrations in
    // serverInitializeData and Attached; a listener left out would go on pointing to this
    // destroyed object.
    if (_hasAddedServerEventListeners) {
      hear(*events, false, GlobalEvents::NumMultiplayerPlayersChanged,
           Plain::Bind(this, &BattleRoyaleManager::onNumPlayersChangedServer));
      hear(*events, false, GlobalEvents::BattleRoyaleCustomGameDataReceivedServer,
           Plain::Bind(this, &BattleRoyaleManager::onCustomGameDataReceivedServer));
      hear(*events, false, GlobalEvents::MultiplayerPlayerInfoStateAdded,
           OnRecord::Bind(this, &BattleRoyaleManager::onPlayerInfoStateAddedServer));
      hear(*events, false, GlobalEvents::CharacterKilled,
           OnCharacter::Bind(this, &BattleRoyaleManager::onCharacterKilledServer));
      hear(*events, false, GlobalEvents::PlayerDisconnected,
           OnPlayFabID::Bind(this, &BattleRoyaleManager::onPlayerDisconnectedServer));
    }
    if (_hasAddedClientEventListeners) {
      hear(*events, false, GlobalEvents::ClientGainedControlOfCharacter,
           Plain::Bind(this, &BattleRoyaleManager::onClientGainedControlOfCharacter));
      hear(*events, false, GlobalEvents::LevelSpawned, Plain::Bind(this, &BattleRoyaleManager::onLevelSpawnedClient));
      hear(*events, false, GlobalEvents::CharacterKilled,
           OnCharacter::Bind(this, &BattleRoyaleManager::onCharacterKilledClient));
    }
  }
  _hasAddedServerEventListeners = false;
  _hasAddedClientEventListeners = false;
  // If a newer manager has already become the instance, it is left in place.
  if (_instance == this) _instance = nullptr;
}

std::string BattleRoyaleManager::GetWinnerName() const {
  if (state == nullptr) return std::string();
  // The server stores the plain word when nobody won; it is translated here so that each player
  // reads it in his own language.
  return NobodyWon() ? LocalizationManager::GetTranslatedString("Nobody") : state->WinnerName();
}

bool BattleRoyaleManager::IsLocalPlayerTheWinner() const {
  if (!IsProgress(BattleRoyaleMatchProgress::MatchSettled)) return false;
  const IPlayerInfoState* record =
      MultiplayerPlayerInfoManager::GetPlayerInfoState(MultiplayerLoginManager::GetLocalPlayFabID());
  // A record that has no entity behind it is not trusted to say who won.
  if (record == nullptr || record->NetworkState().entity() == nullptr) return false;
  // A placement of 0 means none has been given. Any other value decides alone, and only without
  // one is the winner's name compared.
  if (record->GamePlacement() != 0) return record->GamePlacement() == 1;
  return !NobodyWon() && !state->WinnerName().empty() && record->DisplayName() == state->WinnerName();
}

bool BattleRoyaleManager::IsPrivateMatch() const {
  // A real server knows the kind of match from the value given to CreateNetworked. Other processes
  // go by their last matchmaking request, and having made no request counts as private.
  if (engine::net::Network::IsServer() && !engine::net::Network::IsSinglePlayer()) return !IsRandomMatch;
  const auto& request = MultiplayerMatchmakingManager::LastDuelRequest;
  return !request.has_value() || request->GameType != GameRequestType::RandomBattleRoyale;
}

std::vector<UpgradeTypeAndLevel> BattleRoyaleManager::GetStartUpgrades() const {
  // Three outcomes: the fixed list when random upgrades are off, the base list alone when they are
  // on but no variants exist, and otherwise one variant with the base list added.
  if (!UseRandomStartUpgrades || RandomStartUpgradeVariants.empty())
    return UseRandomStartUpgrades ? RandomStartUpgradesBase : StartUpgrades;
  // Drawn anew at each call, so two players, or one player asked about twice, can get different
  // variants.
  const int pick = engine::Random::Range(0, static_cast<int>(RandomStartUpgradeVariants.size()));
  std::vector<UpgradeTypeAndLevel> upgrades = RandomStartUpgradeVariants[static_cast<std::size_t>(pick)].Upgrades;
  // The variant's upgrades come first and the base follows; duplicates between the two are not
  // removed here.
  upgrades.insert(upgrades.end(), RandomStartUpgradesBase.begin(), RandomStartUpgradesBase.end());
  return upgrades;
}

void BattleRoyaleManager::onMatchProgressChanged() {
  if (state == nullptr) return;
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr) ui->SetPlayerHUDVisible(true);
  // As the players are fetched from the waiting area, its debris is cleared away and the lighting
  // goes over to the main level's.
  if (IsProgress(BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers)) {
    if (GarbageManager* garbage = GarbageManager::Instance()) garbage->DestroyAllGarbage();
    if (LevelEditorLightManager* lights = LevelEditorLightManager::Instance()) lights->SwitchToMainLevelLightSettings();
  }
  const bool client = engine::net::Network::IsClient();
  // The flag starts the victory routine once, even if this handler runs again while the match is
  // settled.
  if (client && IsProgress(BattleRoyaleMatchProgress::MatchSettled) && !_hasStartedSettledSequence) {
    _hasStartedSettledSequence = true;
    StartRoutine(settledSequence());
  }
  refreshMusic();
  // From the start of the fight onwards a client without a living robot watches the others. This
  // covers a player who lost his robot before the fight as well as one beaten during it.
  if (client && IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted)) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    const Character* own =
        tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(MultiplayerLoginManager::GetLocalPlayFabID())
                           : nullptr;
    MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance();
    if ((own == nullptr || !own->IsAlive()) && spectate != nullptr && !spectate->IsInMultiplayerSpectatorMode())
      spectate->EnterSpectatorMode();
  }
  // Sent last, so that listeners find music and spectating already adapted to the new stage.
  dispatch(GlobalEvents::BattleRoyaleMatchProgressChanged);
}

void BattleRoyaleManager::refreshMusic() {
  // Also called from Attached, so it must cope with any stage, and it does nothing for a server
  // without a client.
  if (_isDetached || state == nullptr || !engine::net::Network::IsClient()) return;
  const auto progress = static_cast<BattleRoyaleMatchProgress>(state->MatchProgress());
  switch (progress) {
    case BattleRoyaleMatchProgress::NotStarted:
    case BattleRoyaleMatchProgress::InWaitingArea: playMusic(&AudioLibrary::BattleRoyaleWaitingMusic); break;
    // Being carried off and gathering in the ring share one piece of music.
    case BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers:
    case BattleRoyaleMatchProgress::GatheringGarbageBotsInRing:
      playMusic(&AudioLibrary::BattleRoyaleTransitionMusic);
      break;
    case BattleRoyaleMatchProgress::FightingStarted: playMusic(&AudioLibrary::BattleRoyaleCombatMusic); break;
    case BattleRoyaleMatchProgress::CombatAreaShrinking: {
      AudioManager* audio = AudioManager::Instance();
      const AudioLibrary* library = AudioLibrary::Instance();
      if (audio == nullptr || library == nullptr) break;
      const engine::AudioSource* music = audio->MusicAudioSource.get();
      // If the final music is already on, a repeated refresh must not stop it and play the arrival
      // sound again.
      if (music != nullptr && music->clip() == library->BattleRoyaleFinalBattleMusic.Clip) break;
      audio->StopMusic();
      audio->PlayClipGlobal(library->BRFinalZoneArrival);
      // The old music is stopped and the new one held back for 4.5 s, which leaves the arrival
      // sound to be heard by itself.
      audio->WaitThenPlayMusic(library->BattleRoyaleFinalBattleMusic, 4.5f);
      break;
    }
    case BattleRoyaleMatchProgress::MatchSettled: playMusic(&AudioLibrary::MultiplayerVictoryMusic); break;
  }
}

void BattleRoyaleManager::onMinPlayersToStartGameChanged() {
  dispatch(GlobalEvents::BattleRoyaleMinPlayersToStartUpdated);
}

void BattleRoyaleManager::onTimeToGameStartChanged() {
  const int seconds = GetSecondsToGameStart();
  // The replicated time changes many times within one second, so the number last spoken is
  // remembered: 5 is said once, then nothing until the value reaches 4.
  if (seconds >= 1 && seconds <= kCountdownVoicedSeconds && seconds != _lastCountdownNumberVocialized) {
    _lastCountdownNumberVocialized = seconds;
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
      speech->PlayOneOffAudioClip("BR_Countdown" + std::to_string(seconds), 0.0f);
  } else if (seconds == 0 && _lastCountdownNumberVocialized != 0) {
    // The start sound needs a number spoken before it, so a time of zero without a countdown stays
    // silent. Setting the memory back to 0 keeps the sound from repeating while the time remains
    // at zero.
    _lastCountdownNumberVocialized = 0;
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->BRRoundStart1);
  }
  dispatch(GlobalEvents::BattleRoyaleTimeToGameStartUpdated);
}

// --- Clients ---

void BattleRoyaleManager::onClientGainedControlOfCharacter() {
  // Each time the player receives a robot the debris is cut back to the permitted amount, so that
  // repeated practice deaths do not pile it up.
  if (GarbageManager* garbage = GarbageManager::Instance())
    garbage->DestroyAllGarbageExceedingCount(MaxGarbageToAllowInWaitingRoom);
  // With a robot of his own again, the player no longer needs the spectator view.
  if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->ExitSpectatorMode();
}

void BattleRoyaleManager::onCharacterKilledClient(Character*) {
  // Whose death it was does not matter here: after each one the handler looks whether the local
  // player still has a living robot. The flag lets the elimination event go out once.
  if (_isLocalPlayerEliminated || !IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted)) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* own = tracker != nullptr
                             ? tracker->TryGetLivingCharacterWithPlayFabID(MultiplayerLoginManager::GetLocalPlayFabID())
                             : nullptr;
  if (own != nullptr && own->IsAlive()) return;
  _isLocalPlayerEliminated = true;
  dispatch(GlobalEvents::LocalPlayerEliminatedFromBattleRoyaleMatch);
}

void BattleRoyaleManager::onLevelSpawnedClient() {
  // A level that has just appeared closes the upgrade screen if the player still has it open.
  if (GameUIRoot* ui = GameUIRoot::Instance(); ui != nullptr && ui->UpgradeUI) ui->UpgradeUI->Hide();
}

engine::Routine BattleRoyaleManager::settledSequence() {
  engine::Vector3 winnerPosition = engine::Vector3::zero();
  // Looks every 0.1 s until exactly one player character is alive. The loop body then runs through
  // once, and the flag set at its end stops it.
  while (!_isSpectatingWinner) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    FirstPersonMover* winner = tracker != nullptr && tracker->GetNumPlayerCharactersAlive() == 1
                                   ? tracker->GetFirstLivingPlayerCharacter()
                                   : nullptr;
    if (winner == nullptr) {
      co_await engine::Wait::Seconds(0.1f);
      continue;
    }
    // A beaten player's camera is moved to the winner; on the winner's own machine the victory
    // event is sent instead.
    if (winner->GetPlayFabID() != MultiplayerLoginManager::GetLocalPlayFabID()) {
      if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) {
        if (!spectate->IsInMultiplayerSpectatorMode()) spectate->EnterSpectatorMode();
        spectate->SpectatePlayerIfNotNull(winner->GetPlayFabID());
      }
    } else {
      dispatch(GlobalEvents::LocalPlayerWonBattleRotyaleMatch);
    }
    winner->PlayCameraAnimation("BattleRoyaleVictory");
    winner->PlayVictoryAnimation("BattleRoyaleVictory");
    // Kept as a value because the debris is moved seconds later, when the winner's object may no
    // longer be there to ask.
    winnerPosition = winner->transform()->position();
    // A winner who is riding would otherwise leave his mount acting on the keys last held.
    if (FirstPersonMover* mount = winner->GetCharacterWeAreRiding()) mount->ResetInputKeys();
    if (WinSpotlightTemplate.valid())
      if (engine::GameObject* spotlight = engine::Instantiate(WinSpotlightTemplate, winner->transform())) {
        // The spotlight is a child of the winner, so zero position and unit scale put it right on
        // him and it moves along with him.
        spotlight->transform()->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
        spotlight->transform()->SetLocalScale(engine::Vector3::one());
      }
    _isSpectatingWinner = true;
  }
  if (GameUIRoot* ui = GameUIRoot::Instance()) {
    if (ui->CurrentlySpectatingUI) ui->CurrentlySpectatingUI->Hide();
    if (ui->EnergyUI) ui->EnergyUI->Hide();
  }
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence("BR_VictoryAnnouncement", false, 2.0f, nullptr);
  co_await engine::Wait::Seconds(2.0f);
  const GarbageManager* garbage = GarbageManager::Instance();
  if (garbage == nullptr) co_return;
  // Weak references are stored instead of plain pointers because the loop pauses between pieces,
  // and one can be destroyed in that time. Each is checked again before it is moved.
  std::vector<engine::Ref<GarbageTarget>> pieces;
  for (GarbageTarget* piece : garbage->GetAllGarbageReadyForCollection()) pieces.emplace_back(piece);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Piece i lies i steps along the offset per piece: with an offset of (0, 1, 0) piece 3 is
    // placed 3 units above piece 0. A piece that has vanished still uses up its number and leaves
    // a gap.
    if (GarbageTarget* piece = pieces[i].get())
      piece->transform()->SetPosition(winnerPosition + GarbageOffsetFromPlayer +
                                      GarbageOffsetPerGarbage * static_cast<float>(i));
    co_await engine::Wait::Seconds(0.1f);
  }
}

// --- Transport-bot registry and hints ---

void BattleRoyaleManager::OnTransportBotCreated(BattleRoyaleTransportBot* bot) {
  // References to bots that no longer exist are dropped before the new one is added, so the list
  // does not grow with dead entries.
  std::erase_if(_transportBots, [](const auto& b) { return !b; });
  _transportBots.emplace_back(bot);
}

void BattleRoyaleManager::OnTransportBotHintCreated(BattleRoyaleTransportBotPathfindingHint* hint) {
  _transportPathfindingHints.emplace_back(hint);
}

BattleRoyaleTransportBotPathfindingHint* BattleRoyaleManager::GetClosestTransportPathfindingHint(
    const engine::Vector3& point) const {
  // Stays null when there are no hints or all of them are gone, so the caller has to check the
  // result.
  BattleRoyaleTransportBotPathfindingHint* closest = nullptr;
  float closestDistance = std::numeric_limits<float>::max();
  for (const auto& hint : _transportPathfindingHints) {
    if (!hint) continue;
    const float distance = (hint->transform()->position() - point).magnitude();
    // The strict comparison keeps the hint registered first when two are equally far away.
    if (distance < closestDistance) {
      closest = hint.get();
      closestDistance = distance;
    }
  }
  return closest;
}

// --- The server ---

bool BattleRoyaleManager::isServerCopy() const {
  // True for the copy that may decide the match: it has a state, runs on the server and owns its
  // entity. A manager with no entity at all passes too, so the rules also work on a plain state.
  return state != nullptr && engine::net::Network::IsServer() && (entity() == nullptr || entity()->IsOwner());
}

void BattleRoyaleManager::serverInitializeData() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  // Set before anything else because onNumPlayersChangedServer, called further down, does nothing
  // outside the waiting area.
  SetProgress(BattleRoyaleMatchProgress::InWaitingArea);
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events != nullptr && !_hasAddedServerEventListeners) {
    _hasAddedServerEventListeners = true;
    hear(*events, true, GlobalEvents::MultiplayerPlayerInfoStateAdded,
         OnRecord::Bind(this, &BattleRoyaleManager::onPlayerInfoStateAddedServer));
    hear(*events, true, GlobalEvents::CharacterKilled,
         OnCharacter::Bind(this, &BattleRoyaleManager::onCharacterKilledServer));
    hear(*events, true, GlobalEvents::PlayerDisconnected,
         OnPlayFabID::Bind(this, &BattleRoyaleManager::onPlayerDisconnectedServer));
    hear(*events, true, GlobalEvents::NumMultiplayerPlayersChanged,
         Plain::Bind(this, &BattleRoyaleManager::onNumPlayersChangedServer));
    hear(*events, true, GlobalEvents::BattleRoyaleCustomGameDataReceivedServer,
         Plain::Bind(this, &BattleRoyaleManager::onCustomGameDataReceivedServer));
  }
  // Players who were there before the manager raised their event before the listener existed, so
  // their records are prepared here.
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs())
    if (IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id))
      InitializePlayerRecord(*record);
  // A negative time means that no countdown is running; updateWaitingAreaServer returns when it
  // sees one.
  state->SetTimeToGameStart(-1.0f);
  // Called directly because the players already present will not cause another change of the
  // player count.
  onNumPlayersChangedServer();
  MultiplayerPlayerInfoManager::ResetKillCounts();
}

// Puts a player's record in its starting condition. The upgrades are drawn for this record alone,
// so with random upgrades the players need not start alike.
void BattleRoyaleManager::InitializePlayerRecord(IPlayerInfoState& record) const {
  record.SetSkillPoints(StartSkillPoints);
  record.SetNumClones(0);
  record.SetHasConfirmedUpgrades(false);
  const std::vector<UpgradeTypeAndLevel> upgrades = GetStartUpgrades();
  record.SetUpgrades(UpgradeCollectionToken::CreateFrom(upgrades));
  engine::Debug::Log("BattleRoyaleManager: {} starts with {} upgrades", record.DisplayName(), upgrades.size());
}

void BattleRoyaleManager::onPlayerInfoStateAddedServer(IPlayerInfoState* record) {
  // Once the match has left the waiting area a new record is left as it is, since handing out
  // starting upgrades then would overwrite what it holds.
  if (record != nullptr && IsProgressUpTo(BattleRoyaleMatchProgress::InWaitingArea)) InitializePlayerRecord(*record);
}

void BattleRoyaleManager::onNumPlayersChangedServer() {
  if (!IsProgress(BattleRoyaleMatchProgress::InWaitingArea)) return;
  // In a private match the countdown is held until the host has sent his settings, however many
  // players are there.
  if (IsPrivateMatch() && isWaitingForHostSettingsServer()) {
    state->SetTimeToGameStart(-1.0f);
    return;
  }
  // The countdown is worked out again from the present number of players, whether someone came or
  // left. The second argument is true for a public match.
  ApplyCountdownForPlayers(MultiplayerPlayerInfoManager::GetPlayerCount(), !IsPrivateMatch());
}

bool BattleRoyaleManager::isWaitingForHostSettingsServer() {
  const BattleRoyaleCustomGameManager* custom = BattleRoyaleCustomGameManager::Instance();
  // Without a custom game manager there is nobody to wait for, so the countdown is not held back.
  return custom != nullptr && !custom->CustomSettings().has_value();
}

void BattleRoyaleManager::onCustomGameDataReceivedServer() {
  const BattleRoyaleCustomGameManager* custom = BattleRoyaleCustomGameManager::Instance();
  if (!isServerCopy() || custom == nullptr || !custom->CustomSettings()) return;
  engine::Debug::Log("BattleRoyaleManager: the host's settings: standard levels {}, {} workshop levels",
                     custom->IsUsingStandardLevels() ? "on" : "off", custom->WorkshopLevelIDs().size());
  // The host has started his game: its countdown runs from now on.
  onNumPlayersChangedServer();
}

void BattleRoyaleManager::SetFinalZoneActivated() {
  // Lets other code bring the final zone on before its time. The stage test makes a second call,
  // or one outside the fight, do nothing.
  if (!isServerCopy() || !IsProgress(BattleRoyaleMatchProgress::FightingStarted)) return;
  activateFinalZoneServer();
}

void BattleRoyaleManager::Update() {
  if (!isServerCopy()) return;
  UpdateServer(engine::Time::deltaTime());
}

void BattleRoyaleManager::UpdateServer(float deltaTime) {
  if (!isServerCopy()) return;
  // The stage clock restarts whenever the stage differs from the one last seen, whoever changed
  // it. A change made in the switch below is noticed at the next call, which starts from 0 and
  // adds its own delta.
  if (state->MatchProgress() != _lastServerProgress) {
    _lastServerProgress = state->MatchProgress();
    _secondsInStage = 0.0f;
  }
  _secondsInStage += deltaTime;
  switch (static_cast<BattleRoyaleMatchProgress>(state->MatchProgress())) {
    case BattleRoyaleMatchProgress::NotStarted: break;
    case BattleRoyaleMatchProgress::InWaitingArea:
      updateWaitingAreaServer(deltaTime);
      respawnInWaitingAreaServer();
      break;
    case BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers: {
      // Lost and detached bots go first. That makes it possible to use each remaining reference
      // below without a check, and a bot that has disappeared cannot hold up the match.
      std::erase_if(_transportBots, [](const auto& bot) { return !bot || bot->IsDetached(); });
      // For an empty list this is true, so a match with no bots left moves on at once.
      const bool allCarry = std::all_of(_transportBots.begin(), _transportBots.end(),
                                        [](const auto& bot) { return bot->IsCarryingPlayer(); });
      if (allCarry) SetProgress(BattleRoyaleMatchProgress::GatheringGarbageBotsInRing);
      break;
    }
    case BattleRoyaleMatchProgress::GatheringGarbageBotsInRing:
      if (_secondsInStage >= TimeToGatherInRing) startFightingServer();
      break;
    case BattleRoyaleMatchProgress::FightingStarted:
      matchmanagers::KillRobotsBelowHeight(KillHeight);
      // The height check above can kill robots and so may settle the match in this same call;
      // activateFinalZoneServer therefore tests the stage again.
      if (_secondsInStage >= FightTimeBeforeFinalZone) activateFinalZoneServer();
      break;
    case BattleRoyaleMatchProgress::CombatAreaShrinking:
      // Falling still kills while the border closes, in addition to the time limit outside it.
      matchmanagers::KillRobotsBelowHeight(KillHeight);
      updateFinalZoneServer(deltaTime);
      break;
    case BattleRoyaleMatchProgress::MatchSettled: {
      // The value before clamping decides about the end, and players are shown no less than 0.
      // This stage goes on being updated after that, so the flag keeps the disconnection to one
      // call.
      const float left = state->TimeUntilAutoShutDown() - deltaTime;
      state->SetTimeUntilAutoShutDown(std::max(left, 0.0f));
      if (left <= 0.0f && !_hasShutDown) {
        _hasShutDown = true;
        engine::Debug::Log("BattleRoyaleManager: the match is over; the server shuts down");
        if (SceneTransitionManager* scenes = SceneTransitionManager::Instance()) scenes->DisconnectAndExitToMainMenu();
      }
      break;
    }
  }
}

void BattleRoyaleManager::updateWaitingAreaServer(float deltaTime) {
  const float t = state->TimeToGameStart();
  // No countdown has been set, so there is nothing to run down.
  if (t < 0.0f) return;
  // With too few players the clock stands still at its present value. The lower limit of 1 keeps
  // an empty server from counting down even if the minimum is set to 0.
  if (MultiplayerPlayerInfoManager::GetPlayerCount() < std::max(1, state->MinPlayersToStartGame())) return;
  const float left = std::max(t - deltaTime, 0.0f);
  state->SetTimeToGameStart(left);
  // Announced once in the manager's life; a countdown that is later raised again does not announce
  // it a second time.
  if (left <= kMatchAboutToStartSeconds && !_hasDispatchedMatchIsAboutToStart) {
    _hasDispatchedMatchIsAboutToStart = true;
    dispatch(GlobalEvents::BattleRoyaleMatchIsAboutToStartServer);
  }
  if (left <= 0.0f) startTransportServer();
}

void BattleRoyaleManager::startTransportServer() {
  if (!_hasMarkedServerNotJoinable) {
    _hasMarkedServerNotJoinable = true;
    engine::Debug::Log("BattleRoyaleManager: the match starts; no more players join");
  }
  // Nobody is respawned in the waiting area from now on, so the waiting times have no further use.
  _waitingAreaRespawnTimes.clear();
  // The number is fixed now because SettleMatch compares it with PlayerCountToTrackWins: players
  // who drop out during the fight do not stop the win from counting.
  _playerCountAtStart = MultiplayerPlayerInfoManager::GetPlayerCount();
  // The stage is set before the bots are made, so anything that asks during their creation already
  // sees the transport stage.
  SetProgress(BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers);
  BattleRoyaleTransportBot::CreateBotsForPlayersServer(*this);
}

void BattleRoyaleManager::startFightingServer() {
  // The bots receive their drop-off targets before the stage changes, so they have somewhere to go
  // by the time the fight is announced.
  BattleRoyaleTransportBot::AssignDropOffTargetsServer(_transportBots);
  SetProgress(BattleRoyaleMatchProgress::FightingStarted);
  if (BattleRoyaleUpgradeDropManager* drops = BattleRoyaleUpgradeDropManager::Instance())
    drops->StartSpawningUpgrades();
  engine::Debug::Log("BattleRoyaleManager: fighting has started");
}

void BattleRoyaleManager::activateFinalZoneServer() {
  if (!IsProgress(BattleRoyaleMatchProgress::FightingStarted)) return;
  // The result is not needed: in a level without a spawner the stage still changes, and
  // updateFinalZoneServer does nothing as long as no zone exists.
  BattleRoyaleFinalZone::CreateFromFirstSpawnerServer();
  // Times are counted from this activation, with nothing carried over.
  _secondsOutsideFinalZone.clear();
  SetProgress(BattleRoyaleMatchProgress::CombatAreaShrinking);
  engine::Debug::Log("BattleRoyaleManager: the final zone closes in");
}

void BattleRoyaleManager::updateFinalZoneServer(float deltaTime) {
  const BattleRoyaleFinalZone* zone = BattleRoyaleFinalZone::Instance();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (zone == nullptr || tracker == nullptr) return;
  // The robots to be killed are collected first, because a kill can change the list of living
  // characters while it is being walked through.
  std::vector<FirstPersonMover*> doomed;
  for (Character* character : tracker->GetAllLivingCharacters()) {
    auto* robot = dynamic_cast<FirstPersonMover*>(character);
    // The time limit applies to robots steered by players; those under AI control may stay
    // outside.
    if (robot == nullptr || !robot->IsAliveAndNotAIControlled()) continue;
    const std::string id = robot->GetPlayFabID();
    if (!zone->IsOutsideBorder(robot->transform()->position())) {
      // One step back inside wipes the count, so the limit is for a single stay: after 2 s outside
      // and a short return, the next stay begins at 0.
      _secondsOutsideFinalZone.erase(id);
      continue;
    }
    // A player without an entry gets one here that starts at 0.
    float& outside = _secondsOutsideFinalZone[id];
    outside += deltaTime;
    if (outside >= kSecondsOutsideFinalZoneToDie) doomed.push_back(robot);
  }
  for (FirstPersonMover* robot : doomed) {
    // The entry is removed along with the robot, so no old count remains under this player's id.
    _secondsOutsideFinalZone.erase(robot->GetPlayFabID());
    engine::Debug::Log("BattleRoyaleManager: {} stayed outside the final zone", robot->CharacterName);
    robot->Kill(nullptr, DamageSourceType::Laser, -1);
  }
}

// The exception is for the robot whose death or departure is being handled, since it may still be
// listed among the living. Without it the count could be one too high and the match would not
// settle.
int BattleRoyaleManager::countHumansAliveExcept(const Character* except) const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return 0;
  int count = 0;
  for (Character* character : tracker->GetAllLivingCharacters())
    if (character != nullptr && character != except && character->IsAliveAndNotAIControlled()) ++count;
  return count;
}

void BattleRoyaleManager::onCharacterKilledServer(Character* character) {
  if (!isServerCopy() || character == nullptr) return;
  // A robot under AI control has no record or placement; its death earns a remark and nothing
  // more.
  if (character->IsAIControlled()) {
    if (BattleRoyaleDialogueManager* dialogue = BattleRoyaleDialogueManager::Instance())
      dialogue->CommentOnPlayerDeath(character, 0);
    return;
  }
  _lastCharacterDeathTime = engine::Time::time();
  if (BattleRoyaleDialogueManager* dialogue = BattleRoyaleDialogueManager::Instance())
    dialogue->CommentOnPlayerDeath(character, 0);
  const std::string id = character->GetPlayFabID();
  // Respawn times and records are both looked up by this id, so without one there is nothing
  // further to do.
  if (id.empty()) return;
  if (IsProgressUpTo(BattleRoyaleMatchProgress::InWaitingArea)) {
    // In the waiting area a death costs only time. respawnInWaitingAreaServer reads this moment
    // and leaves the player without a robot until it has passed.
    _waitingAreaRespawnTimes[id] = engine::Time::time() + TimeToWaitBetweenRespawnsInWaitingArea;
    return;
  }
  // Placements are given during the fight and the final zone. In the transport stages a death has
  // no effect here, and after the settlement the result stands.
  if (!IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted) ||
      IsProgress(BattleRoyaleMatchProgress::MatchSettled))
    return;
  EliminatePlayer(id, countHumansAliveExcept(character));
}

void BattleRoyaleManager::onPlayerDisconnectedServer(std::string playFabID) {
  if (!isServerCopy()) return;
  // Someone who has left needs no robot, so his waiting time is dropped whatever the stage.
  _waitingAreaRespawnTimes.erase(playFabID);
  if (!IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted) ||
      IsProgress(BattleRoyaleMatchProgress::MatchSettled))
    return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* robot = tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(playFabID) : nullptr;
  // His robot, if it is still standing, is left out of the count. A player who was already beaten
  // keeps his earlier placement, because EliminatePlayer does not overwrite one.
  EliminatePlayer(playFabID, countHumansAliveExcept(robot));
}

void BattleRoyaleManager::EliminatePlayer(const std::string& playFabID, int humansLeftAlive) {
  if (!isServerCopy() || IsProgress(BattleRoyaleMatchProgress::MatchSettled)) return;
  IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(playFabID);
  // A placement is given once, so a death followed by a disconnection does not change it. With
  // three humans still alive the player is placed fourth, with one left second.
  if (record != nullptr && record->GamePlacement() == 0) {
    record->SetGamePlacement(humansLeftAlive + 1);
    engine::Debug::Log("BattleRoyaleManager: {} is out, placed {}", record->DisplayName(), humansLeftAlive + 1);
  }
  // Two or more humans can still fight it out, so the match goes on.
  if (humansLeftAlive > 1) return;
  std::string winner;
  // The last human is found by looking through the living, leaving out the player just eliminated,
  // whose robot may still be among them. With nobody left the id stays empty and the match is
  // settled without a winner.
  if (humansLeftAlive == 1)
    if (const CharacterTracker* tracker = CharacterTracker::Instance())
      for (Character* character : tracker->GetAllLivingCharacters())
        if (character != nullptr && character->IsAliveAndNotAIControlled() && character->GetPlayFabID() != playFabID) {
          winner = character->GetPlayFabID();
          break;
        }
  SettleMatch(winner);
}

void BattleRoyaleManager::SettleMatch(const std::string& winnerPlayFabID) {
  // The first settlement counts; deaths after it cannot change the winner or restart the shutdown
  // time.
  if (!isServerCopy() || IsProgress(BattleRoyaleMatchProgress::MatchSettled)) return;
  IPlayerInfoState* record =
      winnerPlayFabID.empty() ? nullptr : MultiplayerPlayerInfoManager::GetPlayerInfoState(winnerPlayFabID);
  // This stands when there is no winner or his record is not found.
  std::string name = "Nobody";
  if (record != nullptr) {
    record->SetGamePlacement(1);
    // A player without a display name is shown by his id, so that the winner's name is not left
    // empty.
    name = record->DisplayName().empty() ? winnerPlayFabID : record->DisplayName();
    // Compared with the number of players at the start, so a win in a match that began too small
    // is not added to the statistics.
    if (_playerCountAtStart >= PlayerCountToTrackWins) reportWinStatistic(winnerPlayFabID);
  }
  // Winner and shutdown time are written before the stage, so that code reacting to the settled
  // stage on the server finds both in place.
  state->SetWinnerName(name);
  state->SetTimeUntilAutoShutDown(MaxTimeToHangAroundAfterSettled);
  SetProgress(BattleRoyaleMatchProgress::MatchSettled);
  engine::Debug::Log("BattleRoyaleManager: the match is settled; the winner is {}", name);
}

void BattleRoyaleManager::reportWinStatistic(const std::string& playFabID) const {
  IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(playFabID);
  if (record == nullptr) return;
  // The new total is put into the record first, so it is raised for this session even if the
  // report below cannot be sent.
  const int wins = record->LastBotStandingWins() + 1;
  record->SetLastBotStandingWins(wins);
  if (!services::PlayFabServerAPI::HasSecretKey()) {
    engine::Debug::LogWarning("BattleRoyaleManager: no server key; the win of {} is not recorded", playFabID);
    return;
  }
  // The full total is sent, not the increase: a player with 4 wins is reported with 5. The extra
  // braces make the statistics a list with one entry.
  const nlohmann::json request{
      {"PlayFabId", playFabID},
      {"Statistics", {{{"StatisticName", PlayFabPlayerStatsManager::LastBotStandingWinsKey}, {"Value", wins}}}}};
  // The id is copied into the error handler because the answer may come after this method has
  // returned. A failure is logged and not tried again.
  services::PlayFabServerAPI::Call(
      "/Server/UpdatePlayerStatistics", request, [](const nlohmann::json&) {},
      [playFabID](const services::PlayFabError& error) {
        engine::Debug::LogWarning("BattleRoyaleManager: the win of {} was not recorded: {}", playFabID,
                                  error.ErrorMessage);
      });
}

void BattleRoyaleManager::respawnInWaitingAreaServer() {
  const float now = engine::Time::time();
  // A negative time means no check has been made, so the first call goes straight through. Later
  // calls are held to the interval, which spares the server a search on each frame.
  if (_timeToCheckWaitingAreaRobots >= 0.0f && now < _timeToCheckWaitingAreaRobots) return;
  _timeToCheckWaitingAreaRobots = now + kSecondsBetweenWaitingAreaRobotChecks;
  engine::net::NetSession* session = engine::net::Network::session();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (session == nullptr || tracker == nullptr) return;
  for (engine::net::NetConnection* connection : session->connections()) {
    const IPlayerInfoState* record =
        connection != nullptr ? MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(connection) : nullptr;
    // A connection can exist before its player has a record; it is passed over now and looked at
    // again at the next check.
    if (record == nullptr || record->IsDisconnected()) continue;
    const std::string& id = record->PlayFabID();
    // This lookup keeps a player to one robot: as long as a living one carries his id, nothing is
    // spawned.
    if (id.empty() || tracker->TryGetLivingCharacterWithPlayFabID(id) != nullptr) continue;
    // A player who has just joined gets his robot at once; one struck down waits between respawns.
    const auto pending = _waitingAreaRespawnTimes.find(id);
    if (pending != _waitingAreaRespawnTimes.end() && now < pending->second) continue;
    if (spawnInWaitingAreaServer(*connection, id)) {
      // Removed only after a successful spawn; after a failed one the expired entry stays and the
      // next check tries again.
      if (pending != _waitingAreaRespawnTimes.end()) _waitingAreaRespawnTimes.erase(pending);
    }
  }
}

// Makes a robot at a free choice of place and hands it to the connection. False means that the
// player has none yet and the caller should keep trying.
bool BattleRoyaleManager::spawnInWaitingAreaServer(engine::net::NetConnection& connection, const std::string& id) {
  CloneSpawningData spawn;
  spawn.DestroyConstructionProps = true;
  // The practice deck lies around the waiting room's anchor; without one the
  // level's multiplayer spawn points take the players.
  if (const auto* anchor = engine::FindObjectOfType<BattleRoyaleWaitingRoomTransportBotAnchor>()) {
    // The spread goes both ways in x and z: with 3 the robot lands within a square of 6 by 6 units
    // around the anchor, at the anchor's height.
    const float spread = WaitingAreaSpawnSpread;
    spawn.Position = anchor->transform()->position() + engine::Vector3(engine::Random::Range(-spread, spread), 0.0f,
                                                                       engine::Random::Range(-spread, spread));
  } else if (const std::vector<MultiplayerSpawnPoint*>& points = MultiplayerSpawnPoint::GetAllSpawnPoints();
             !points.empty()) {
    // Picked at random without regard to who stands there, so two players can be given the same
    // point.
    const MultiplayerSpawnPoint* point =
        points[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
    spawn.Position = point->GetSpawnPosition();
    spawn.Rotation = point->GetSpawnRotation();
  } else {
    // This place is reached again for each waiting player at each check, so the warning is given
    // once to keep the log readable.
    if (!_hasWarnedOfNoWaitingArea) {
      _hasWarnedOfNoWaitingArea = true;
      engine::Debug::LogWarning("BattleRoyaleManager: the levels have no waiting room to put {} in", id);
    }
    return false;
  }
  FirstPersonMover* robot = CloneSpawner().SpawnClone(spawn);
  // A robot without a network entity could not be handed to the player, so it counts as a failure.
  if (robot == nullptr || robot->entity() == nullptr) {
    engine::Debug::LogWarning("BattleRoyaleManager: no robot could be made for {} in the waiting room", id);
    return false;
  }
  // The id is set before control is passed on. It also lets the next check find this robot as the
  // player's own, where without it he would be given another.
  if (ICharacterState* character = robot->state()) character->SetPlayFabID(id);
  // No construction bay in the practice area: the robot stands built.
  if (IFirstPersonMoverState* mover = robot->GetState()) mover->SetHasConstructionFinished(true);
  // From here the player's connection steers the robot, which the server created and has set up by
  // now.
  robot->entity()->AssignControl(connection);
  engine::Debug::Log("BattleRoyaleManager: {} stands in the waiting room", id);
  return true;
}
