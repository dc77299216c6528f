#pragma once
// The owner of the scene's one directional light, the arena's sun: the lift
// darkens its shadows below the arena floor and brings them back on the way up.
//
// What is here so far: the shadow strength set at once or tweened; a level's
// light settings come with the sky and light code.

#include "core/Singleton.h"
#include "core/util/TweenHash.h"
#include "core/util/TweenMover.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

class DirectionalLightManager : public Singleton<DirectionalLightManager> {
 public:
  engine::Ref<TweenMover> DirectionalLightTweener;
  engine::Ref<engine::Light> DirectionalLight;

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
