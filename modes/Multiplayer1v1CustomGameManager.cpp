/*
 * Keeps two separate sets of duel settings: the host's own last choice, which goes to and from the
 * save data, and the values the server uses for the running match. The settings panel reads and
 * writes the first through the saved getters and setters. When the host starts the game, those
 * numbers come back as a network event, and OnServerReceived checks the sender before the clamped
 * values become the second set. The duel reads that set through getters that fall back to the
 * template's defaults until a request has been installed.
 */
#include "modes/Multiplayer1v1CustomGameManager.h"

#include "core/persistence/DataRepository.h"
#include "core/persistence/SaveDataContainer.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "modes/GameFlow1v1Manager.h"
#include "net/schema/events/ClientCustomize1v1GameEvent.h"
#include "online/MultiplayerPlayerInfoManager.h"

// The host's duel settings are one member of the save container, whatever
// the key; every container holds one (all zeroes in a new container).
template <>
struct SaveDataPlace<Multiplayer1v1CustomGameSettings> {
  static bool Get(const SaveDataContainer& c, const std::string&, Multiplayer1v1CustomGameSettings& value) {
    value = c.GetMultiPlayerCustomGameSettings();
    return true;
  }
  static void Set(SaveDataContainer& c, const std::string&, Multiplayer1v1CustomGameSettings value) {
    c.SetMultiPlayerCustomGameSettings(value);
  }
  static bool Has(const SaveDataContainer&, const std::string&) { return true; }
};

namespace {

Multiplayer1v1CustomGameManager::Range readRange(const engine::TemplateValues& v, const std::string& key,
                                                 Multiplayer1v1CustomGameManager::Range fallback) {
  // The list must hold exactly two numbers in ascending order, otherwise the caller's range stays:
  // [0, 10] is taken, [10, 0] or [5] is not. Equal bounds pass and pin the setting to one value.
  // The casts drop decimals, so 2.9 becomes 2.
  const std::vector<double> bounds = v.GetNumbers(key);
  if (bounds.size() != 2 || bounds[0] > bounds[1]) return fallback;
  return {static_cast<int>(bounds[0]), static_cast<int>(bounds[1])};
}

}  // namespace

const engine::Template& Multiplayer1v1CustomGameManager::MakeTemplate() {
  static const engine::Template manager(
      "Multiplayer1v1CustomGameManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
        auto* custom = root.AddComponent<Multiplayer1v1CustomGameManager>();
        // Each read passes the field's current value as its fallback, so a key the data lacks
        // leaves the header's number in place.
        custom->DefaultStartSkillPoints = v.GetInt("DefaultStartSkillPoints", custom->DefaultStartSkillPoints);
        custom->DefaultSkillPointsPerDeath = v.GetInt("DefaultSkillPointsPerDeath", custom->DefaultSkillPointsPerDeath);
        custom->DefaultClones = v.GetInt("DefaultClones", custom->DefaultClones);
        custom->StartClonesRange = readRange(v, "StartClonesRange", custom->StartClonesRange);
        custom->StartSkillPointsRange = readRange(v, "StartSkillPointsRange", custom->StartSkillPointsRange);
        custom->SkillPointsPerDeathRange = readRange(v, "SkillPointsPerDeathRange", custom->SkillPointsPerDeathRange);
      });
  return manager;
}

void Multiplayer1v1CustomGameManager::Initialize() {
  Multiplayer1v1CustomGameSettings saved;
  DataRepository* repository = DataRepository::Instance();
  // A save container always holds the record (a new one holds all zeroes).
  if (repository != nullptr && repository->LoadRecord(SaveKey, saved)) {
    // A loaded record is kept as it is; the ranges are not applied here, only to what a host sends
    // to the server.
    _savedHostGameSettings = saved;
    return;
  }
  Multiplayer1v1CustomGameSettings fresh;
  fresh.StartClones = DefaultClones;
  fresh.StartSkillPoints = DefaultStartSkillPoints;
  fresh.SkillPointsPerDeath = DefaultSkillPointsPerDeath;
  // The member must be set before the save, because saveSettingsData writes the member and returns
  // early while it is empty. Without a repository the defaults still hold in memory.
  _savedHostGameSettings = fresh;
  saveSettingsData();
}

const Multiplayer1v1CustomGameSettings& Multiplayer1v1CustomGameManager::savedSettings() const {
  // Static because a reference is returned: it must outlive the call. The saved getters therefore
  // work before Initialize has run and then give the record's own initial values.
  static const Multiplayer1v1CustomGameSettings none;
  return _savedHostGameSettings ? *_savedHostGameSettings : none;
}

void Multiplayer1v1CustomGameManager::SetSavedStartSkillPoints(int value) {
  // Without a loaded choice an empty record is made first, so the two settings not being set take
  // the record's initial values, not this manager's Default fields. The whole record is saved each
  // time.
  if (!_savedHostGameSettings) _savedHostGameSettings.emplace();
  _savedHostGameSettings->StartSkillPoints = value;
  saveSettingsData();
}

void Multiplayer1v1CustomGameManager::SetSkillPointsPerDeath(int value) {
  if (!_savedHostGameSettings) _savedHostGameSettings.emplace();
  _savedHostGameSettings->SkillPointsPerDeath = value;
  saveSettingsData();
}

void Multiplayer1v1CustomGameManager::SetSavedStartClones(int value) {
  if (!_savedHostGameSettings) _savedHostGameSettings.emplace();
  _savedHostGameSettings->StartClones = value;
  saveSettingsData();
}

void Multiplayer1v1CustomGameManager::saveSettingsData() const {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr || !_savedHostGameSettings) return;
  repository->StoreRecord(*_savedHostGameSettings, SaveKey);
}

bool Multiplayer1v1CustomGameManager::OnServerReceived(const ClientCustomize1v1GameEvent& evnt) {
  if (!engine::net::Network::IsServer()) return false;
  Multiplayer1v1CustomGameManager* custom = Instance();
  if (custom == nullptr) return false;
  // The sender is judged by the connection that raised the event, not by anything in its contents.
  // This has to come before ProcessHostCustomization, which does not ask who sent the values.
  if (!MultiplayerPlayerInfoManager::IsHostConnection(evnt.raisedBy())) {
    engine::Debug::LogWarning(
        "Multiplayer1v1CustomGameManager: duel settings from a player who is not the host; dropped");
    return false;
  }
  custom->ProcessHostCustomization(Multiplayer1v1CustomGameSettings(evnt));
  return true;
}

void Multiplayer1v1CustomGameManager::ProcessHostCustomization(const Multiplayer1v1CustomGameSettings& requested) {
  Multiplayer1v1CustomGameSettings settings;
  // With the header's ranges a request of 15 clones, -3 start points and 7 points per death
  // becomes 10, 0 and 5.
  settings.StartClones = StartClonesRange.Clamp(requested.StartClones);
  settings.StartSkillPoints = StartSkillPointsRange.Clamp(requested.StartSkillPoints);
  settings.SkillPointsPerDeath = SkillPointsPerDeathRange.Clamp(requested.SkillPointsPerDeath);
  // The values are installed before the duel is told, so that the getters already give the new
  // ones when it reacts. With no duel on the server they simply wait here.
  SetServerCustomGameSettings(settings);
  if (GameFlow1v1Manager* duel = GameFlow1v1Manager::ServerInstance()) duel->OnCustomGameSettingsChangedServer();
}
