/*
 * Gives a placed light object its editable fields and reports changes of them to the level-light
 * manager, which does the relighting. One table lists the fields by name, and the same names serve
 * to fill values from a template, to hide fields that have no effect under the current choices,
 * and to pick the options of the dropdowns. Start hooks the object up to its placed object's
 * change events and to the manager, and OnDestroy takes back the animation listeners and the
 * registration, guided by two flags. Edits ask for a refresh at once, animated values for one on
 * the next frame.
 */
#include "editor/workspace/LevelLightSettings.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "arena/PlayerCameraManager.h"
#include "arena/cameras/ColorGradingLutTextureDescription.h"
#include "arena/props/SkyBoxManager.h"
#include "editor/workspace/LevelEditorLightManager.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/Template.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

// The names here are also keys: ReadValues looks them up in the template, and the helpers below
// and GetDropdownOptions compare them as plain strings, so a renamed field must be renamed there
// too. The fields marked ChangesVisibility are the ones ShouldHideField reads to hide others; a
// new switch of that kind needs the mark as well. IsOverrideSettings is left out, so neither the
// inspector's table nor ReadValues touches it.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelLightSettings, void,
    ({VORNAK_FIELD(LevelLightSettings, IsActive, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, EnableDirectionalLight, IncludeInLevelEditor::Plain().ChangesVisibility()),
      VORNAK_FIELD(LevelLightSettings, DirectionalRotationX, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, DirectionalRotationY, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, DirectionalColor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, DirectionalIntensity, IncludeInLevelEditor::Range(0, 100).Animated()),
      VORNAK_FIELD(LevelLightSettings, DirectionalShadowStrength, IncludeInLevelEditor::Range(0, 1).Animated()),
      VORNAK_FIELD(LevelLightSettings, AmbientUsesSkybox, IncludeInLevelEditor::Plain().ChangesVisibility()),
      VORNAK_FIELD(LevelLightSettings, AmbientColor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, SkyboxIndex, IncludeInLevelEditor::Plain().ChangesVisibility()),
      VORNAK_FIELD(LevelLightSettings, SunSize, IncludeInLevelEditor::Range(0, 1).Animated()),
      VORNAK_FIELD(LevelLightSettings, SunSizeConvergence, IncludeInLevelEditor::Range(1, 10).Animated()),
      VORNAK_FIELD(LevelLightSettings, AtmosphereThickness, IncludeInLevelEditor::Range(0, 5).Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyTint, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, GroundTint, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, SkyExposure, IncludeInLevelEditor::Range(0, 8).Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyColor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, HorizonColor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, GroundColor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, SkyTopExponent, IncludeInLevelEditor::Range(0, 100).Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyBottomExponent, IncludeInLevelEditor::Range(0, 100).Animated()),
      VORNAK_FIELD(LevelLightSettings, SkyIntensity, IncludeInLevelEditor::Range(0, 10).Animated()),
      VORNAK_FIELD(LevelLightSettings, FogEnabled, IncludeInLevelEditor::Plain().ChangesVisibility()),
      VORNAK_FIELD(LevelLightSettings, FogColor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, FogStartDistance, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, FogEndDistance, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelLightSettings, CameraColorGrading, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLightSettings, CameraColorBlend, IncludeInLevelEditor::Range(0, 1).Animated()),
      VORNAK_FIELD(LevelLightSettings, CameraExposure, IncludeInLevelEditor::Range(0, 1000).Animated())}),
    ({}))

namespace {

using FieldNameCallback = ObjectPlacedInLevel::FieldNameCallback;

// SunSize belongs to the sky and not to the sun group below: it follows the chosen skybox, not
// EnableDirectionalLight.
bool isProceduralSkyField(const std::string& name) {
  return name == "SunSize" || name == "SunSizeConvergence" || name == "AtmosphereThickness" || name == "SkyTint" ||
         name == "GroundTint" || name == "SkyExposure";
}

bool isGradientSkyField(const std::string& name) {
  return name == "SkyColor" || name == "HorizonColor" || name == "GroundColor" || name == "SkyTopExponent" ||
         name == "SkyBottomExponent" || name == "SkyIntensity";
}

bool isSunField(const std::string& name) {
  return name == "DirectionalRotationX" || name == "DirectionalRotationY" || name == "DirectionalColor" ||
         name == "DirectionalIntensity" || name == "DirectionalShadowStrength";
}

bool isFogField(const std::string& name) {
  return name == "FogColor" || name == "FogStartDistance" || name == "FogEndDistance";
}

// The index decides before the material does, so the three fixed captions appear even when the
// material is null. At another index a null material gives an empty caption.
std::string skyboxCaption(int index, const engine::Material* sky) {
  switch (index) {
    case 0: return "Default";
    case SkyBoxManager::kProceduralSkyboxIndex: return "Procedural";
    case SkyBoxManager::kGradientSkyboxIndex: return "Gradient";
    default: return sky != nullptr ? sky->name() : std::string();
  }
}

}  // namespace

// Walks the field table and not the template's keys, so a key that names no field is ignored.
// Numbers are stored as they come, without the table's ranges.
void LevelLightSettings::ReadValues(const engine::TemplateValues& values) {
  for (const LevelEditorField& field : LevelEditorFields().Fields) {
    if (!values.Has(field.Name)) continue;
    // The address is untyped; each cast below relies on Kind matching the member's real type.
    void* address = field.Address(*this);
    switch (field.Kind) {
      case LevelEditorFieldKind::Float: *static_cast<float*>(address) = values.GetFloat(field.Name); break;
      case LevelEditorFieldKind::Int: *static_cast<std::int32_t*>(address) = values.GetInt(field.Name); break;
      case LevelEditorFieldKind::Bool: *static_cast<bool*>(address) = values.GetBool(field.Name); break;
      case LevelEditorFieldKind::Color: {
        const std::vector<double> c = values.GetNumbers(field.Name);
        // Three numbers make an opaque colour: 1, 0.5, 0 becomes (1, 0.5, 0, 1). Four bring their
        // own alpha. With another count the field keeps the colour it had.
        if (c.size() != 3 && c.size() != 4) break;
        *static_cast<engine::Color*>(address) =
            engine::Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                          c.size() == 4 ? static_cast<float>(c[3]) : 1.0f);
        break;
      }
      // Fields of these kinds are skipped even when the template names them.
      case LevelEditorFieldKind::String:
      case LevelEditorFieldKind::Unsupported: break;
    }
  }
}

// The limits repeat the field's range in the table, because values from a template arrive
// unchecked: 0 becomes 1 and 12 becomes 10.
void LevelLightSettings::RestrictLightSettingsVariables() {
  SunSizeConvergence = std::clamp(SunSizeConvergence, 1.0f, 10.0f);
}

// The first matching line decides, and a name that matches none stays visible. With the gradient
// sky chosen, SkyColor shows while SunSize and SkyTint are hidden; with a skybox that is neither
// procedural nor gradient, both sky groups are hidden.
bool LevelLightSettings::ShouldHideField(const std::string& fieldName) {
  if (fieldName == "IsActive") return !IsOverrideSettings;
  if (isSunField(fieldName)) return !EnableDirectionalLight;
  if (fieldName == "AmbientColor") return AmbientUsesSkybox;
  if (isProceduralSkyField(fieldName)) return SkyboxIndex != SkyBoxManager::kProceduralSkyboxIndex;
  if (isGradientSkyField(fieldName)) return SkyboxIndex != SkyBoxManager::kGradientSkyboxIndex;
  if (isFogField(fieldName)) return !FogEnabled;
  return false;
}

// The position of an option is the index that the field stores, so entries must keep the order of
// their source list and none may be left out. A name other than CameraColorGrading gets the
// skyboxes; HasDropDownForValue lets only SkyboxIndex through besides it.
DropdownOptionList LevelLightSettings::GetDropdownOptions(const std::string& fieldName) {
  DropdownOptionList options;
  if (fieldName == "CameraColorGrading") {
    // Without a camera manager the list comes back empty.
    if (const PlayerCameraManager* cameras = PlayerCameraManager::Instance())
      for (const ColorGradingLutTextureDescription& entry : cameras->LutTextures)
        options.push_back(std::make_shared<DropdownOptionData>(ColorGradingLutTextureName(entry.TextureID)));
    return options;
  }
  if (const SkyBoxManager* skies = SkyBoxManager::Instance()) {
    const auto& materials = skies->LevelConfigurableSkyboxes;
    // A null material still gets its option, if need be with an empty caption; skipping it would
    // shift the index of each skybox after it.
    for (std::size_t i = 0; i < materials.size(); ++i)
      options.push_back(std::make_shared<DropdownOptionData>(skyboxCaption(static_cast<int>(i), materials[i].get())));
  }
  return options;
}

// ---------------------------------------------------------------- lifecycle

void LevelLightSettings::Start() {
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  LevelEditorLightManager* lights = LevelEditorLightManager::Instance();
  // The editor part adds to what follows and does not replace it: in the editor the object also
  // listens to animations and registers with the manager.
  if (GameFlowManager::IsInEditorMode()) {
    if (placed != nullptr) {
      placed->AddValueChangedListener(FieldNameCallback::Bind(this, &LevelLightSettings::onValueChanged));
      // The level's main light stays; its overrides can go.
      if (!IsOverrideSettings) placed->MakeObjectUnDeletable();
    }
    if (lights != nullptr) lights->RefreshLightInScene(false);
  }
  // While screenshots are being taken the object does not follow animated values, though it still
  // registers its light.
  if (placed != nullptr && !LevelEditorScreenshotManager::IsTakingScreenshots()) {
    const auto changed = FieldNameCallback::Bind(this, &LevelLightSettings::onAnimatedValueChanged);
    placed->AddFloatValueAnimationChangedListener(changed);
    placed->AddBoolValueAnimationChangedListener(changed);
    // Remembers that the listeners were added, so that OnDestroy does not depend on whether
    // screenshots are being taken by then.
    _listensToAnimations = true;
  }
  if (lights != nullptr) {
    _registered = true;
    lights->AddLightSettingInScene(this);
  }
}

// An override that becomes enabled may change which settings are in effect, so it asks for a
// refresh. The main settings object returns here and relies on Start.
void LevelLightSettings::OnEnable() {
  if (!IsOverrideSettings) return;
  if (LevelEditorLightManager* lights = LevelEditorLightManager::Instance()) lights->RefreshLightInSceneNextFrame();
}

// An object that is destroyed before Start has run has both flags down, and nothing is removed.
void LevelLightSettings::OnDestroy() {
  if (_listensToAnimations) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>()) {
      // Bound to the same object and method as in Start, so that it stands for the listener added
      // there.
      const auto changed = FieldNameCallback::Bind(this, &LevelLightSettings::onAnimatedValueChanged);
      placed->RemoveFloatValueAnimationChangedListener(changed);
      placed->RemoveBoolValueAnimationChangedListener(changed);
    }
    _listensToAnimations = false;
  }
  if (_registered) {
    // Lowered before the call, so the removal is asked for once at most.
    _registered = false;
    if (LevelEditorLightManager* lights = LevelEditorLightManager::Instance()) lights->RemoveLightSettingInScene(this);
  }
}

// The name of the field does not matter, as the manager is asked to refresh the light as a whole.
void LevelLightSettings::onValueChanged(const std::string&) {
  if (LevelEditorLightManager* lights = LevelEditorLightManager::Instance()) lights->RefreshLightInScene(false);
}

void LevelLightSettings::onAnimatedValueChanged(const std::string&) {
  if (LevelEditorLightManager* lights = LevelEditorLightManager::Instance()) lights->RefreshLightInSceneNextFrame();
}
