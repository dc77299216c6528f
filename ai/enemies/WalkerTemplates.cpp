/*
 * Assembles a complete walker on an empty root from template values. Components and their tuning
 * go on first, then the voxel model is added and its bones are looked up by name to wire the gun
 * points, effects, tubes, crystals and legs. The walker, the balancer and the leg controllers end
 * up sharing references to the same bones and parts, so the model has to exist before the wiring
 * starts. The AI controller is added at the end.
 */
#include "ai/enemies/WalkerTemplates.h"

#include <string>

#include "ai/controllers/AIMortarWalkerController.h"
#include "ai/enemies/EnemyBody.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/ExplodeWhenCut.h"
#include "ai/enemies/MortarWalker.h"
#include "ai/enemies/SpiderBodyBalancer.h"
#include "ai/enemies/SpiderLegIKController.h"
#include "arena/hazards/CharacterOverLavaChecker.h"
#include "combat/melee/EffectTemplates.h"
#include "engine/Log.h"
#include "engine/animation/ChainIKSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "robots/RobotTemplates.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Transform;
using engine::Vector3;

namespace {

// Build is not told which of these it is making, so any difference between them has to come from
// their template values.
constexpr const char* kWalkerKinds[] = {"Spidertron5000", "Spidertron6000"};

// The two ends fall back separately: with a fallback of 1 to 2 and just ".Max" given as 3, the
// result is 1 to 3. Nothing here checks that Min stays below Max.
MinMaxRange Range(const engine::TemplateValues& v, const std::string& key, const MinMaxRange& fallback) {
  return {v.GetFloat(key + ".Min", fallback.Min), v.GetFloat(key + ".Max", fallback.Max)};
}

// Looks at the bone's direct children and takes the first that carries a part; deeper parts belong
// to other bones and are not found. Null is accepted, so a bone lookup can be passed straight in.
MechBodyPart* PartOn(Transform* bone) {
  if (bone == nullptr) return nullptr;
  for (Transform* child : bone->children())
    if (auto* part = child->gameObject()->GetComponent<MechBodyPart>()) return part;
  return nullptr;
}

void ApplyWalkerValues(MortarWalker& walker, const engine::TemplateValues& v) {
  // The shared character values go in first, and the walker's own settings follow from the same
  // value set.
  RobotTemplates::ApplyCharacterValues(walker, v);
  walker.HeadRotationSpeed = v.GetFloat("HeadRotationSpeed", 4.0f);
  walker.HeadRotationRestoreSpeed = v.GetFloat("HeadRotationRestoreSpeed", 0.5f);
  walker.MachineGunWarmupTime = v.GetFloat("MachineGunWarmupTime", 0.6f);
  walker.ResetRotation = v.GetBool("ResetRotation", true);
  walker.TimeBetweenRotations = v.GetFloat("TimeBetweenRotations", 2.0f);
  walker.TimeToRotate = v.GetFloat("TimeToRotate", 1.0f);
  walker.NumProjectiles = v.GetInt("NumProjectiles", 1);
  walker.NumProjectilesBeforeNextFireLocation = v.GetInt("NumProjectilesBeforeNextFireLocation", 1);
  walker.WaitBetweenProjectiles = v.GetFloat("WaitBetweenProjectiles", 0.3f);
  walker.VelocityOffset = v.GetFloat("VelocityOffset");
  walker.DefaultVelocity = v.GetFloat("DefaultVelocity", 20.0f);
  walker.FireYVelocity = v.GetFloat("FireYVelocity");
  walker.MachineGunRotationSpeed = v.GetVector3("MachineGunRotationSpeed", Vector3(0.0f, 0.0f, 720.0f));
  walker.KillOnAllEnergyCrystalsDestroyed = v.GetBool("KillOnAllEnergyCrystalsDestroyed", true);
  walker.WaitBetweenMachineGunBullets = v.GetFloat("WaitBetweenMachineGunBullets", 0.1f);
  walker.CreateExplosionOnDeath = v.GetBool("CreateExplosionOnDeath", true);
  walker.UseMindSpaceGrenade = v.GetBool("UseMindSpaceGrenade");
}

void ApplyBalancerValues(SpiderBodyBalancer& body, const engine::TemplateValues& v) {
  // Apart from MaxAngleToRotate, the header starts these fields at zero, so the fallbacks here are
  // what give a template without "Body." keys its gravity, friction and ground buffers.
  body.MaxAngleToRotate = v.GetFloat("Body.MaxAngleToRotate", 30.0f);
  body.GroundFrictionMultiplier = v.GetFloat("Body.GroundFrictionMultiplier", 4.0f);
  body.RotationMultiplierAfterDamage = v.GetFloat("Body.RotationMultiplierAfterDamage", 2.0f);
  body.RotationMultiplierIdle = v.GetFloat("Body.RotationMultiplierIdle", 10.0f);
  body.WaitBeforeReturningToidle = v.GetFloat("Body.WaitBeforeReturningToidle", 1.0f);
  body.IsOnGroundBufferLegs = v.GetFloat("Body.IsOnGroundBufferLegs", 0.4f);
  body.IsOnGroundBufferHead = v.GetFloat("Body.IsOnGroundBufferHead", 0.5f);
  body.HeadDistanceToApplyFriction = v.GetFloat("Body.HeadDistanceToApplyFriction", 0.6f);
  body.GravityMultiplier = v.GetFloat("Body.GravityMultiplier", 1.0f);
  body.HeadBounceFraction = v.GetFloat("Body.HeadBounceFraction", 0.3f);
  body.GroundedUpwardAcceleration = v.GetFloat("Body.GroundedUpwardAcceleration", 1.0f);
  body.GroundedDownwardAcceleration = v.GetFloat("Body.GroundedDownwardAcceleration", 1.0f);
  body.MaxBounceVelocity = v.GetFloat("Body.MaxBounceVelocity", 5.0f);
  body.HeadDistanceToStopPushingUp = v.GetFloat("Body.HeadDistanceToStopPushingUp", 1.4f);
}

void ApplyAIValues(AIMortarWalkerController& ai, const engine::TemplateValues& v) {
  // The fallback is the value the controller already holds, so a missing key leaves its own
  // default in place; the walker and balancer settings above use literal numbers instead.
  ai.WaitBetweenAttacks = Range(v, "AI.WaitBetweenAttacks", ai.WaitBetweenAttacks);
  ai.AimTimeBeforeAttack = Range(v, "AI.AimTimeBeforeAttack", ai.AimTimeBeforeAttack);
  ai.WaitBetweenSecondaryAttacks = Range(v, "AI.WaitBetweenSecondaryAttacks", ai.WaitBetweenSecondaryAttacks);
  ai.MachineGunFireDuration = Range(v, "AI.MachineGunFireDuration", ai.MachineGunFireDuration);
  ai.RandomAimError = v.GetVector3("AI.RandomAimError", ai.RandomAimError);
  ai.ThrowBombsAtTarget = v.GetBool("AI.ThrowBombsAtTarget", ai.ThrowBombsAtTarget);
  ai.AimGrenadesAtPlayer = v.GetBool("AI.AimGrenadesAtPlayer", ai.AimGrenadesAtPlayer);
  ai.UseMachineGunAtTarget = v.GetBool("AI.UseMachineGunAtTarget", ai.UseMachineGunAtTarget);
  ai.UsePredictiveAiming = v.GetBool("AI.UsePredictiveAiming", ai.UsePredictiveAiming);
  ai.WaitBetweenAimMeasurements = v.GetFloat("AI.WaitBetweenAimMeasurements", ai.WaitBetweenAimMeasurements);
  ai.AimOffsetY = v.GetFloat("AI.AimOffsetY", ai.AimOffsetY);
  ai.MaxEnemyTargetDistance = v.GetFloat("AI.MaxEnemyTargetDistance", ai.MaxEnemyTargetDistance);
}

// One leg: the controller and its chain solver on the leg's root bone, the
// chain Hip, Knee, Foot bent to the leg's target, its two voxel parts.
SpiderLegIKController* AddLeg(engine::GameObject& root, Transform& bones, SpiderBodyBalancer& body,
                              const std::string& corner, float idealDistance) {
  Transform* leg = EnemyBody::FindBone(bones, "Leg_" + corner);
  Transform* hip = EnemyBody::FindBone(bones, "Hip_" + corner);
  Transform* knee = EnemyBody::FindBone(bones, "Knee_" + corner);
  Transform* foot = EnemyBody::FindBone(bones, "Foot_" + corner);
  Transform* target = EnemyBody::FindBone(bones, "Target_" + corner);
  // All five bones are checked before any component is added, so an incomplete leg gets neither a
  // solver nor a controller, and its caller receives null.
  if (leg == nullptr || hip == nullptr || knee == nullptr || foot == nullptr || target == nullptr) {
    engine::Debug::LogWarning("{}: the body has no whole leg \"{}\"", root.name(), corner);
    return nullptr;
  }
  auto* solver = leg->gameObject()->AddComponent<engine::ChainIKSolver>();
  // The leg bone is passed along with the chain. The controller sits on that same bone and passes
  // its own transform when it rebuilds, so both calls give the solver the same root.
  solver->SetChain({hip, knee, foot}, leg);
  solver->Target = target;
  auto* controller = leg->gameObject()->AddComponent<SpiderLegIKController>();
  controller->OwnerBody = &body;
  controller->IKSolver = solver;
  controller->ObjectRootTransform = root.transform();
  controller->IKTarget = target;
  controller->FootTransform = foot;
  controller->IdealLegDistanceFromCenter = idealDistance;
  // Hip must come before knee: the controller takes its root parent from the first entry, and its
  // rebuild lets the last suitable part carry the foot. A bone without a part is left out, which
  // makes the list shorter but does not reject the leg.
  for (Transform* bone : {hip, knee})
    if (MechBodyPart* part = PartOn(bone)) controller->LegParts.emplace_back(part);
  return controller;
}

// The particle effect the template names under the key, placed on the bone;
// none without the key, its effect or the bone.
engine::ParticleSystem* EffectOn(Transform* bone, const engine::TemplateValues& v, const std::string& key) {
  const std::string name = v.GetString(key);
  if (bone == nullptr || name.empty()) return nullptr;
  const engine::Template look = EffectTemplates::Resolve(name);
  if (!look.valid()) return nullptr;
  engine::GameObject* effect = engine::Instantiate(look, bone);
  // The object takes the key as its name, such as "FireVFX", not the name of the effect it was
  // made from.
  effect->SetName(key);
  // Clearing the local pose puts the effect exactly on the bone, whatever offset its template
  // carries.
  effect->transform()->SetLocalPosition(Vector3::zero());
  effect->transform()->SetLocalRotation(engine::Quaternion::identity());
  return effect->GetComponent<engine::ParticleSystem>();
}

}  // namespace

void WalkerTemplates::Build(engine::GameObject& root, const engine::TemplateValues& v) {
  auto* capsule = root.AddComponent<engine::CharacterController>();
  capsule->SetCenter(v.GetVector3("ControllerCenter", Vector3(0.0f, 0.5f, 0.0f)));
  capsule->SetRadius(v.GetFloat("ControllerRadius", 0.8f));
  capsule->SetHeight(v.GetFloat("ControllerHeight", 1.6f));
  capsule->SetSkinWidth(v.GetFloat("ControllerSkinWidth", 0.05f));
  capsule->SetStepOffset(v.GetFloat("ControllerStepOffset", 0.3f));
  auto* rigidbody = root.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the body is not moved by physics forces; the balancer works out
  // falling and bouncing itself and moves the walker through the capsule.
  rigidbody->SetIsKinematic(true);
  rigidbody->SetUseGravity(false);
  root.AddComponent<GarbageTarget>();
  auto* walker = root.AddComponent<MortarWalker>();
  ApplyWalkerValues(*walker, v);
  auto* body = root.AddComponent<SpiderBodyBalancer>();
  ApplyBalancerValues(*body, v);
  // A walker over lava dies; its values give the ray's reach.
  CharacterOverLavaChecker::AddTo(root, v);

  engine::GameObject* model = EnemyBody::AddTo(root, v.GetString("BodyLayout"), capsule);
  // Without a model the root keeps the components added so far, but gets no bones, legs or AI.
  if (model == nullptr) return;
  Transform& bones = *model->transform();
  walker->RootBodyTransform = model->transform();
  walker->Head = EnemyBody::FindBone(bones, "Head");
  walker->ProjectileSpawnPoint = EnemyBody::FindBone(bones, "ProjectileSpawnPoint");
  walker->MachineGunBarrel = EnemyBody::FindBone(bones, "MachineGunBarrel");
  walker->ExplosionSpawnPoint = EnemyBody::FindBone(bones, "ExplosionSpawnPoint");
  walker->FireVFX = EffectOn(walker->ProjectileSpawnPoint.get(), v, "FireVFX");
  walker->MachineGunFireVFX = EffectOn(walker->MachineGunBarrel.get(), v, "MachineGunFireVFX");
  walker->MachineGunWarmupVFX = EffectOn(walker->MachineGunBarrel.get(), v, "MachineGunWarmupVFX");
  body->HeadRaycastPosition = EnemyBody::FindBone(bones, "HeadRay");
  // One hull part fills three roles: the walker's head part, the centre for its explosion and the
  // balancer's head part.
  MechBodyPart* hull = PartOn(EnemyBody::FindBone(bones, "Body"));
  walker->HeadBodyPart = hull;
  walker->CentralBodyPartForExplosion = hull;
  body->HeadBodyPart = hull;
  // Tubes are counted from 1 up to the first gap, so Tube1, Tube2 and Tube4 yield two. A bone that
  // exists but carries no part ends the count as well.
  for (int i = 1;; ++i) {
    MechBodyPart* tube = PartOn(EnemyBody::FindBone(bones, "Tube" + std::to_string(i)));
    if (tube == nullptr) break;
    walker->BodyPartsToFireGrenadesFrom.emplace_back(tube);
  }

  // The crystals are one set: the walker dies when the last of them is gone.
  for (int i = 1;; ++i) {
    // Crystals follow the same numbering rule, so a gap would leave the later ones as plain parts
    // without a weak point.
    MechBodyPart* crystal = PartOn(EnemyBody::FindBone(bones, "Crystal" + std::to_string(i)));
    if (crystal == nullptr) break;
    auto* weakPoint = crystal->gameObject()->AddComponent<ExplodeWhenCut>();
    weakPoint->ExplosionSpawnPoint = crystal->transform();
    weakPoint->ExplosionRadius = v.GetFloat("CrystalExplosionRadius", 1.5f);
    weakPoint->ExplosionVFXTemplate = EffectTemplates::Resolve(v.GetString("CrystalExplosionVFX"));
    // The crystal's own part is the one listed for hiding, and its transform also marks where the
    // explosion appears.
    weakPoint->BodyPartsToHide.emplace_back(crystal);
    walker->EnergyCrystals.emplace_back(weakPoint);
  }
  // This needs a second pass because the full set is known only after the loop above. With three
  // crystals each lists the other two; a single crystal gets an empty list.
  for (const engine::Ref<ExplodeWhenCut>& crystal : walker->EnergyCrystals)
    for (const engine::Ref<ExplodeWhenCut>& other : walker->EnergyCrystals)
      if (other.get() != crystal.get()) crystal->OthersRequiredToKill.push_back(other);

  const float idealDistance = v.GetFloat("Legs.IdealLegDistanceFromCenter", 1.8f);
  // Slots and corner names are matched by index, so both arrays must keep the same order; swapping
  // one alone would put a leg in the wrong corner of the balancer.
  engine::Ref<SpiderLegIKController>* slots[] = {&body->FrontRightLeg, &body->FrontLeftLeg, &body->BackRightLeg,
                                                 &body->BackLeftLeg};
  const char* corners[] = {"FR", "FL", "BR", "BL"};
  // A leg that could not be built leaves its slot null, and the remaining corners are still tried.
  for (int i = 0; i < 4; ++i) *slots[i] = AddLeg(root, bones, *body, corners[i], idealDistance);

  ApplyAIValues(*root.AddComponent<AIMortarWalkerController>(), v);
}

// A further kind needs just a name in kWalkerKinds, since the same builder is passed for the whole
// list.
void WalkerTemplates::Register() { EnemyTemplates::RegisterRobotKinds(kWalkerKinds, &Build); }
