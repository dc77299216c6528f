#include "modes/CoopCustomGameManager.h"

#include "core/persistence/DataRepository.h"
#include "core/persistence/SaveDataContainer.h"
#include "engine/Log.h"
#include "engine/net/NetEvent.h"
#include "flow/progression/EndlessModeManager.h"
#include "modes/ArenaCoopManager.h"

void CoopCustomGameManager::Initialize() {
  CoopCustomGameSettings saved;
  DataRepository* repository = DataRepository::Instance();
  // A save container always holds the record (a new one holds a fresh record).
  if (repository != nullptr && repository->LoadRecord(SaveKey, saved)) {
    _savedHostGameSettings = saved;
    return;
  }
  CoopCustomGameSettings fresh;
  fresh.CopyValuesFrom(DefaultSettings);
  _savedHostGameSettings = fresh;
  saveSettingsData();
}

void CoopCustomGameManager::SaveHostSettings(const CoopCustomGameSettings& settings) {
  _savedHostGameSettings = settings;
  saveSettingsData();
}

void CoopCustomGameManager::saveSettingsData() const {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr || !_savedHostGameSettings) return;
  repository->StoreRecord(*_savedHostGameSettings, SaveKey);
}

int CoopCustomGameManager::GetDifficultyTierIndex(DifficultyTier tier) {
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  return endless != nullptr ? endless->GetDifficultyIndex(tier) : -1;
}

DifficultyTier CoopCustomGameManager::GetDifficultyTierAt(int index) {
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  return endless != nullptr ? endless->GetDifficultyTier(index) : DifficultyTier::None;
}

bool CoopCustomGameManager::SendCustomizationToServer(const CoopCustomGameSettings& settings) {
  ClientCustomizeCoopGameEvent* evnt = nullptr;
  try {
    evnt = ClientCustomizeCoopGameEvent::Create(engine::net::GlobalTargets::OnlyServer,
                                                engine::net::Delivery::ReliableOrdered);
  } catch (const engine::net::NetException& e) {
    engine::Debug::LogWarning("CoopCustomGameManager: the co-op settings were not sent: {}", e.what());
    return false;
  }
  if (evnt == nullptr) {
    engine::Debug::LogWarning("CoopCustomGameManager: the co-op settings were not sent: no connection to a server");
    return false;
  }
  settings.WriteValuesTo(*evnt, GetDifficultyTierIndex(settings.StartingTier));
  evnt->engine::net::NetEvent::Send();
  return true;
}

void CoopCustomGameManager::ProcessClientCustomizationEvent(const ClientCustomizeCoopGameEvent& evnt,
                                                            bool isChallengeInviteGame) {
  CoopCustomGameSettings settings(evnt, GetDifficultyTierAt(evnt.DifficultyTierIndex()));
  if (isChallengeInviteGame) {
    settings.StartingTier = DefaultSettings.StartingTier;
    settings.StartSkillPoints = DefaultSettings.StartSkillPoints;
  }
  _serverGameSettings = settings;
  if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) coop->OnClientCustomizationEventReceived();
}
