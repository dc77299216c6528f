#pragma once
// The registry of the per-player records of an online match, by backend
// (PlayFab) id, and which connection on the server speaks for which player.
//
// What is here so far: adding a record (a re-connect keeps the record and
// clears its disconnect flags), looking records up, and the host test of a
// connection that the server's match-control and level-upload receivers use;
// the records' reactions and the per-mode initialisation come with the
// online-play code. A connection counts as a player's only once the server
// has bound it to that player's id after checking who connected.

#include <cstdint>
#include <iterator>
#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/net/NetConnection.h"
#include "net/schema/states/PlayerInfoState.h"

class MultiplayerPlayerInfoManager {
 public:
  // Stores the record under its PlayFabID (nothing without one). A record
  // whose id is already present is a re-connect: both disconnect flags clear.
  static void AddPlayerInfoState(IPlayerInfoState* state) {
    if (!state || state->PlayFabID().empty()) return;
    const std::string id = state->PlayFabID();
    auto& records = Records();
    if (records.count(id) != 0) {
      engine::Debug::Log("Already contained key " + id + ", likely a re-connect.");
      state->SetIsDisconnected(false);
      state->SetDisconnectedBeforeMatchStarted(false);
    }
    records[id] = state;
  }
  static void RemovePlayerInfoState(const IPlayerInfoState* state) {
    auto& records = Records();
    for (auto it = records.begin(); it != records.end();) it = it->second == state ? records.erase(it) : std::next(it);
  }
  // The record of that backend id, or null.
  static IPlayerInfoState* GetPlayerInfoState(const std::string& playFabID) {
    const auto found = Records().find(playFabID);
    return found == Records().end() ? nullptr : found->second;
  }

  // That player's team, or -1 without a record.
  static int GetTeamIndex(const std::string& playFabID) {
    const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
    return record != nullptr ? record->TeamIndex() : -1;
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
  static std::map<std::string, IPlayerInfoState*>& Records() {
    static std::map<std::string, IPlayerInfoState*> records;
    return records;
  }
  static std::map<std::uint32_t, std::string>& Connections() {
    static std::map<std::uint32_t, std::string> connections;
    return connections;
  }
};
