#pragma once
// The owner of the scene's one directional light, the arena's sun: it takes
// a level's light settings, the lift darkens its shadows below the arena
// floor and brings them back on the way up, and story scenes fade it.

#include "core/Singleton.h"
#include "core/util/TweenHash.h"
#include "core/util/TweenMover.h"
#include "editor/workspace/LevelLightSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

class DirectionalLightManager : public Singleton<DirectionalLightManager> {
 public:
  engine::Ref<TweenMover> DirectionalLightTweener;
  engine::Ref<engine::Light> DirectionalLight;

  // Switches the light off, or on with the level's colour, intensity,
  // rotation and shadow strength; nothing without a light.
  void RefreshDirectionalLight(const LevelLightSettings& settings) {
    engine::Light* light = DirectionalLight.get();
    if (light == nullptr || light->gameObject() == nullptr) return;
    if (!settings.EnableDirectionalLight) {
      light->gameObject()->SetActive(false);
      return;
    }
    light->gameObject()->SetActive(true);
    light->SetColor(settings.DirectionalColor);
    light->SetIntensity(settings.DirectionalIntensity);
    light->transform()->SetLocalEulerAngles(
        engine::Vector3(settings.DirectionalRotationX, settings.DirectionalRotationY, 0.0f));
    light->SetShadowStrength(settings.DirectionalShadowStrength);
  }
  // Tweens the light's intensity to value.
  void TweenArenaLightIntensityTo(float value, const TweenHash& settings) {
    if (TweenMover* tweener = DirectionalLightTweener.get())
      tweener->LightIntensityTo(value, settings);
    else if (engine::Light* light = DirectionalLight.get())
      light->SetIntensity(value);
  }
  // The light's shadow strength = value, at once.
  void SetShadowStrengthTo(float value) {
    if (engine::Light* light = DirectionalLight.get()) light->SetShadowStrength(value);
  }
  // Tweens the shadow strength to value.
  void TweenArenaShadowStrengthTo(float value, const TweenHash& settings) {
    if (TweenMover* tweener = DirectionalLightTweener.get())
      tweener->LightShadowStrengthTo(value, settings);
    else
      SetShadowStrengthTo(value);
  }
};
