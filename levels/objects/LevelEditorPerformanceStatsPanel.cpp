/*
 * Shows how heavy the level being edited is: object, triangle and vertex totals, with label
 * colours picked from limit lists. Initialize listens for the events that can change the totals
 * and requests a first count; Update does the counting when _needsRefresh is set, so several
 * requests between two updates cost one recount. Mesh sizes are kept per object path, which spares
 * measuring every copy again. OnDestroy removes the listeners.
 */
#include "levels/objects/LevelEditorPerformanceStatsPanel.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/LevelObjectEntry.h"
#include "core/util/NumberUtils.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Text.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

constexpr const char* kRefreshEvents[] = {
    GlobalEvents::LevelEditorObjectCountChanged, GlobalEvents::LevelEditorLevelOpened,
    GlobalEvents::LevelEditorCurrentDifficultyIndexChanged, GlobalEvents::SectionVisibilityChanged};

}  // namespace

void LevelEditorPerformanceStatsPanel::Initialize() {
  // Both maps are emptied together because refreshCounts tests only the first and then reads both.
  _pathToTris.clear();
  _pathToVerts.clear();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto refresh =
        GlobalEventManager::Callback::Bind(this, &LevelEditorPerformanceStatsPanel::refreshCountNextUpdate);
    for (const char* event : kRefreshEvents) events->AddEventListener(event, refresh);
  }
  _initialized = true;
  _needsRefresh = true;
}

void LevelEditorPerformanceStatsPanel::OnDestroy() {
  if (!_initialized) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Binding the same object and method again identifies the listeners that Initialize added.
    const auto refresh =
        GlobalEventManager::Callback::Bind(this, &LevelEditorPerformanceStatsPanel::refreshCountNextUpdate);
    for (const char* event : kRefreshEvents) events->RemoveEventListener(event, refresh);
  }
}

void LevelEditorPerformanceStatsPanel::Update() {
  if (!_needsRefresh) return;
  // Cleared before counting, so a request raised during the count survives until the next update.
  _needsRefresh = false;
  refreshCounts();
}

void LevelEditorPerformanceStatsPanel::refreshCounts() {
  int objects = 0;
  int tris = 0;
  int verts = 0;
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return;
  for (ObjectPlacedInLevel* placed : placement->GetAllObjectsInLevelSameDifficultyGroup()) {
    // Inactive objects add nothing to the totals, which is why a change of section visibility is
    // among the refresh events.
    if (placed == nullptr || !placed->gameObject()->activeInHierarchy()) continue;
    const std::string path(placed->LevelObjectEntry != nullptr ? placed->LevelObjectEntry->Path() : std::string_view());
    // Only the first active object with a given path is measured, and later ones reuse its
    // numbers: three copies with 500 vertices each are measured once and add 1500. A mesh changed
    // under the same path isn't noticed until Initialize runs again.
    if (_pathToTris.find(path) == _pathToTris.end()) {
      int objectTris = 0;
      int objectVerts = 0;
      for (engine::MeshFilter* filter : placed->GetComponentsInChildren<engine::MeshFilter>()) {
        const engine::Mesh* mesh = filter->sharedMesh();
        if (mesh == nullptr) continue;
        objectVerts += mesh->vertexCount();
        for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh)
          objectTris += static_cast<int>(mesh->GetTriangles(subMesh).size());
      }
      _pathToTris[path] = objectTris;
      _pathToVerts[path] = objectVerts;
    }
    tris += _pathToTris[path];
    verts += _pathToVerts[path];
    ++objects;
  }
  if (engine::Text* label = ObjectCountLabel.get()) {
    label->SetText(NumberUtils::GetRoundedToNearestThousandString(objects));
    label->SetColor(GetColorForLimits(ObjectCountLimits, objects));
  }
  const engine::Color trisColor = GetColorForLimits(TrisLimits, tris);
  if (engine::Text* label = TrisCountLabel.get()) {
    label->SetText(NumberUtils::GetRoundedToNearestThousandString(tris));
    label->SetColor(trisColor);
  }
  if (engine::Text* label = VertsCountLabel.get()) {
    label->SetText(NumberUtils::GetRoundedToNearestThousandString(verts));
    label->SetColor(trisColor);
  }
}

engine::Color LevelEditorPerformanceStatsPanel::GetColorForLimits(
    const std::vector<LevelEditorPerformanceStatsLimit>& limits, int count) {
  if (limits.empty()) return engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
  for (const LevelEditorPerformanceStatsLimit& limit : limits) {
    // The first limit above the count wins, so the list must ascend by MaxCount, and MaxCount
    // itself is excluded. With limits 100 and 500, a count of 99 takes the first colour and 100
    // the second; from 500 up the last colour stays.
    if (limit.MaxCount > count) return limit.LimitColor;
  }
  return limits.back().LimitColor;
}
