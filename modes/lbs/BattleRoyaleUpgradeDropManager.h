#pragma once
// The upgrade drops of a last-bot-standing match, run by the server: the
// level's drop spawn points register here; once armed, the schedule drops a
// station on the least-used free spawn point after each wait (the first
// wait, then shorter waits after the first two drops, then the usual wait,
// then the long wait once the drop count reaches the rate limit), and gives
// it the least-dropped group that is not at its limit. The schedule ends
// when the combat area starts shrinking, when every group is at its limit,
// or after an attempt that found no free spawn point. Claims are counted per
// player and group for the commentary and the match's analytics. On every
// peer it lists the standing stations and finds a group's icon.
//
// UpgradeDropRobotStationSpawner marks one drop spawn point in a level.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/upgrades/UpgradeTypeAndLevelList.h"
#include "core/Singleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class UpgradeDropRobotStation;

class UpgradeDropRobotStationSpawner : public engine::Behaviour {
 public:
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/BattleRoyale/UpgradeDropRobotStationSpawner";
  // Shows the spawn point in the level editor.
  engine::Ref<engine::GameObject> PreviewRoot;

  // Remembers the station standing here (none frees the spawn point); a
  // station adds one to the claim count.
  void SetClaimedByUpgradeStation(UpgradeDropRobotStation* station);
  // A station stands here (a destroyed one no longer counts).
  bool IsClaimedByAnyRobotStation() const { return static_cast<bool>(_claimedBy); }
  bool IsClaimedBy(const UpgradeDropRobotStation* station) const {
    return station != nullptr && _claimedBy.get() == station;
  }
  int GetClaimCount() const { return _claimCount; }
  UpgradeDropRobotStation* GetClaimedByRobotStation() const { return _claimedBy.get(); }

  static const engine::Template& MakeTemplate();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<UpgradeDropRobotStation> _claimedBy;
  int _claimCount = 0;
  bool _isPlacedForPlay = false;
};

class BattleRoyaleUpgradeDropManager : public Singleton<BattleRoyaleUpgradeDropManager> {
 public:
  // ---- tuning values (data/templates/BattleRoyaleUpgradeDropManager.json)
  // The groups that can drop; the upgrade catalogue's when the scene sets none.
  std::vector<UpgradeTypeAndLevelList> UpgradeAlternatives;
  int NumberOfDropsBeforeLimitingRate = 5;
  float WaitBeforeFirstDrop = 10.0f;
  float WaitAfterFirstAndSecondDrop = 15.0f;
  float WaitBetweenDrops = 25.0f;
  float WaitAfterDropLimitReached = 40.0f;

  // Makes a station at a spawn point (the network template's by default).
  std::function<UpgradeDropRobotStation*(const engine::Vector3&, const engine::Quaternion&)> SpawnStation;

  void RegisterSpawnPoint(UpgradeDropRobotStationSpawner* spawnPoint);
  // Arms the schedule: the first drop after WaitBeforeFirstDrop.
  void StartSpawningUpgrades();
  // The stations standing on claimed spawn points, in spawn-point order.
  std::vector<engine::Ref<UpgradeDropRobotStation>> GetAllUpgradeDrops() const;
  void IncreaseDropClaimCount(const std::string& playerId, const std::string& description);
  int GetDropClaimCount(const std::string& playerId) const;
  // No other player has claimed at least as many drops as the winner.
  bool HasMostUpgradeDrops(const std::string& winnerPlayfabID, int dropsClaimedByWinner) const;
  // "HasDrop_" and each group's description: whether the player claimed one.
  void SetDropOwnershipForAnalytics(std::map<std::string, bool>& fields, const std::string& playerId) const;
  // Server: frees every spawn point the station stood on.
  void OnDropConsumedAndRemoved(const UpgradeDropRobotStation* station);
  // The icon of the first group with that description, or none.
  const engine::Template* GetIconTemplate(const std::string& upgradeDescriptionText) const;
  // The group with that description, or none.
  const UpgradeTypeAndLevelList* GetUpgradeGroup(const std::string& description) const;

  // The least-dropped group not at its limit (its drop count grows), by its
  // position in UpgradeAlternatives; -1 when every group is at its limit.
  int PickNextUpgradeIndex();
  bool IsEveryGroupAtItsLimit() const;
  // One frame of the schedule on the server.
  void UpdateSchedule(float deltaTime);
  // A drop now; false (and the schedule ends) when none could be made.
  bool TryDrop();

  float GetTimeUntilNextDrop() const { return _timeUntilNextDrop; }
  int GetSpawnCount() const { return _spawnCount; }
  const std::vector<engine::Ref<UpgradeDropRobotStationSpawner>>& GetSpawnPoints() const { return _spawnPoints; }

  static const engine::Template& MakeTemplate();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isAtLimit(std::size_t index) const;
  float waitAfter(int spawnCount) const;

  std::vector<int> _dropCountPerGroup;
  std::vector<engine::Ref<UpgradeDropRobotStationSpawner>> _spawnPoints;
  int _spawnCount = 0;
  std::map<std::string, int> _spawnsPerDescription;
  float _timeUntilNextDrop = -1.0f;
  std::map<std::string, int> _claimsPerPlayer;
  std::set<std::string> _dropsPerPlayer;
};
