/*
 * Applies one set of arena settings to shared materials, the TV light and, on request, the
 * audience, then tells listeners. A refresh comes from a flag read in Update, from a 0.1 second
 * delay after a level spawns or opens in the editor, or from a direct call, and each path ends in
 * RefreshArenaAppearance. GetActiveSettings supplies the values: the level's own settings if
 * registered, else defaults made on first use. The same settings choose materials by style, so the
 * colouring here and the listening swappers agree on the material in use.
 */
#include "arena/lift/ArenaCustomizationManager.h"

#include <algorithm>

#include "arena/lift/AudienceManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/TweenMover.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/core/Template.h"
#include "flow/GameModeManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/ArenaObjects.h"
#include "levels/objects/ObjectPlacedInLevel.h"

void ArenaCustomizationManager::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto later = engine::Delegate<void()>::Bind(this, &ArenaCustomizationManager::scheduleRefreshWithAudience);
    events->AddEventListener(GlobalEvents::LevelSpawned, later);
    events->AddEventListener(GlobalEvents::LevelEditorLevelOpened, later);
    _hasAddedListeners = true;
  }
}

void ArenaCustomizationManager::OnDestroy() {
  if (_hasAddedListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      const auto later = engine::Delegate<void()>::Bind(this, &ArenaCustomizationManager::scheduleRefreshWithAudience);
      events->RemoveEventListener(GlobalEvents::LevelSpawned, later);
      events->RemoveEventListener(GlobalEvents::LevelEditorLevelOpened, later);
    }
    _hasAddedListeners = false;
  }
  if (LevelEditorArenaSettings* defaults = _defaultArenaSettingsTemplate.get()) engine::Destroy(defaults->gameObject());
}

void ArenaCustomizationManager::scheduleRefreshWithAudience() {
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &ArenaCustomizationManager::refreshWithAudience), 0.1f);
}

void ArenaCustomizationManager::Update() {
  if (!_refreshSettingsNextFrame) return;
  // Cleared before the refresh, because the refresh dispatches an event: a request made by a
  // listener then stays pending for the next Update instead of being wiped.
  _refreshSettingsNextFrame = false;
  RefreshArenaAppearance(_refreshAudienceNextFrame);
}

void ArenaCustomizationManager::RefreshArenaAppearanceNextFrame(bool refreshAudience) {
  _refreshAudienceNextFrame = refreshAudience;
  _refreshSettingsNextFrame = true;
}

void ArenaCustomizationManager::RefreshArenaAppearance(bool shouldRefreshAudience) {
  // A level that hides the arena skips everything, including the audience and the event.
  if (GameModeManager::IsCurrentLevelHidingTheArena()) return;
  const LevelEditorArenaSettings* settings = GetActiveSettings();
  if (settings == nullptr) return;
  if (engine::Material* arena = GetArenaSharedMaterial())
    arena->SetColor("_EmissionColor", settings->HighlightColor * settings->HighlightEmission);
  // The upgrade room's emission has a lower bound: with the default 0.5, a highlight emission of
  // 0.2 gives the arena 0.2 but the room 0.5, while 1.5 gives both 1.5.
  LerpUpgradeRoomMaterialTo(settings->HighlightColor * std::max(UpgradeRoomMinEmission, settings->HighlightEmission));
  if (engine::Material* lights = SharedArenaWhiteLightsMaterial.get())
    lights->SetColor("_EmissionColor", settings->LightsColor * settings->LightsEmission);
  if (engine::Material* floor = SharedFloorMaterial.get()) {
    floor->SetColor(settings->FloorColor);
    floor->SetFloat("_Glossiness", settings->FloorSmoothness);
    floor->SetFloat("_Metallic", settings->FloorMetallic);
  }
  if (engine::Light* tvLight = ConstructionAreaTVLight.get()) tvLight->SetColor(settings->HighlightColor);
  if (shouldRefreshAudience) {
    ++_audienceRefreshCount;
    if (AudienceManager* crowd = AudienceManager::Instance()) crowd->InitializeAudienceDataForLevel(settings);
  }
  // Sent last, so listeners swap in arena materials whose colours are already written; the upgrade
  // room's glow follows through the tween.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::ArenaSettingsRefreshed);
}

void ArenaCustomizationManager::OnArenaSettingsLoaded(LevelEditorArenaSettings* settings) {
  _arenaSettingsInLevel = settings;
}

void ArenaCustomizationManager::OnArenaSettingsDestroyed(const LevelEditorArenaSettings* settings) {
  // Clears the reference only for the settings it points at, so if a newer object has registered
  // first, the old one's destruction leaves it in place.
  if (_arenaSettingsInLevel.get() == settings) _arenaSettingsInLevel = nullptr;
}

LevelEditorArenaSettings* ArenaCustomizationManager::GetActiveSettings() {
  if (LevelEditorArenaSettings* inLevel = _arenaSettingsInLevel.get()) return inLevel;
  return GetDefaultSettings();
}

LevelEditorArenaSettings* ArenaCustomizationManager::GetDefaultSettings() {
  if (LevelEditorArenaSettings* loaded = _defaultArenaSettingsTemplate.get()) return loaded;
  // Held on an inactive object: read, never started, so it never claims the level.
  engine::GameObject* holder = engine::GameObject::Create("DefaultArenaSettings");
  holder->SetActive(false);
  auto* settings = holder->AddComponent<LevelEditorArenaSettings>();
  // The template is only read for its values, hence the empty callback. The result is kept, so
  // later calls return it without reading the resource again.
  const engine::Template resource(ResourcePathToArenaSettings,
                                  [](engine::GameObject&, const engine::TemplateValues&) {});
  settings->ReadValues(resource.values());
  _defaultArenaSettingsTemplate = settings;
  return settings;
}

// Returns null for an empty list; otherwise a style outside it falls back to the first entry. With
// three materials, style 2 gives index 2, while 5 or -1 give index 0. The list keeps ownership of
// the material returned.
engine::Material* ArenaCustomizationManager::materialAtStyle(
    const std::vector<std::shared_ptr<engine::Material>>& materials) {
  if (materials.empty()) return nullptr;
  const LevelEditorArenaSettings* settings = GetActiveSettings();
  const int style = settings != nullptr ? settings->ArenaStyle : 0;
  const bool inRange = style >= 0 && static_cast<std::size_t>(style) < materials.size();
  return materials[inRange ? static_cast<std::size_t>(style) : 0].get();
}

engine::Material* ArenaCustomizationManager::GetArenaSharedMaterial() { return materialAtStyle(SharedArenaMaterials); }

engine::Material* ArenaCustomizationManager::GetUpgradeRoomSharedMaterial() {
  return materialAtStyle(SharedUpgradeRoomMaterials);
}

// If a blend from red to blue is half done when green arrives, the next one starts at full blue.
// The first call blends from the zero colour, and repeating a target gives equal ends, so the glow
// then holds steady.
void ArenaCustomizationManager::LerpUpgradeRoomMaterialTo(const engine::Color& target) {
  // From the previous target, not from the colour shown at this moment.
  _upgradeLightColorFrom = _upgradeLightColorTo;
  _upgradeLightColorTo = target;
  TweenMover* tween = gameObject()->GetComponent<TweenMover>();
  if (tween == nullptr) tween = gameObject()->AddComponent<TweenMover>();
  tween->TweenNumberTo(
      0.0f, 1.0f, UpgradeRoomColorChangeHash, nullptr,
      engine::Delegate<void(float)>::Bind(this, &ArenaCustomizationManager::onLerpUpgradeRoomMaterialTo));
}

// Called by the tween with its progress. From 0.2 to 1.0 at progress 0.25, a channel becomes 0.2 +
// 0.8 * 0.25 = 0.4. The material is looked up at each step, so a style change during the blend
// moves the glow to the new style's material.
void ArenaCustomizationManager::onLerpUpgradeRoomMaterialTo(float value) {
  const float v = std::clamp(value, 0.0f, 1.0f);
  if (engine::Material* room = GetUpgradeRoomSharedMaterial())
    room->SetColor("_EmissionColor", _upgradeLightColorFrom + (_upgradeLightColorTo - _upgradeLightColorFrom) * v);
}

void ArenaCustomizationManager::OnArenaSettingsButtonClickedInLevelEditor() {
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return;
  ObjectPlacedInLevel* placed = nullptr;
  // Settings already placed in the level are reused, so the button selects them instead of adding
  // a second object. Settings on an object without ObjectPlacedInLevel do not count.
  if (const LevelEditorArenaSettings* inScene = engine::FindObjectOfType<LevelEditorArenaSettings>())
    placed = inScene->GetComponent<ObjectPlacedInLevel>();
  if (placed == nullptr) {
    // A new one, its editable values taken from what it holds now.
    placed = placement->CreateObjectFromTemplatePath(LevelObjectTemplates::ArenaSettings);
    if (placed == nullptr) return;
    placed->SetTunableValuesToObjectsCurrentState();
  }
  placement->DeselectEverything();
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance())
    tools->SetActiveTool(LevelEditorToolType::DragFreely);
  placement->Select(placed);
}
