/*
 * Edits the difficulty list stored in the current level and derives each entry's enemy counts and
 * tier from the tracked spawners. Events only mark a recount as due; LateUpdate runs it, so many
 * changes in one frame cost a single pass. The recount compares the cost of the stored counts with
 * the cost of the new ones, so the stored counts have to be complete before it starts. Adding,
 * deleting and selecting a configuration all go through SetCurrentDifficultyIndex, which announces
 * the new index.
 */
#include "editor/workspace/LevelEditorDifficultyManager.h"

#include <algorithm>

#include "ai/enemies/EnemyFactory.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "levels/data/LevelEditorDataManager.h"

namespace {

void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// Null means there is no level. A level without a list gets an empty one here, so callers can edit
// through the pointer and the change lands in the level data itself.
std::vector<LevelEditorDifficultyData>* configurationsOfCurrentLevel() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  LevelEditorLevelData* level = data != nullptr ? data->GetCurrentLevelData() : nullptr;
  if (level == nullptr) return nullptr;
  if (!level->DifficultyConfigurations) level->DifficultyConfigurations.emplace();
  return &*level->DifficultyConfigurations;
}

// The events that make a recount due.
constexpr const char* kRecountEvents[] = {GlobalEvents::LevelEditorEnemySpawned, GlobalEvents::LevelEditorRiderChanged,
                                          GlobalEvents::LevelEditorEnemyDeleted,
                                          GlobalEvents::LevelEditorCheckboxChanged};

}  // namespace

std::vector<DifficultyPointLimit> LevelEditorDifficultyManager::ShippedPointLimits() {
  // Kept in ascending order because the lookup takes the first limit that is high enough. Two
  // enemies of cost 100 make 200 points and Bronze; three make 300 and Silver.
  return {{DifficultyTier::Bronze, 250},   {DifficultyTier::Silver, 400},    {DifficultyTier::Gold, 700},
          {DifficultyTier::Diamond, 1200}, {DifficultyTier::Titanium, 1800}, {DifficultyTier::Uranium, 2800},
          {DifficultyTier::Insanium, 4500}};
}

void LevelEditorDifficultyManager::Initialize() {
  _currentDifficultyIndex = 0;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The index is reset on each call, but the listeners are added once. Without an event manager
  // the flag stays false, so a later call can still register them.
  if (events == nullptr || _hasListeners) return;
  events->AddEventListener(GlobalEvents::LevelEditorLevelOpened,
                           GlobalEventManager::Callback::Bind(this, &LevelEditorDifficultyManager::onLevelOpened));
  for (const char* name : kRecountEvents)
    events->AddEventListener(
        name, GlobalEventManager::Callback::Bind(this, &LevelEditorDifficultyManager::refreshEnemyPointsNextFrame));
  _hasListeners = true;
}

void LevelEditorDifficultyManager::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasListeners) return;
  events->RemoveEventListener(GlobalEvents::LevelEditorLevelOpened,
                              GlobalEventManager::Callback::Bind(this, &LevelEditorDifficultyManager::onLevelOpened));
  for (const char* name : kRecountEvents)
    events->RemoveEventListener(
        name, GlobalEventManager::Callback::Bind(this, &LevelEditorDifficultyManager::refreshEnemyPointsNextFrame));
  _hasListeners = false;
}

void LevelEditorDifficultyManager::TrackEnemySpawner(LevelEnemySpawner* spawner) {
  if (spawner == nullptr) return;
  // A spawner listed twice would be counted twice in the recount, so a repeated call is ignored.
  for (const engine::Ref<LevelEnemySpawner>& tracked : _enemySpawners)
    if (tracked.get() == spawner) return;
  _enemySpawners.emplace_back(spawner);
}

void LevelEditorDifficultyManager::StopTrackingEnemySpawner(LevelEnemySpawner* spawner) {
  // Handles whose spawner is already gone are dropped in the same pass.
  std::erase_if(_enemySpawners, [spawner](const engine::Ref<LevelEnemySpawner>& tracked) {
    return tracked.get() == nullptr || tracked.get() == spawner;
  });
}

void LevelEditorDifficultyManager::SetCurrentDifficultyIndex(int index) {
  // Stored first, because the deselection and the listeners called below may ask for the current
  // index. The range is not checked here; GetSelectedDifficultyData returns null for an index
  // outside the list.
  _currentDifficultyIndex = index;
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->DeselectEnemiesOfWrongDifficultyIndex();
  dispatch(GlobalEvents::LevelEditorCurrentDifficultyIndexChanged);
}

LevelEditorDifficultyData* LevelEditorDifficultyManager::GetSelectedDifficultyData() const {
  std::vector<LevelEditorDifficultyData>* configurations = configurationsOfCurrentLevel();
  if (configurations == nullptr || _currentDifficultyIndex < 0 ||
      _currentDifficultyIndex >= static_cast<int>(configurations->size()))
    return nullptr;
  // Points into the level's vector, so adding or deleting a configuration can invalidate it. Fetch
  // it again after either.
  return &(*configurations)[static_cast<std::size_t>(_currentDifficultyIndex)];
}

int LevelEditorDifficultyManager::GetCurrentEnemyCount() const {
  const LevelEditorDifficultyData* selected = GetSelectedDifficultyData();
  return selected != nullptr ? selected->GetTotalCount() : 0;
}

// Leaves the LevelEditorLevelChanged event to its two callers, so that each edit sends it once.
// With two configurations present the new one gets index 2 and becomes the selected one.
void LevelEditorDifficultyManager::appendNewConfiguration() {
  std::vector<LevelEditorDifficultyData>* configurations = configurationsOfCurrentLevel();
  if (configurations == nullptr) return;
  configurations->emplace_back(DifficultyTier::Bronze);
  SetCurrentDifficultyIndex(static_cast<int>(configurations->size()) - 1);
  dispatch(GlobalEvents::LevelEditorDifficultyConfigurationsChanged);
}

void LevelEditorDifficultyManager::AddNewDifficultyConfiguration() {
  if (configurationsOfCurrentLevel() == nullptr) return;
  appendNewConfiguration();
  dispatch(GlobalEvents::LevelEditorLevelChanged);
}

void LevelEditorDifficultyManager::DeleteCurrentDifficultyConfiguration() {
  std::vector<LevelEditorDifficultyData>* configurations = configurationsOfCurrentLevel();
  if (configurations == nullptr) return;
  // Remembered because selecting another configuration below overwrites the current index, while
  // the spawners must be compared with the deleted one.
  const int removed = _currentDifficultyIndex;
  if (removed >= 0 && removed < static_cast<int>(configurations->size()))
    configurations->erase(configurations->begin() + removed);
  for (const engine::Ref<LevelEnemySpawner>& tracked : _enemySpawners) {
    LevelEnemySpawner* spawner = tracked.get();
    if (spawner == nullptr) continue;
    // Groups after the deleted one move down to stay in step with the list. Deleting index 1 of 0,
    // 1, 2 turns group 2 into 1, leaves group 0 alone and destroys the spawners of group 1, except
    // those shared across difficulties.
    if (spawner->DifficultyGroupIndex > removed) {
      spawner->SetDifficultyGroupIndex(spawner->DifficultyGroupIndex - 1);
    } else if (spawner->DifficultyGroupIndex == removed && !spawner->SharedAcrossDifficulties) {
      engine::Destroy(spawner->gameObject());
    }
  }
  if (!configurations->empty()) {
    // The selection stays at the same index, which now holds the next configuration, unless the
    // last one was deleted: removing index 2 of three gives min(2, 1) = 1.
    const int last = static_cast<int>(configurations->size()) - 1;
    SetCurrentDifficultyIndex(std::min(_currentDifficultyIndex, last));
    dispatch(GlobalEvents::LevelEditorDifficultyConfigurationsChanged);
  } else {
    // The list never stays empty after a deletion: a fresh Bronze configuration takes the place of
    // the last one.
    appendNewConfiguration();
  }
  dispatch(GlobalEvents::LevelEditorLevelChanged);
}

int LevelEditorDifficultyManager::GetEnemyCost(EnemyType enemyType) const {
  if (enemyType == EnemyType::Bowman2_Stationary) enemyType = EnemyType::Bowman2;
  if (enemyType == EnemyType::Bowman4_Stationary) enemyType = EnemyType::Bowman4;
  const EnemyFactory* factory = EnemyFactory::Instance();
  const engine::Template* robot = factory != nullptr ? factory->GetEnemyTemplate(enemyType) : nullptr;
  if (robot == nullptr) return 0;
  // The clamp keeps a negative cost from lowering a configuration's total.
  return std::max(0, EnemyTemplateAudienceInfo::SpawnCostOf(*robot));
}

int LevelEditorDifficultyManager::GetCostOfAllEnemies(const std::vector<EnemyCount>& enemies) const {
  int points = 0;
  // Armor does not change the price: three plain and two armored enemies of cost 100 make 500
  // points.
  for (const EnemyCount& count : enemies)
    points += GetEnemyCost(count.EnemyType) * (count.Count + count.CountWithArmor);
  return points;
}

DifficultyTier LevelEditorDifficultyManager::GetDifficultyTierForPoints(int points) const {
  if (DifficultyPointLimits.empty()) return DifficultyTier::None;
  // Limits are inclusive. With the shipped limits 250 points are Bronze, 251 are Silver, and 5000,
  // above the last limit, still gives Insanium.
  for (const DifficultyPointLimit& limit : DifficultyPointLimits)
    if (limit.MaxPoints >= points) return limit.DifficultyTier;
  return DifficultyPointLimits.back().DifficultyTier;
}

bool LevelEditorDifficultyManager::IsAtEnemyLimit() const {
  const LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data != nullptr && data->IsCurrentLevelHidingTheArena()) return false;
  // Uses the counts of the last recount, so an enemy added since then is not included until the
  // next one.
  return GetCurrentEnemyCount() >= MaxEnemiesInDifficulty;
}

void LevelEditorDifficultyManager::onLevelOpened() {
  _currentDifficultyIndex = 0;
  // The opened level's spawners start at the beginning of the next frame: a
  // recount before then would find none, clear the stored counts, and the
  // spawners' own recount would then find every configuration harder.
  _recountNotBeforeFrame = engine::Time::frameCount() + 1;
  refreshEnemyPointsNextFrame();
}

void LevelEditorDifficultyManager::LateUpdate() {
  // A request that comes too early stays pending. For a level opened in frame 100 the recount
  // waits until the late phase of frame 101.
  if (!_refreshPointsNextFrame || engine::Time::frameCount() < _recountNotBeforeFrame) return;
  // Cleared before the recount, so that a request raised by a listener during it survives for the
  // next frame.
  _refreshPointsNextFrame = false;
  refreshEnemyPoints();
}

void LevelEditorDifficultyManager::refreshEnemyPoints() {
  std::vector<LevelEditorDifficultyData>* configurations = configurationsOfCurrentLevel();
  if (configurations == nullptr) return;
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  for (std::size_t i = 0; i < configurations->size(); ++i) {
    LevelEditorDifficultyData& configuration = (*configurations)[i];
    // Has to be taken before the clear below, since the stored counts are the only record of the
    // former difficulty.
    const int old = GetCostOfAllEnemies(configuration.EnemiesInLevel);
    configuration.EnemiesInLevel.clear();
    for (const engine::Ref<LevelEnemySpawner>& tracked : _enemySpawners) {
      const LevelEnemySpawner* spawner = tracked.get();
      if (spawner == nullptr || !spawner->IsPartOfDifficultyGroup(static_cast<int>(i))) continue;
      if (spawner->EnemyTemplate != nullptr)
        configuration.AddEnemyToCount(EnemyTemplateAudienceInfo::CharacterTypeOf(*spawner->EnemyTemplate),
                                      spawner->ApplyArmor);
      // A rider counts as an enemy of its own, with the armor flag of the spawner it belongs to. A
      // spawner with both a template and a rider adds two.
      if (spawner->RiderType != static_cast<int>(EnemyType::None))
        configuration.AddEnemyToCount(static_cast<EnemyType>(spawner->RiderType), spawner->ApplyArmor);
    }
    const int now = GetCostOfAllEnemies(configuration.EnemiesInLevel);
    configuration.DifficultyTier = GetDifficultyTierForPoints(now);
    // Only a higher cost raises the version. Going from 300 to 400 points does so even though both
    // are Silver; an equal or lower cost changes the counts and tier alone.
    if (now > old) {
      ++configuration.SavedVersionNumber;
      if (data != nullptr) data->BumpVersionInAllChallengesReferencingCurrentLevel();
    }
  }
  dispatch(GlobalEvents::LevelEditorDifficultyConfigurationsChanged);
}
