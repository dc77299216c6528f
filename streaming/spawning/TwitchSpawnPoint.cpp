/*
 * Keeps the enabled spawn points and spawn areas in two file-wide lists, which the objects join in
 * OnEnable and leave in OnDisable and which others read through ActivePoints and ActiveAreas. A
 * point also carries one switch per enemy category, set in the level editor and read by
 * IsCompatible. Awake puts both kinds of marker on a layer meant to be passed over by the spawn
 * rays, and Start hides them in play. RegisterTemplates must run before a point, an area or a
 * no-spawn area can be made from its template path.
 */
#include "streaming/spawning/TwitchSpawnPoint.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

// The lists don't own their objects; a pointer is valid here because OnDisable takes it out again.
std::vector<TwitchSpawnPoint*> g_activePoints;
std::vector<TwitchSpawnArea*> g_activeAreas;

// Spawn points and areas let the spawn search's downward rays pass.
void IgnoreSpawnRays(engine::GameObject& object) {
  // A negative result means the layer isn't defined, and the object then keeps the layer it has.
  const int layer = engine::LayerMask::NameToLayer("IgnoreDuringTwitchSpawnRaycast");
  if (layer >= 0) object.SetLayer(layer);
}

// Out of the editor the markers are not drawn.
void HideOutsideEditor(engine::GameObject& object) {
  if (GameFlowManager::IsInEditorMode()) return;
  // Only the drawing is switched off; the object stays active and so remains in its list.
  if (auto* renderer = object.GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

template <class T>
void Forget(std::vector<T*>& list, T* item) {
  // Removes every entry equal to the pointer, keeps the order of the rest and does nothing when
  // there is none.
  std::erase(list, item);
}

}  // namespace

// setAllSwitches passes these to the inspector as text, so each must match its field's name in the
// list below. The size is fixed: with fewer than ten names, the remaining entries would be null
// pointers.
const std::array<const char*, 10> TwitchSpawnPoint::AllEnemyToggleFields = {
    "KickBots",          "Spidertrons",   "FleetCommanders", "FleetAnalysisBots", "Raptors",
    "StationaryArchers", "MovingArchers", "SwordBots",       "HammerBots",        "SpearBots"};

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    TwitchSpawnPoint, void,
    ({VORNAK_FIELD(TwitchSpawnPoint, SpawnPriority, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, SpawnOnlyOnce, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, KickBots, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, Spidertrons, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, FleetCommanders, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, FleetAnalysisBots, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, Raptors, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, StationaryArchers, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, MovingArchers, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, SwordBots, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, HammerBots, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TwitchSpawnPoint, SpearBots, IncludeInLevelEditor::Plain())}),
    ({VORNAK_INSPECTOR_METHOD(TwitchSpawnPoint, AllEnemyTypes, IncludeInLevelEditor::Plain()),
      VORNAK_INSPECTOR_METHOD(TwitchSpawnPoint, NoEnemyTypes, IncludeInLevelEditor::Plain())}))

bool TwitchSpawnPoint::IsCompatible(EnemyCategory enemyCategory) const {
  switch (enemyCategory) {
    case EnemyCategory::KickBots: return KickBots;
    case EnemyCategory::Spidertrons: return Spidertrons;
    case EnemyCategory::FleetCommanders: return FleetCommanders;
    case EnemyCategory::FleetAnalysisBots: return FleetAnalysisBots;
    case EnemyCategory::Raptors: return Raptors;
    case EnemyCategory::StationaryArchers: return StationaryArchers;
    case EnemyCategory::MovingArchers: return MovingArchers;
    case EnemyCategory::SwordBots: return SwordBots;
    case EnemyCategory::HammerBots: return HammerBots;
    case EnemyCategory::SpearBots: return SpearBots;
    // A category without a switch is refused by every point, so a new one needs a field, a case
    // here and an entry in both lists above.
    default: return false;
  }
}

void TwitchSpawnPoint::setAllSwitches(bool on) {
  // The values go through the placed object's inspector data, not straight into the fields.
  // Without that component nothing is written, though the event below is still sent.
  if (auto* placed = GetComponent<ObjectPlacedInLevel>()) {
    for (const char* field : AllEnemyToggleFields) placed->SetCustomInspectorBoolValue("TwitchSpawnPoint", field, on);
  }
  // Sent once, after the loop, so listeners see all ten switches already changed.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorFieldsValuesChanged);
}

// This is the live list, so enabling or disabling a point while looping over it invalidates the
// loop's iterators.
const std::vector<TwitchSpawnPoint*>& TwitchSpawnPoint::ActivePoints() { return g_activePoints; }

void TwitchSpawnPoint::Awake() { IgnoreSpawnRays(*gameObject()); }

void TwitchSpawnPoint::Start() {
  if (GameFlowManager::IsInEditorMode()) return;
  HideOutsideEditor(*gameObject());
  // The count starts from zero in play; in the editor the early return leaves it alone.
  _numEnemiesSpawnedHere = 0;
}

void TwitchSpawnPoint::OnEnable() { g_activePoints.push_back(this); }
void TwitchSpawnPoint::OnDisable() { Forget(g_activePoints, this); }

const std::vector<TwitchSpawnArea*>& TwitchSpawnArea::ActiveAreas() { return g_activeAreas; }

void TwitchSpawnArea::Awake() { IgnoreSpawnRays(*gameObject()); }
void TwitchSpawnArea::Start() { HideOutsideEditor(*gameObject()); }
void TwitchSpawnArea::OnEnable() { g_activeAreas.push_back(this); }
void TwitchSpawnArea::OnDisable() { Forget(g_activeAreas, this); }

void TwitchSpawnPoint::RegisterTemplates() {
  // Registers all three kinds once per run; later calls return at once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  using engine::GameObject;
  using engine::TemplateValues;
  engine::Template::Register(engine::Template(
      TemplatePath, [](GameObject& root, const TemplateValues&) { root.AddComponent<TwitchSpawnPoint>(); }));
  engine::Template::Register(
      engine::Template(TwitchSpawnArea::TemplatePath, [](GameObject& root, const TemplateValues& values) {
        // A trigger reports overlaps without blocking anything, so the area can fill space that
        // characters move through. Its size comes from the template's "size" value, or 20 by 4 by
        // 20 without one.
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(values.GetVector3("size", engine::Vector3(20.0f, 4.0f, 20.0f)));
        box->SetIsTrigger(true);
        root.AddComponent<TwitchSpawnArea>();
      }));
  engine::Template::Register(
      engine::Template(TwitchNoSpawnArea::TemplatePath, [](GameObject& root, const TemplateValues& values) {
        // Built like the spawn area, but with a smaller and flatter default box of 6 by 1 by 6.
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize(values.GetVector3("size", engine::Vector3(6.0f, 1.0f, 6.0f)));
        box->SetIsTrigger(true);
        root.AddComponent<TwitchNoSpawnArea>();
      }));
}
