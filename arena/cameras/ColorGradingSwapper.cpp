/*
 * Keeps a camera's colour grading in step with the level's light settings, or holds a temporary
 * look in their place. Start and each LightSettingsRefreshed event go through refreshLutValues,
 * which copies the lookup texture, exposure and strength from the active settings. swapTo sets an
 * override flag that makes those refreshes do nothing until SwapColorToDefault clears it.
 */
#include "arena/cameras/ColorGradingSwapper.h"

#include "arena/PlayerCameraManager.h"
#include "arena/cameras/ColorGradingLutTextureDescription.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorLightManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Bloom.h"

// Safe to call repeatedly on one camera, as existing components are reused. The effect is added
// before the swapper because Awake looks it up and caches it.
ColorGradingSwapper* ColorGradingSwapper::AddTo(engine::GameObject& cameraObject) {
  if (cameraObject.GetComponent<engine::ColorGrading>() == nullptr) cameraObject.AddComponent<engine::ColorGrading>();
  auto* swapper = cameraObject.GetComponent<ColorGradingSwapper>();
  return swapper != nullptr ? swapper : cameraObject.AddComponent<ColorGradingSwapper>();
}

void ColorGradingSwapper::Awake() {
  _colorGradingEffect = gameObject()->GetComponent<engine::ColorGrading>();
  // Decided at compile time: Switch builds drop grading and bloom to quality 0 and fix the bloom
  // intensity, if those effects exist.
  if constexpr (GameVersionManager::IsSwitchBuild()) {
    if (engine::ColorGrading* grading = _colorGradingEffect.get()) grading->SetQualityLevel(0);
    if (auto* bloom = gameObject()->GetComponent<engine::Bloom>()) {
      bloom->SetQuality(0);
      bloom->SetIntensity(0.9f);
    }
  }
}

void ColorGradingSwapper::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::LightSettingsRefreshed,
                             engine::Delegate<void()>::Bind(this, &ColorGradingSwapper::refreshLutValues));
    _hasAddedListener = true;
  }
  // Applies the current settings straight away, since a refresh event sent before this listener
  // existed would have been missed.
  refreshLutValues();
}

void ColorGradingSwapper::OnDestroy() {
  if (!_hasAddedListener) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LightSettingsRefreshed,
                                engine::Delegate<void()>::Bind(this, &ColorGradingSwapper::refreshLutValues));
  _hasAddedListener = false;
}

void ColorGradingSwapper::refreshLutValues() {
  // Settings changed during an override are not lost: SwapColorToDefault reads the active ones
  // again.
  if (_hasLutOverride) return;
  engine::ColorGrading* grading = _colorGradingEffect.get();
  LevelEditorLightManager* lights = LevelEditorLightManager::Instance();
  if (grading == nullptr || lights == nullptr) return;
  const LevelLightSettings* settings = lights->GetActiveLightSettings();
  const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
  grading->SetLookupTexture(cameras != nullptr ? cameras->GetColorGradingLutTexture(settings->CameraColorGrading)
                                               : nullptr);
  grading->SetExposure(settings->CameraExposure);
  // The setting is the inverse of the effect's strength: a blend of 0 applies the look fully, 0.25
  // gives a contribution of 0.75, and 1 gives none.
  grading->SetContribution(1.0f - settings->CameraColorBlend);
}

void ColorGradingSwapper::swapTo(ColorGradingLutTextureID look) {
  engine::ColorGrading* grading = _colorGradingEffect.get();
  const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
  // Set before the null check, so the override counts even when there is no effect to change.
  _hasLutOverride = true;
  if (grading == nullptr) return;
  grading->SetLookupTexture(cameras != nullptr ? cameras->GetColorGradingLutTexture(look) : nullptr);
  grading->SetExposure(1.0f);
  // A swapped look uses a fixed exposure of 1 and about a third of full strength, ignoring the
  // level's own values.
  grading->SetContribution(0.33f);
}

void ColorGradingSwapper::SwapColorToDefault() {
  // The flag must be cleared first, or the refresh would return at once and leave the swapped look
  // in place.
  _hasLutOverride = false;
  refreshLutValues();
}
