/*
 * Applies the values a level author edits on placed objects to cameras, lights, the arena and
 * time. The field tables come first; after them each component follows the same course: Start
 * pushes the current values out, then subscribes to change callbacks that push them again. Editor
 * callbacks are added only in editor mode, while float animation callbacks are also added in play
 * but not while screenshots are being taken. Managers are looked up at each use and checked for
 * null, so a scene without one simply skips that step.
 */
#include "levels/objects/ArenaObjects.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "ai/enemies/LevelEnemySpawner.h"
#include "arena/cameras/ArenaCameraManager.h"
#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/lift/ArenaTVManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PooledTemplate.h"
#include "core/TimeManager.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "levels/geometry/SharedMaterialManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"

// Each table gives the component, the component whose table it extends (void for none, the point
// light for the spot light) and the editable fields with their limits. Field names are also
// compared as plain strings further down, for example "UseHighDefTexture", "Range" and
// "SpotAngle", so renaming a field means changing those strings too.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorArenaCamera, void,
    ({VORNAK_FIELD(LevelEditorArenaCamera, PreviewInLevelEditor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaCamera, UseHighDefTexture, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaCamera, UseUnlitTexture, IncludeInLevelEditor::Plain())}),
    ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorArenaSettings, void,
    ({VORNAK_FIELD(LevelEditorArenaSettings, ArenaStyle, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, BannerStyle, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, FloorColor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, FloorMetallic, IncludeInLevelEditor::Range(0.0f, 1.0f)),
      VORNAK_FIELD(LevelEditorArenaSettings, FloorSmoothness, IncludeInLevelEditor::Range(0.0f, 1.0f)),
      VORNAK_FIELD(LevelEditorArenaSettings, HighlightColor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, HighlightEmission, IncludeInLevelEditor::AtLeast(0.0f).Animated()),
      VORNAK_FIELD(LevelEditorArenaSettings, LightsColor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, LightsEmission, IncludeInLevelEditor::AtLeast(0.0f).Animated()),
      VORNAK_FIELD(LevelEditorArenaSettings, SimpleLowerArena, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, SimpleUpperArena, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, HideUpperAudience, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, HideMiddleAudience, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, HideLowerAudience, IncludeInLevelEditor::Plain())}),
    ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorCameraOptionsTweaker, void,
    ({VORNAK_FIELD(LevelEditorCameraOptionsTweaker, FieldOfView, IncludeInLevelEditor::Range(0.1f, 360.0f))}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorPointLight, void,
    ({VORNAK_FIELD(LevelEditorPointLight, Range, IncludeInLevelEditor::Range(0.0f, 500.0f).Animated()),
      VORNAK_FIELD(LevelEditorPointLight, Intensity, IncludeInLevelEditor::Range(0.0f, 100.0f).Animated()),
      VORNAK_FIELD(LevelEditorPointLight, Color, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPointLight, UseShadows, IncludeInLevelEditor::Plain())}),
    ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorSpotLight, LevelEditorPointLight,
    ({VORNAK_FIELD(LevelEditorSpotLight, SpotAngle, IncludeInLevelEditor::Range(0.0f, 179.0f).Animated())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    AnimatedTimeScaleSetter, void,
    ({VORNAK_FIELD(AnimatedTimeScaleSetter, OverrideTimeScale, IncludeInLevelEditor::Plain().Animated())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorWeldingArmRotator, void,
    ({VORNAK_FIELD(LevelEditorWeldingArmRotator, ArmRotation, IncludeInLevelEditor::Plain().Animated())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorRandomizeCharacterColor, void,
    ({VORNAK_FIELD(LevelEditorRandomizeCharacterColor, RandomizeColor, IncludeInLevelEditor::Plain())}), ({}))

namespace {

// Start methods ask this once when deciding whether to follow animations; a component that skipped
// its subscription then does not add it later.
bool takingScreenshots() { return LevelEditorScreenshotManager::IsTakingScreenshots(); }

using FieldNameCallback = ObjectPlacedInLevel::FieldNameCallback;

}  // namespace

// ---------------------------------------------------------------- arena camera

void LevelEditorArenaCamera::Start() {
  // Registration happens in play as well as in the editor, and OnDestroy undoes it with the same
  // pointer.
  if (ArenaCameraManager* cameras = ArenaCameraManager::Instance()) cameras->RegisterArenaCamera(this);
  if (GameFlowManager::IsInEditorMode()) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
      placed->AddValueChangedListener(FieldNameCallback::Bind(this, &LevelEditorArenaCamera::onValueChanged));
  }
}

// The target texture is chosen again each time the component is enabled. In play
// PreviewInLevelEditor is ignored, so a preview flag saved with the level cannot keep the picture
// off the arena texture.
void LevelEditorArenaCamera::OnEnable() {
  if (GameFlowManager::IsInEditorMode()) {
    refreshPreview();
  } else {
    renderIntoArenaTexture();
  }
}

// Used in play, and in the editor whenever the preview is off. An unset Camera leaves everything
// as it was.
void LevelEditorArenaCamera::renderIntoArenaTexture() {
  if (engine::Camera* camera = Camera.get())
    camera->SetTargetTexture(UseHighDefTexture ? HighDefRenderTexture : ArenaRenderTexture);
}

// The preview texture takes precedence over both arena textures, so with PreviewInLevelEditor on,
// UseHighDefTexture has no effect on the camera's target.
void LevelEditorArenaCamera::refreshPreview() {
  if (PreviewInLevelEditor) {
    if (engine::Camera* camera = Camera.get()) camera->SetTargetTexture(PreviewRenderTexture);
  } else {
    renderIntoArenaTexture();
  }
  // Sent for both outcomes, so listeners hear about a preview being turned off as well as on. It
  // also goes out on every enable in the editor, not just when the flag has changed.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorCinematicCameraPreviewChanged);
}

// Any edited field re-targets the camera, but the screens are told only when one of the two
// texture flags was edited. They receive both flags together, so they need not remember the other
// one.
void LevelEditorArenaCamera::onValueChanged(const std::string& fieldName) {
  refreshPreview();
  if (fieldName == "UseHighDefTexture" || fieldName == "UseUnlitTexture") {
    ArenaTVManager* screens = ArenaTVManager::Instance();
    if (screens != nullptr) screens->OnLevelEditorCameraChanged(UseHighDefTexture, UseUnlitTexture);
  }
}

// The manager was given this pointer in Start, so it has to drop it before the object is gone. It
// may itself have been torn down already, hence the null check.
void LevelEditorArenaCamera::OnDestroy() {
  if (ArenaCameraManager* cameras = ArenaCameraManager::Instance()) cameras->DeRegisterArenaCamera(this);
}

// ---------------------------------------------------------------- arena settings

namespace {

// Reads a colour as a list of three or four numbers. A list that is missing or too short is
// rejected whole rather than mixed with the fallback: two numbers return the fallback unchanged.
engine::Color readColor(const engine::TemplateValues& values, std::string_view key, const engine::Color& fallback) {
  const std::vector<double> numbers = values.GetNumbers(key);
  if (numbers.size() < 3) return fallback;
  // Alpha is optional: {0.5, 0.2, 0.1} becomes (0.5, 0.2, 0.1, 1), and numbers after the fourth
  // are ignored.
  return engine::Color(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]), static_cast<float>(numbers[2]),
                       numbers.size() > 3 ? static_cast<float>(numbers[3]) : 1.0f);
}

}  // namespace

// Only the fields change here. The limits from the field table are not applied and no arena
// refresh is requested, so a caller that wants the new look shown has to ask for it.
void LevelEditorArenaSettings::ReadValues(const engine::TemplateValues& values) {
  ArenaStyle = values.GetInt("ArenaStyle", ArenaStyle);
  BannerStyle = values.GetInt("BannerStyle", BannerStyle);
  FloorColor = readColor(values, "FloorColor", FloorColor);
  FloorMetallic = values.GetFloat("FloorMetallic", FloorMetallic);
  FloorSmoothness = values.GetFloat("FloorSmoothness", FloorSmoothness);
  HighlightColor = readColor(values, "HighlightColor", HighlightColor);
  HighlightEmission = values.GetFloat("HighlightEmission", HighlightEmission);
  LightsColor = readColor(values, "LightsColor", LightsColor);
  LightsEmission = values.GetFloat("LightsEmission", LightsEmission);
  SimpleLowerArena = values.GetBool("SimpleLowerArena", SimpleLowerArena);
  SimpleUpperArena = values.GetBool("SimpleUpperArena", SimpleUpperArena);
  HideUpperAudience = values.GetBool("HideUpperAudience", HideUpperAudience);
  HideMiddleAudience = values.GetBool("HideMiddleAudience", HideMiddleAudience);
  HideLowerAudience = values.GetBool("HideLowerAudience", HideLowerAudience);
}

// Options are built from a name alone, with no number attached, while the fields they serve are
// integers. Position in the list is therefore the only link between the two, and new names belong
// at the end so that existing positions keep their meaning.
DropdownOptionList LevelEditorArenaSettings::GetDropdownOptions(const std::string& fieldName) {
  std::vector<std::string> names;
  if (fieldName == "ArenaStyle") {
    names = {"Dark", "Light"};
  } else if (fieldName == "BannerStyle") {
    names = {"Logo", "Sword", "Symbols", "None"};
  } else {
    // HasDropDownForValue accepts exactly the two names handled above. A new dropdown field has to
    // be added in both places, or asking for its options ends here.
    throw std::invalid_argument("Unsupported fieldName: " + fieldName);
  }
  DropdownOptionList options;
  options.reserve(names.size());
  // The loop variable is a non-const reference so that each string can be moved out; the names
  // list is not used again.
  for (std::string& name : names) options.push_back(std::make_shared<DropdownOptionData>(std::move(name)));
  return options;
}

// The arena must learn of this settings object before the refresh below, since the refresh call
// itself does not say which settings to use.
void LevelEditorArenaSettings::Start() {
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance();
  // The last settings object started is the one the arena uses.
  if (arena != nullptr) arena->OnArenaSettingsLoaded(this);
  // In the editor the object is also protected from deletion, and the arena is redrawn at once so
  // the author sees the loaded values. In play this method requests no redraw.
  if (GameFlowManager::IsInEditorMode()) {
    if (placed != nullptr) {
      placed->AddValueChangedListener(FieldNameCallback::Bind(this, &LevelEditorArenaSettings::onValueChanged));
      placed->MakeObjectUnDeletable();
    }
    if (arena != nullptr) arena->RefreshArenaAppearance(true);
  }
  // Stands outside the editor branch because animations run in play too.
  if (placed != nullptr && !takingScreenshots()) {
    placed->AddFloatValueAnimationChangedListener(
        FieldNameCallback::Bind(this, &LevelEditorArenaSettings::onAnimatedValueChanged));
  }
}

// The field name is ignored: whichever setting was edited, the whole arena appearance is refreshed
// immediately.
void LevelEditorArenaSettings::onValueChanged(const std::string&) {
  if (ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance()) arena->RefreshArenaAppearance(true);
}

// Animation can report changes frame after frame, so this asks for a refresh on the next frame
// instead of doing one inside the callback. It passes false where the edit path passes true.
// HighlightEmission and LightsEmission are the two settings marked as animated.
void LevelEditorArenaSettings::onAnimatedValueChanged(const std::string&) {
  if (ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance())
    arena->RefreshArenaAppearanceNextFrame(false);
}

// Passing this lets the manager tell whether the object going away is the one it is using or an
// earlier one that has since been replaced.
void LevelEditorArenaSettings::OnDestroy() {
  if (ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance()) arena->OnArenaSettingsDestroyed(this);
}

// ---------------------------------------------------------------- camera options

void LevelEditorCameraOptionsTweaker::Start() {
  // Zero lies below the editable minimum of 0.1 and is taken to mean unset, so it becomes 60. The
  // check runs only here; later edits are applied as they are.
  if (FieldOfView == 0.0f) FieldOfView = 60.0f;
  // In play this is the only time the value reaches the camera, because the listener below is
  // added in editor mode alone.
  apply();
  if (GameFlowManager::IsInEditorMode()) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
      placed->AddValueChangedListener(FieldNameCallback::Bind(this, &LevelEditorCameraOptionsTweaker::onValueChanged));
  }
}

void LevelEditorCameraOptionsTweaker::apply() {
  if (engine::Camera* camera = TargetCamera.get()) camera->SetFieldOfView(FieldOfView);
}

// ---------------------------------------------------------------- lights

void LevelEditorPointLight::Start() {
  // Must come before the first update, which replaces the bulb's shared material. Read afterwards,
  // the emissive variant would be remembered as the original. Without a renderer or any material
  // the reference stays null.
  if (auto* bulb = GetComponent<engine::Renderer>(); bulb != nullptr && !bulb->sharedMaterials().empty())
    _originalMaterial = bulb->sharedMaterials()[0];
  // A virtual call, so a spot light sharing this Start also gets its cone angle set.
  updateLightToMatchValues();
  if (GameFlowManager::IsInEditorMode()) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::LevelEditorLevelChanged,
                               GlobalEventManager::Callback::Bind(this, &LevelEditorPointLight::onFileChanged));
      events->AddEventListener(GlobalEvents::LevelEditorSelectionChanged,
                               GlobalEventManager::Callback::Bind(this, &LevelEditorPointLight::onSelectionChanged));
      // Records that the listeners really were added. OnDestroy relies on this rather than on the
      // editor mode, which could differ by then.
      _listensInEditor = true;
    }
  }
  // Subscribed in play and in the editor alike; the flag is set only if a placed object was found
  // on this same game object.
  if (!takingScreenshots()) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>()) {
      placed->AddFloatValueAnimationChangedListener(
          FieldNameCallback::Bind(this, &LevelEditorPointLight::onAnimatedFloatValueChanged));
      _listensToAnimation = true;
    }
  }
}

// Each removal binds the same object and method as the matching call in Start. A listener added
// there needs its counterpart here, or the event source would keep a callback to a destroyed
// light.
void LevelEditorPointLight::OnDestroy() {
  if (_listensInEditor) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->RemoveEventListener(GlobalEvents::LevelEditorLevelChanged,
                                  GlobalEventManager::Callback::Bind(this, &LevelEditorPointLight::onFileChanged));
      events->RemoveEventListener(GlobalEvents::LevelEditorSelectionChanged,
                                  GlobalEventManager::Callback::Bind(this, &LevelEditorPointLight::onSelectionChanged));
    }
  }
  if (_listensToAnimation) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
      placed->RemoveFloatValueAnimationChangedListener(
          FieldNameCallback::Bind(this, &LevelEditorPointLight::onAnimatedFloatValueChanged));
  }
}

// The event does not say what was selected, so every light hears it and checks its own placed
// object. Selecting a light thus shows its reach even though no value has changed.
void LevelEditorPointLight::onSelectionChanged() {
  const ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  if (placed != nullptr && placed->IsCurrentlySelected()) flashRangeSphere();
}

// The full refresh, run at Start and on each level change in the editor. It is safe to repeat with
// unchanged values, because it always works from the fields and the remembered original material.
void LevelEditorPointLight::updateLightToMatchValues() {
  if (engine::Light* light = PointLight.get()) {
    light->SetRange(Range);
    light->SetIntensity(Intensity);
    light->SetColor(Color);
  }
  // The comparison has to precede the assignment below. Changing Range from 10 to 15 flashes the
  // sphere once; the next refresh still sees 15 and does not. The remembered value starts at 0, so
  // a first refresh with any other range counts as a change.
  if (Range != _lastRenderedRange) flashRangeSphere();
  _lastRenderedRange = Range;
  // The bulb is tinted to match the light. The material is requested from the original each time,
  // not from the one now on the renderer, so successive colour edits do not build on each other.
  if (auto* bulb = GetComponent<engine::Renderer>()) {
    if (SharedMaterialManager* materials = SharedMaterialManager::Instance())
      bulb->SetSharedMaterial(materials->GetSharedEmissiveMaterial(_originalMaterial, Color, 2.0f, 1.0f));
  }
  if (engine::Light* light = PointLight.get()) {
    // Shadows need both the author's flag and enough graphics quality: Beautiful gives soft ones,
    // Good gives hard ones, and any other level gives none. Quality is read here only, so changing
    // it affects this light at its next full refresh.
    engine::LightShadows shadows = engine::LightShadows::None;
    if (UseShadows) {
      const int quality = engine::QualitySettings::GetQualityLevel();
      if (quality == VornakQualityLevels::Beautiful) shadows = engine::LightShadows::Soft;
      if (quality == VornakQualityLevels::Good) shadows = engine::LightShadows::Hard;
    }
    light->SetShadows(shadows);
  }
}

// The cheap path for values that may change every frame: it touches one light property and leaves
// the bulb material, shadows and range sphere alone. _lastRenderedRange is not updated either, so
// if animation takes Range from 10 to 14, the next full refresh sees a difference and flashes the
// sphere.
void LevelEditorPointLight::onAnimatedFloatValueChanged(const std::string& fieldName) {
  engine::Light* light = PointLight.get();
  if (light == nullptr) return;
  if (fieldName == "Range") light->SetRange(Range);
  if (fieldName == "Intensity") light->SetIntensity(Intensity);
}

void LevelEditorPointLight::flashRangeSphere() {
  // A sphere that is still alive is reused, so quick edits move and resize one sphere instead of
  // piling up several. With no valid template the flash is skipped.
  if (!_rangePreviewSphere && RangePreviewSphereTemplate != nullptr && RangePreviewSphereTemplate->valid())
    _rangePreviewSphere = engine::Instantiate(*RangePreviewSphereTemplate);
  engine::GameObject* sphere = _rangePreviewSphere.get();
  if (sphere == nullptr) return;
  // The light may sit on a child object away from this one, so its own position is preferred when
  // it is set.
  const engine::Vector3 at = PointLight ? PointLight->transform()->position() : transform()->position();
  sphere->transform()->SetPosition(at);
  // Range is a radius and scale acts on the diameter: a range of 10 gives scale 20, which on a
  // sphere one unit wide reaches 10 units from the centre.
  sphere->transform()->SetLocalScale(engine::Vector3{2.0f * Range, 2.0f * Range, 2.0f * Range});
  // A reused sphere already carries this component, so it is looked up before one is added.
  DestroyAfterWait* destroy = sphere->GetComponent<DestroyAfterWait>();
  if (destroy == nullptr) destroy = sphere->AddComponent<DestroyAfterWait>();
  destroy->SetWaitTime(1.0f);
}

// The point light's refresh does all the shared work; only the cone angle is added after it.
void LevelEditorSpotLight::updateLightToMatchValues() {
  LevelEditorPointLight::updateLightToMatchValues();
  if (engine::Light* light = PointLight.get()) light->SetSpotAngle(SpotAngle);
}

// The cone angle is unknown to the point light, so it is handled here and the method returns;
// Range and Intensity go on to the base class.
void LevelEditorSpotLight::onAnimatedFloatValueChanged(const std::string& fieldName) {
  if (fieldName == "SpotAngle") {
    if (engine::Light* light = PointLight.get()) light->SetSpotAngle(SpotAngle);
    return;
  }
  LevelEditorPointLight::onAnimatedFloatValueChanged(fieldName);
}

// ---------------------------------------------------------------- time scale

void AnimatedTimeScaleSetter::Start() {
  // Without the subscription this object never touches time, so animating a level in the editor or
  // taking its screenshots runs at normal speed. In play, too, the initial OverrideTimeScale is
  // not applied by Start: it takes effect only once the animation reports a change.
  if (takingScreenshots() || GameFlowManager::IsInEditorMode()) return;
  if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
    placed->AddFloatValueAnimationChangedListener(
        FieldNameCallback::Bind(this, &AnimatedTimeScaleSetter::onAnimatedValueChanged));
}

// Nothing gives the time scale back when the object goes: the level's
// animation sets it back itself.
void AnimatedTimeScaleSetter::onAnimatedValueChanged(const std::string&) {
  // Either condition is enough: capturing footage permits the change even in a game mode that
  // denies it to levels. The check is made on every callback, so the permission can change during
  // a level.
  if (!CutSceneManager::IsCapturingGameFootage() && !GameModeManager::CanLevelsModifyTimeScale()) return;
  if (TimeManager* time = TimeManager::Instance()) time->SetBaseTimeScale(OverrideTimeScale);
}

// ---------------------------------------------------------------- welding arm

void LevelEditorWeldingArmRotator::updateArmRotation() {
  // All three local angles are written, so any tilt about x or y set on the arm's own transform is
  // replaced by zero. Such a tilt belongs on a parent.
  if (engine::Transform* arm = ArmTransform.get()) arm->SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, ArmRotation});
}

// The angle is applied before subscribing, so the arm stands correctly even if it is never
// animated.
void LevelEditorWeldingArmRotator::Start() {
  updateArmRotation();
  if (!takingScreenshots()) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>()) {
      placed->AddFloatValueAnimationChangedListener(
          FieldNameCallback::Bind(this, &LevelEditorWeldingArmRotator::onAnimatedValueChanged));
      _listensToAnimation = true;
    }
  }
  if (GameFlowManager::IsInEditorMode()) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      // The update method takes no arguments and can serve as the event callback directly; the
      // animation callback needs a small wrapper because it receives a field name.
      events->AddEventListener(
          GlobalEvents::LevelEditorLevelChanged,
          GlobalEventManager::Callback::Bind(this, &LevelEditorWeldingArmRotator::updateArmRotation));
      _listensInEditor = true;
    }
  }
}

// Removes just what Start managed to add, going by the two flags.
void LevelEditorWeldingArmRotator::OnDestroy() {
  if (_listensInEditor) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(
          GlobalEvents::LevelEditorLevelChanged,
          GlobalEventManager::Callback::Bind(this, &LevelEditorWeldingArmRotator::updateArmRotation));
  }
  if (_listensToAnimation) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
      placed->RemoveFloatValueAnimationChangedListener(
          FieldNameCallback::Bind(this, &LevelEditorWeldingArmRotator::onAnimatedValueChanged));
  }
}

// ---------------------------------------------------------------- random enemy colour

void LevelEditorRandomizeCharacterColor::Awake() { _enemySpawner = GetComponent<LevelEnemySpawner>(); }

// Polls every frame because the robot may appear long after this component wakes. With
// RandomizeColor off it keeps returning early but stays alive, so switching the flag on later
// still works.
void LevelEditorRandomizeCharacterColor::Update() {
  if (GameFlowManager::IsInEditorMode() || takingScreenshots() || !RandomizeColor) return;
  const LevelEnemySpawner* spawner = _enemySpawner.get();
  if (spawner == nullptr) return;
  FirstPersonMover* robot = spawner->GetSpawnedFirstPersonMover();
  if (robot == nullptr || !robot->HasCharacterModel()) return;  // not spawned yet: keep waiting
  robot->GetCharacterModel()->OverridePatternColor(HumanFactsManager::GetRandomColor().ColorValue, false);
  // Destroys this component only, not the spawner's object. That ends the polling and makes the
  // colour a single choice; otherwise the robot would get a new random colour every frame.
  engine::Destroy(this);
}
