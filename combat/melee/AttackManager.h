#pragma once
// The scene's attack bookkeeping and shared combat effects. Every swing,
// hazard attack, arrow flight, bullet hit and explosion draws its attack id
// here (one counter per peer, 0 at the start of each scene); body parts
// remember the last id that hurt them. It also holds the combat tuning read
// by body parts and robots, and makes the shared hit, armour, explosion and
// movement effects from its templates and pools.
//
// The tuning lives in AttackTuning so that code running without a manager in
// the scene (tools, tests of a single part) reads the built-in values through
// AttackManager::Tuning().
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

// The combat values several subsystems read, with the game's built-in values.
struct AttackTuning {
  float VoxelCutDuration = 0.3f;
  float MultiplayerAttackSpeedMultiplier = 1.2f;
  engine::Color HitColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color BodyOnFireColor{1.0f, 0.45f, 0.0f, 1.0f};
  float FireBurnColorMultiplier = 0.8f;
  float NoDamageBurnColorMultiplier = 0.6f;
  float NoDamageBurnColorMultiplierWeak = 0.85f;
  float JumpEnergyCost = 0.5f;
  float ArmorBreakCharacterVelocity = 8.0f;
  float MaxAnimationTimeToSkipInMultiplayer = 0.15f;
  float DualWieldingShockwaveRange = 6.0f;
  float TimeBetweenFireParticles = 0.4f;
  float SmashSeparationDestroyTime = 2.0f;
  float EnergyBeamExplosionDestroyTime = 2.0f;
  float JumpPadVFXTimeToLive = 1.5f;
};

class AttackManager : public Singleton<AttackManager>, public AttackTuning {
 public:
  // Where the manager's values, templates and pools are described.
  static constexpr const char* kTemplateName = "AttackManager";

  // The pooled construction cubes of the summon-ally ability.
  PooledTemplate ConstructionCubePool;

  // Copied for each use; a copy's own removal gives it back to the
  // manager's copies of that template for a later use.
  engine::Template SwordBlockVFXTemplate;
  engine::Template GreatSwordBlockVFXTemplate;
  engine::Template SwordHitVFXTemplate;
  engine::Template KickHitVFXTemplate;
  engine::Template HammerHitEffectTemplate;
  engine::Template ForcefieldVFXTemplate;

  PooledTemplate SmashSeparationVFX;
  PooledTemplate ArmorBreakVFXPool;
  PooledTemplate EMPExplosionVFXPool;
  PooledTemplate EnergyBeamExplosionPool;
  PooledTemplate LaserExplosionPool;
  PooledTemplate JumpPadFlatVFXPool;
  PooledTemplate JumpPadForwardVFXPool;
  PooledTemplate DashVFXPool;
  PooledTemplate WeldingVFXPool;
  PooledTemplate StunIdleParticlesPool;
  PooledTemplate MagBootVFXPool;
  PooledTemplate SpawnLightVFXPool;
  PooledTemplate RocketJumpVFX;
  PooledTemplate BattleCruiserLaserImpactVFXPool;
  PooledTemplate BattleCruiserGatlingImpactVFXPool;
  PooledTemplate ShipCollisionVFX;
  PooledTemplate DualWieldingShockwaveSlamVFX;
  PooledTemplate EmperorEnvironmentImpactVFXPool;
  PooledTemplate EnergySpikeTravelVFXPool;
  PooledTemplate EmperorJumpTakeoffDustPool;
  PooledTemplate EmperorJumpLandingDustPool;
  PooledTemplate EmperorHeadExplosionPool;
  PooledTemplate EmperorHeadSparksPool;
  PooledTemplate MindSpaceCubeDestroyedPool;
  PooledTemplate MindSpaceSpidertronExplosionVFXPool;
  PooledTemplate ShootDownArrowExplosionVFXPool;
  PooledTemplate MindSpaceBulletExplosionVFXPool;

  AttackManager();

  // The manager as the gameplay scene creates it: its values, templates and
  // pools read from data/templates/AttackManager.json.
  static engine::Template MakeTemplate();
  // Applies the values of a template file; keys it does not name keep their values.
  void ApplyValues(const engine::TemplateValues& values);

  // The live manager's tuning, or the built-in values without one.
  static const AttackTuning& Tuning();

  // The counter's value, which then grows by one; the first id of a scene is 0.
  int GetNextAttackID() { return _globalAttackCounter++; }
  // The next id of the live manager; without one, of a counter kept for
  // code that runs outside a gameplay scene.
  static int TakeNextAttackID();

  // A random value in [-1, 1] drawn anew every frame.
  float GetFireSpreadTimingOffset() const { return _fireSpreadTimingOffset; }
  // The live manager's offset; without one, a value drawn once per frame here.
  static float FireSpreadTimingOffset();
  // TimeBetweenFireParticles plus that times a random value in [-0.5, 0.5].
  float GetTimeBetweenFireParticlesWithRandomOffset() const;

  // Lava, fire traps, level fire, saw blades, energy beams, spike traps and
  // automated lasers; not the robots' laser.
  static bool IsDamageFromEnvironmentHazard(DamageSourceType damageSourceType);

  // The sword (or fire-sword) impact of a cut another peer computed, once per
  // attack id in a row.
  void PlayCutDamageSoundForNewtworkCutEvent(int attackID, bool isFireDamage, engine::Transform* targetTransform);

  // An instance from the pool at the position, given back after timeToLive
  // seconds when that is above 0, its particles rewound and played.
  engine::Transform* SpawnPooledTemplateVFX(PooledTemplate& pool, const engine::Vector3& position, float timeToLive);

  void CreateSwordBlockVFX(const engine::Vector3& position);
  void CreateSwordHitVFX(const engine::Vector3& position);
  void CreateKickHitVFX(const engine::Vector3& position);
  void CreateHammerHitEffectVFX(const engine::Vector3& position);
  void CreateForcefieldRepulseVFX(const engine::Vector3& position, const engine::Vector3& forward);
  void CreateArmorBreakVFX(const engine::Vector3& position);
  void CreateEMPExplosionVFX(const engine::Vector3& position);
  void CreateEnergyBeamExplosionVFX(const engine::Vector3& position, bool useLaserImpactVFX);
  void CreateSmashSeparationVFX(const engine::Vector3& position);
  void CreateJumpPadVFX(const engine::Vector3& position, const engine::Vector3& eulerAngles, bool isForwardVFX);
  void CreateDashVFX(engine::Transform* transformToFollow);
  engine::Transform* CreateWeldingVFX(const engine::Vector3& position);
  engine::Transform* CreateStunnedIdleParticles();
  engine::Transform* CreateMagBootVFX(const engine::Vector3& position);
  engine::Transform* CreateSpawnLightVFX(const engine::Vector3& position);
  engine::Transform* CreateRocketJumpVFX(const engine::Vector3& position);
  engine::Transform* CreateBattleCruiserLaserImpactVFX();
  void DestroyBattleCruiserLaserImpactVFX(engine::Transform* instance);
  void CreateBattleCruiserGatlingImpactVFX(const engine::Vector3& position);
  void CreateBattleCruiserShipCollisionVFX(const engine::Vector3& position, const engine::Vector3& direction);
  void CreateDualWieldingSlamShockwaveVFX(const engine::Vector3& position);
  void CreateEmperorWeaponEnvironmentImpactVFX(const engine::Vector3& position);
  engine::Transform* CreateEnergySpikeTravelVFX(const engine::Vector3& position);
  engine::Transform* CreateEmperorJumpTakeOffDust(const engine::Vector3& position);
  engine::Transform* CreateEmperorJumpLandingDust(const engine::Vector3& position);
  engine::Transform* CreateEmperorHeadExplosionVFX(const engine::Vector3& position);
  engine::Transform* CreateEmperorHeadSparksVFX(const engine::Vector3& position);
  engine::Transform* CreateMindSpaceCubeVFX(const engine::Vector3& position,
                                            const std::shared_ptr<engine::Material>& material);
  void CreateMindspaceSpidertronExplosionVFX(const engine::Vector3& position);
  void CreateMindspaceBulletExplosionVFX(const engine::Vector3& position);
  engine::Transform* CreateShootDownArrowVFX(const engine::Vector3& position);

  // The copies of the block, hit and forcefield effects that a fight of many
  // robots plays at once, made ahead and given back: its hits then take
  // copies instead of making them (and reading their effect files). The
  // game's manager (built from its template) makes them when it starts.
  void MakeEffectCopiesAhead();
  static constexpr int kBlockCopiesAhead = 16;
  static constexpr int kOtherCopiesAhead = 4;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The copies made of one effect template, kept for the next use.
  struct EffectCopies {
    std::string templateName;
    PooledTemplate pool;
  };
  // A copy of the template at the position (nothing without a template): a
  // copy given back earlier, else a new one.
  engine::GameObject* copyAt(EffectCopies& copies, const engine::Template& effectTemplate,
                             const engine::Vector3& position, const engine::Quaternion& rotation);
  engine::Transform* spawnBreak(PooledTemplate& pool, const engine::Vector3& position);
  void configurePools();

  EffectCopies _swordBlockCopies, _greatSwordBlockCopies, _swordHitCopies, _kickHitCopies, _hammerHitCopies,
      _forcefieldCopies;
  bool _makeEffectCopiesAtStart = false;

  int _globalAttackCounter = 0;
  float _fireSpreadTimingOffset = 0.0f;
  // None until the first replayed cut sounds: ids start at 0, so a stored 0
  // would silence the first replayed attack.
  std::optional<int> _lastNetworkCutSoundAttackID;
};
