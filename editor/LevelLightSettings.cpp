/*
 * Describes a level's light settings to the editor, limits their values and registers them with
 * the light manager. The field table gives the editor each setting with its range, while Clamp
 * enforces limits on the values themselves. Start and OnDestroy bracket the time the manager knows
 * about this object.
 */
#include "editor/LevelLightSettings.h"

#include <algorithm>

#include "editor/LevelEditorLightManager.h"

// Each row ties a member to its editor limits, and Animated marks those open to animation. The
// three switches and the two indices, SkyboxIndex and CameraColorGrading, are not animated. A new
// setting needs a row here as well as its member in the class.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelLightSettings, void,
    ({VORNAK_FIELD(LevelLightSettings, EnableDirectionalLight, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, DirectionalColor, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, DirectionalIntensity, IncludeInLevelEditor::Range(0, 8).Animated()),
      VORNAK_FIELD(LevelLightSettings, DirectionalRotationX, IncludeInLevelEditor::Range(-360, 360).Animated()),
      VORNAK_FIELD(LevelLightSettings, DirectionalRotationY, IncludeInLevelEditor::Range(-360, 360).Animated()),
      VORNAK_FIELD(LevelLightSettings, DirectionalShadowStrength, IncludeInLevelEditor::Range(0, 1).Animated()),
      VORNAK_FIELD(LevelLightSettings, AmbientUsesSkybox, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, AmbientColor, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyboxIndex, IncludeInLevelEditor::Range(0, 3)),
      VORNAK_FIELD(LevelLightSettings, SkyColor, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, HorizonColor, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, GroundColor, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyTopExponent, IncludeInLevelEditor::Range(0, 10).Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyBottomExponent, IncludeInLevelEditor::Range(0, 10).Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyIntensity, IncludeInLevelEditor::Range(0, 8).Animated()),
      VORNAK_FIELD(LevelLightSettings, SunSize, IncludeInLevelEditor::Range(0, 1).Animated()),
      VORNAK_FIELD(LevelLightSettings, SunSizeConvergence, IncludeInLevelEditor::Range(1, 10).Animated()),
      VORNAK_FIELD(LevelLightSettings, AtmosphereThickness, IncludeInLevelEditor::Range(0, 5).Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyTint, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, GroundTint, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyExposure, IncludeInLevelEditor::Range(0, 8).Animated()),
      VORNAK_FIELD(LevelLightSettings, FogEnabled, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, FogStartDistance, IncludeInLevelEditor::Range(0, 2000).Animated()),
      VORNAK_FIELD(LevelLightSettings, FogEndDistance, IncludeInLevelEditor::Range(0, 2000).Animated()),
      VORNAK_FIELD(LevelLightSettings, FogColor, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, CameraColorGrading, IncludeInLevelEditor::AtLeast(0)),
      VORNAK_FIELD(LevelLightSettings, CameraColorBlend, IncludeInLevelEditor::Range(0, 1).Animated()),
      VORNAK_FIELD(LevelLightSettings, CameraExposure, IncludeInLevelEditor::Range(0, 4).Animated())}),
    ({}))

void LevelLightSettings::Clamp() {
  // The limits repeat the ranges in the field table, so a change to one needs the same change in
  // the other. An intensity of 12 becomes 8, and -1 becomes 0.
  DirectionalIntensity = std::clamp(DirectionalIntensity, 0.0f, 8.0f);
  DirectionalShadowStrength = std::clamp(DirectionalShadowStrength, 0.0f, 1.0f);
  SkyTopExponent = std::clamp(SkyTopExponent, 0.0f, 10.0f);
  SkyBottomExponent = std::clamp(SkyBottomExponent, 0.0f, 10.0f);
  SkyIntensity = std::clamp(SkyIntensity, 0.0f, 8.0f);
  SunSize = std::clamp(SunSize, 0.0f, 1.0f);
  // The lower limit here is 1 rather than 0, so a stored 0 is raised to 1.
  SunSizeConvergence = std::clamp(SunSizeConvergence, 1.0f, 10.0f);
  AtmosphereThickness = std::clamp(AtmosphereThickness, 0.0f, 5.0f);
  SkyExposure = std::clamp(SkyExposure, 0.0f, 8.0f);
  // Both fog distances share the same limits and are clamped independently of each other.
  FogStartDistance = std::clamp(FogStartDistance, 0.0f, 2000.0f);
  FogEndDistance = std::clamp(FogEndDistance, 0.0f, 2000.0f);
  CameraColorBlend = std::clamp(CameraColorBlend, 0.0f, 1.0f);
  CameraExposure = std::clamp(CameraExposure, 0.0f, 4.0f);
}

void LevelLightSettings::Start() {
  if (LevelEditorLightManager* lights = LevelEditorLightManager::Instance()) {
    // The settings are registered before the refresh, so the manager already knows them when it
    // updates the scene's light. Without a manager, Start does nothing.
    lights->OnLightSettingsLoaded(this);
    lights->RefreshLightInScene();
  }
}

void LevelLightSettings::OnDestroy() {
  // The manager is told while this object still exists, so it can let go of the pointer it was
  // given in Start.
  if (LevelEditorLightManager* lights = LevelEditorLightManager::Instance()) lights->OnLightSettingsDestroyed(this);
}
