#pragma once
// Keeps every light settings object of the scene, in the order they
// registered, decides which one is in effect and applies it: the sun, then
// the sky, ambient light and fog, then announces "LightSettingsRefreshed"
// (the cameras' colour grading hears it). An active override wins; else
// the main settings under the primary level root (in last bot standing,
// those of an added level); else the catalogue's main light template. It
// relights the scene on the frame after a request and 0.1 s of game time
// after a level is opened in the editor or spawned. In the editor, the
// light button selects the level's main light settings, making them from
// the present lighting when the level has none. Runs in play and in the
// editor alike.

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "editor/workspace/LevelLightSettings.h"
#include "engine/core/Ref.h"
#include "levels/data/LevelObjectTemplates.h"

class LevelEditorLightManager : public Singleton<LevelEditorLightManager> {
 public:
  static constexpr float RefreshDelayAfterLoad = 0.1f;

  // The catalogue path of the main light settings template.
  std::string ResourcePathToLightSettings = LevelObjectTemplates::MainLightSettings;

  // Register or unregister a light settings object, then relight when the
  // choice changed.
  void AddLightSettingInScene(LevelLightSettings* settings);
  void RemoveLightSettingInScene(const LevelLightSettings* settings);
  // Chooses the settings in effect and applies them; with
  // onlyRefreshForNewLightSettings, nothing happens when the choice is the
  // same object as before (and not the template).
  void RefreshLightInScene(bool onlyRefreshForNewLightSettings);
  void RefreshLightInSceneNextFrame() { _refreshLightSettingsNextFrame = true; }
  // The settings in effect, chosen once when none is recorded.
  LevelLightSettings* GetActiveLightSettings();
  // The template at ResourcePathToLightSettings, loaded once.
  LevelLightSettings* GetDefaultLightSettings();
  // Switches off every registered light settings object that is not under
  // the primary level root and relights the scene.
  void SwitchToMainLevelLightSettings();
  // The editor's light button: selects the level's main light settings.
  void OnLightSettingsButtonClickedInLevelEditor();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  LevelLightSettings* refreshActiveLightSettings();
  void scheduleRefresh();
  void refreshAfterLoad() { RefreshLightInScene(false); }
  LevelLightSettings* createMainLightSettingsFromScene();

  engine::Ref<LevelLightSettings> _defaultLightSettingsTemplate;
  std::vector<engine::Ref<LevelLightSettings>> _lightSettingsInScene;
  engine::Ref<LevelLightSettings> _selectedLightSettings;
  bool _refreshLightSettingsNextFrame = false;
  bool _hasListeners = false;
};
