#pragma once
// The shared values of attacks that body parts read: how long a struck voxel
// stays visible, the strike and fire colours, the darkening next to fire, the
// pace of fire particles and the spread timing offset drawn once a frame;
// and the impact sound of a replayed cut, once per attack.
#include <memory>
#include <optional>

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

class AttackManager {
 public:
  static inline float VoxelCutDuration = 0.3f;
  static inline float TimeBetweenFireParticles = 0.4f;
  static inline engine::Color HitColor{1.0f, 1.0f, 1.0f, 1.0f};
  static inline engine::Color BodyOnFireColor{1.0f, 0.45f, 0.0f, 1.0f};
  static inline float FireBurnColorMultiplier = 0.8f;
  static inline float NoDamageBurnColorMultiplier = 0.6f;
  static inline float NoDamageBurnColorMultiplierWeak = 0.85f;

  // Uniform in [-1, 1], drawn anew once per frame and shared by every fire
  // record made in that frame.
  static float GetFireSpreadTimingOffset() {
    const int frame = engine::Time::frameCount();
    if (frame != _offsetFrame) {
      _offsetFrame = frame;
      _fireSpreadTimingOffset = engine::Random::Range(-1.0f, 1.0f);
    }
    return _fireSpreadTimingOffset;
  }

  // The sword (or fire-sword) impact sound of a cut another peer computed, at
  // the struck part; nothing for the attack it last played for.
  static void PlayCutDamageSoundForNewtworkCutEvent(int attackID, bool isFireDamage,
                                                    const engine::Transform* targetTransform) {
    if (attackID == _lastCutSoundAttackID) return;
    _lastCutSoundAttackID = attackID;
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    if (audio == nullptr || library == nullptr || targetTransform == nullptr) return;
    audio->PlayClipAtPosition(isFireDamage ? &library->FireSwordImpacts : &library->SwordImpacts,
                              targetTransform->position());
  }

  // The armour-break effect: a copy of the template at the position that
  // plays its "Break" animation and its particles and is gone after 1 s.
  // Nothing without a template.
  static inline engine::Template ArmorBreakVFX;
  static engine::GameObject* CreateArmorBreakVFX(const engine::Vector3& position) {
    engine::GameObject* effect = createEffect(ArmorBreakVFX, position, 1.0f);
    if (effect == nullptr) return nullptr;
    if (engine::Animation* animation = effect->GetComponentInChildren<engine::Animation>()) animation->Play("Break");
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>())
      particles->Play();
    return effect;
  }
  // The cube burst of a mind-space piece that vanishes, at the position, its
  // renderers and particles drawn in the piece's material; gone after 3 s.
  // Nothing without a template.
  static inline engine::Template MindSpaceCubeVFX;
  static engine::GameObject* CreateMindSpaceCubeVFX(const engine::Vector3& position,
                                                    const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* effect = createEffect(MindSpaceCubeVFX, position, 3.0f);
    if (effect == nullptr) return nullptr;
    if (material)
      for (engine::Renderer* renderer : effect->GetComponentsInChildren<engine::Renderer>(true))
        renderer->SetSharedMaterial(material);
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>())
      particles->Play();
    return effect;
  }
  // The hit effect of a replayed hammer blow at the position, gone after 2 s;
  // nothing without a template.
  static inline engine::Template HammerHitEffectVFX;
  static engine::GameObject* CreateHammerHitEffectVFX(const engine::Vector3& position) {
    return createEffect(HammerHitEffectVFX, position, 2.0f);
  }
  // The EMP blast effect at the position, gone after 3 s; nothing without a template.
  static inline engine::Template EMPExplosionVFX;
  static engine::GameObject* CreateEMPExplosionVFX(const engine::Vector3& position) {
    return createEffect(EMPExplosionVFX, position, 3.0f);
  }

 private:
  static engine::GameObject* createEffect(const engine::Template& effectTemplate, const engine::Vector3& position,
                                          float lifetime) {
    if (!effectTemplate.valid()) return nullptr;
    engine::GameObject* effect = engine::Instantiate(effectTemplate, position, engine::Quaternion::identity());
    engine::Destroy(effect, lifetime);
    return effect;
  }

  static inline std::optional<int> _lastCutSoundAttackID;
  static inline int _offsetFrame = -1;
  static inline float _fireSpreadTimingOffset = 0.0f;
};
