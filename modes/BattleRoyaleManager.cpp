#include "modes/BattleRoyaleManager.h"

#include <string>

#include "arena/GarbageManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"

using Plain = engine::Delegate<void()>;

namespace {

const engine::Template& managerTemplate() {
  static const engine::Template manager(
      "BattleRoyaleManager",
      [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<BattleRoyaleManager>(); });
  return manager;
}

void dispatch(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}

}  // namespace

void BattleRoyaleManager::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  matchmanagers::RegisterTemplate(NetTemplates::BattleRoyaleManager,
                                  BattleRoyaleManagerState_Meta::Instance().typeKey(), managerTemplate());
}

BattleRoyaleManager* BattleRoyaleManager::CreateNetworked(bool randomMatch) {
  BattleRoyaleManager* manager =
      matchmanagers::InstantiateOnServer<BattleRoyaleManager>(NetTemplates::BattleRoyaleManager, "BattleRoyaleManager");
  if (manager == nullptr || manager->state == nullptr) return nullptr;
  manager->IsRandomMatch = randomMatch;
  manager->serverInitializeData();
  return manager;
}

void BattleRoyaleManager::Attached() {
  _isDetached = false;
  state = EntityEventListener<IBattleRoyaleManagerState>::state();
  if (state == nullptr) return;
  state->SetMinPlayersToStartGame(MinPlayersToStartGame);
  if (!_hasAddedStateCallbacks) {
    _hasAddedStateCallbacks = true;
    state->AddCallback("MatchProgress", Plain::Bind(this, &BattleRoyaleManager::onMatchProgressChanged));
    state->AddCallback("MinPlayersToStartGame",
                       Plain::Bind(this, &BattleRoyaleManager::onMinPlayersToStartGameChanged));
    state->AddCallback("TimeToGameStart", Plain::Bind(this, &BattleRoyaleManager::onTimeToGameStartChanged));
  }
  engine::Debug::Log("BattleRoyaleManager.Attached");
  matchmanagers::HideConnectingScreen();
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (engine::net::Network::IsClient() && events != nullptr && !_hasAddedClientEventListeners) {
    _hasAddedClientEventListeners = true;
    events->AddEventListener(GlobalEvents::ClientGainedControlOfCharacter,
                             Plain::Bind(this, &BattleRoyaleManager::onClientGainedControlOfCharacter));
  }
}

void BattleRoyaleManager::onClientGainedControlOfCharacter() {
  if (GarbageManager* garbage = GarbageManager::Instance())
    garbage->DestroyAllGarbageExceedingCount(MaxGarbageToAllowInWaitingRoom);
  if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->ExitSpectatorMode();
}

std::string BattleRoyaleManager::GetWinnerName() const {
  if (state == nullptr) return std::string();
  return NobodyWon() ? LocalizationManager::GetTranslatedString("Nobody") : state->WinnerName();
}

void BattleRoyaleManager::Detached() {
  _isDetached = true;
  state = nullptr;
}

void BattleRoyaleManager::OnDestroy() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    if (_hasAddedServerEventListeners)
      events->RemoveEventListener(GlobalEvents::NumMultiplayerPlayersChanged,
                                  Plain::Bind(this, &BattleRoyaleManager::onNumPlayersChangedServer));
    if (_hasAddedClientEventListeners)
      events->RemoveEventListener(GlobalEvents::ClientGainedControlOfCharacter,
                                  Plain::Bind(this, &BattleRoyaleManager::onClientGainedControlOfCharacter));
  }
  _hasAddedServerEventListeners = false;
  _hasAddedClientEventListeners = false;
  if (_instance == this) _instance = nullptr;
}

void BattleRoyaleManager::serverInitializeData() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  SetProgress(BattleRoyaleMatchProgress::InWaitingArea);
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events != nullptr && !_hasAddedServerEventListeners) {
    _hasAddedServerEventListeners = true;
    events->AddEventListener(GlobalEvents::NumMultiplayerPlayersChanged,
                             Plain::Bind(this, &BattleRoyaleManager::onNumPlayersChangedServer));
  }
  state->SetTimeToGameStart(-1.0f);
  onNumPlayersChangedServer();
  MultiplayerPlayerInfoManager::ResetKillCounts();
}

void BattleRoyaleManager::onNumPlayersChangedServer() {
  if (!IsProgress(BattleRoyaleMatchProgress::InWaitingArea)) return;
  ApplyCountdownForPlayers(MultiplayerPlayerInfoManager::GetPlayerCount(), IsRandomMatch);
}

void BattleRoyaleManager::onMatchProgressChanged() {
  if (state == nullptr) return;
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(true);
  if (IsProgress(BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers))
    if (GarbageManager* garbage = GarbageManager::Instance()) garbage->DestroyAllGarbage();
  if (engine::net::Network::IsClient() && IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted)) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    const Character* own =
        tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(MultiplayerLoginManager::GetLocalPlayFabID())
                           : nullptr;
    MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance();
    if ((own == nullptr || !own->IsAlive()) && spectate != nullptr && !spectate->IsInMultiplayerSpectatorMode())
      spectate->EnterSpectatorMode();
  }
  dispatch(GlobalEvents::BattleRoyaleMatchProgressChanged);
}

void BattleRoyaleManager::onMinPlayersToStartGameChanged() {
  dispatch(GlobalEvents::BattleRoyaleMinPlayersToStartUpdated);
}

void BattleRoyaleManager::onTimeToGameStartChanged() {
  const int seconds = GetSecondsToGameStart();
  if (seconds >= 1 && seconds <= 5 && seconds != _lastCountdownNumberVocialized) {
    _lastCountdownNumberVocialized = seconds;
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
      speech->PlayOneOffAudioClip("BR_Countdown" + std::to_string(seconds), 0.0f);
  } else if (seconds == 0 && _lastCountdownNumberVocialized != 0) {
    _lastCountdownNumberVocialized = 0;
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->BRRoundStart1);
  }
  dispatch(GlobalEvents::BattleRoyaleTimeToGameStartUpdated);
}
