#pragma once
// Sits on a robot's eye volume: flashes the eyes' glow when the robot changes
// side, and on the robot's death fades the glow while the eyes turn first to
// the scene's eye death colour, then to this component's death colour. It
// listens for the death of the nearest robot at or above its object; eyes
// without such a robot never fade.
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "voxels/bodyparts/ReplaceVoxelColor.h"

namespace engine {
class Material;
}
class Character;

class ReplaceVoxelColorOnDeath : public ReplaceVoxelColor {
 public:
  engine::Color DeathColor;

  void CopyValuesFrom(const ReplaceVoxelColorOnDeath& existingDeathReplacer);
  void OverrideNewColor(const engine::Color& newColor);
  void FlashEyeGlow();
  // The owner's death: starts the fade (the owner's death listener).
  void onOwnerDied();
  bool IsPlayingDeathAnimation() const { return _secondsOfPlayingGlowAnimation >= 0.0f; }
  const std::shared_ptr<engine::Material>& GetOriginalMaterial() const { return _originalMaterial; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void setUpMaterialToAnimate(bool recolor);
  Cubrix::Volume* volume() const;
  engine::Delegate<void()> deathListener() {
    return engine::Delegate<void()>::Bind(this, &ReplaceVoxelColorOnDeath::onOwnerDied);
  }

  float _secondsOfPlayingGlowAnimation = -1.0f;
  std::shared_ptr<engine::Material> _materialToAnimate;
  std::shared_ptr<engine::Material> _originalMaterial;
  engine::Ref<Character> _owner;
  bool _isPlayingDeathAnimation = false;
  float _baseGlowValue = 0.0f;
  float _timeUp = 0.5f;
  float _timeTotal = 1.5f;
  float _glowIntensityUp = 20.0f;
  float _glowIntensityDown = 10.0f;
};
