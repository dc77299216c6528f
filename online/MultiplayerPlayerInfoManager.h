#pragma once
// The registry of the per-player records of an online match, by backend
// (PlayFab) id, and which connection on the server speaks for which player.
//
// Records are kept in the order their ids were first registered; a
// re-connect's new record takes the old one's place. Every answer about all
// records follows that order. The registry does not own the records: a
// record's behaviour forgets itself when it is destroyed (with the scene),
// so the registry never points at a destroyed record. A record counts as
// detached once its entity is no longer attached to a running network; a
// record built by hand without an entity counts as present.
//
// Writes are the server's: it owns the records, and a client's write would
// change nothing other peers see. On the server a connection counts as a
// player's only once the server has bound it to that player's id after
// checking who connected; a client holds no connections, so the
// connection-keyed questions give the neutral answers there.
//
// Unknown, empty or missing ids give the neutral answers (null, 0, -1, false)
// and make writes do nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/records/UpgradeType.h"
#include "engine/net/NetConnection.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/UpgradeCollectionToken.h"

class ClientCustomizeCharacterEvent;

class MultiplayerPlayerInfoManager {
 public:
  // --- Registration and connection state ---

  // Stores the record under its PlayFabID (nothing without one). A record
  // whose id is already present is a re-connect: it takes the old record's
  // place (logged as "Already contained key <id>, likely a re-connect.") and
  // both disconnect flags clear on it; the old record is announced before it
  // is replaced ("ExistingPlayerStateAboutToBeReplacedByReconnect"). The
  // stored record is announced after ("MultiplayerPlayerInfoStateAdded", with
  // the record, and "NumMultiplayerPlayersChanged").
  static void AddPlayerInfoState(IPlayerInfoState* state);
  // Server: the player has left. His record is kept, marked disconnected
  // (before the match started too, when it has not), a leaving host hands the
  // host role on; a record marked already is announced as removed
  // ("MultiplayerPlayerInfoStateRemoved"). The number of players is
  // announced in every case, also for an unknown id.
  static void MarkPlayerDisconnected(const std::string& playFabID);
  // Forgets the record (its object is going away). A record that is not the
  // one stored under its id changes nothing.
  static void RemovePlayerInfoState(const IPlayerInfoState* state);
  // Whether no other registered record shares the record's platform.
  static bool isPlatformHost(const IPlayerInfoState& record);
  // Server: a client's looks (emote voice and pitch, robot model, favourite
  // colour) go into the record of the player bound to the sending
  // connection, and the record shows the server has them. Dropped with a
  // warning from a connection no player is bound to, or when a value is
  // outside its table (a pitch that is not a finite number inside the emote
  // pitch range, a voice, model or colour index the game does not have).
  // Nothing on a client. True when stored.
  static bool AddClientCustomizationDataToState(const ClientCustomizeCharacterEvent& evnt);

  // Server: the record of a player the server has admitted over the
  // connection: his backend id, display name and login platform, the
  // smallest free team index, his won last-bot-standing matches and the
  // match's id; the first player of a platform is its host. The connection
  // is bound to the player. Null when the record's entity cannot be made.
  static IPlayerInfoState* CreatePlayerInfoStateServer(engine::net::NetConnection& connection,
                                                       const std::string& playFabID, const std::string& displayName,
                                                       int platformID, int lastBotStandingWins,
                                                       const std::string& matchGUID);
  // Server: every TimeBetweenPlayerPingUpdates seconds of real time, each
  // bound player's record shows his connection's round trip in milliseconds.
  static void UpdateServerPings(float now);
  static inline int TimeBetweenPlayerPingUpdates = 2;

  // --- Lookups ---

  // The record of that backend id, detached ones included; null for an empty
  // or unknown id.
  static IPlayerInfoState* GetPlayerInfoState(const std::string& playFabID);
  static IPlayerInfoState* GetLocalPlayerInfoState() {
    return GetPlayerInfoState(MultiplayerLoginManager::GetLocalPlayFabID());
  }
  // Every record in registration order, detached ones included.
  static std::vector<IPlayerInfoState*> GetAllPlayerInfoStates();
  // The same into a list the caller keeps (emptied first), for callers that
  // ask every frame and must not allocate.
  static void GetAllPlayerInfoStates(std::vector<IPlayerInfoState*>& into);
  // The backend ids of every record, in registration order.
  static std::vector<std::string> GetPlayFabIDs();
  // The first record marked host of that platform; null when none.
  static IPlayerInfoState* GetHostPlayerInfoState(int platformID);
  // The first registered id other than the given one (a duel's opponent); empty when none.
  static std::string GetPlayFabIDOfOtherPlayer(const std::string& victimPlayFabID);
  // Calls back with the safe display name of that player's record (the
  // profanity filter over its replicated name), or with null when the id is
  // empty or names no present record.
  template <class Callback>
  static void TryGetDisplayName(const std::string& playFabID, Callback&& callback) {
    IPlayerInfoState* record = playFabID.empty() ? nullptr : GetPlayerInfoState(playFabID);
    if (record == nullptr || IsDetached(*record)) {
      callback(static_cast<const std::string*>(nullptr));
      return;
    }
    const std::string safe = SafeDisplayName(*record);
    callback(&safe);
  }
  // The record's replicated display name as shown to other players. Names
  // pass unchanged: no word list is consulted.
  static std::string SafeDisplayName(const IPlayerInfoState& record) { return record.DisplayName(); }
  // The login platform of a present record; 0 (unknown) otherwise.
  static int GetPlayerPlatform(const std::string& playFabID);
  // Xbox Live (6), PlayStation (7) or a Nintendo account (20).
  static bool IsConsolePlayer(const std::string& playFabID);
  // Whether the record is off the network (see above).
  static bool IsDetached(const IPlayerInfoState& record);

  // --- Counts ---

  // Present records shown to players and not disconnected.
  static int GetPlayerCount();
  // Present records, whatever their disconnect marks.
  static int GetPlayerCountIncludingDisconnects();

  // --- Kills and placement ---

  static void IncreaseKillCount(const std::string& playFabID);
  static int GetKillCount(const std::string& playFabID);
  // Every other present player has fewer kills (a tie is not most).
  static bool HasMostKills(const std::string& playFabID);
  // Server: every present player's kill count starts again at 0.
  static void ResetKillCounts();
  static void SetGamePlacement(const std::string& playFabID, int placement);
  static int GetGamePlacementOfLocalPlayer();
  static int GetNumLastBotStandingWins(const std::string& playFabID);

  // --- Clones, skill points, ping and team ---

  static void SetNumClones(const std::string& playFabID, int value);
  // The replicated skill points of a present record; 0 otherwise.
  static int GetSkillPoints(const std::string& playFabID);
  static int GetLocalPlayerSkillPoints();
  static void IncreaseSkillPoints(const std::string& playFabID, int skillPointsToAdd);
  // Server: every player's skill points change by `amount`.
  static void IncreaseSkillPointsForAllPlayers(int amount);
  static int GetLocalPing();
  // That player's team, or -1 without a record.
  static int GetTeamIndex(const std::string& playFabID);
  // The smallest index from 0 that no record (detached ones too) holds.
  static int getNextTeamIndex();
  static bool hasTeamIndex(int potentialIndex);

  // --- Upgrades and their choice ---

  // The upgrade table inside the record's replicated token (not a copy);
  // null for a missing or detached record or one without a token.
  static std::map<UpgradeType, int>* GetUpgradeDictionary(const IPlayerInfoState* record);
  static std::map<UpgradeType, int>* GetUpgradeDictionary(const std::string& playFabID) {
    return GetUpgradeDictionary(GetPlayerInfoState(playFabID));
  }
  // The owned level, -1 when the player, his table or the type is absent.
  static int GetUgradeLevel(const std::string& playFabID, UpgradeType type);
  // Server: replaces the record's token with a copy holding the new level.
  static void SetUpgradeLevel(IPlayerInfoState* record, UpgradeType type, int level);
  static void SetUpgradeLevel(const std::string& playFabID, UpgradeType type, int level) {
    SetUpgradeLevel(GetPlayerInfoState(playFabID), type, level);
  }
  // A present record with upgrades set and not disconnected.
  static bool HasPlayerStateWithUpgrades(const std::string& playFabID);
  // ... that also carries the customisation the player sent.
  static bool HasPlayerStateWithUpgradesAndCustomization(const std::string& playFabID);
  static bool HasLocalPlayerReceivedCustomizationEvent();
  // Client: another present player owns that upgrade (always false on the server).
  static bool AnyoneHasUpgradeThatIsNotTheLocalPlayer(UpgradeType type);
  static bool HasConfirmedUpgrades(const std::string& playFabID);
  static bool HasLocalPlayerConfirmedUpgrades() {
    return HasConfirmedUpgrades(MultiplayerLoginManager::GetLocalPlayFabID());
  }
  // Every record has confirmed (true for none).
  static bool HaveAllPlayersConfirmedUpgrades();
  static void SetUpgradeSelectingStartTimeToNow(const std::string& playFabID);
  static void SetUpgradesSelected(const std::string& playFabID);
  static void SetUpgradesNeedsToBeSelected(const std::string& playFabID);
  static void SetUpgradesNeedsToBeSelectedForAllPlayersWithSkillPoints();
  // Every present player with a skill point left gets the sword (when he can
  // pay for it), loses the rest and counts as confirmed.
  static void GiveAllPlayersWithSkillPointsDefaultUpgradesAndSetConfirmed();
  // Seconds the local player has left to choose in a duel; -1 elsewhere or
  // while he is not choosing (negative once the time is up).
  static float GetTimeLeftForLocalPlayerToSelectUpgrades();

  // --- By connection (server) ---

  // The backend id of the player behind a connection; empty when none is bound.
  static std::string GetPlayFabIDOfConnection(const engine::net::NetConnection& connection);
  // Server: the player a connection belongs to, once its identity is checked.
  static void BindConnection(const engine::net::NetConnection& connection, const std::string& playFabID);
  static void UnbindConnection(const engine::net::NetConnection& connection);
  // The record of the player behind a connection, or null.
  static IPlayerInfoState* GetPlayerInfoStateOfConnection(const engine::net::NetConnection* connection);
  static IPlayerInfoState* GetPlayerInfoState(const engine::net::NetConnection* connection) {
    return GetPlayerInfoStateOfConnection(connection);
  }
  static int GetNumLastBotStandingWins(const engine::net::NetConnection* connection);
  static bool HasConfirmedUpgrades(const engine::net::NetConnection* connection);
  static void SetUpgradesSelected(const engine::net::NetConnection* connection);
  static int GetTeamIndex(const engine::net::NetConnection* connection);
  static int GetSkillPoints(const engine::net::NetConnection* connection);
  static bool HasPlayerDisconnected(const engine::net::NetConnection* connection);
  static bool HasPlayerStateWithUpgradesForConnection(const engine::net::NetConnection* connection);
  static bool HasPlayerStateWithUpgradesAndCustomizationForConnection(const engine::net::NetConnection* connection);
  // Whether the connection's player record is the host's: only then are
  // host-only requests and level uploads honoured.
  static bool IsHostConnection(const engine::net::NetConnection* connection);

  static void Clear();

 private:
  // The first other connected, present record of the previous host's
  // platform, in registration order, becomes the host; he is one no more.
  static void selectNextHost(IPlayerInfoState& previousHost);

  struct Entry {
    std::string PlayFabID;
    IPlayerInfoState* Record = nullptr;
  };
  static std::vector<Entry>& Records();
  static std::map<std::uint32_t, std::string>& Connections();
  static inline float _nextPingUpdateTime = 0.0f;
};
