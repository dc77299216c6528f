// The instantiation of a level record under a level root. Unstaged, it does
// everything in one step. Staged, it places objects within a real-time budget
// per frame, each switched off at once, so the game keeps drawing; then
// switches them on ten per frame in a fixed order (sections, trigger areas,
// preview cameras, other objects, enemies, animations), so every object's
// enable and first-frame code run after all saved values are in place; last
// it combines the meshes marked for static batching.

#include <algorithm>
#include <chrono>
#include <set>

#include "core/ErrorManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/StaticBatchingUtility.h"
#include "flow/GameModeManager.h"
#include "levels/data/IntendedForStaticBatching.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/SectionMember.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/LoadingScreen.h"

namespace {

double steadySeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The chapter loading screen the UI root holds, if any.
ChapterLoadingScreen* loadingScreenNow() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->ChapterLoadingScreen.get() : nullptr;
}

double now() {
  return LevelEditorDataManager::PlacingClock != nullptr ? LevelEditorDataManager::PlacingClock() : steadySeconds();
}

// The place of an object in the start order (lower first).
int startGroup(const LevelObjectEntry* entry) {
  if (entry == nullptr) return 3;
  if (entry->IsSection()) return 0;
  if (entry->IsTrigger()) return 1;
  if (entry->IsPreviewCamera()) return 2;
  if (entry->IsAnimation()) return 5;
  if (entry->IsEnemy()) return 4;
  return 3;
}

// The level stops loading at an error: it is reported and the result says so.
void reportFailure(const std::exception& e, LevelInstantiationResult& result) {
  if (ErrorManager* errors = ErrorManager::Instance()) {
    errors->LogExceptionWithoutPausingGame(e, "level instantiation", false);
  } else {
    engine::Debug::LogWarning("[LevelEditorDataManager] the level could not be instantiated: {}", e.what());
  }
  result.Failed = true;
  result.Error = e.what();
  result.Finished = true;
}

// Levels may only name templates the catalogue lists (after migration and
// renames); anything else is refused like a missing template.
bool isPlaceable(const std::string& path) {
  try {
    return LevelObjectsLibraryManager::IsInManifest(path) ||
           LevelObjectsLibraryManager::IsInManifest(LevelObjectsLibraryManager::GetRenamedPath(path));
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("[LevelEditorDataManager] the level object catalogue cannot be read: {}", e.what());
    return false;
  }
}

}  // namespace

engine::Routine LevelEditorDataManager::DeserializeInto(engine::Transform* levelRootTransform,
                                                        LevelEditorLevelData levelData, bool staged,
                                                        std::shared_ptr<LevelInstantiationResult> result) {
  if (!result) result = std::make_shared<LevelInstantiationResult>();
  const engine::Ref<engine::Transform> levelRoot(levelRootTransform);
  ChapterLoadingScreen* loadingScreen = loadingScreenNow();

  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement != nullptr && GameModeManager::IsInLevelEditor()) placement->ResetLevelObjectCount();
  if (!levelData.RootLevelObject) {
    result->Finished = true;
    co_return;
  }
  if (staged) _intendedForStaticBatchings.clear();

  // ---- placing
  const auto& records = levelData.RootLevelObject->Children;
  std::vector<engine::Ref<ObjectPlacedInLevel>> toStart;
  toStart.reserve(records.size());
  if (loadingScreen != nullptr) loadingScreen->StartLoadingObjects(static_cast<int>(records.size()));
  std::set<std::string> refusedPaths;
  double placingTime = 0.0;
  for (const std::shared_ptr<LevelEditorLevelObject>& record : records) {
    if (!record || !record->LevelObjectEntry || !record->LevelObjectEntry->PathUnderResources) {
      if (loadingScreen != nullptr) loadingScreen->CountDeserializedObject();
      continue;
    }
    if (staged && placingTime > static_cast<double>(PlacingBudgetSeconds)) {
      placingTime = 0.0;
      co_await engine::Wait::EndOfFrame();
      loadingScreen = loadingScreenNow();
    }
    placement = LevelEditorObjectPlacementManager::Instance();
    if (placement == nullptr) {
      result->Failed = true;
      result->Error = "there is no placement manager in the scene to place the level's objects";
      result->Finished = true;
      co_return;
    }
    if (!levelRoot) {
      result->Failed = true;
      result->Error = "the level root was destroyed while the level was placed";
      result->Finished = true;
      co_return;
    }
    const double start = now();
    const std::string path(record->LevelObjectEntry->Path());
    if (!isPlaceable(path)) {
      if (refusedPaths.insert(path).second)
        engine::Debug::LogWarning(
            "[LevelEditorDataManager] the level names \"{}\", which is not a level object; it is left out", path);
      ++result->Refused;
    } else {
      try {
        // Unstaged, an object is switched on as it is made: what its own code
        // throws stops the load as an error in the record does.
        const engine::LifecycleFailureCapture switchOn;
        ObjectPlacedInLevel* placed = placement->PlaceObjectInLevelRoot(record->LevelObjectEntry, levelRoot.get());
        switchOn.Rethrow();
        if (placed != nullptr) {
          if (staged) placed->gameObject()->SetActive(false);
          toStart.emplace_back(placed);
          record->DeserializeInto(*placed);
          placed->SetLoadedFromSaveFile(true);
          ++result->Placed;
        }
      } catch (const std::exception& e) {
        reportFailure(e, *result);
        co_return;
      }
    }
    placingTime += now() - start;
    if (loadingScreen != nullptr) loadingScreen->CountDeserializedObject();
  }
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::LevelObjectsInstantiated);
  if (!staged) {
    result->Started = result->Placed;
    result->Finished = true;
    co_return;
  }
  co_await engine::Wait::NextFrame();

  // ---- starting
  std::stable_sort(toStart.begin(), toStart.end(), [](const auto& a, const auto& b) {
    const ObjectPlacedInLevel* x = a.get();
    const ObjectPlacedInLevel* y = b.get();
    return startGroup(x != nullptr ? x->LevelObjectEntry.get() : nullptr) <
           startGroup(y != nullptr ? y->LevelObjectEntry.get() : nullptr);
  });
  loadingScreen = loadingScreenNow();
  if (loadingScreen != nullptr) loadingScreen->StartStartingObjects(static_cast<int>(toStart.size()));
  int startedThisFrame = 0;
  for (const engine::Ref<ObjectPlacedInLevel>& handle : toStart) {
    if (startedThisFrame == ObjectStartsPerFrame) {
      startedThisFrame = 0;
      co_await engine::Wait::EndOfFrame();
      loadingScreen = loadingScreenNow();
    }
    ++startedThisFrame;
    ObjectPlacedInLevel* placed = handle.get();
    if (placed == nullptr) continue;
    if (IntendedForStaticBatching* marker = placed->GetComponent<IntendedForStaticBatching>())
      _intendedForStaticBatchings.emplace_back(marker);
    try {
      const engine::LifecycleFailureCapture switchOn;
      placed->gameObject()->SetActive(true);
      switchOn.Rethrow();
    } catch (const std::exception& e) {
      reportFailure(e, *result);
      co_return;
    }
    ++result->Started;
    if (loadingScreen != nullptr) loadingScreen->CountStartedObject();
  }

  // ---- static batching, under the level root; pieces of one section list
  // stay together, so a batch shows and hides with its section.
  std::vector<engine::GameObject*> batched;
  for (const auto& marker : _intendedForStaticBatchings)
    if (marker) batched.push_back(marker->gameObject());
  if (levelRoot && !batched.empty()) {
    const auto batches =
        engine::StaticBatchingUtility::Combine(batched, *levelRoot->gameObject(), [](const engine::GameObject& source) {
          const SectionMember* member = source.GetComponent<SectionMember>();
          return member != nullptr ? member->Sections : std::string();
        });
    for (const engine::StaticBatch& batch : batches) {
      if (batch.Group.empty()) continue;
      batch.Object->AddComponent<SectionMember>()->Sections = batch.Group;
    }
  }
  engine::Debug::Log("Intended for static batching count = {}", _intendedForStaticBatchings.size());
  co_await engine::Wait::NextFrame();
  result->Finished = true;
}
