/*
 * Public fields on these components are the values an author edits, and the field tables in the
 * source file expose them by name. Changing a field does nothing alone: a callback or an apply
 * method has to carry it to the camera, light or manager. The references and textures beside them
 * are not in those tables. Components that keep listener flags use them in OnDestroy to undo
 * exactly what Start registered.
 */
#pragma once
// Placed objects that change the arena and the level's own look without any
// gameplay of their own: a camera whose picture goes to the arena's screens,
// the level's arena settings, a camera's field of view, point and spot
// lights, a time-scale override animations drive, a welding arm's angle and
// a marker that gives a spawned enemy robot a random colour.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
// Declarations are enough here because these types appear only behind pointers and references; the
// source file includes the full headers it needs.
class Camera;
class Light;
class Material;
class RenderTexture;
class Transform;
}  // namespace engine

class LevelEnemySpawner;

// The engine's graphics quality indices.
struct VornakQualityLevels {
  // Compared with the engine's current quality level when a light chooses its shadows. Lights have
  // no case for Fast, so it gives none.
  static constexpr int Fast = 0;
  static constexpr int Good = 1;
  static constexpr int Beautiful = 2;
};

class LevelEditorArenaCamera : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  // Consulted in editor mode only, where it overrides the choice between the two arena textures.
  bool PreviewInLevelEditor = false;
  bool UseHighDefTexture = false;
  // Does not affect this camera's own rendering; it is passed to the arena's screens when edited.
  bool UseUnlitTexture = false;
  // Set on the template.
  engine::Ref<engine::Camera> Camera;
  // At any time the camera draws into one of these three: arena, preview or high definition.
  std::shared_ptr<engine::RenderTexture> ArenaRenderTexture;
  std::shared_ptr<engine::RenderTexture> PreviewRenderTexture;
  std::shared_ptr<engine::RenderTexture> HighDefRenderTexture;
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorArenaCamera)

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void renderIntoArenaTexture();
  void refreshPreview();
  void onValueChanged(const std::string& fieldName);
};

class LevelEditorArenaSettings : public engine::Behaviour, public IDropdownOptions, public IHasLevelEditorFields {
 public:
  // Both styles are integers chosen from a dropdown; 0 is the first name in the list.
  std::int32_t ArenaStyle = 0;
  std::int32_t BannerStyle = 0;
  engine::Color FloorColor{0.3f, 0.3f, 0.32f, 1.0f};
  float FloorMetallic = 0.2f;
  float FloorSmoothness = 0.4f;
  engine::Color HighlightColor{0.2f, 0.6f, 1.0f, 1.0f};
  float HighlightEmission = 1.0f;
  engine::Color LightsColor{1.0f, 0.95f, 0.85f, 1.0f};
  float LightsEmission = 1.0f;
  bool SimpleLowerArena = false;
  bool SimpleUpperArena = false;
  bool HideUpperAudience = false;
  bool HideMiddleAudience = false;
  bool HideLowerAudience = false;

  // Takes the values a settings template names (missing keys keep theirs):
  // how the arena's shipped default settings are read.
  void ReadValues(const engine::TemplateValues& values);

  DropdownOptionList GetDropdownOptions(const std::string& fieldName) override;
  // The dropdown is shown whenever the field has one; no other setting hides it.
  bool ShouldShowDropdownOptions(const std::string& fieldName) override { return HasDropDownForValue(fieldName); }
  // Has to name the same fields as GetDropdownOptions, which throws for others.
  bool HasDropDownForValue(const std::string& fieldName) override {
    return fieldName == "BannerStyle" || fieldName == "ArenaStyle";
  }
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorArenaSettings)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onValueChanged(const std::string&);
  void onAnimatedValueChanged(const std::string&);
};

class LevelEditorCameraOptionsTweaker : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float FieldOfView = 60.0f;
  engine::Ref<engine::Camera> TargetCamera;
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorCameraOptionsTweaker)

 protected:
  void Start() override;

 private:
  void apply();
  // FieldOfView is the single editable field, so the name need not be checked.
  void onValueChanged(const std::string&) { apply(); }
};

class LevelEditorPointLight : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  // A radius in world units, as the preview sphere's doubled scale shows.
  float Range = 10.0f;
  float Intensity = 1.0f;
  engine::Color Color = engine::Color::white();
  bool UseShadows = false;
  // Set on the template.
  engine::Ref<engine::Light> PointLight;
  // Not owned: the light never frees it, so the template must outlive it. Null turns the range
  // preview off.
  const engine::Template* RangePreviewSphereTemplate = nullptr;

  // Both update methods are virtual so that the spot light can add its angle while the base class
  // alone handles subscribing and unsubscribing.
  virtual void onAnimatedFloatValueChanged(const std::string& fieldName);
  virtual void updateLightToMatchValues();
  // The range sphere shown last, while it lives.
  engine::GameObject* GetRangePreviewSphere() const { return _rangePreviewSphere.get(); }
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorPointLight)

 protected:
  void Start() override;
  void OnDestroy() override;
  void flashRangeSphere();

 private:
  // Calls the virtual refresh, so level changes reach a spot light's override as well.
  void onFileChanged() { updateLightToMatchValues(); }
  void onSelectionChanged();

  // The bulb's material as found at Start, kept as the base for every tinted version.
  std::shared_ptr<engine::Material> _originalMaterial;
  // The range at the last full refresh; animated changes do not update it.
  float _lastRenderedRange = 0.0f;
  engine::Ref<engine::GameObject> _rangePreviewSphere;
  // The two flags are separate because editor events and animation callbacks are subscribed under
  // different conditions, and either can be present without the other.
  bool _listensInEditor = false;
  bool _listensToAnimation = false;
};

class LevelEditorSpotLight : public LevelEditorPointLight {
 public:
  // Full limits are 0 to 179, and the value can be animated.
  float SpotAngle = 30.0f;
  void onAnimatedFloatValueChanged(const std::string& fieldName) override;
  void updateLightToMatchValues() override;
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorSpotLight)
};

class AnimatedTimeScaleSetter : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  // Becomes the base time scale, so 1 is normal speed and 0.5 is half speed.
  float OverrideTimeScale = 1.0f;
  VORNAK_LEVEL_EDITOR_FIELDS(AnimatedTimeScaleSetter)

 protected:
  void Start() override;

 private:
  void onAnimatedValueChanged(const std::string&);
};

class LevelEditorWeldingArmRotator : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float ArmRotation = 0.0f;
  engine::Ref<engine::Transform> ArmTransform;
  void updateArmRotation();
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorWeldingArmRotator)

 protected:
  void Start() override;
  // Sets the angle again on enabling, so a change made to ArmRotation while the object was
  // disabled is not missed.
  void OnEnable() override { updateArmRotation(); }
  void OnDestroy() override;

 private:
  void onAnimatedValueChanged(const std::string&) { updateArmRotation(); }
  bool _listensInEditor = false;
  bool _listensToAnimation = false;
};

class LevelEditorRandomizeCharacterColor : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool RandomizeColor = false;
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorRandomizeCharacterColor)

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Looked up once in Awake on the same object; if there is no spawner, Update does nothing.
  engine::Ref<LevelEnemySpawner> _enemySpawner;
};
