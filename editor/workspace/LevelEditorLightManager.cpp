/*
 * Picks one light settings object out of the registered ones and pushes it to the sun, the sky and
 * the event listeners. Adding or removing an object may skip an unchanged choice, whereas level
 * events, next-frame requests and the switch to the main level force a full pass. All of these
 * meet in RefreshLightInScene, which records its choice in _selectedLightSettings for later calls
 * to compare against. The registered list keeps handles that can go null, so its readers test each
 * one, and its order settles ties.
 */
#include "editor/workspace/LevelEditorLightManager.h"

#include <algorithm>

#include "arena/DirectionalLightManager.h"
#include "arena/props/SkyBoxManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

using Callback = GlobalEventManager::Callback;

// Registered, still there, switched on, and not an override at rest.
bool isCandidate(const LevelLightSettings* settings) {
  // The null test comes first because a handle to a destroyed object yields null. An object under
  // a switched-off parent is left out too, as the whole hierarchy is asked.
  return settings != nullptr && settings->gameObject()->activeInHierarchy() &&
         (!settings->IsOverrideSettings || settings->IsActive);
}

}  // namespace

void LevelEditorLightManager::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const Callback later = Callback::Bind(this, &LevelEditorLightManager::scheduleRefresh);
    events->AddEventListener(GlobalEvents::LevelEditorLevelOpened, later);
    events->AddEventListener(GlobalEvents::LevelSpawned, later);
    _hasListeners = true;
  }
}

void LevelEditorLightManager::OnDestroy() {
  if (_hasListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      // Bound to the same object and method as in Start, so that the removal names the listener
      // that was added.
      const Callback later = Callback::Bind(this, &LevelEditorLightManager::scheduleRefresh);
      events->RemoveEventListener(GlobalEvents::LevelEditorLevelOpened, later);
      events->RemoveEventListener(GlobalEvents::LevelSpawned, later);
    }
    _hasListeners = false;
  }
}

void LevelEditorLightManager::Update() {
  if (!_refreshLightSettingsNextFrame) return;
  // Cleared before the refresh, so that a request made by a listener during it survives for the
  // next frame.
  _refreshLightSettingsNextFrame = false;
  RefreshLightInScene(false);
}

void LevelEditorLightManager::scheduleRefresh() {
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &LevelEditorLightManager::refreshAfterLoad),
                        RefreshDelayAfterLoad);
}

// ---------------------------------------------------------------- registry

void LevelEditorLightManager::AddLightSettingInScene(LevelLightSettings* settings) {
  if (settings == nullptr) return;
  // A second registration keeps the single entry at its first position, which matters because the
  // first active override in the list wins.
  if (std::find(_lightSettingsInScene.begin(), _lightSettingsInScene.end(), settings) == _lightSettingsInScene.end())
    _lightSettingsInScene.emplace_back(settings);
  RefreshLightInScene(true);
}

void LevelEditorLightManager::RemoveLightSettingInScene(const LevelLightSettings* settings) {
  if (settings == nullptr) return;
  // Called while the object is being destroyed: matched by its slot, since
  // handles to it may already read as null.
  std::erase_if(_lightSettingsInScene, [settings](const engine::Ref<LevelLightSettings>& handle) {
    // Handles that already read as null are swept out in the same pass. Slot and generation must
    // both match, so another object that merely shares the slot number stays registered.
    return !handle || (handle.slot() == settings->slot() && handle.generation() == settings->generation());
  });
  // With the record emptied, the refresh below cannot take the new choice for an unchanged one, so
  // it is applied in full.
  if (_selectedLightSettings.slot() == settings->slot() &&
      _selectedLightSettings.generation() == settings->generation())
    _selectedLightSettings = nullptr;
  RefreshLightInScene(true);
}

// ---------------------------------------------------------------- choosing

LevelLightSettings* LevelEditorLightManager::refreshActiveLightSettings() {
  // The first pass only counts. A lone candidate wins wherever it sits, so a main object in an
  // added level is used even outside last bot standing; the level root matters only from two
  // candidates up.
  LevelLightSettings* only = nullptr;
  int candidates = 0;
  for (const engine::Ref<LevelLightSettings>& handle : _lightSettingsInScene) {
    LevelLightSettings* settings = handle.get();
    if (!isCandidate(settings)) continue;
    only = settings;
    ++candidates;
  }
  if (candidates == 0) return GetDefaultLightSettings();
  if (candidates == 1) return only;

  const bool lastBotStanding = GameModeManager::IsBattleRoyale();
  // Overwritten by each match, so among several fitting main objects the last registered wins,
  // while for overrides the first does. In an ordinary mode an object under the primary root gives
  // true != false and fits; in last bot standing the same object gives true != true and does not.
  // If none fits, the default is used although candidates exist.
  LevelLightSettings* remembered = nullptr;
  for (const engine::Ref<LevelLightSettings>& handle : _lightSettingsInScene) {
    LevelLightSettings* settings = handle.get();
    if (!isCandidate(settings)) continue;
    if (settings->IsOverrideSettings) return settings;
    // In last bot standing the players wait in an added level, whose light is the one to show.
    if (LevelManager::IsChildOfPrimaryLevelRoot(settings->transform()) != lastBotStanding) remembered = settings;
  }
  return remembered != nullptr ? remembered : GetDefaultLightSettings();
}

LevelLightSettings* LevelEditorLightManager::GetActiveLightSettings() {
  // This only records a choice; the sun and the sky are not touched and no event is sent.
  if (!_selectedLightSettings) _selectedLightSettings = refreshActiveLightSettings();
  return _selectedLightSettings.get();
}

LevelLightSettings* LevelEditorLightManager::GetDefaultLightSettings() {
  // The handle serves as the cache: should the object be destroyed, it reads null and the default
  // is built again.
  if (LevelLightSettings* loaded = _defaultLightSettingsTemplate.get()) return loaded;
  // Built under a switched-off holder of the manager's own (it goes with the
  // manager): never started, so it never registers.
  engine::GameObject* holder = engine::GameObject::Create("DefaultLightSettings", transform());
  holder->SetActive(false);
  LevelLightSettings* settings = nullptr;
  if (const engine::Template* found = engine::Template::Find(ResourcePathToLightSettings)) {
    if (engine::GameObject* made = engine::Instantiate(*found, holder->transform()))
      settings = made->GetComponent<LevelLightSettings>();
  }
  // Reached when the template is missing, when it could not be instantiated and when it lacks the
  // component. The component then goes on the switched-off holder itself.
  if (settings == nullptr) {
    engine::Debug::LogWarning("LevelEditorLightManager: no light settings template at '{}'; plain settings are used",
                              ResourcePathToLightSettings);
    settings = holder->AddComponent<LevelLightSettings>();
  }
  _defaultLightSettingsTemplate = settings;
  return settings;
}

// ---------------------------------------------------------------- applying

void LevelEditorLightManager::RefreshLightInScene(bool onlyRefreshForNewLightSettings) {
  LevelLightSettings* chosen = refreshActiveLightSettings();
  if (chosen == nullptr) return;
  // Example: registering a resting override while a main object is in effect leaves the choice as
  // it was and ends here. With the default in effect, the same call applies it again.
  if (onlyRefreshForNewLightSettings && chosen == _selectedLightSettings.get() &&
      chosen != _defaultLightSettingsTemplate.get())
    return;
  // Recorded before the event goes out, so a listener asking for the active settings gets the new
  // ones. The restriction likewise precedes the sun and the sky, which read the values.
  _selectedLightSettings = chosen;
  chosen->RestrictLightSettingsVariables();
  if (DirectionalLightManager* sun = DirectionalLightManager::Instance()) sun->RefreshDirectionalLight(*chosen);
  if (SkyBoxManager* sky = SkyBoxManager::Instance()) sky->RefreshSkyboxAmbientLightAndFog(*chosen);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LightSettingsRefreshed);
}

// Switched-off objects stay in the list here and drop out of the choice through the candidate
// test. If one active main object remains, it is the only candidate and wins in last bot standing
// too.
void LevelEditorLightManager::SwitchToMainLevelLightSettings() {
  for (const engine::Ref<LevelLightSettings>& handle : _lightSettingsInScene) {
    LevelLightSettings* settings = handle.get();
    if (settings != nullptr && !LevelManager::IsChildOfPrimaryLevelRoot(settings->transform()))
      settings->gameObject()->SetActive(false);
  }
  RefreshLightInScene(false);
}

// ---------------------------------------------------------------- the editor's light button

LevelLightSettings* LevelEditorLightManager::createMainLightSettingsFromScene() {
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return nullptr;
  ObjectPlacedInLevel* placed = placement->CreateObjectFromTemplatePath(ResourcePathToLightSettings);
  LevelLightSettings* settings = placed != nullptr ? placed->GetComponent<LevelLightSettings>() : nullptr;
  if (settings == nullptr) return nullptr;
  // What the scene shows now, so that the new object changes nothing.
  settings->EnableDirectionalLight = !GameModeManager::IsCurrentLevelHidingTheArena();
  // Only the sun's colour, intensity and two of its angles are copied. Without a sun or its light,
  // the new object keeps the values it was created with.
  if (const DirectionalLightManager* sun = DirectionalLightManager::Instance()) {
    if (const engine::Light* light = sun->DirectionalLight.get()) {
      settings->DirectionalColor = light->color();
      settings->DirectionalIntensity = light->intensity();
      const engine::Vector3 angles = light->transform()->localEulerAngles();
      settings->DirectionalRotationX = angles.x;
      settings->DirectionalRotationY = angles.y;
    }
  }
  // Has to follow the assignments above; taken earlier, the state would lack the copied lighting.
  placed->SetTunableValuesToObjectsCurrentState();
  return settings;
}

void LevelEditorLightManager::OnLightSettingsButtonClickedInLevelEditor() {
  LevelLightSettings* main = nullptr;
  // Unlike the choice of the active settings, this accepts a switched-off object and ignores the
  // level root, so a main object that is merely off is selected instead of a second one being
  // made.
  for (const engine::Ref<LevelLightSettings>& handle : _lightSettingsInScene) {
    LevelLightSettings* settings = handle.get();
    if (settings != nullptr && !settings->IsOverrideSettings) {
      main = settings;
      break;
    }
  }
  if (main == nullptr) main = createMainLightSettingsFromScene();
  if (main == nullptr) return;
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return;
  placement->DeselectEverything();
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance())
    tools->SetActiveTool(LevelEditorToolType::DragFreely);
  placement->Select(main->GetComponent<ObjectPlacedInLevel>());
}
