/*
 * Hands out attack ids, loads combat tuning and spawns the shared effects by two routes. Named
 * pools, filled from template values, are mostly drawn on through SpawnPooledTemplateVFX, while
 * block, hit and forcefield effects go through copyAt, which keeps a private pool for each. Both
 * routes place an instance before restarting its particles, and a countdown component gives it
 * back to its pool. The static accessors fall back to file-level state when no manager is live.
 * Values must be applied before Start runs, because the copies made ahead need their templates.
 */
#include "combat/melee/AttackManager.h"

#include <vector>

#include "arena/DashVFX.h"
#include "combat/melee/EffectTemplates.h"
#include "core/PooledObject.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateColor.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "flow/GameModeManager.h"
#include "story/cutscenes/ConstructionCube.h"

namespace {

// The built-in tuning, read when no manager is in the scene.
const AttackTuning kDefaultTuning{};

// Attack ids and the fire offset of code running without a manager.
int gCounterWithoutManager = 0;
// Starting at -1 lets a first call on frame 0 still draw a value instead of returning the initial
// 0.0.
int gOffsetFrameWithoutManager = -1;
float gOffsetWithoutManager = 0.0f;

// Walks the hierarchy depth first. An inactive object ends the walk for its whole subtree, so
// parts of an effect that are switched off are not played.
void CollectActiveParticles(const engine::Transform& at, std::vector<engine::ParticleSystem*>& out) {
  if (!at.gameObject()->activeInHierarchy()) return;
  at.gameObject()->GetComponents(out);
  for (int i = 0; i < at.childCount(); ++i) CollectActiveParticles(*at.GetChild(i), out);
}

void PlayParticles(engine::Transform* instance) {
  if (instance == nullptr) return;
  // Kept between calls so its capacity is reused. It still holds the systems of the previous
  // effect, hence the clear before collecting.
  static thread_local std::vector<engine::ParticleSystem*> particles;
  particles.clear();
  CollectActiveParticles(*instance, particles);
  for (engine::ParticleSystem* system : particles) {
    // A recycled instance may have played before, so it is stopped first and Play begins a fresh
    // run.
    system->Stop(true);
    system->Play();
  }
}

// Callers name a member of the library, such as &AudioLibrary::SwordImpacts, and it is looked up
// only once both singletons are known to exist. Without either one the call is silent, so callers
// need no check of their own. This overload takes a set of clips, the next a single clip.
void PlayAt(const AudioLibrary::Clips AudioLibrary::*clips, const engine::Vector3& position) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(&(library->*clips), position);
}

void PlayAt(const AudioClipDefinition AudioLibrary::*clip, const engine::Vector3& position) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(library->*clip, position);
}

// Where the copies made ahead are made (and at once put away), out of sight.
const engine::Vector3 kCopiesAheadPosition(0.0f, -1000.0f, 0.0f);

}  // namespace

// The pools are marked here, before ApplyValues or any spawn can touch them, so a manager added
// without the template has them marked too.
AttackManager::AttackManager() { configurePools(); }

// A new pool belongs in this list as well as in ApplyValues. Left out here, its timed instances
// would lack the reference that leads them back; left out there, its template and limit could not
// be set from data.
void AttackManager::configurePools() {
  // Effects given back after a countdown find their pool through a reference.
  for (PooledTemplate* pool : {&ConstructionCubePool,
                               &SmashSeparationVFX,
                               &ArmorBreakVFXPool,
                               &EMPExplosionVFXPool,
                               &EnergyBeamExplosionPool,
                               &LaserExplosionPool,
                               &JumpPadFlatVFXPool,
                               &JumpPadForwardVFXPool,
                               &DashVFXPool,
                               &WeldingVFXPool,
                               &StunIdleParticlesPool,
                               &MagBootVFXPool,
                               &SpawnLightVFXPool,
                               &RocketJumpVFX,
                               &BattleCruiserLaserImpactVFXPool,
                               &BattleCruiserGatlingImpactVFXPool,
                               &ShipCollisionVFX,
                               &DualWieldingShockwaveSlamVFX,
                               &EmperorEnvironmentImpactVFXPool,
                               &EnergySpikeTravelVFXPool,
                               &EmperorJumpTakeoffDustPool,
                               &EmperorJumpLandingDustPool,
                               &EmperorHeadExplosionPool,
                               &EmperorHeadSparksPool,
                               &MindSpaceCubeDestroyedPool,
                               &MindSpaceSpidertronExplosionVFXPool,
                               &ShootDownArrowExplosionVFXPool,
                               &MindSpaceBulletExplosionVFXPool}) {
    pool->AddPoolReference = true;
  }
}

engine::Template AttackManager::MakeTemplate() {
  return engine::Template(kTemplateName, [](engine::GameObject& root, const engine::TemplateValues& values) {
    AttackManager* manager = root.AddComponent<AttackManager>();
    manager->ApplyValues(values);
    // Set only on this route. A manager added directly as a component keeps the flag false and
    // makes no copies in Start.
    manager->_makeEffectCopiesAtStart = true;
  });
}

// Tuning keys are the bare field names, while effects use the prefixes "Templates." and "Pools.".
// Each getter is passed the field's current value as its fallback.
void AttackManager::ApplyValues(const engine::TemplateValues& v) {
  VoxelCutDuration = v.GetFloat("VoxelCutDuration", VoxelCutDuration);
  MultiplayerAttackSpeedMultiplier = v.GetFloat("MultiplayerAttackSpeedMultiplier", MultiplayerAttackSpeedMultiplier);
  HitColor = engine::TemplateColor(v, "HitColor", HitColor);
  BodyOnFireColor = engine::TemplateColor(v, "BodyOnFireColor", BodyOnFireColor);
  FireBurnColorMultiplier = v.GetFloat("FireBurnColorMultiplier", FireBurnColorMultiplier);
  NoDamageBurnColorMultiplier = v.GetFloat("NoDamageBurnColorMultiplier", NoDamageBurnColorMultiplier);
  NoDamageBurnColorMultiplierWeak = v.GetFloat("NoDamageBurnColorMultiplierWeak", NoDamageBurnColorMultiplierWeak);
  JumpEnergyCost = v.GetFloat("JumpEnergyCost", JumpEnergyCost);
  ArmorBreakCharacterVelocity = v.GetFloat("ArmorBreakCharacterVelocity", ArmorBreakCharacterVelocity);
  MaxAnimationTimeToSkipInMultiplayer =
      v.GetFloat("MaxAnimationTimeToSkipInMultiplayer", MaxAnimationTimeToSkipInMultiplayer);
  DualWieldingShockwaveRange = v.GetFloat("DualWieldingShockwaveRange", DualWieldingShockwaveRange);
  TimeBetweenFireParticles = v.GetFloat("TimeBetweenFireParticles", TimeBetweenFireParticles);
  SmashSeparationDestroyTime = v.GetFloat("SmashSeparationDestroyTime", SmashSeparationDestroyTime);
  EnergyBeamExplosionDestroyTime = v.GetFloat("EnergyBeamExplosionDestroyTime", EnergyBeamExplosionDestroyTime);
  JumpPadVFXTimeToLive = v.GetFloat("JumpPadVFXTimeToLive", JumpPadVFXTimeToLive);

  // Resolving has no fallback argument, so the key is tested first and an absent one leaves the
  // target as it was.
  const auto templateOf = [&v](const char* field, engine::Template& target) {
    const std::string key = std::string("Templates.") + field;
    if (v.Has(key)) target = EffectTemplates::Resolve(v.GetString(key));
  };
  templateOf("SwordBlockVFXTemplate", SwordBlockVFXTemplate);
  templateOf("GreatSwordBlockVFXTemplate", GreatSwordBlockVFXTemplate);
  templateOf("SwordHitVFXTemplate", SwordHitVFXTemplate);
  templateOf("KickHitVFXTemplate", KickHitVFXTemplate);
  templateOf("HammerHitEffectTemplate", HammerHitEffectTemplate);
  templateOf("ForcefieldVFXTemplate", ForcefieldVFXTemplate);

  // For the field "DashVFXPool" this reads the effect name from "Pools.DashVFXPool" and the limit
  // from "Pools.DashVFXPoolMax". The two are independent, so a file can change the limit alone.
  const auto poolOf = [&v](const char* field, PooledTemplate& pool) {
    const std::string key = std::string("Pools.") + field;
    if (v.Has(key)) pool.Template = EffectTemplates::Resolve(v.GetString(key));
    const std::string max = key + "Max";
    if (v.Has(max)) pool.MaxCount = v.GetInt(max);
  };
  // The summon's cubes are built by their own code, found by name.
  if (engine::Template::Find(ConstructionCube::kTemplateName) == nullptr)
    engine::Template::Register(ConstructionCube::MakeTemplate());
  // Must stay after the registration above, since Resolve is given nothing but a name.
  poolOf("ConstructionCubePool", ConstructionCubePool);
  poolOf("SmashSeparationVFX", SmashSeparationVFX);
  poolOf("ArmorBreakVFXPool", ArmorBreakVFXPool);
  poolOf("EMPExplosionVFXPool", EMPExplosionVFXPool);
  poolOf("EnergyBeamExplosionPool", EnergyBeamExplosionPool);
  poolOf("LaserExplosionPool", LaserExplosionPool);
  poolOf("JumpPadFlatVFXPool", JumpPadFlatVFXPool);
  poolOf("JumpPadForwardVFXPool", JumpPadForwardVFXPool);
  poolOf("DashVFXPool", DashVFXPool);
  poolOf("WeldingVFXPool", WeldingVFXPool);
  poolOf("StunIdleParticlesPool", StunIdleParticlesPool);
  poolOf("MagBootVFXPool", MagBootVFXPool);
  poolOf("SpawnLightVFXPool", SpawnLightVFXPool);
  poolOf("RocketJumpVFX", RocketJumpVFX);
  poolOf("BattleCruiserLaserImpactVFXPool", BattleCruiserLaserImpactVFXPool);
  poolOf("BattleCruiserGatlingImpactVFXPool", BattleCruiserGatlingImpactVFXPool);
  poolOf("ShipCollisionVFX", ShipCollisionVFX);
  poolOf("DualWieldingShockwaveSlamVFX", DualWieldingShockwaveSlamVFX);
  poolOf("EmperorEnvironmentImpactVFXPool", EmperorEnvironmentImpactVFXPool);
  poolOf("EnergySpikeTravelVFXPool", EnergySpikeTravelVFXPool);
  poolOf("EmperorJumpTakeoffDustPool", EmperorJumpTakeoffDustPool);
  poolOf("EmperorJumpLandingDustPool", EmperorJumpLandingDustPool);
  poolOf("EmperorHeadExplosionPool", EmperorHeadExplosionPool);
  poolOf("EmperorHeadSparksPool", EmperorHeadSparksPool);
  poolOf("MindSpaceCubeDestroyedPool", MindSpaceCubeDestroyedPool);
  poolOf("MindSpaceSpidertronExplosionVFXPool", MindSpaceSpidertronExplosionVFXPool);
  poolOf("ShootDownArrowExplosionVFXPool", ShootDownArrowExplosionVFXPool);
  poolOf("MindSpaceBulletExplosionVFXPool", MindSpaceBulletExplosionVFXPool);
}

void AttackManager::Awake() {
  Singleton<AttackManager>::Awake();
  // Draws a first value at once, so code that reads the offset before the first Update does not
  // get the initial 0.
  _fireSpreadTimingOffset = engine::Random::Range(-1.0f, 1.0f);
}

void AttackManager::Start() {
  if (_makeEffectCopiesAtStart) MakeEffectCopiesAhead();
}

// Everything that asks between two updates shares one value, so the offset varies from frame to
// frame but not from caller to caller.
void AttackManager::Update() { _fireSpreadTimingOffset = engine::Random::Range(-1.0f, 1.0f); }

void AttackManager::MakeEffectCopiesAhead() {
  // Holds references, so the loop fills the manager's own pools and not copies of them.
  struct Ahead {
    EffectCopies& copies;
    const engine::Template& effect;
    int count;
  };
  const Ahead ahead[] = {
      {_swordBlockCopies, SwordBlockVFXTemplate, kBlockCopiesAhead},
      {_greatSwordBlockCopies, GreatSwordBlockVFXTemplate, kBlockCopiesAhead},
      {_swordHitCopies, SwordHitVFXTemplate, kOtherCopiesAhead},
      {_kickHitCopies, KickHitVFXTemplate, kOtherCopiesAhead},
      {_hammerHitCopies, HammerHitEffectTemplate, kOtherCopiesAhead},
      {_forcefieldCopies, ForcefieldVFXTemplate, kOtherCopiesAhead},
  };
  std::vector<engine::GameObject*> made;
  for (const Ahead& a : ahead) {
    if (!a.effect.valid()) continue;
    // All taken at once (a copy out is never handed out again), then all back.
    made.clear();
    // Starts from the number the pool has already made: with 16 wanted and none made it takes 16,
    // and a pool that has made 16 is left alone. Going through copyAt also attaches the return
    // countdown now, so a later hit does not have to add it.
    for (int i = static_cast<int>(a.copies.pool.GetAllInstantiatedObjects().size()); i < a.count; ++i)
      if (engine::GameObject* copy = copyAt(a.copies, a.effect, kCopiesAheadPosition, engine::Quaternion::identity()))
        made.push_back(copy);
    for (engine::GameObject* copy : made) a.copies.pool.DestroyObject(copy);
  }
}

// The manager is itself an AttackTuning, so this returns a reference into the live object without
// copying. Read it afresh at each use, because a stored reference would dangle once that manager
// is destroyed.
const AttackTuning& AttackManager::Tuning() {
  const AttackManager* manager = Instance();
  return manager != nullptr ? static_cast<const AttackTuning&>(*manager) : kDefaultTuning;
}

// The two counters are independent, so an id taken without a manager can equal one taken with it.
// The fallback counter is not reset with the scene, whereas a new manager starts again at 0.
int AttackManager::TakeNextAttackID() {
  if (AttackManager* manager = Instance()) return manager->GetNextAttackID();
  return gCounterWithoutManager++;
}

float AttackManager::FireSpreadTimingOffset() {
  if (const AttackManager* manager = Instance()) return manager->GetFireSpreadTimingOffset();
  const int frame = engine::Time::frameCount();
  // Does for code without a manager what Update does with one. The first call in frame 7 draws a
  // value, further calls in frame 7 return the same one, and the first call in frame 8 draws
  // again.
  if (frame != gOffsetFrameWithoutManager) {
    gOffsetFrameWithoutManager = frame;
    gOffsetWithoutManager = engine::Random::Range(-1.0f, 1.0f);
  }
  return gOffsetWithoutManager;
}

// With the built-in 0.4 the result lies between 0.2 and 0.6. Unlike the spread offset it is drawn
// on each call, so two callers in the same frame get different waits.
float AttackManager::GetTimeBetweenFireParticlesWithRandomOffset() const {
  return TimeBetweenFireParticles + TimeBetweenFireParticles * engine::Random::Range(-0.5f, 0.5f);
}

// Works as a list of accepted types: a damage source added to the enum counts as no hazard until
// it gets a case here.
bool AttackManager::IsDamageFromEnvironmentHazard(DamageSourceType damageSourceType) {
  switch (damageSourceType) {
    case DamageSourceType::Lava:
    case DamageSourceType::FireTrap:
    case DamageSourceType::EnvironmentFire:
    case DamageSourceType::SawBlade:
    case DamageSourceType::EnergyBeam:
    case DamageSourceType::SpikeTrap:
    case DamageSourceType::AutoLaser: return true;
    default: return false;
  }
}

void AttackManager::PlayCutDamageSoundForNewtworkCutEvent(int attackID, bool isFireDamage,
                                                          engine::Transform* targetTransform) {
  // Only the latest id is remembered. Ids 4, 4, 5 give two sounds, while 4, 5, 4 give three. The
  // id is stored before the target is tested, so a call without a target still uses up its id.
  if (_lastNetworkCutSoundAttackID == attackID) return;
  _lastNetworkCutSoundAttackID = attackID;
  if (targetTransform == nullptr) return;
  PlayAt(isFireDamage ? &AudioLibrary::FireSwordImpacts : &AudioLibrary::SwordImpacts, targetTransform->position());
}

engine::Transform* AttackManager::SpawnPooledTemplateVFX(PooledTemplate& pool, const engine::Vector3& position,
                                                         float timeToLive) {
  // A pool without a template is a normal case and yields null, so callers that go on to use the
  // instance must test it.
  if (!pool.Template.valid()) return nullptr;
  engine::Transform* instance = pool.InstantiateNewObject(false);
  if (instance == nullptr) return nullptr;
  instance->SetPosition(position);
  // A time of 0 starts no countdown, and the caller then has to give the instance back.
  if (timeToLive > 0.0f) {
    DestroyPooledAfterWait* countdown = instance->gameObject()->GetComponent<DestroyPooledAfterWait>();
    // The component stays on the instance between uses. Looking for it first keeps one countdown
    // per instance, restarted at each spawn, instead of adding another every time.
    if (countdown == nullptr) countdown = instance->gameObject()->AddComponent<DestroyPooledAfterWait>();
    countdown->StartCountdown(timeToLive);
  }
  // Comes after the move, so that a recycled instance does not start emitting where it was last
  // used.
  PlayParticles(instance);
  return instance;
}

engine::GameObject* AttackManager::copyAt(EffectCopies& copies, const engine::Template& effectTemplate,
                                          const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (!effectTemplate.valid()) return nullptr;
  // The first call for a slot also lands here and sets up its pool, with no old copies to remove.
  if (copies.templateName != effectTemplate.name() || !copies.pool.Template.valid()) {
    // Another template in the field: the copies of the old one go.
    for (const engine::Ref<engine::Transform>& made : copies.pool.GetAllInstantiatedObjects()) {
      engine::Transform* copy = made.get();
      if (copy == nullptr) continue;
      // The pool object is reused in place for the new template. An old copy still linked to it
      // could give itself back into a pool that now serves another effect.
      if (auto* reference = copy->gameObject()->GetComponent<PooledTemplateReference>()) reference->OwnerPool = nullptr;
      engine::Destroy(copy->gameObject());
    }
    copies.pool = PooledTemplate();
    copies.pool.Template = effectTemplate;
    // configurePools does not cover these private pools, and the reset above replaces the whole
    // object, so the mark is set here for each fresh pool.
    copies.pool.AddPoolReference = true;
    copies.templateName = effectTemplate.name();
  }
  engine::Transform* copy = copies.pool.InstantiateNewObject(false);
  if (copy == nullptr) return nullptr;
  copy->SetPositionAndRotation(position, rotation);
  engine::GameObject* effect = copy->gameObject();
  // The effect's removal after its wait gives the copy back instead.
  if (auto* removal = effect->GetComponent<DestroyAfterWait>();
      removal != nullptr && effect->GetComponent<PooledObject>() != nullptr) {
    // Left enabled, this component would destroy a copy that the pool still counts on. Its
    // WaitTime is still read below, so the effect keeps its own duration. A copy without a
    // PooledObject skips this block and keeps its own removal.
    removal->SetEnabled(false);
    DestroyPooledAfterWait* countdown = effect->GetComponent<DestroyPooledAfterWait>();
    if (countdown == nullptr) countdown = effect->AddComponent<DestroyPooledAfterWait>();
    countdown->StartCountdown(removal->WaitTime);
  }
  PlayParticles(copy);
  return effect;
}

// The two looks have separate slots, so a change of mode does not make copyAt throw away the
// copies of the other one.
void AttackManager::CreateSwordBlockVFX(const engine::Vector3& position) {
  if (GameModeManager::UsesMultiplayerSpeedMultiplier())
    copyAt(_greatSwordBlockCopies, GreatSwordBlockVFXTemplate, position, engine::Quaternion::identity());
  else
    copyAt(_swordBlockCopies, SwordBlockVFXTemplate, position, engine::Quaternion::identity());
}

// The result is dropped, so the template has to carry a DestroyAfterWait: from it copyAt takes the
// countdown that returns the copy.
void AttackManager::CreateSwordHitVFX(const engine::Vector3& position) {
  copyAt(_swordHitCopies, SwordHitVFXTemplate, position, engine::Quaternion::identity());
}

void AttackManager::CreateKickHitVFX(const engine::Vector3& position) {
  copyAt(_kickHitCopies, KickHitVFXTemplate, position, engine::Quaternion::identity());
}

void AttackManager::CreateHammerHitEffectVFX(const engine::Vector3& position) {
  copyAt(_hammerHitCopies, HammerHitEffectTemplate, position, engine::Quaternion::identity());
}

void AttackManager::CreateForcefieldRepulseVFX(const engine::Vector3& position, const engine::Vector3& forward) {
  copyAt(_forcefieldCopies, ForcefieldVFXTemplate, position, engine::Quaternion::LookRotation(forward));
  // Does not depend on the visual, so with no template set the sound still plays.
  PlayAt(&AudioLibrary::ForcefieldRepulse, position);
}

engine::Transform* AttackManager::spawnBreak(PooledTemplate& pool, const engine::Vector3& position) {
  engine::Transform* instance = SpawnPooledTemplateVFX(pool, position, 1.0f);
  if (instance == nullptr) return nullptr;
  // A recycled instance may still stand at the end of its last run, so its state is restarted from
  // time 0. Armour break and EMP effects share this path, and an animator in either needs a state
  // named "Break".
  if (engine::Animator* animator = instance->gameObject()->GetComponentInChildren<engine::Animator>())
    animator->Play("Break", -1, 0.0f);
  return instance;
}

void AttackManager::CreateArmorBreakVFX(const engine::Vector3& position) { spawnBreak(ArmorBreakVFXPool, position); }

void AttackManager::CreateEMPExplosionVFX(const engine::Vector3& position) {
  spawnBreak(EMPExplosionVFXPool, position);
}

void AttackManager::CreateEnergyBeamExplosionVFX(const engine::Vector3& position, bool useLaserImpactVFX) {
  // Both looks share one lifetime, so changing EnergyBeamExplosionDestroyTime also alters the
  // laser impact.
  SpawnPooledTemplateVFX(useLaserImpactVFX ? LaserExplosionPool : EnergyBeamExplosionPool, position,
                         EnergyBeamExplosionDestroyTime);
}

void AttackManager::CreateSmashSeparationVFX(const engine::Vector3& position) {
  SpawnPooledTemplateVFX(SmashSeparationVFX, position, SmashSeparationDestroyTime);
}

void AttackManager::CreateJumpPadVFX(const engine::Vector3& position, const engine::Vector3& eulerAngles,
                                     bool isForwardVFX) {
  if (engine::Transform* instance = SpawnPooledTemplateVFX(isForwardVFX ? JumpPadForwardVFXPool : JumpPadFlatVFXPool,
                                                           position, JumpPadVFXTimeToLive)) {
    // The spawn sets only the position, and a recycled instance would otherwise keep the angles of
    // its last use.
    instance->SetEulerAngles(eulerAngles);
  }
  PlayAt(&AudioLibrary::JumpPadAcivate, position);
}

void AttackManager::CreateDashVFX(engine::Transform* transformToFollow) {
  if (transformToFollow == nullptr || !DashVFXPool.Template.valid()) return;
  // Taken straight from the pool, so no countdown is started and no particles are played here.
  // Both the start and the following are handed to the DashVFX component.
  engine::Transform* instance = DashVFXPool.InstantiateNewObject(false);
  instance->SetPosition(transformToFollow->position());
  instance->SetEulerAngles(transformToFollow->eulerAngles());
  DashVFX* dash = instance->gameObject()->GetComponent<DashVFX>();
  // A particle effect file carries the effect's own tuning beside its look.
  if (dash == nullptr) {
    // Needed once per instance: the component stays on it, so a recycled instance already has its
    // tuning.
    dash = instance->gameObject()->AddComponent<DashVFX>();
    dash->ApplyValues(DashVFXPool.Template.values());
  }
  dash->PlayVFX(transformToFollow);
}

// The caller may move the returned transform, but should let go of it within 4 seconds. After that
// it is back in the pool and may be serving another effect.
engine::Transform* AttackManager::CreateWeldingVFX(const engine::Vector3& position) {
  return SpawnPooledTemplateVFX(WeldingVFXPool, position, 4.0f);
}

// Neither placed, timed nor restarted here. The caller positions the instance and decides when it
// goes back to the pool.
engine::Transform* AttackManager::CreateStunnedIdleParticles() {
  if (!StunIdleParticlesPool.Template.valid()) return nullptr;
  return StunIdleParticlesPool.InstantiateNewObject(false);
}

engine::Transform* AttackManager::CreateMagBootVFX(const engine::Vector3& position) {
  return SpawnPooledTemplateVFX(MagBootVFXPool, position, 1.0f);
}

engine::Transform* AttackManager::CreateSpawnLightVFX(const engine::Vector3& position) {
  return SpawnPooledTemplateVFX(SpawnLightVFXPool, position, 1.5f);
}

engine::Transform* AttackManager::CreateRocketJumpVFX(const engine::Vector3& position) {
  return SpawnPooledTemplateVFX(RocketJumpVFX, position, 1.5f);
}

// Has no countdown, so the instance stays out until it is passed to
// DestroyBattleCruiserLaserImpactVFX. The caller also has to place it.
engine::Transform* AttackManager::CreateBattleCruiserLaserImpactVFX() {
  if (!BattleCruiserLaserImpactVFXPool.Template.valid()) return nullptr;
  return BattleCruiserLaserImpactVFXPool.InstantiateNewObject(false);
}

// Accepts null, so the result of a create call that found no template can be passed in unchecked.
// Any other instance must come from this same pool.
void AttackManager::DestroyBattleCruiserLaserImpactVFX(engine::Transform* instance) {
  if (instance != nullptr) BattleCruiserLaserImpactVFXPool.DestroyObject(instance->gameObject());
}

void AttackManager::CreateBattleCruiserGatlingImpactVFX(const engine::Vector3& position) {
  SpawnPooledTemplateVFX(BattleCruiserGatlingImpactVFXPool, position, 1.5f);
}

void AttackManager::CreateBattleCruiserShipCollisionVFX(const engine::Vector3& position,
                                                        const engine::Vector3& direction) {
  if (engine::Transform* instance = SpawnPooledTemplateVFX(ShipCollisionVFX, position, 1.5f))
    instance->SetRotation(engine::Quaternion::LookRotation(direction));
}

void AttackManager::CreateDualWieldingSlamShockwaveVFX(const engine::Vector3& position) {
  SpawnPooledTemplateVFX(DualWieldingShockwaveSlamVFX, position, 1.5f);
}

void AttackManager::CreateEmperorWeaponEnvironmentImpactVFX(const engine::Vector3& position) {
  SpawnPooledTemplateVFX(EmperorEnvironmentImpactVFXPool, position, 3.0f);
}

engine::Transform* AttackManager::CreateEnergySpikeTravelVFX(const engine::Vector3& position) {
  // The 0 means no countdown: the effect lasts until the holder of the returned transform gives it
  // back.
  return SpawnPooledTemplateVFX(EnergySpikeTravelVFXPool, position, 0.0f);
}

engine::Transform* AttackManager::CreateEmperorJumpTakeOffDust(const engine::Vector3& position) {
  return SpawnPooledTemplateVFX(EmperorJumpTakeoffDustPool, position, 3.0f);
}

engine::Transform* AttackManager::CreateEmperorJumpLandingDust(const engine::Vector3& position) {
  return SpawnPooledTemplateVFX(EmperorJumpLandingDustPool, position, 5.0f);
}

engine::Transform* AttackManager::CreateEmperorHeadExplosionVFX(const engine::Vector3& position) {
  return SpawnPooledTemplateVFX(EmperorHeadExplosionPool, position, 5.0f);
}

engine::Transform* AttackManager::CreateEmperorHeadSparksVFX(const engine::Vector3& position) {
  // The longest fixed time among these effects. Calls less than 10 seconds apart overlap and need
  // an instance each.
  return SpawnPooledTemplateVFX(EmperorHeadSparksPool, position, 10.0f);
}

engine::Transform* AttackManager::CreateMindSpaceCubeVFX(const engine::Vector3& position,
                                                         const std::shared_ptr<engine::Material>& material) {
  engine::Transform* instance = SpawnPooledTemplateVFX(MindSpaceCubeDestroyedPool, position, 3.0f);
  if (instance != nullptr && material) {
    // Set on each spawn that brings a material, because a recycled instance still wears the one
    // from its last use. Inactive children are included here, although the spawn plays only active
    // ones.
    for (engine::ParticleSystem* particles :
         instance->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
      particles->SetSharedMaterial(material);
  }
  return instance;
}

void AttackManager::CreateMindspaceSpidertronExplosionVFX(const engine::Vector3& position) {
  SpawnPooledTemplateVFX(MindSpaceSpidertronExplosionVFXPool, position, 1.5f);
}

// Has its own pool, so its template and limit can differ from the spidertron explosion even though
// both last 1.5 seconds.
void AttackManager::CreateMindspaceBulletExplosionVFX(const engine::Vector3& position) {
  SpawnPooledTemplateVFX(MindSpaceBulletExplosionVFXPool, position, 1.5f);
}

// Null without a template, otherwise an instance on loan for 5 seconds.
engine::Transform* AttackManager::CreateShootDownArrowVFX(const engine::Vector3& position) {
  return SpawnPooledTemplateVFX(ShootDownArrowExplosionVFXPool, position, 5.0f);
}
