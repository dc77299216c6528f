/*
 * Sends, checks and carries out match admin commands. A client's command passes the client list in
 * TryDispatchAdminCommand and travels as an event. On the server OnServerReceived turns the
 * sending connection into a backend id, Judge checks that id against the server list, and Execute
 * acts on the match or relays an event to the clients. Both lists and the refusal times are static
 * state shared by the whole process and start empty.
 */
#include "platform/AdminCommands.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetEvent.h"
#include "engine/net/NetSession.h"
#include "modes/BattleRoyaleManager.h"
#include "net/schema/events/BattleRoyaleAdminCommandEvent.h"
#include "net/schema/events/ServerToClientsAdminCommand.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "online/ServerToClientAdminCommandType.h"
#include "platform/DebugManager.h"
#include "services/playfab/PlayFabServerAPI.h"

namespace {
// Least time between two refusal warnings for the same connection name.
constexpr float kRefusalWarningSeconds = 60.0f;
// An empty id is refused whatever the list holds, because OnServerReceived uses one for a
// connection without a player record.
bool onList(const std::vector<std::string>& list, const std::string& id) {
  return !id.empty() && std::find(list.begin(), list.end(), id) != list.end();
}
// Relays a command to the clients; does nothing unless the network is running and this is the
// server.
void sendToClients(ServerToClientAdminCommandType type) {
  if (!engine::net::Network::IsRunning() || !engine::net::Network::IsServer()) return;
  if (ServerToClientsAdminCommand* event = ServerToClientsAdminCommand::Create(
          engine::net::GlobalTargets::AllClients, engine::net::Delivery::ReliableOrdered)) {
    event->SetProperties(static_cast<std::int32_t>(type));
    event->Send();
  }
}
}  // namespace

// Held as a local static, so the list is constructed on first use and exists even when a setter
// runs during static initialization.
std::vector<std::string>& AdminCommands::clientList() {
  static std::vector<std::string> list;
  return list;
}
std::vector<std::string>& AdminCommands::serverList() {
  static std::vector<std::string> list;
  return list;
}
std::map<std::string, float>& AdminCommands::refusedAt() {
  static std::map<std::string, float> times;
  return times;
}

// Parses without exceptions: malformed text becomes a discarded value, which is not an array and
// gives an empty list. Entries that are not strings, or are empty, are dropped, so ["A", "", 5]
// gives just "A".
std::vector<std::string> AdminCommands::ParseAdminList(const std::string& json) {
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  std::vector<std::string> ids;
  if (!parsed.is_array()) return ids;
  for (const nlohmann::json& id : parsed)
    if (id.is_string() && !id.get_ref<const std::string&>().empty()) ids.push_back(id.get<std::string>());
  return ids;
}

// Without the secret key no request is made and the list stays as it is.
void AdminCommands::LoadServerAdminListFromBackend() {
  if (!services::PlayFabServerAPI::HasSecretKey()) return;
  services::PlayFabServerAPI::Call(
      "/Server/GetTitleInternalData", {{"Keys", {"Admins"}}},
      [](const nlohmann::json& data) {
        // The value of "Admins" is itself a string holding JSON, hence the second parse. A reply
        // without that string leaves the list alone, while a string that is no JSON array replaces
        // it with an empty list.
        const auto admins = data.find("Data");
        if (admins != data.end() && admins->is_object() && admins->contains("Admins") &&
            (*admins)["Admins"].is_string())
          SetServerAdminList(ParseAdminList((*admins)["Admins"].get<std::string>()));
      },
      [](const services::PlayFabError&) {
        engine::Debug::LogWarning("The admin list could not be read; nobody is admin");
      });
}

bool AdminCommands::IsClientAdmin(const std::string& playFabID) { return onList(clientList(), playFabID); }
bool AdminCommands::IsServerAdmin(const std::string& playFabID) { return onList(serverList(), playFabID); }

// True means the event was handed to Send, not that the server accepted the command.
bool AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType command) {
  if (!IsClientAdmin(MultiplayerLoginManager::GetLocalPlayFabID())) return false;
  BattleRoyaleAdminCommandEvent* event = BattleRoyaleAdminCommandEvent::Create(engine::net::GlobalTargets::OnlyServer,
                                                                               engine::net::Delivery::ReliableOrdered);
  if (event == nullptr) return false;
  event->SetProperties(static_cast<std::int32_t>(command));
  event->Send();
  return true;
}

bool AdminCommands::OnServerReceived(BattleRoyaleAdminCommandEvent& evnt) {
  if (!engine::net::Network::IsServer()) return false;
  // The id comes from the server's own record of the connection, so a sender cannot claim someone
  // else's.
  const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(evnt.raisedBy());
  const std::string sender = record != nullptr ? record->PlayFabID() : std::string();
  // This name serves the warning and its time limit only and plays no part in the decision. Events
  // without a connection share one name, and so one limit.
  const std::string connection =
      evnt.raisedBy() != nullptr ? evnt.raisedBy()->ToString() : std::string("an unknown connection");
  return Judge(sender, connection, static_cast<BattleRoyaleAdminCommandType>(evnt.CommandType()));
}

// The gate in front of Execute, which does no check of its own. The result says that the sender
// was allowed; Execute returns nothing, so an unknown command from an admin also gives true.
bool AdminCommands::Judge(const std::string& senderPlayFabID, const std::string& connection,
                          BattleRoyaleAdminCommandType command) {
  if (!IsServerAdmin(senderPlayFabID)) {
    const float now = engine::Time::realtimeSinceStartup();
    const auto last = refusedAt().find(connection);
    // Stores the time of the last warning, not of the last refusal, so a steady stream still warns
    // once a minute: after a warning at 10 s, a refusal at 50 s is silent and one at 70 s warns
    // again.
    if (last == refusedAt().end() || now - last->second >= kRefusalWarningSeconds) {
      refusedAt()[connection] = now;
      engine::Debug::LogWarning("An admin command from {} was refused: the sender is no admin", connection);
    }
    return false;
  }
  Execute(command, senderPlayFabID);
  return true;
}

// The managers may be absent, in which case the command has no effect.
void AdminCommands::Execute(BattleRoyaleAdminCommandType command, const std::string& senderPlayFabID) {
  using C = BattleRoyaleAdminCommandType;
  DebugManager* debug = DebugManager::Instance();
  BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  switch (command) {
    case C::StartMatch:
      if (battle != nullptr) battle->SetCountdownToDebugStartLevel();
      return;
    case C::TurnOnServerLogging:
      if (debug != nullptr) debug->EnableServerLogging();
      return;
    case C::TurnOnSwordVisualization:
      sendToClients(ServerToClientAdminCommandType::ActivateDebugSwordCutVisualization);
      return;
    case C::TurnOffSwordVisualization:
      sendToClients(ServerToClientAdminCommandType::DeactivateDebugSwordCutVisualization);
      return;
    case C::ForcePlayerToSpectate:
      if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance())
        spectate->StartSpectatingForAdmin(senderPlayFabID);
      return;
    case C::MakeOneEnemyPlayerTeam:
      if (debug != nullptr) debug->MakeOneEnemyBeOnPlayerTeam();
      return;
    case C::SpawnWarfareBot:
      if (debug != nullptr) debug->SpawnEnemyFromAdminCommand(EnemyType::Swordsman1, senderPlayFabID);
      return;
    case C::None: return;
    default:
      // The range test needs the tournament values to be consecutive. The winner count is the
      // value less 8, so 12 stands for 4 winners; the request is only logged.
      if (command >= C::ActivateLBSTournamentMode_1Winner && command <= C::ActivateLBSTournamentMode_9Winners) {
        engine::Debug::Log("Last bot standing tournament mode with {} winners asked by {}",
                           static_cast<int>(command) - 8, senderPlayFabID);
        return;
      }
      // 7 is reserved and never sent; anything else is no command at all.
      engine::Debug::LogWarning("Unknown admin command {} from {} ignored", static_cast<int>(command), senderPlayFabID);
      return;
  }
}
