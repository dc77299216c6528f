/*
 * Places upgrade stations on a level's spawn points during a match. On the server a spawner hands
 * itself to the manager on its first update that finds one, then switches itself off.
 * StartSpawningUpgrades sets a countdown that UpdateSchedule runs down; at zero TryDrop picks a
 * point, spawns a station, claims the point, gives the station a group and sets the next wait. The
 * countdown is the schedule's only on/off state: a positive value means armed, anything else means
 * stopped. Stations free their point again through OnDropConsumedAndRemoved.
 */
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"

#include <algorithm>
#include <limits>

#include "combat/upgrades/UpgradeManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/UpgradeDropRobotStation.h"
#include "net/schema/NetTemplates.h"

using engine::net::Network;

// --- Spawn points ---

void UpgradeDropRobotStationSpawner::SetClaimedByUpgradeStation(UpgradeDropRobotStation* station) {
  // Freeing the point leaves the claim count alone, so TryDrop still knows how often it was used:
  // of two free points with counts 1 and 0, the second gets the next station.
  _claimedBy = station;
  if (station != nullptr) ++_claimCount;
}

const engine::Template& UpgradeDropRobotStationSpawner::MakeTemplate() {
  static const engine::Template spawner(TemplatePath, [](engine::GameObject& root, const auto&) {
    auto* point = root.AddComponent<UpgradeDropRobotStationSpawner>();
    point->PreviewRoot = engine::GameObject::Create("Preview", root.transform());
  });
  return spawner;
}

void UpgradeDropRobotStationSpawner::Start() {
  if (GameModeManager::IsInLevelEditorOrTakingScreenshots()) return;
  // Update waits for this flag, so a point in the level editor, where Start returns above, never
  // registers and stays visible.
  _isPlacedForPlay = true;
  if (!Network::IsServer()) {
    engine::Destroy(gameObject());
    return;
  }
  if (PreviewRoot) PreviewRoot->SetActive(false);
}

void UpgradeDropRobotStationSpawner::Update() {
  if (!_isPlacedForPlay || !Network::IsServer()) return;
  BattleRoyaleUpgradeDropManager* drops = BattleRoyaleUpgradeDropManager::Instance();
  // With no manager yet the point stays active and tries again next frame.
  if (drops == nullptr) return;
  drops->RegisterSpawnPoint(this);
  gameObject()->SetActive(false);
}

// --- The schedule ---

const engine::Template& BattleRoyaleUpgradeDropManager::MakeTemplate() {
  static const engine::Template manager("BattleRoyaleUpgradeDropManager", [](engine::GameObject& root,
                                                                             const engine::TemplateValues& v) {
    auto* drops = root.AddComponent<BattleRoyaleUpgradeDropManager>();
    // The field's current value goes in as the fallback, so a tuning value missing from the data
    // keeps the header's default.
    drops->NumberOfDropsBeforeLimitingRate =
        v.GetInt("NumberOfDropsBeforeLimitingRate", drops->NumberOfDropsBeforeLimitingRate);
    drops->WaitBeforeFirstDrop = v.GetFloat("WaitBeforeFirstDrop", drops->WaitBeforeFirstDrop);
    drops->WaitAfterFirstAndSecondDrop = v.GetFloat("WaitAfterFirstAndSecondDrop", drops->WaitAfterFirstAndSecondDrop);
    drops->WaitBetweenDrops = v.GetFloat("WaitBetweenDrops", drops->WaitBetweenDrops);
    drops->WaitAfterDropLimitReached = v.GetFloat("WaitAfterDropLimitReached", drops->WaitAfterDropLimitReached);
  });
  return manager;
}

void BattleRoyaleUpgradeDropManager::Start() {
  // A list set beforehand wins over the catalogue. If both are missing the list stays empty, which
  // counts as every group being at its limit, so nothing drops.
  if (UpgradeAlternatives.empty())
    if (const UpgradeManager* upgrades = UpgradeManager::Instance())
      UpgradeAlternatives = upgrades->LastBotStandingUpgradeDrops;
}

void BattleRoyaleUpgradeDropManager::RegisterSpawnPoint(UpgradeDropRobotStationSpawner* spawnPoint) {
  if (spawnPoint == nullptr) return;
  // A point listed twice would have double the chance in TryDrop's random pick and would show its
  // station twice in GetAllUpgradeDrops.
  if (std::any_of(_spawnPoints.begin(), _spawnPoints.end(), [&](const auto& p) { return p.get() == spawnPoint; }))
    return;
  _spawnPoints.emplace_back(spawnPoint);
}

void BattleRoyaleUpgradeDropManager::StartSpawningUpgrades() {
  // Calling this again restarts the wait but keeps the drop count, so later waits carry on from
  // where they were. A wait of zero or less leaves the schedule stopped.
  _timeUntilNextDrop = WaitBeforeFirstDrop;
  engine::Debug::Log("Upgrade drops: the first falls in {} s", static_cast<double>(WaitBeforeFirstDrop));
}

std::vector<engine::Ref<UpgradeDropRobotStation>> BattleRoyaleUpgradeDropManager::GetAllUpgradeDrops() const {
  std::vector<engine::Ref<UpgradeDropRobotStation>> drops;
  for (const auto& point : _spawnPoints)
    if (point && point->IsClaimedByAnyRobotStation()) drops.emplace_back(point->GetClaimedByRobotStation());
  return drops;
}

void BattleRoyaleUpgradeDropManager::IncreaseDropClaimCount(const std::string& playerId,
                                                            const std::string& description) {
  // SetDropOwnershipForAnalytics must build its key in the same way, id first. The set keeps one
  // entry per player and group while the counter takes each claim: the same group claimed twice
  // gives one entry and a count of 2.
  _dropsPerPlayer.insert(playerId + description);
  ++_claimsPerPlayer[playerId];
}

int BattleRoyaleUpgradeDropManager::GetDropClaimCount(const std::string& playerId) const {
  if (playerId.empty()) return 0;
  const auto found = _claimsPerPlayer.find(playerId);
  return found == _claimsPerPlayer.end() ? 0 : found->second;
}

bool BattleRoyaleUpgradeDropManager::HasMostUpgradeDrops(const std::string& winnerPlayfabID,
                                                         int dropsClaimedByWinner) const {
  // A tie counts against the winner: with 2 claims each the result is false, with 2 against 1 it
  // is true. When nobody has claimed anything it is true even for a winner with 0.
  return std::none_of(_claimsPerPlayer.begin(), _claimsPerPlayer.end(), [&](const auto& entry) {
    return entry.first != winnerPlayfabID && entry.second >= dropsClaimedByWinner;
  });
}

void BattleRoyaleUpgradeDropManager::SetDropOwnershipForAnalytics(std::map<std::string, bool>& fields,
                                                                  const std::string& playerId) const {
  for (const UpgradeTypeAndLevelList& group : UpgradeAlternatives)
    fields["HasDrop_" + group.Description] = _dropsPerPlayer.count(playerId + group.Description) > 0;
}

void BattleRoyaleUpgradeDropManager::OnDropConsumedAndRemoved(const UpgradeDropRobotStation* station) {
  if (!Network::IsServer()) return;
  // IsClaimedBy refuses null, so a null station does not match the unclaimed points, which hold
  // null too.
  for (const auto& point : _spawnPoints)
    if (point && point->IsClaimedBy(station)) point->SetClaimedByUpgradeStation(nullptr);
}

const UpgradeTypeAndLevelList* BattleRoyaleUpgradeDropManager::GetUpgradeGroup(const std::string& description) const {
  // The result points into UpgradeAlternatives, so it must not be kept across a change to that
  // list.
  for (const UpgradeTypeAndLevelList& group : UpgradeAlternatives)
    if (group.Description == description) return &group;
  return nullptr;
}

const engine::Template* BattleRoyaleUpgradeDropManager::GetIconTemplate(
    const std::string& upgradeDescriptionText) const {
  const UpgradeTypeAndLevelList* group = GetUpgradeGroup(upgradeDescriptionText);
  return group != nullptr && group->IconTemplate.valid() ? &group->IconTemplate : nullptr;
}

bool BattleRoyaleUpgradeDropManager::isAtLimit(std::size_t index) const {
  const UpgradeTypeAndLevelList& group = UpgradeAlternatives[index];
  // A maximum below 1 means no limit. Spawns are counted by description, so groups that share a
  // description also share the count. The index is not checked here.
  if (group.MaxSpawnCount < 1) return false;
  const auto found = _spawnsPerDescription.find(group.Description);
  return found != _spawnsPerDescription.end() && found->second >= group.MaxSpawnCount;
}

bool BattleRoyaleUpgradeDropManager::IsEveryGroupAtItsLimit() const {
  for (std::size_t i = 0; i < UpgradeAlternatives.size(); ++i)
    if (!isAtLimit(i)) return false;
  return true;
}

int BattleRoyaleUpgradeDropManager::PickNextUpgradeIndex() {
  // The group list may be filled after construction, so the counters are sized on use; new entries
  // start at 0 and existing ones keep their value.
  _dropCountPerGroup.resize(UpgradeAlternatives.size(), 0);
  // Groups at their limit are left out of the minimum, or one of them could hold the lowest count
  // and leave no candidate. With counts 1, 2, 2 and the first group at its limit, the least is 2
  // and the other two compete.
  int least = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < UpgradeAlternatives.size(); ++i)
    if (!isAtLimit(i)) least = std::min(least, _dropCountPerGroup[i]);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < UpgradeAlternatives.size(); ++i)
    if (!isAtLimit(i) && _dropCountPerGroup[i] == least) candidates.push_back(i);
  if (candidates.empty()) return -1;
  const std::size_t pick =
      candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  ++_dropCountPerGroup[pick];
  return static_cast<int>(pick);
}

float BattleRoyaleUpgradeDropManager::waitAfter(int spawnCount) const {
  // The count includes the drop just made. With the header's defaults, drops 1 and 2 are followed
  // by 15 s, 3 and 4 by 25 s, and 5 onwards by 40 s, so stations fall at about 10, 25, 40, 65, 90
  // and 130 s. The limit is tested first, so a limit below 3 also cuts off the short waits.
  if (spawnCount >= NumberOfDropsBeforeLimitingRate) return WaitAfterDropLimitReached;
  return spawnCount < 3 ? WaitAfterFirstAndSecondDrop : WaitBetweenDrops;
}

void BattleRoyaleUpgradeDropManager::Update() {
  if (Network::IsServer()) UpdateSchedule(engine::Time::deltaTime());
}

void BattleRoyaleUpgradeDropManager::UpdateSchedule(float deltaTime) {
  if (!(_timeUntilNextDrop > 0.0f)) return;
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  // The countdown freezes here instead of being cleared. Without a battle manager the schedule
  // simply runs.
  if (battle != nullptr && battle->IsProgressAtLeast(BattleRoyaleMatchProgress::CombatAreaShrinking)) return;
  _timeUntilNextDrop -= deltaTime;
  // A successful TryDrop has already set the next full wait, so time overshot in this frame is not
  // carried over. After a failure only StartSpawningUpgrades arms the schedule again.
  if (_timeUntilNextDrop <= 0.0f && !TryDrop()) _timeUntilNextDrop = -1.0f;
}

bool BattleRoyaleUpgradeDropManager::TryDrop() {
  // With every group at its limit there is nothing to give: no station falls.
  if (_spawnPoints.empty() || IsEveryGroupAtItsLimit()) return false;
  // The minimum covers occupied points too, while a candidate must also be free. With an occupied
  // point at 1 and a free one at 2, the least is 1, nobody qualifies and the schedule ends.
  int least = std::numeric_limits<int>::max();
  for (const auto& point : _spawnPoints)
    if (point) least = std::min(least, point->GetClaimCount());
  std::vector<UpgradeDropRobotStationSpawner*> candidates;
  for (const auto& point : _spawnPoints)
    if (point && !point->IsClaimedByAnyRobotStation() && point->GetClaimCount() == least)
      candidates.push_back(point.get());
  if (candidates.empty()) {
    engine::Debug::Log("Upgrade drops: every least-used spawn point is taken; no more drops");
    return false;
  }
  UpgradeDropRobotStationSpawner* point =
      candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  // Raised before waitAfter reads it below, so the first drop counts as 1.
  ++_spawnCount;
  const engine::Vector3 at = point->transform()->position();
  const engine::Quaternion rotation = point->transform()->rotation();
  // A SpawnStation that is set replaces the network spawn entirely; if it returns null the attempt
  // fails without trying the template.
  UpgradeDropRobotStation* station = SpawnStation ? SpawnStation(at, rotation) : nullptr;
  if (!SpawnStation) {
    engine::net::NetEntity* entity = Network::Instantiate(NetTemplates::UpgradeDropRobotStation, at, rotation);
    station = entity != nullptr && entity->gameObject() != nullptr
                  ? entity->gameObject()->GetComponent<UpgradeDropRobotStation>()
                  : nullptr;
  }
  if (station == nullptr) {
    engine::Debug::LogError("Upgrade drops: the station's network template is not registered");
    return false;
  }
  point->SetClaimedByUpgradeStation(station);
  // The limit check at the top keeps this from being -1, which would index outside the list.
  const int index = PickNextUpgradeIndex();
  const UpgradeTypeAndLevelList& group = UpgradeAlternatives[static_cast<std::size_t>(index)];
  station->SetUpgrades(group);
  // This count by description feeds isAtLimit; the count by position that PickNextUpgradeIndex
  // raised only balances the choice between groups.
  ++_spawnsPerDescription[group.Description];
  _timeUntilNextDrop = waitAfter(_spawnCount);
  engine::Debug::Log("Upgrade drops: \"{}\" falls at ({}, {}, {})", group.Description, static_cast<double>(at.x),
                     static_cast<double>(at.y), static_cast<double>(at.z));
  return true;
}
