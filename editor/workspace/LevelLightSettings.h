#pragma once
// A level's light as a placed level object: the sun (directional light),
// ambient light, sky, fog and the camera's colour grading. A level has one
// main light settings object and may have override ones that take over
// while their IsActive is set (by an animation or a trigger). Each object
// registers with the level-light manager, which picks the settings in
// effect and applies them; in the editor every change of a value relights
// the scene at once, and values changed by animations relight it on the
// next frame. The values a new object gets come from its catalogue
// template; the ones below are those of a plain constructed object.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
class TemplateValues;
}

class LevelLightSettings : public engine::Behaviour,
                           public IDropdownOptions,
                           public ICustomHideFields,
                           public IHasLevelEditorFields {
 public:
  bool IsActive = false;
  bool EnableDirectionalLight = false;
  float DirectionalRotationX = 0.0f;
  float DirectionalRotationY = 0.0f;
  engine::Color DirectionalColor{0.0f, 0.0f, 0.0f, 0.0f};
  float DirectionalIntensity = 0.0f;
  float DirectionalShadowStrength = 0.0f;
  bool AmbientUsesSkybox = false;
  engine::Color AmbientColor{0.0f, 0.0f, 0.0f, 0.0f};
  std::int32_t SkyboxIndex = 0;
  float SunSize = 0.0f;
  float SunSizeConvergence = 1.0f;
  float AtmosphereThickness = 0.0f;
  engine::Color SkyTint{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color GroundTint{0.0f, 0.0f, 0.0f, 0.0f};
  float SkyExposure = 0.0f;
  engine::Color SkyColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color HorizonColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color GroundColor{0.0f, 0.0f, 0.0f, 0.0f};
  float SkyTopExponent = 0.0f;
  float SkyBottomExponent = 0.0f;
  float SkyIntensity = 0.0f;
  bool FogEnabled = true;
  engine::Color FogColor{0.0f, 0.0f, 0.0f, 0.0f};
  float FogStartDistance = 0.0f;
  float FogEndDistance = 0.0f;
  // An index into the player camera manager's lookup textures.
  std::int32_t CameraColorGrading = 0;
  float CameraColorBlend = 0.666f;
  float CameraExposure = 1.0f;
  // Set on the template; not an editable value.
  bool IsOverrideSettings = false;

  // Takes the values a template file names, by field name (missing keys
  // keep theirs): how the catalogue's light templates are filled.
  void ReadValues(const engine::TemplateValues& values);
  // Puts the values the sky cannot take into their limits before they are applied.
  void RestrictLightSettingsVariables();

  bool ShouldHideField(const std::string& fieldName) override;
  bool HasDropDownForValue(const std::string& fieldName) override {
    return fieldName == "SkyboxIndex" || fieldName == "CameraColorGrading";
  }
  bool ShouldShowDropdownOptions(const std::string&) override { return true; }
  DropdownOptionList GetDropdownOptions(const std::string& fieldName) override;

  VORNAK_LEVEL_EDITOR_FIELDS(LevelLightSettings)

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void onValueChanged(const std::string& fieldName);
  void onAnimatedValueChanged(const std::string& fieldName);

  bool _listensToAnimations = false;
  bool _registered = false;
};
