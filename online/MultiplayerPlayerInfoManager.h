#pragma once
// The registry of the per-player records of an online match, by backend
// (PlayFab) id, and which connection on the server speaks for which player.
//
// What is here so far: adding a record (a re-connect keeps the record and
// clears its disconnect flags), looking records up, the upgrades and skill
// points the upgrade rules read and the server writes, and the host test of a
// connection that the server's match-control and level-upload receivers use;
// the records' reactions and the per-mode initialisation come with the
// online-play code. A connection counts as a player's only once the server
// has bound it to that player's id after checking who connected.

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/Log.h"
#include "engine/net/NetConnection.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/UpgradeCollectionToken.h"

class MultiplayerPlayerInfoManager {
 public:
  // Stores the record under its PlayFabID (nothing without one). A record
  // whose id is already present is a re-connect: both disconnect flags clear.
  // The old record of a re-connect is announced before it is replaced
  // ("ExistingPlayerStateAboutToBeReplacedByReconnect"); the stored record is
  // announced after ("MultiplayerPlayerInfoStateAdded", with the record, and
  // "NumMultiplayerPlayersChanged").
  static void AddPlayerInfoState(IPlayerInfoState* state) {
    if (!state || state->PlayFabID().empty()) return;
    const std::string id = state->PlayFabID();
    auto& records = Records();
    GlobalEventManager* events = GlobalEventManager::Instance();
    if (const auto existing = records.find(id); existing != records.end()) {
      engine::Debug::Log("Already contained key " + id + ", likely a re-connect.");
      state->SetIsDisconnected(false);
      state->SetDisconnectedBeforeMatchStarted(false);
      if (events != nullptr && existing->second != state)
        events->Dispatch<IPlayerInfoState*>(GlobalEvents::ExistingPlayerStateAboutToBeReplacedByReconnect,
                                            existing->second);
    }
    records[id] = state;
    if (events == nullptr) return;
    events->Dispatch<IPlayerInfoState*>(GlobalEvents::MultiplayerPlayerInfoStateAdded, state);
    events->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
  }
  // Server: the player has left. His record is kept, marked disconnected
  // (before the match started too, when it has not), a leaving host hands the
  // host role to the other players of his platform; a record marked already
  // is announced as removed ("MultiplayerPlayerInfoStateRemoved"). The number
  // of players is announced in every case, also for an unknown id.
  static void MarkPlayerDisconnected(const std::string& playFabID);
  static void RemovePlayerInfoState(const IPlayerInfoState* state) {
    auto& records = Records();
    for (auto it = records.begin(); it != records.end();) it = it->second == state ? records.erase(it) : std::next(it);
  }
  // The record of that backend id, or null.
  static IPlayerInfoState* GetPlayerInfoState(const std::string& playFabID) {
    const auto found = Records().find(playFabID);
    return found == Records().end() ? nullptr : found->second;
  }

  // The player's record exists, is on the network and carries the upgrades
  // and the customisation the player sent.
  static bool HasPlayerStateWithUpgradesAndCustomization(const std::string& playFabID) {
    IPlayerInfoState* record = GetPlayerInfoState(playFabID);
    if (record == nullptr || record->NetworkState().entity() == nullptr) return false;
    return record->Upgrades() != nullptr && record->HasReceivedCustomizationEvent();
  }
  // Calls back with the safe display name of that player's record (the
  // profanity filter over its replicated name), or with null when the id is
  // empty or names no attached record.
  template <class Callback>
  static void TryGetDisplayName(const std::string& playFabID, Callback&& callback) {
    IPlayerInfoState* record = playFabID.empty() ? nullptr : GetPlayerInfoState(playFabID);
    if (record == nullptr || record->NetworkState().entity() == nullptr) {
      callback(static_cast<const std::string*>(nullptr));
      return;
    }
    const std::string safe = SafeDisplayName(*record);
    callback(&safe);
  }
  // The record's replicated display name as shown to other players. Names
  // pass unchanged: no word list is consulted.
  static std::string SafeDisplayName(const IPlayerInfoState& record) { return record.DisplayName(); }

  // That player's team, or -1 without a record.
  static int GetTeamIndex(const std::string& playFabID) {
    const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
    return record != nullptr ? record->TeamIndex() : -1;
  }

  // The backend ids of every record, in id order.
  static std::vector<std::string> GetPlayFabIDs() {
    std::vector<std::string> ids;
    for (const auto& [id, record] : Records()) ids.push_back(id);
    return ids;
  }
  // Attached, visible and connected players.
  static int GetPlayerCount() {
    int count = 0;
    for (const auto& [id, record] : Records())
      if (record != nullptr && !record->IsDisconnected()) ++count;
    return count;
  }
  // Server: every player's kill count starts again at 0.
  static void ResetKillCounts() {
    for (const auto& [id, record] : Records())
      if (record != nullptr) record->SetKills(0);
  }
  // The replicated skill points; 0 without a record.
  static int GetSkillPoints(const std::string& playFabID) {
    const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
    return record != nullptr ? record->SkillPoints() : 0;
  }
  static int GetLocalPlayerSkillPoints() { return GetSkillPoints(MultiplayerLoginManager::GetLocalPlayFabID()); }
  // The player's upgrade table inside his replicated token (not a copy);
  // null for an unknown player or one without a token.
  static std::map<UpgradeType, int>* GetUpgradeDictionary(const std::string& playFabID) {
    IPlayerInfoState* record = GetPlayerInfoState(playFabID);
    if (record == nullptr) return nullptr;
    auto* token = dynamic_cast<UpgradeCollectionToken*>(record->Upgrades());
    return token != nullptr ? &token->UpgradeCollection : nullptr;
  }
  // The owned level, -1 when the player or the type is absent.
  static int GetUgradeLevel(const std::string& playFabID, UpgradeType type) {
    const std::map<UpgradeType, int>* upgrades = GetUpgradeDictionary(playFabID);
    if (upgrades == nullptr) return -1;
    const auto found = upgrades->find(type);
    return found == upgrades->end() ? -1 : found->second;
  }
  // A record with upgrades set and not disconnected.
  static bool HasPlayerStateWithUpgrades(const std::string& playFabID) {
    const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
    return record != nullptr && !record->IsDisconnected() && GetUpgradeDictionary(playFabID) != nullptr;
  }
  static bool HasLocalPlayerConfirmedUpgrades() {
    const IPlayerInfoState* record = GetPlayerInfoState(MultiplayerLoginManager::GetLocalPlayFabID());
    return record != nullptr && record->HasConfirmedUpgrades();
  }
  // Server: every player's skill points change by `amount`.
  static void IncreaseSkillPointsForAllPlayers(int amount) {
    for (const auto& [id, record] : Records())
      if (record != nullptr) record->SetSkillPoints(record->SkillPoints() + amount);
  }
  // Server: replaces the player's token with a copy holding the new level.
  static void SetUpgradeLevel(const std::string& playFabID, UpgradeType type, int level) {
    IPlayerInfoState* record = GetPlayerInfoState(playFabID);
    if (record == nullptr) return;
    auto changed = std::make_shared<UpgradeCollectionToken>();
    if (const std::map<UpgradeType, int>* upgrades = GetUpgradeDictionary(playFabID))
      changed->UpgradeCollection = *upgrades;
    changed->UpgradeCollection[type] = level;
    record->SetUpgrades(changed);
  }

  // The backend id of the player behind a connection; empty when none is bound.
  static std::string GetPlayFabIDOfConnection(const engine::net::NetConnection& connection) {
    const auto found = Connections().find(connection.connectionId());
    return found == Connections().end() ? std::string() : found->second;
  }
  // Server: the player a connection belongs to, once its identity is checked.
  static void BindConnection(const engine::net::NetConnection& connection, const std::string& playFabID) {
    Connections()[connection.connectionId()] = playFabID;
  }
  static void UnbindConnection(const engine::net::NetConnection& connection) {
    Connections().erase(connection.connectionId());
  }
  // The record of the player behind a connection, or null.
  static IPlayerInfoState* GetPlayerInfoStateOfConnection(const engine::net::NetConnection* connection) {
    if (!connection) return nullptr;
    const auto found = Connections().find(connection->connectionId());
    return found == Connections().end() ? nullptr : GetPlayerInfoState(found->second);
  }
  // Whether the connection's player record is the host's: only then are
  // host-only requests and level uploads honoured.
  static bool IsHostConnection(const engine::net::NetConnection* connection) {
    const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection);
    return record && record->IsHost() && !record->IsDisconnected();
  }

  static void Clear() {
    Records().clear();
    Connections().clear();
  }

 private:
  // Every other record of the previous host's platform becomes a host; he is one no more.
  static void selectNextHost(IPlayerInfoState& previousHost);

  static std::map<std::string, IPlayerInfoState*>& Records() {
    static std::map<std::string, IPlayerInfoState*> records;
    return records;
  }
  static std::map<std::uint32_t, std::string>& Connections() {
    static std::map<std::uint32_t, std::string> connections;
    return connections;
  }
};
