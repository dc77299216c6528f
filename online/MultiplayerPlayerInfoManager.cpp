/*
 * Keeps two process-wide tables, one from player id to record and one from connection id to player
 * id, and answers questions about players from them. On the server, CreatePlayerInfoStateServer
 * binds the connection, spawns and fills a record, then hands it to AddPlayerInfoState, which
 * stores and announces it. Lookups by connection resolve to a player id first and then take the
 * same path as lookups by id. An entry outlives its record with a null pointer, so loops over the
 * table test for null before reading. Methods differ on purpose in whether they also pass over
 * detached or disconnected records, so check that filter before reusing one.
 */
#include "online/MultiplayerPlayerInfoManager.h"

#include <algorithm>
#include <cmath>

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "modes/EmoteManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/ClientCustomizeCharacterEvent.h"
#include "online/MultiplayerMatchManager.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"

namespace {

constexpr int kXboxLive = 6;
constexpr int kPlayStation = 7;
constexpr int kNintendoSwitchAccount = 20;

// Can be null, so each dispatch below is guarded; without the manager the tables are still
// updated, only unannounced.
GlobalEventManager* events() { return GlobalEventManager::Instance(); }

}  // namespace

// The function-local static is built on first use, so a call during static initialisation still
// finds a constructed table. The reference is to the live vector: adding an entry may move the
// others, so iterators into it must not be kept across code that can register a player.
std::vector<MultiplayerPlayerInfoManager::Entry>& MultiplayerPlayerInfoManager::Records() {
  static std::vector<Entry> records;
  return records;
}

// Maps a connection id to a player id rather than to a record, so a binding stays good when the
// record behind that id is replaced.
std::map<std::uint32_t, std::string>& MultiplayerPlayerInfoManager::Connections() {
  static std::map<std::uint32_t, std::string> connections;
  return connections;
}

// Without an entity the record counts as present at once. With one, both conditions must hold: an
// attached entity still counts as detached once the network has stopped running.
bool MultiplayerPlayerInfoManager::IsDetached(const IPlayerInfoState& record) {
  const engine::net::NetEntity* entity = record.NetworkState().entity();
  if (entity == nullptr) return false;
  return !entity->IsAttached() || !engine::net::Network::IsRunning();
}

// --- Registration and connection state ---

void MultiplayerPlayerInfoManager::AddPlayerInfoState(IPlayerInfoState* state) {
  if (state == nullptr || state->PlayFabID().empty()) return;
  const std::string id = state->PlayFabID();
  auto& records = Records();
  const auto existing =
      std::find_if(records.begin(), records.end(), [&](const Entry& entry) { return entry.PlayFabID == id; });
  // Registering the same record again is silent: no flags are touched and no event is sent, so
  // listeners do not see one player added twice.
  if (existing != records.end() && existing->Record == state) return;
  // This branch is also taken when the id is known but its record has already been forgotten. The
  // entry is then filled again in its old position, and the replacement event is skipped because
  // there is no old record to hand over.
  if (existing != records.end()) {
    engine::Debug::Log("Already contained key " + id + ", likely a re-connect.");
    // Cleared before the new record is stored and announced, so listeners that count players on
    // these events find him connected.
    state->SetIsDisconnected(false);
    state->SetDisconnectedBeforeMatchStarted(false);
    // Sent while the table still holds the old record, so listeners can look it up or copy from it
    // before the pointer is swapped.
    if (events() != nullptr && existing->Record != nullptr)
      events()->Dispatch<IPlayerInfoState*>(GlobalEvents::ExistingPlayerStateAboutToBeReplacedByReconnect,
                                            existing->Record);
    // The listeners may have changed the list.
    for (Entry& entry : Records())
      if (entry.PlayFabID == id) entry.Record = state;
  } else {
    records.push_back({id, state});
  }
  if (events() == nullptr) return;
  events()->Dispatch<IPlayerInfoState*>(GlobalEvents::MultiplayerPlayerInfoStateAdded, state);
  events()->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
}

// Only the pointer is cleared; the id keeps its place in the order, ready for a re-connect.
// Matching is by record and not by id, so an old record that goes away after its replacement was
// stored cannot wipe out the new one.
void MultiplayerPlayerInfoManager::RemovePlayerInfoState(const IPlayerInfoState* state) {
  for (Entry& entry : Records())
    if (entry.Record == state) entry.Record = nullptr;
}

void MultiplayerPlayerInfoManager::MarkPlayerDisconnected(const std::string& playFabID) {
  if (IPlayerInfoState* record = GetPlayerInfoState(playFabID)) {
    // Read before the flag is set on the next line; afterwards it would be true for everybody and
    // the first departure would look like a repeated one.
    const bool wasDisconnected = record->IsDisconnected();
    record->SetIsDisconnected(true);
    // Remembers that he left before the start, since IsMatchStarted will give another answer
    // later.
    if (!MultiplayerMatchManager::IsMatchStarted()) record->SetDisconnectedBeforeMatchStarted(true);
    if (record->IsHost()) selectNextHost(*record);
    if (wasDisconnected && events() != nullptr)
      events()->Dispatch<IPlayerInfoState*>(GlobalEvents::MultiplayerPlayerInfoStateRemoved, record);
  }
  if (events() != nullptr) events()->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
}

// The new host is marked before the old one is unmarked. With no candidate the loop ends and the
// leaver keeps his mark, which is why IsHostConnection also asks whether the host is disconnected.
void MultiplayerPlayerInfoManager::selectNextHost(IPlayerInfoState& previousHost) {
  const std::string previousID = previousHost.PlayFabID();
  for (const Entry& entry : Records()) {
    IPlayerInfoState* record = entry.Record;
    // Compared by id as well as by pointer, so the role cannot pass to another record of the same
    // player.
    if (record == nullptr || record == &previousHost || entry.PlayFabID == previousID) continue;
    if (record->PlatformID() != previousHost.PlatformID() || record->IsDisconnected() || IsDetached(*record)) continue;
    record->SetIsHost(true);
    previousHost.SetIsHost(false);
    return;
  }
}

// Judged by platform alone and not by the stored host mark. Disconnected and detached records
// count as sharing the platform too, and a record passed in before it is registered is not
// confused with an older one under its id.
bool MultiplayerPlayerInfoManager::isPlatformHost(const IPlayerInfoState& record) {
  const std::string id = record.PlayFabID();
  for (const Entry& entry : Records())
    if (entry.Record != nullptr && entry.Record != &record && entry.PlayFabID != id &&
        entry.Record->PlatformID() == record.PlatformID())
      return false;
  return true;
}

bool MultiplayerPlayerInfoManager::AddClientCustomizationDataToState(const ClientCustomizeCharacterEvent& evnt) {
  if (!engine::net::Network::IsServer()) return false;
  // The player is taken from the connection that raised the event, not from anything the event
  // says, so a client can change only the looks of the player bound to it.
  IPlayerInfoState* record = GetPlayerInfoStateOfConnection(evnt.raisedBy());
  if (record == nullptr) {
    engine::Debug::LogWarning("Character customisation dropped: the sender is no player of this match");
    return false;
  }
  const EmoteManager* emotes = EmoteManager::Instance();
  const MultiplayerCharacterCustomizationManager* looks = MultiplayerCharacterCustomizationManager::Instance();
  const float pitch = evnt.EmoteVoicePitchAdjustment();
  // These checks need no tables, so they hold even when the managers below are absent. The finite
  // test is what rejects a NaN pitch in that case.
  bool valid = std::isfinite(pitch) && evnt.EmoteVoiceID() >= 0 && evnt.CharacterModelIndex() >= 0 &&
               evnt.MultiplayerFavColorIndex() >= 0;
  if (valid && emotes != nullptr) {
    // Sorting the limits makes the range work whichever way round they were entered: 1.2 and 0.8
    // still accept 0.8 to 1.2.
    const float low = std::min(emotes->PitchLimits.Min, emotes->PitchLimits.Max);
    const float high = std::max(emotes->PitchLimits.Min, emotes->PitchLimits.Max);
    // The floor of 1 keeps voice 0 acceptable when no alternatives are configured; with 3
    // alternatives, voices 0 to 2 pass.
    valid = pitch >= low && pitch <= high && evnt.EmoteVoiceID() < std::max(emotes->NumVoiceAlternatives, 1);
  }
  // An empty model table skips the upper bound instead of rejecting everything. With 4 models,
  // indices 0 to 3 pass.
  if (valid && looks != nullptr && !looks->CharacterModels.empty())
    valid = evnt.CharacterModelIndex() < static_cast<int>(looks->CharacterModels.size());
  if (valid && HumanFactsManager::GetNumFavColors() > 0)
    valid = evnt.MultiplayerFavColorIndex() <= HumanFactsManager::GetNumFavColors();
  if (!valid) {
    engine::Debug::LogWarning("Character customisation of {} dropped: voice {}, pitch {}, model {}, colour {}",
                              record->PlayFabID(), evnt.EmoteVoiceID(), static_cast<double>(pitch),
                              evnt.CharacterModelIndex(), evnt.MultiplayerFavColorIndex());
    return false;
  }
  // Writing starts only after every value has passed, so a rejected event leaves the earlier looks
  // whole rather than half replaced.
  record->SetEmoteVoiceID(evnt.EmoteVoiceID());
  record->SetEmoteVoicePitchAdjustment(pitch);
  record->SetCharacterModelIndex(evnt.CharacterModelIndex());
  record->SetFavouriteColor(evnt.MultiplayerFavColorIndex());
  // Set last, because HasPlayerStateWithUpgradesAndCustomization reads it as the sign that the
  // looks above are in place.
  record->SetHasReceivedCustomizationEvent(true);
  return true;
}

IPlayerInfoState* MultiplayerPlayerInfoManager::CreatePlayerInfoStateServer(engine::net::NetConnection& connection,
                                                                            const std::string& playFabID,
                                                                            const std::string& displayName,
                                                                            int platformID, int lastBotStandingWins,
                                                                            const std::string& matchGUID) {
  if (!engine::net::Network::IsServer() || playFabID.empty()) return nullptr;
  BindConnection(connection, playFabID);
  // A re-connect keeps the team he had.
  const IPlayerInfoState* previous = GetPlayerInfoState(playFabID);
  // The old record has to be read here, before AddPlayerInfoState puts the new one in its place.
  // If the id is known but its record is gone, he gets a fresh team like a newcomer.
  const int team = previous != nullptr ? previous->TeamIndex() : getNextTeamIndex();
  engine::net::NetEntity* entity = engine::net::Network::Instantiate(NetTemplates::PlayerInfoState, {});
  auto* record = entity != nullptr ? entity->GetState<PlayerInfoState>() : nullptr;
  if (record == nullptr) {
    engine::Debug::LogError("The record of {} could not be made", playFabID);
    return nullptr;
  }
  record->SetDisplayName(displayName);
  record->SetPlatformID(platformID);
  record->SetTeamIndex(team);
  record->SetLastBotStandingWins(lastBotStandingWins);
  record->SetMatchGUID(matchGUID);
  // A start time of zero or less means no choice is running;
  // GetTimeLeftForLocalPlayerToSelectUpgrades then reports no countdown.
  record->SetTimeStartedSelectingUpgrades(-1.0f);
  record->SetPing(connection.pingMilliseconds());
  // Only a connected host of the same platform, other than this player, stops him from becoming
  // host. A disconnected host does not, so the first to arrive after everyone has left takes the
  // role, and a host who returns alone gets it back.
  bool firstOfPlatform = true;
  for (const Entry& entry : Records())
    if (entry.Record != nullptr && entry.PlayFabID != playFabID && entry.Record->PlatformID() == platformID &&
        !entry.Record->IsDisconnected() && entry.Record->IsHost())
      firstOfPlatform = false;
  record->SetIsHost(firstOfPlatform);
  // Must come before AddPlayerInfoState, which ignores a record without an id. Coming after the
  // other fields, it also means the record already carries name, team and host mark once it can be
  // found by id.
  record->SetPlayFabID(playFabID);
  AddPlayerInfoState(record);
  return record;
}

void MultiplayerPlayerInfoManager::UpdateServerPings(float now) {
  // Cheap enough to call every frame: with the default interval, an update at time 10 blocks
  // further ones until 12.
  if (!engine::net::Network::IsServer() || now < _nextPingUpdateTime) return;
  _nextPingUpdateTime = now + static_cast<float>(TimeBetweenPlayerPingUpdates);
  const engine::net::NetSession* session = engine::net::Network::session();
  // Connections not yet bound to a player yield no record and are skipped.
  for (engine::net::NetConnection* connection : session->connections())
    if (IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection))
      record->SetPing(connection->pingMilliseconds());
}

// --- Lookups ---

IPlayerInfoState* MultiplayerPlayerInfoManager::GetPlayerInfoState(const std::string& playFabID) {
  if (playFabID.empty()) return nullptr;
  // The first match is enough, because AddPlayerInfoState never stores a second entry for an id.
  for (const Entry& entry : Records())
    if (entry.PlayFabID == playFabID) return entry.Record;
  return nullptr;
}

void MultiplayerPlayerInfoManager::GetAllPlayerInfoStates(std::vector<IPlayerInfoState*>& into) {
  // Clearing a vector keeps its capacity, so a list reused by the caller allocates only when the
  // number of players outgrows it.
  into.clear();
  for (const Entry& entry : Records())
    if (entry.Record != nullptr) into.push_back(entry.Record);
}

std::vector<IPlayerInfoState*> MultiplayerPlayerInfoManager::GetAllPlayerInfoStates() {
  std::vector<IPlayerInfoState*> all;
  GetAllPlayerInfoStates(all);
  return all;
}

std::vector<std::string> MultiplayerPlayerInfoManager::GetPlayFabIDs() {
  std::vector<std::string> ids;
  for (const Entry& entry : Records())
    if (entry.Record != nullptr) ids.push_back(entry.PlayFabID);
  return ids;
}

IPlayerInfoState* MultiplayerPlayerInfoManager::GetHostPlayerInfoState(int platformID) {
  for (const Entry& entry : Records())
    if (entry.Record != nullptr && entry.Record->IsHost() && entry.Record->PlatformID() == platformID)
      return entry.Record;
  return nullptr;
}

// With more than two players the answer is simply the earliest other entry. Disconnected and
// detached records qualify as well.
std::string MultiplayerPlayerInfoManager::GetPlayFabIDOfOtherPlayer(const std::string& victimPlayFabID) {
  for (const Entry& entry : Records())
    if (entry.Record != nullptr && entry.PlayFabID != victimPlayFabID) return entry.PlayFabID;
  return {};
}

int MultiplayerPlayerInfoManager::GetPlayerPlatform(const std::string& playFabID) {
  const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  return record != nullptr && !IsDetached(*record) ? record->PlatformID() : 0;
}

bool MultiplayerPlayerInfoManager::IsConsolePlayer(const std::string& playFabID) {
  const int platform = GetPlayerPlatform(playFabID);
  return platform == kXboxLive || platform == kPlayStation || platform == kNintendoSwitchAccount;
}

// --- Counts ---

int MultiplayerPlayerInfoManager::GetPlayerCount() {
  // Read once before the loop so that all records are judged against the same match state.
  const bool started = MultiplayerMatchManager::IsMatchStarted();
  int count = 0;
  for (const Entry& entry : Records()) {
    const IPlayerInfoState* record = entry.Record;
    if (record == nullptr || IsDetached(*record) || record->IsDisconnected()) continue;
    if (started && record->DisconnectedBeforeMatchStarted()) continue;
    ++count;
  }
  return count;
}

int MultiplayerPlayerInfoManager::GetPlayerCountIncludingDisconnects() {
  int count = 0;
  for (const Entry& entry : Records())
    if (entry.Record != nullptr && !IsDetached(*entry.Record)) ++count;
  return count;
}

// --- Kills and placement ---

void MultiplayerPlayerInfoManager::IncreaseKillCount(const std::string& playFabID) {
  if (IPlayerInfoState* record = GetPlayerInfoState(playFabID)) record->SetKills(record->Kills() + 1);
}

int MultiplayerPlayerInfoManager::GetKillCount(const std::string& playFabID) {
  const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  return record != nullptr ? record->Kills() : 0;
}

// A player with no rivals present has the most even at 0 kills. With 5 kills against 5 and 3 the
// answer is false. Disconnected rivals still compete as long as their records are attached.
bool MultiplayerPlayerInfoManager::HasMostKills(const std::string& playFabID) {
  const int kills = GetKillCount(playFabID);
  for (const Entry& entry : Records()) {
    if (entry.Record == nullptr || entry.PlayFabID == playFabID || IsDetached(*entry.Record)) continue;
    if (entry.Record->Kills() >= kills) return false;
  }
  return true;
}

void MultiplayerPlayerInfoManager::ResetKillCounts() {
  for (const Entry& entry : Records())
    if (entry.Record != nullptr && !IsDetached(*entry.Record)) entry.Record->SetKills(0);
}

// Writes only to a present record, unlike IncreaseKillCount, which also reaches a detached one.
void MultiplayerPlayerInfoManager::SetGamePlacement(const std::string& playFabID, int placement) {
  IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  if (record != nullptr && !IsDetached(*record)) record->SetGamePlacement(placement);
}

int MultiplayerPlayerInfoManager::GetGamePlacementOfLocalPlayer() {
  const IPlayerInfoState* record = GetLocalPlayerInfoState();
  return record != nullptr && !IsDetached(*record) ? record->GamePlacement() : 0;
}

int MultiplayerPlayerInfoManager::GetNumLastBotStandingWins(const std::string& playFabID) {
  const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  return record != nullptr ? record->LastBotStandingWins() : 0;
}

// --- Clones, skill points, ping and team ---

void MultiplayerPlayerInfoManager::SetNumClones(const std::string& playFabID, int value) {
  if (IPlayerInfoState* record = GetPlayerInfoState(playFabID)) record->SetNumClones(value);
}

int MultiplayerPlayerInfoManager::GetSkillPoints(const std::string& playFabID) {
  const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  return record != nullptr && !IsDetached(*record) ? record->SkillPoints() : 0;
}

// Unlike GetSkillPoints, this still reads the points when the local record is detached.
int MultiplayerPlayerInfoManager::GetLocalPlayerSkillPoints() {
  const IPlayerInfoState* record = GetLocalPlayerInfoState();
  return record != nullptr ? record->SkillPoints() : 0;
}

void MultiplayerPlayerInfoManager::IncreaseSkillPoints(const std::string& playFabID, int skillPointsToAdd) {
  if (IPlayerInfoState* record = GetPlayerInfoState(playFabID))
    record->SetSkillPoints(record->SkillPoints() + skillPointsToAdd);
}

void MultiplayerPlayerInfoManager::IncreaseSkillPointsForAllPlayers(int amount) {
  for (const Entry& entry : Records())
    if (entry.Record != nullptr) entry.Record->SetSkillPoints(entry.Record->SkillPoints() + amount);
}

// The value is as old as the last UpdateServerPings pass that reached this record; 0 can also mean
// there is no local record.
int MultiplayerPlayerInfoManager::GetLocalPing() {
  const IPlayerInfoState* record = GetLocalPlayerInfoState();
  return record != nullptr ? record->Ping() : 0;
}

int MultiplayerPlayerInfoManager::GetTeamIndex(const std::string& playFabID) {
  const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  return record != nullptr ? record->TeamIndex() : -1;
}

// Disconnected players keep their index occupied, so a newcomer is not put on the team of someone
// who may re-connect.
bool MultiplayerPlayerInfoManager::hasTeamIndex(int potentialIndex) {
  return std::any_of(Records().begin(), Records().end(), [&](const Entry& entry) {
    return entry.Record != nullptr && entry.Record->TeamIndex() == potentialIndex;
  });
}

// Gaps are filled first: with teams 0, 1 and 3 taken the result is 2. The loop ends because a
// finite number of records cannot hold every index.
int MultiplayerPlayerInfoManager::getNextTeamIndex() {
  int index = 0;
  while (hasTeamIndex(index)) ++index;
  return index;
}

// --- Upgrades and their choice ---

std::map<UpgradeType, int>* MultiplayerPlayerInfoManager::GetUpgradeDictionary(const IPlayerInfoState* record) {
  if (record == nullptr || IsDetached(*record)) return nullptr;
  // The cast gives null both for a record without a token and for a token of another type. The
  // returned pointer leads into the current token, so fetch it again after SetUpgradeLevel, which
  // installs a new one.
  auto* token = dynamic_cast<UpgradeCollectionToken*>(record->Upgrades());
  return token != nullptr ? &token->UpgradeCollection : nullptr;
}

int MultiplayerPlayerInfoManager::GetUgradeLevel(const std::string& playFabID, UpgradeType type) {
  const std::map<UpgradeType, int>* upgrades = GetUpgradeDictionary(playFabID);
  // -1 sets a missing upgrade apart from one stored at level 0.
  if (upgrades == nullptr) return -1;
  const auto found = upgrades->find(type);
  return found == upgrades->end() ? -1 : found->second;
}

void MultiplayerPlayerInfoManager::SetUpgradeLevel(IPlayerInfoState* record, UpgradeType type, int level) {
  if (record == nullptr) return;
  // The change is made on a fresh token and handed over through the setter, so the record receives
  // a new value instead of having its table edited behind its back. Setting one type to 2 keeps
  // the other entries as they were; without a readable table the copy starts empty.
  auto changed = std::make_shared<UpgradeCollectionToken>();
  if (const std::map<UpgradeType, int>* upgrades = GetUpgradeDictionary(record)) changed->UpgradeCollection = *upgrades;
  changed->UpgradeCollection[type] = level;
  record->SetUpgrades(changed);
}

bool MultiplayerPlayerInfoManager::HasPlayerStateWithUpgrades(const std::string& playFabID) {
  const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  return record != nullptr && !record->IsDisconnected() && GetUpgradeDictionary(record) != nullptr;
}

bool MultiplayerPlayerInfoManager::HasPlayerStateWithUpgradesAndCustomization(const std::string& playFabID) {
  const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  // The order of the two tests matters: the first is false for a null record, and so keeps the
  // second from dereferencing it.
  return HasPlayerStateWithUpgrades(playFabID) && record->HasReceivedCustomizationEvent();
}

bool MultiplayerPlayerInfoManager::HasLocalPlayerReceivedCustomizationEvent() {
  const IPlayerInfoState* record = GetLocalPlayerInfoState();
  return record != nullptr && !IsDetached(*record) && record->HasReceivedCustomizationEvent();
}

bool MultiplayerPlayerInfoManager::AnyoneHasUpgradeThatIsNotTheLocalPlayer(UpgradeType type) {
  if (engine::net::Network::IsServer()) return false;
  const std::string local = MultiplayerLoginManager::GetLocalPlayFabID();
  for (const Entry& entry : Records()) {
    if (entry.Record == nullptr || entry.PlayFabID == local) continue;
    // Gives null for detached records, so upgrades of players off the network do not count.
    const std::map<UpgradeType, int>* upgrades = GetUpgradeDictionary(entry.Record);
    if (upgrades != nullptr && upgrades->contains(type)) return true;
  }
  return false;
}

bool MultiplayerPlayerInfoManager::HasConfirmedUpgrades(const std::string& playFabID) {
  const IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  return record != nullptr && record->HasConfirmedUpgrades();
}

bool MultiplayerPlayerInfoManager::HaveAllPlayersConfirmedUpgrades() {
  // An entry whose record has gone does not hold the others up, but a disconnected player whose
  // record remains is still asked.
  return std::all_of(Records().begin(), Records().end(), [](const Entry& entry) {
    return entry.Record == nullptr || entry.Record->HasConfirmedUpgrades();
  });
}

void MultiplayerPlayerInfoManager::SetUpgradeSelectingStartTimeToNow(const std::string& playFabID) {
  IPlayerInfoState* record = GetPlayerInfoState(playFabID);
  // Uses the network's server time, the same clock GetTimeLeftForLocalPlayerToSelectUpgrades
  // subtracts from. A local clock on either side would shift the countdown between machines.
  if (record != nullptr && !IsDetached(*record))
    record->SetTimeStartedSelectingUpgrades(TimeManager::GetNetworkServerTime());
}

void MultiplayerPlayerInfoManager::SetUpgradesSelected(const std::string& playFabID) {
  if (IPlayerInfoState* record = GetPlayerInfoState(playFabID)) {
    record->SetHasConfirmedUpgrades(true);
    // Ends the countdown along with the choice, so no time left is shown for a player who is done.
    record->SetTimeStartedSelectingUpgrades(-1.0f);
  }
}

// Reopens the choice without starting its clock; that takes a separate call to
// SetUpgradeSelectingStartTimeToNow.
void MultiplayerPlayerInfoManager::SetUpgradesNeedsToBeSelected(const std::string& playFabID) {
  if (IPlayerInfoState* record = GetPlayerInfoState(playFabID)) record->SetHasConfirmedUpgrades(false);
}

void MultiplayerPlayerInfoManager::SetUpgradesNeedsToBeSelectedForAllPlayersWithSkillPoints() {
  for (const Entry& entry : Records())
    if (entry.Record != nullptr && !IsDetached(*entry.Record) && entry.Record->SkillPoints() > 0)
      entry.Record->SetHasConfirmedUpgrades(false);
}

void MultiplayerPlayerInfoManager::GiveAllPlayersWithSkillPointsDefaultUpgradesAndSetConfirmed() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  // Null without an upgrade manager or a level 1 sword. The loop then gives no sword but still
  // clears the points and confirms, so nobody is left choosing.
  const UpgradeDescription* sword = upgrades != nullptr ? upgrades->GetUpgrade(UpgradeType::SwordUnlock, 1) : nullptr;
  for (const Entry& entry : Records()) {
    IPlayerInfoState* record = entry.Record;
    if (record == nullptr || IsDetached(*record) || record->SkillPoints() < 1) continue;
    // The price is compared before the points are cleared below. If the sword cost 2, a player
    // with 3 points would get it and end at 0, while one with 1 point would end at 0 without it.
    if (sword != nullptr && record->SkillPoints() >= sword->GetSkillPointCost())
      SetUpgradeLevel(record, UpgradeType::SwordUnlock, 1);
    record->SetSkillPoints(0);
    record->SetHasConfirmedUpgrades(true);
  }
}

float MultiplayerPlayerInfoManager::GetTimeLeftForLocalPlayerToSelectUpgrades() {
  if (!GameModeManager::ShouldAutoCloseUpgradeSpawnPoints()) return -1.0f;
  const IPlayerInfoState* record = GetLocalPlayerInfoState();
  // The test for zero or less catches the -1 written at creation and by SetUpgradesSelected.
  if (record == nullptr || IsDetached(*record) || record->TimeStartedSelectingUpgrades() <= 0.0f) return -1.0f;
  const MultiplayerMatchManager* match = MultiplayerMatchManager::Instance();
  const float limit = match != nullptr ? match->MaxTimeToSelectUpgrades : 30.0f;
  // With a limit of 30 and a start at 100, the result is 18 at time 112 and -5 at time 135. It is
  // not held at zero, so callers must expect values below it.
  return limit - (TimeManager::GetNetworkServerTime() - record->TimeStartedSelectingUpgrades());
}

// --- By connection (server) ---

std::string MultiplayerPlayerInfoManager::GetPlayFabIDOfConnection(const engine::net::NetConnection& connection) {
  const auto found = Connections().find(connection.connectionId());
  return found == Connections().end() ? std::string() : found->second;
}

// Binding a connection again overwrites its earlier player. Several connections may name the same
// id, as the table is keyed by connection.
void MultiplayerPlayerInfoManager::BindConnection(const engine::net::NetConnection& connection,
                                                  const std::string& playFabID) {
  Connections()[connection.connectionId()] = playFabID;
}

// Only the link is dropped: the player's record stays registered, and marking him disconnected is
// a separate step. A connection that was never bound changes nothing.
void MultiplayerPlayerInfoManager::UnbindConnection(const engine::net::NetConnection& connection) {
  Connections().erase(connection.connectionId());
}

IPlayerInfoState* MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(
    const engine::net::NetConnection* connection) {
  if (connection == nullptr) return nullptr;
  // Resolved through the id on every call, so after a re-connect the new record is found without
  // touching the binding.
  const auto found = Connections().find(connection->connectionId());
  return found == Connections().end() ? nullptr : GetPlayerInfoState(found->second);
}

int MultiplayerPlayerInfoManager::GetNumLastBotStandingWins(const engine::net::NetConnection* connection) {
  const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection);
  return record != nullptr ? record->LastBotStandingWins() : 0;
}

bool MultiplayerPlayerInfoManager::HasConfirmedUpgrades(const engine::net::NetConnection* connection) {
  const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection);
  return record != nullptr && record->HasConfirmedUpgrades();
}

// Passes the id on to the overload above, so the confirmed mark and the stopped countdown are set
// in one place.
void MultiplayerPlayerInfoManager::SetUpgradesSelected(const engine::net::NetConnection* connection) {
  if (const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection))
    SetUpgradesSelected(record->PlayFabID());
}

int MultiplayerPlayerInfoManager::GetTeamIndex(const engine::net::NetConnection* connection) {
  const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection);
  return record != nullptr ? record->TeamIndex() : -1;
}

int MultiplayerPlayerInfoManager::GetSkillPoints(const engine::net::NetConnection* connection) {
  const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection);
  return record != nullptr && !IsDetached(*record) ? record->SkillPoints() : 0;
}

// False also when no player is bound or his record has gone, so it cannot serve as proof that he
// is connected.
bool MultiplayerPlayerInfoManager::HasPlayerDisconnected(const engine::net::NetConnection* connection) {
  const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection);
  return record != nullptr && record->IsDisconnected();
}

bool MultiplayerPlayerInfoManager::HasPlayerStateWithUpgradesForConnection(
    const engine::net::NetConnection* connection) {
  const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection);
  return record != nullptr && HasPlayerStateWithUpgrades(record->PlayFabID());
}

bool MultiplayerPlayerInfoManager::HasPlayerStateWithUpgradesAndCustomizationForConnection(
    const engine::net::NetConnection* connection) {
  const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection);
  return record != nullptr && HasPlayerStateWithUpgradesAndCustomization(record->PlayFabID());
}

// The disconnect test is needed because a host who left with nobody to take over still carries the
// mark.
bool MultiplayerPlayerInfoManager::IsHostConnection(const engine::net::NetConnection* connection) {
  const IPlayerInfoState* record = GetPlayerInfoStateOfConnection(connection);
  return record != nullptr && record->IsHost() && !record->IsDisconnected();
}

// Drops the pointers without destroying the records and announces nothing. Resetting the ping time
// matters when the clock starts again from a low value: a deadline left at 500 would hold back
// updates until that time was reached.
void MultiplayerPlayerInfoManager::Clear() {
  Records().clear();
  Connections().clear();
  _nextPingUpdateTime = 0.0f;
}
