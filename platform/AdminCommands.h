#pragma once
// Match admin commands: who may give them, how a client sends one and what a
// match server does with one. The admin list holds backend ids (the
// backend's internal title data "Admins"; empty: nobody). A client sends a
// command only when its own id is on its copy of the list; the server judges
// every command by the backend id of the player record bound to the sending
// connection (never by anything the event says) against its own copy, read
// from the backend. A command from anyone else is dropped: nothing changes,
// nothing is answered, and one warning per connection and minute names it.

#include <map>
#include <string>
#include <vector>

#include "online/BattleRoyaleAdminCommandType.h"

class BattleRoyaleAdminCommandEvent;

class AdminCommands {
 public:
  // The client's copy: decides only whether to send.
  static void SetClientAdminList(std::vector<std::string> playFabIDs) { clientList() = std::move(playFabIDs); }
  // The server's copy: decides what is carried out.
  static void SetServerAdminList(std::vector<std::string> playFabIDs) { serverList() = std::move(playFabIDs); }
  // Reads the server's copy from the backend ("Admins" of the internal title data, a JSON list of ids).
  static void LoadServerAdminListFromBackend();
  // Parses that JSON list; anything else is no admin at all.
  static std::vector<std::string> ParseAdminList(const std::string& json);

  static bool IsClientAdmin(const std::string& playFabID);
  static bool IsServerAdmin(const std::string& playFabID);

  // Client: sends the command to the server (reliable, ordered) when the
  // local player is on the list; otherwise nothing. True when sent.
  static bool TryDispatchAdminCommand(BattleRoyaleAdminCommandType command);
  // Server: an arriving command. True when carried out.
  static bool OnServerReceived(BattleRoyaleAdminCommandEvent& evnt);
  // Server: a command from the player with that backend id over that
  // connection (named for the warning). True when carried out.
  static bool Judge(const std::string& senderPlayFabID, const std::string& connection,
                    BattleRoyaleAdminCommandType command);
  // Server: the command given by that admin.
  static void Execute(BattleRoyaleAdminCommandType command, const std::string& senderPlayFabID);

  // The warnings about refused senders, per connection name, for tests.
  static void ResetRefusals() { refusedAt().clear(); }

 private:
  static std::vector<std::string>& clientList();
  static std::vector<std::string>& serverList();
  static std::map<std::string, float>& refusedAt();
};
