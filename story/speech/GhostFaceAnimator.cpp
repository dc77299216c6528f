/*
 * Scales both eyes evenly from a fixed base: by default intensity 1 gives 1.5.
 */
#include "story/speech/GhostFaceAnimator.h"

void GhostFaceAnimator::SetIntensity(float intensity) {
  const float scale = EyeBaseScale * (EyeScaleMultiplier * intensity + 1.0f);
  for (engine::Transform* eye : {Eye1.get(), Eye2.get()})
    if (eye != nullptr) eye->SetLocalScale(engine::Vector3(scale, scale, scale));
}
