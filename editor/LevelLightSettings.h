#pragma once
// A level's light: the sun (directional light), ambient light, sky, fog and
// the camera's colour grading, as a placed level object. The level-light
// manager picks the settings in effect, clamps them and applies them.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "levels/objects/LevelEditorFields.h"

class LevelLightSettings : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool EnableDirectionalLight = true;
  engine::Color DirectionalColor{1.0f, 0.96f, 0.88f, 1.0f};
  float DirectionalIntensity = 1.0f;
  float DirectionalRotationX = 50.0f;
  float DirectionalRotationY = -30.0f;
  float DirectionalShadowStrength = 1.0f;
  bool AmbientUsesSkybox = true;
  engine::Color AmbientColor{0.3f, 0.3f, 0.34f, 1.0f};
  std::int32_t SkyboxIndex = 0;
  engine::Color SkyColor{0.2f, 0.4f, 0.8f, 1.0f};
  engine::Color HorizonColor{0.7f, 0.8f, 0.9f, 1.0f};
  engine::Color GroundColor{0.3f, 0.3f, 0.3f, 1.0f};
  float SkyTopExponent = 1.0f;
  float SkyBottomExponent = 1.0f;
  float SkyIntensity = 1.0f;
  float SunSize = 0.04f;
  float SunSizeConvergence = 5.0f;
  float AtmosphereThickness = 1.0f;
  engine::Color SkyTint{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color GroundTint{0.37f, 0.35f, 0.34f, 1.0f};
  float SkyExposure = 1.3f;
  bool FogEnabled = false;
  float FogStartDistance = 50.0f;
  float FogEndDistance = 300.0f;
  engine::Color FogColor{0.5f, 0.55f, 0.6f, 1.0f};
  // An index into the player camera manager's lookup textures.
  std::int32_t CameraColorGrading = 0;
  float CameraColorBlend = 0.0f;
  float CameraExposure = 1.0f;

  // Puts every value into its editor limits.
  void Clamp();

  VORNAK_LEVEL_EDITOR_FIELDS(LevelLightSettings)

 protected:
  void Start() override;
  void OnDestroy() override;
};
