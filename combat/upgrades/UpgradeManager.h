#pragma once
// The owner of the upgrade catalogue and the rules around it: which upgrades
// a player is offered, which he can afford and buy, what a purchase costs and
// writes, how skill points are granted and reset, what a new game starts
// with, and which upgrade station of the upgrade room is shown. In single
// player a purchase is decided and written into the current game data at
// once; in the online modes the client asks the server and shows the request
// as pending until the player's replicated record confirms it (or, unanswered,
// for at most PendingRequestTimeout seconds), while the server credits
// upgrades into that record.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/upgrades/UpgradeTypeAndLevelList.h"
#include "core/Singleton.h"
#include "core/persistence/records/UpgradeType.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "engine/core/Ref.h"

class IPlayerInfoState;
class UpgradeDescription;
class UpgradeStation;
class ClientSelectedUpgradeEvent;
namespace engine::net {
class NetConnection;
}

class UpgradeManager : public Singleton<UpgradeManager> {
 public:
  using Table = std::map<::UpgradeType, int>;

  // Skill points granted per won level.
  int SkillPointsPerLevel = 1;
  // The catalogue in designer order: the order of every scan (first match wins).
  std::vector<engine::Ref<UpgradeDescription>> UpgradeDescriptions;
  // What a new game starts with.
  std::vector<UpgradeTypeAndLevel> PlayerStartUpgrades;
  // Seconds the menu stays open after the purchase that ends the selection.
  float CloseUIDelay = 0.0f;
  float CloseUIDelayIfRandomSelection = 0.0f;
  // Before a co-op menu in random mode closes once the local player has no points left.
  float CloseUIDelayIfRandomSelectionCoop = 0.0f;
  // The upgrade room's station outside co-op, and the co-op stations.
  engine::Ref<::UpgradeStation> UpgradeStation;
  std::vector<engine::Ref<::UpgradeStation>> CoopUpgradeStations;
  // The points each escaped human spends in the chapter-3 story intro.
  int Chapter3SkillPoints = 0;
  // The last-bot-standing upgrade drops, read with the catalogue.
  std::vector<UpgradeTypeAndLevelList> LastBotStandingUpgradeDrops;
  // Seconds of real time after which an unanswered online request is dropped.
  static constexpr float PendingRequestTimeout = 5.0f;

  // Called once by the game flow at start-up; reads the game's catalogue
  // file when no catalogue was given.
  void Initialize();

  // Tables and levels. An empty playFabID (or any id outside the online
  // modes) means the current game data.
  Table* GetPlayerUpgradeDictionary(const std::string& playFabID) const;
  bool IsUnlocked(::UpgradeType type, int level, const std::string& playFabID) const;
  bool IsUnlocked(const UpgradeDescription* upgrade, const std::string& playFabID) const;
  int GetPlayerUpgradeLevel(::UpgradeType type, const std::string& playFabID) const;
  UpgradeDescription* GetUpgrade(::UpgradeType type, int level) const;
  bool IsAbilityUpgrade(::UpgradeType type) const { return _abilityUpgradeTypes.count(type) != 0; }
  // Same type, and the same level or a repeatable upgrade.
  static bool UpgradesMatch(const UpgradeTypeAndLevel& entry, const UpgradeDescription* upgrade);
  // The currently visible entries whose Requirement is `requirement` (null:
  // the roots), highest SortOrder first, equal ones in catalogue order.
  std::vector<UpgradeDescription*> GetVisibleUpgradesWithRequirement(const UpgradeDescription* requirement) const;
  // As above, into a list the caller keeps (cleared first).
  void GetVisibleUpgradesWithRequirement(const UpgradeDescription* requirement,
                                         std::vector<UpgradeDescription*>& into) const;
  UpgradeDescription* GetUpgradeUnlockedByChallenge(const std::string& challengeID) const;
  // The owned levels of every type but BlockSwords and Clone.
  int GetNumNonCloneUpgrades() const;
  bool HasLocalPlayerOneOfTheseUpgrades(const std::vector<::UpgradeType>& types) const;
  bool AreAllNonRepeatableUpgradesUnlocked() const;
  // Clone and Repair end the selection.
  static bool ClosesUpgradeUIAfterUpgrade(const UpgradeDescription* upgrade);

  // Skill points.
  int GetAvailableSkillPoints(const std::string& playFabID) const;
  void SetAvailableSkillPoints(int points);
  void IncreaseSkillPoints();
  void ResetPlayerUpgrades(int availableSkillPoints);

  // Start upgrades.
  Table CreateDefaultPlayerUpgrades() const;
  std::vector<UpgradeTypeAndLevel> GetDefaultPlayerUpgradesArray() const;
  void AddStartUpgradesIfMissing(Table& upgrades) const;

  // Purchases.
  bool CanUpgrade(const UpgradeDescription* upgrade, const std::string& playFabID) const;
  bool HasAnyUpgradesAvailable(const std::string& playFabID) const;
  bool TryUpgradeAbility(UpgradeDescription* upgrade, bool isRandomSelection);
  void TryUpgradeAll();
  bool TryRequestMultiplayerUpgradeFromServer(UpgradeDescription* upgrade, bool isRandomSelection);
  bool IsWaitingForServerToConfirmUnlock(const UpgradeDescription* upgrade) const;
  const std::vector<UpgradeTypeAndLevel>& GetUpgradesWaitingOnServerConfirmation() const {
    return _upgradesWaitingOnServerConfirmation;
  }
  void SetUpgradeButtonsDisabled(bool disabled) { _areUpgradeButtonsDisabled = disabled; }
  bool AreUpgradeButtonsDisabled() const { return _areUpgradeButtonsDisabled; }

  // Server crediting (online modes).
  void AddUpgradesToPlayerAsMultiplayerServer(const std::string& playFabID,
                                              const std::vector<UpgradeTypeAndLevel>& upgrades);
  void TransferUpgradesToPlayerAsMultiplayerServer(const std::string& playFabID,
                                                   const std::vector<UpgradeTypeAndLevel>& upgrades);
  // Server: a client asks for an upgrade. The player is the one the raising
  // connection is bound to; the request is checked for him as a purchase
  // would be, then credited and paid. A refusal changes nothing and is logged.
  // True when credited.
  bool OnRemoteClientSelectedUpgradeEvent(const ClientSelectedUpgradeEvent& evnt);
  bool OnRemoteClientSelectedUpgrade(const engine::net::NetConnection* sender, int upgradeType, int level);

  // Locks (all false in the online modes).
  bool IsUpgradeLockedByCurrentMetagameProgress(const UpgradeDescription* upgrade) const;
  bool IsUpgradeLockedByLifetimeMetagameProgress(const UpgradeDescription* upgrade) const;
  bool IsUpgradeLockedByChallengeCompletion(const UpgradeDescription* upgrade) const;

  // Stations.
  ::UpgradeStation* GetCoopUpgradeStation(int upgradeStationID) const;
  void RefreshUpgradeStationsVisibility();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void creditUpgradeInMultiplayer(const std::string& playFabID, UpgradeDescription* upgrade);
  void hideUI();
  void onMultiplayerUpgradesUpdated();
  void onMultiplayerPlayerInfoStateAdded(IPlayerInfoState* record);
  void dispatchAwaitingConfirmationChanged() const;

  bool _areUpgradeButtonsDisabled = false;
  std::set<::UpgradeType> _abilityUpgradeTypes;
  std::vector<UpgradeTypeAndLevel> _upgradesWaitingOnServerConfirmation;
  // When each pending request was sent (real time), in the same order.
  std::vector<float> _pendingRequestSendTimes;
  bool _hasAddedEventListeners = false;
};
