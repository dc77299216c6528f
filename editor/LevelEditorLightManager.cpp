/*
 * Chooses one settings object and pushes it to the sun and the sky, each of which may be absent.
 * The level's settings win; the built-in ones are created at first need and kept for reuse.
 * Switching to the main level changes the choice and then runs the same refresh.
 */
#include "editor/LevelEditorLightManager.h"

#include "arena/DirectionalLightManager.h"
#include "arena/props/SkyBoxManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "flow/levels/LevelManager.h"

LevelLightSettings* LevelEditorLightManager::GetActiveLightSettings() {
  if (LevelLightSettings* inLevel = _levelSettings.get()) return inLevel;
  if (LevelLightSettings* defaults = _defaultSettings.get()) return defaults;
  // The built-in light, held on an inactive object so it never claims a level.
  engine::GameObject* holder = engine::GameObject::Create("DefaultLightSettings");
  holder->SetActive(false);
  _defaultSettings = holder->AddComponent<LevelLightSettings>();
  return _defaultSettings.get();
}

void LevelEditorLightManager::RefreshLightInScene() {
  LevelLightSettings* settings = GetActiveLightSettings();
  settings->Clamp();
  if (DirectionalLightManager* sun = DirectionalLightManager::Instance()) sun->RefreshDirectionalLight(*settings);
  if (SkyBoxManager* sky = SkyBoxManager::Instance()) sky->RefreshSkyboxAmbientLightAndFog(*settings);
  // Dispatched last, so listeners find the sun and sky already updated.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LightSettingsRefreshed);
}

void LevelEditorLightManager::SwitchToMainLevelLightSettings() {
  LevelLightSettings* main = nullptr;
  for (LevelLightSettings* settings : engine::FindObjectsOfType<LevelLightSettings>()) {
    // The built-in settings belong to no level and must not be picked or switched off here.
    if (settings == _defaultSettings.get()) continue;
    if (LevelManager::IsChildOfPrimaryLevelRoot(settings->transform())) {
      // The first settings found under the primary root win; further ones there stay active but
      // unused.
      if (main == nullptr) main = settings;
      continue;
    }
    settings->gameObject()->SetActive(false);
  }
  // With none found this is null, and the refresh falls back to the built-in light.
  _levelSettings = main;
  RefreshLightInScene();
}

void LevelEditorLightManager::OnDestroy() {
  // The holder was created by this manager, so it goes with it.
  if (LevelLightSettings* defaults = _defaultSettings.get()) engine::Destroy(defaults->gameObject());
}
