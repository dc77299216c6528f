/*
 * Animates the eyes by giving the volume a private copy of its material and driving that copy's
 * glow from Update. FlashEyeGlow and onOwnerDied both start through setUpMaterialToAnimate and
 * then set the timing and strength. The timer _secondsOfPlayingGlowAnimation is the switch:
 * negative means idle, zero or more means running. When it runs out, Update restores the original
 * material and gives up the copy; after a death it also applies the final colour and removes the
 * component.
 */
#include "voxels/bodyparts/ReplaceVoxelColorOnDeath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "robots/Character.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/VoxelMaterialManager.h"

namespace {
constexpr const char* kGlow = "_GlowAmount";

engine::Color eyeDeathColor() {
  const VoxelMaterialManager* manager = VoxelMaterialManager::Instance();
  return manager != nullptr ? manager->EyeDeathColor : engine::Color();
}
}  // namespace

Cubrix::Volume* ReplaceVoxelColorOnDeath::volume() const { return gameObject()->GetComponent<Cubrix::Volume>(); }

void ReplaceVoxelColorOnDeath::Start() {
  ReplaceVoxelColor::Start();
  for (engine::Transform* t = transform(); t != nullptr && !_owner; t = t->parent())
    _owner = t->gameObject()->GetComponent<Character>();
  if (_owner) _owner->AddDeathListener(deathListener());
}

// The delegate is built anew from the same object and method as in Start, which is how the owner
// can find the one to remove.
void ReplaceVoxelColorOnDeath::OnDestroy() {
  if (_owner && !_owner->IsDetached()) _owner->RemoveDeathListener(deathListener());
}

// Copies settings only; the owner, the materials and the animation state stay those of this
// component.
void ReplaceVoxelColorOnDeath::CopyValuesFrom(const ReplaceVoxelColorOnDeath& existingDeathReplacer) {
  ReplaceVoxelColor::CopyValuesFrom(existingDeathReplacer);
  DeathColor = existingDeathReplacer.DeathColor;
}

void ReplaceVoxelColorOnDeath::OverrideNewColor(const engine::Color& newColor) {
  // Must run before New is overwritten, because the current New is the colour to search for in the
  // voxels.
  if (Cubrix::Volume* v = volume()) ReplaceColors(*v, New, newColor, false);
  New = newColor;
}

void ReplaceVoxelColorOnDeath::setUpMaterialToAnimate(bool recolor) {
  Cubrix::Volume* v = volume();
  if (v == nullptr) return;
  // Captured once: during an animation the volume holds the animated copy, which must not be
  // mistaken for the original.
  if (!_originalMaterial) _originalMaterial = v->Material;
  VoxelMaterialManager* materials = VoxelMaterialManager::Instance();
  // A restart in mid-animation hands the earlier copy back to the pool before another is taken.
  if (_materialToAnimate && materials != nullptr)
    materials->PutMaterialBackIntoObjectPool(_originalMaterial, _materialToAnimate);
  if (materials != nullptr)
    _materialToAnimate = materials->GetCachedCopyOfMaterial(_originalMaterial);
  else
    _materialToAnimate = _originalMaterial ? _originalMaterial->Clone() : nullptr;
  if (recolor) ReplaceColors(*v, New, eyeDeathColor(), false);
  v->Material = _materialToAnimate;
  v->RefreshMaterial();
  _secondsOfPlayingGlowAnimation = 0.0f;
}

// Refused once the owner is dead, so a flash cannot interrupt the death fade.
void ReplaceVoxelColorOnDeath::FlashEyeGlow() {
  if (!gameObject()->activeInHierarchy() || !_owner || !_owner->IsAlive()) return;
  setUpMaterialToAnimate(false);
  // Read after the setup call, which is what fills in _originalMaterial.
  _baseGlowValue = _originalMaterial ? _originalMaterial->GetFloat(kGlow) : 0.0f;
  _timeUp = 0.5f;
  _timeTotal = 1.5f;
  _glowIntensityUp = 20.0f;
  _glowIntensityDown = 10.0f;
}

void ReplaceVoxelColorOnDeath::onOwnerDied() {
  if (!gameObject()->activeInHierarchy()) return;
  _isPlayingDeathAnimation = true;
  setUpMaterialToAnimate(true);
  _baseGlowValue = 0.0f;
  // Without a manager the timing and strength keep the values they already have.
  if (const VoxelMaterialManager* manager = VoxelMaterialManager::Instance()) {
    _timeUp = manager->EyeDeathFlashTimeUp;
    _timeTotal = manager->EyeDeathFlashTimeTotal;
    _glowIntensityUp = manager->EyeDeathFlashGlowIntensityUp;
    _glowIntensityDown = manager->EyeDeathFlashGlowIntensityDown;
  }
}

void ReplaceVoxelColorOnDeath::Update() {
  const float t = _secondsOfPlayingGlowAnimation;
  if (t < 0.0f) return;
  if (t < _timeUp || t < _timeTotal) {
    // With a base of 0 and the flash settings, 0.25 s gives 0.25 / 0.5 * 20 = 10 on the way up. At
    // 0.5 s the second branch starts from 10, and at 1 s it has come down to 5. The divisor there
    // cannot be zero, since that branch is reached only when _timeUp <= t < _timeTotal.
    const float glow = t < _timeUp
                           ? _baseGlowValue + t / _timeUp * _glowIntensityUp
                           : _baseGlowValue + (1.0f - (t - _timeUp) / (_timeTotal - _timeUp)) * _glowIntensityDown;
    if (_materialToAnimate) _materialToAnimate->SetFloat(kGlow, glow);
    _secondsOfPlayingGlowAnimation += engine::Time::deltaTime();
    return;
  }
  Cubrix::Volume* v = volume();
  // Second colour step of a death: the setup turned New into the eye death colour, and that colour
  // is now searched for and replaced.
  if (_isPlayingDeathAnimation && v != nullptr) ReplaceColors(*v, eyeDeathColor(), DeathColor, false);
  if (v != nullptr) {
    // The volume goes back to the original before the copy enters the pool, so it no longer draws
    // with a material that others may take.
    v->Material = _originalMaterial;
    v->RefreshMaterial();
  }
  if (VoxelMaterialManager* materials = VoxelMaterialManager::Instance(); materials != nullptr && _materialToAnimate)
    materials->PutMaterialBackIntoObjectPool(_originalMaterial, _materialToAnimate);
  _materialToAnimate.reset();
  _secondsOfPlayingGlowAnimation = -1.0f;
  // Removes this component, not the eye object; OnDestroy then drops the death listener.
  if (_isPlayingDeathAnimation) engine::Destroy(this);
}
