#pragma once
// Picks the light settings in effect (the level's settings object, else the
// built-in ones), clamps them, applies the sun, then the sky, ambient light
// and fog, and announces "LightSettingsRefreshed" (the colour grading hears it).

#include "core/Singleton.h"
#include "editor/LevelLightSettings.h"
#include "engine/core/Ref.h"

class LevelEditorLightManager : public Singleton<LevelEditorLightManager> {
 public:
  LevelLightSettings* GetActiveLightSettings();
  void RefreshLightInScene();
  // Deactivates the light settings that are not under the primary level
  // root (a waiting room's, say) and applies the primary level's lighting.
  void SwitchToMainLevelLightSettings();

  void OnLightSettingsLoaded(LevelLightSettings* settings) { _levelSettings = settings; }
  void OnLightSettingsDestroyed(const LevelLightSettings* settings) {
    if (_levelSettings.get() == settings) _levelSettings = nullptr;
  }

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<LevelLightSettings> _levelSettings;
  engine::Ref<LevelLightSettings> _defaultSettings;
};
