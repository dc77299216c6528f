/*
 * Builds the space combat objects in code and publishes them as engine templates: cruisers, their
 * ship models, missiles, the repair robot and the UI pieces. Register makes one template per look
 * and per kind; the builders run later, when a template is instantiated, and read their numbers
 * from its values with defaults given in code. BuildCruiser sets up the controlling object and
 * merely points it at a model template, whose builder, BuildModel, hangs weapons and shields on
 * the bones of the body. The caches are function statics that live as long as the program, so
 * pointers into them can be handed out.
 */
#include "story/space/BattleCruiserTemplates.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/enemies/EnemyBody.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/ExplodeWhenCut.h"
#include "combat/abilities/EnergySource.h"
#include "combat/melee/EffectTemplates.h"
#include "core/PhysicsManager.h"
#include "core/PooledObject.h"
#include "core/PooledTemplate.h"
#include "engine/Log.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "input/ControllerActionGlyph.h"
#include "input/PlayerInputController.h"
#include "robots/RobotTemplates.h"
#include "story/space/BattleCruiserAIBehaviours.h"
#include "story/space/BattleCruiserAIController.h"
#include "story/space/BattleCruiserCharacterModel.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserLaser.h"
#include "story/space/BattleCruiserLocationUIMarker.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/BattleCruiserMissileLauncher.h"
#include "story/space/BattleCruiserProjectileWeapon.h"
#include "story/space/BattleCruiserShieldUI.h"
#include "story/space/BattleCruiserShields.h"
#include "story/space/Chapter5SpaceTutorialController.h"
#include "story/space/SpaceCombatManager.h"
#include "story/space/SpaceGarbageCollider.h"
#include "story/space/SpaceLaserReticule.h"
#include "story/space/SpaceRepairRobot.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/UIFactory.h"
#include "voxels/VoxelModel.h"
#include "voxels/bodyparts/CharacterModelRepairer.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The kinds, each with the net template of its name, and the player's own.
constexpr const char* kCruiserKinds[] = {
    "BattleCruiser",         "BattleCruiserGatling", "BattleCruiserSniper",          "BattleCruiserRam",
    "BattleCruiserMissiles", "HumanBattleCruiser",   "BattleCruiserControllerPlayer"};
// Each look is appended to "bodies/Cruiser" to find the body and to "Space/CruiserModel" to name
// the template. A cruiser picks its look by the value "Look", not by its kind.
constexpr const char* kLooks[] = {"Player", "Empire", "Gatling", "Sniper", "Ram", "Missiles", "Human"};

// Looks at the direct children of the bone only and returns the first part found. A null bone
// gives null, so the result of FindBone can be passed in unchecked.
MechBodyPart* PartOn(Transform* bone) {
  if (bone == nullptr) return nullptr;
  for (Transform* child : bone->children())
    if (auto* part = child->gameObject()->GetComponent<MechBodyPart>()) return part;
  return nullptr;
}

// The position is local to the parent, so a piece made without one sits exactly on its bone or
// root.
GameObject* Child(const char* name, Transform* parent, const Vector3& localPosition = Vector3::zero()) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(localPosition);
  return object;
}

// A look made of a voxel model under `parent` (nothing when it cannot be read).
// Each model file is read once: the pools make missiles and beams in the
// middle of a fight.
void AddModel(Transform* parent, const std::string& model) {
  static std::map<std::string, Cubrix::VoxelModel, std::less<>> loaded;
  try {
    auto found = loaded.find(model);
    if (found == loaded.end()) found = loaded.emplace(model, Cubrix::VoxelModel::Load(model)).first;
    // The cached model is instantiated anew for each caller. A failed load throws before anything
    // is stored, so the next call tries the file again; the catch keeps a missing model from
    // stopping the rest of the object's construction.
    found->second.Instantiate(parent);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning("Space model {} could not be built: {}", model, error.what());
  }
}

GameObject* AddEffect(Transform* parent, const std::string& name) {
  const engine::Template look = EffectTemplates::Resolve(name);
  // An effect that cannot be resolved becomes an empty object of the same name, so callers get
  // something to position and to store in either case.
  GameObject* effect = look.valid() ? engine::Instantiate(look, parent) : GameObject::Create(name, parent);
  effect->transform()->SetLocalPosition(Vector3::zero());
  effect->transform()->SetLocalRotation(engine::Quaternion::identity());
  return effect;
}

std::shared_ptr<const engine::AnimatorController> Controller(const char* name) {
  return engine::AnimationLibrary::LoadController(name);
}

// Each key falls back to what the weapon already holds, so an absent line changes nothing. The
// prefix lets one values file serve several weapons: "Laser." and "Turret." give
// "Laser.ActivationCooldown" and "Turret.ActivationCooldown".
void ApplyWeaponValues(BattleCruiserMountedWeapon& weapon, const engine::TemplateValues& v, const std::string& prefix) {
  weapon.ActivationCooldown = v.GetFloat(prefix + "ActivationCooldown", weapon.ActivationCooldown);
  weapon.FireOnKeyHeld = v.GetBool(prefix + "FireOnKeyHeld", weapon.FireOnKeyHeld);
  weapon.ConsumeEnergyForActivation =
      v.GetBool(prefix + "ConsumeEnergyForActivation", weapon.ConsumeEnergyForActivation);
  weapon.MinEnergyToActivate = v.GetFloat(prefix + "MinEnergyToActivate", weapon.MinEnergyToActivate);
  weapon.EnergyDrainPerSecond = v.GetFloat(prefix + "EnergyDrainPerSecond", weapon.EnergyDrainPerSecond);
  weapon.FireWithSecondaryAttack = v.GetBool(prefix + "FireWithSecondaryAttack", weapon.FireWithSecondaryAttack);
  weapon.FireIndividually = v.GetBool(prefix + "FireIndividually", weapon.FireIndividually);
  weapon.DefaultFireTimeSortOrder = v.GetInt(prefix + "DefaultFireTimeSortOrder", weapon.DefaultFireTimeSortOrder);
}

template <class T>
T* AddWeapon(Transform& bones, const char* boneName, BattleCruiserWeaponType type, const engine::TemplateValues& v,
             const std::string& prefix, BattleCruiserCharacterModel& model) {
  // The body decides the armament: where the bone is missing no weapon is made and null comes
  // back, which each caller has to check.
  Transform* bone = EnemyBody::FindBone(bones, boneName);
  if (bone == nullptr) return nullptr;
  GameObject* mount = Child("Weapon", bone);
  auto* weapon = mount->AddComponent<T>();
  weapon->WeaponType = type;
  // The weapon is tied to the voxel part on the same bone, or to null if the bone carries none.
  weapon->BodyPart = PartOn(bone);
  // These general values go in first. BuildModel then reads some of the same keys again with
  // defaults suited to the weapon, so a line in the file wins both times and an absent one ends at
  // BuildModel's number.
  ApplyWeaponValues(*weapon, v, prefix);
  model.Weapons.emplace_back(weapon);
  return weapon;
}

BattleCruiserShields* AddShield(Transform* parent, const char* name, float radius, bool backup,
                                const engine::TemplateValues& v) {
  GameObject* object = Child(name, parent);
  object->SetLayer(PhysicsManager::GetBattleCruiserShieldLayer());
  auto* sphere = object->AddComponent<engine::SphereCollider>();
  // A trigger reports overlaps without pushing other bodies away.
  sphere->SetIsTrigger(true);
  sphere->SetRadius(radius);
  // The object is switched off while it is put together, because Awake must not run before
  // IsBackupShield is set: it picks the starting power from that flag, 0 for a backup and 1 for a
  // primary. The sphere is already attached by then, so Awake finds it among the colliders.
  object->SetActive(false);
  auto* shield = object->AddComponent<BattleCruiserShields>();
  shield->IsBackupShield = backup;
  shield->ShieldRegenPerSec = v.GetFloat("Shield.ShieldRegenPerSec", shield->ShieldRegenPerSec);
  shield->ShieldDamagePerSecFromLaser =
      v.GetFloat("Shield.ShieldDamagePerSecFromLaser", shield->ShieldDamagePerSecFromLaser);
  shield->ShieldRegenCooldown = v.GetFloat("Shield.ShieldRegenCooldown", shield->ShieldRegenCooldown);
  shield->ShieldRegenCooldownPlayer = v.GetFloat("Shield.ShieldRegenCooldownPlayer", shield->ShieldRegenCooldownPlayer);
  if (auto rig = Controller("BattleCruiserShield"))
    shield->ShieldAnimator = object->AddComponent<engine::Animator>(rig);
  // The backup gets no gauge template, in keeping with tryCreateShieldUI, which refuses backup
  // shields too.
  if (!backup) shield->ShieldUITemplate = &BattleCruiserTemplates::ShieldGauge();
  // Switching the object on lets Awake run with the fields above filled in. Settings that Awake
  // reads belong before this line.
  object->SetActive(true);
  return shield;
}

// ---- the ship model of one look ------------------------------------------------

void BuildModel(GameObject& root, const engine::TemplateValues& v, const std::string& look) {
  auto* model = root.AddComponent<BattleCruiserCharacterModel>();
  root.AddComponent<CharacterModelRepairer>();
  GameObject* body = EnemyBody::AddTo(root, "bodies/Cruiser" + look);
  // Without a body there are no bones to mount anything on, so the model stays without weapons and
  // shields.
  if (body == nullptr) return;
  Transform& bones = *body->transform();
  // These bones are looked up by name, so a body that lacks or renames one leaves the field null.
  model->EngineTopTransform = EnemyBody::FindBone(bones, "EngineTop");
  model->EngineBottomTransform = EnemyBody::FindBone(bones, "EngineBottom");
  model->RepairRobotSpawnPosition = EnemyBody::FindBone(bones, "RepairPoint");
  // The command bridge is the ship's weak point: a hit there destroys the ship.
  if (MechBodyPart* bridge = PartOn(EnemyBody::FindBone(bones, "Bridge"))) {
    // The component goes on the bridge part's own object, and the explosion starts from that
    // part's position.
    auto* weakPoint = bridge->gameObject()->AddComponent<ExplodeWhenCut>();
    weakPoint->ExplosionSpawnPoint = bridge->transform();
    weakPoint->ExplosionRadius = v.GetFloat("BridgeExplosionRadius", 2.0f);
    weakPoint->ExplosionVFXTemplate =
        EffectTemplates::Resolve(v.GetString("BridgeExplosionVFX", "Effects/LaserExplosion"));
    // The bridge itself is listed as the part to hide.
    weakPoint->BodyPartsToHide.emplace_back(bridge);
  }
  if (Transform* dash = EnemyBody::FindBone(bones, "DashPoint"))
    model->DashVFX = AddEffect(dash, "Effects/JetpackFlame");

  for (const char* side : {"LaserL", "LaserR"}) {
    auto* laser = AddWeapon<BattleCruiserLaser>(bones, side, BattleCruiserWeaponType::Laser, v, "Laser.", *model);
    // The loop goes on after a missing side, so a body with a single laser bone still gets that
    // laser.
    if (laser == nullptr) continue;
    // From here the defaults are the laser's own. With no "Laser.MinEnergyToActivate" in the
    // values, the 0.6 below replaces what ApplyWeaponValues left; with a line saying 0.4, both
    // reads give 0.4.
    laser->FireIndividually = v.GetBool("Laser.FireIndividually", true);
    laser->MinEnergyToActivate = v.GetFloat("Laser.MinEnergyToActivate", 0.6f);
    laser->ActivationCooldown = v.GetFloat("Laser.ActivationCooldown", 0.3f);
    // Index 5 is the last letter of "LaserL" or "LaserR", so the left laser gets 0 and the right
    // one 1. Together with 2 for the gatling, 3 and 4 for the launchers and 5 for the turret, each
    // weapon has a number of its own; a new weapon needs a free one.
    laser->DefaultFireTimeSortOrder = side[5] == 'L' ? 0 : 1;
    laser->OneLaserPushbackVelocity = v.GetFloat("Laser.OneLaserPushbackVelocity", laser->OneLaserPushbackVelocity);
    laser->RigidBodyImpactForce = v.GetFloat("Laser.RigidBodyImpactForce", laser->RigidBodyImpactForce);
    laser->AnimationSpeedMultiplier = v.GetFloat("Laser.AnimationSpeedMultiplier", 1.0f);
    laser->ShieldDamageMultiplier = v.GetFloat("Laser.ShieldDamageMultiplier", 1.0f);
    laser->ReticuleTemplate = &BattleCruiserTemplates::LaserReticule();
    // The beam is a child of the weapon's mount, so it follows the bone, and it can be handled as
    // one object apart from the weapon.
    GameObject* beam = Child("Beam", laser->transform());
    AddModel(beam->transform(), "models/CruiserLaserBeam");
    if (auto rig = Controller("CruiserLaserBeam")) laser->Animator = beam->AddComponent<engine::Animator>(rig);
    // The callbacks sit on the same object as the beam's animator and hold the laser, since the
    // laser component itself lives on the parent mount.
    beam->AddComponent<BattleCruiserLaserAnimationCallbacks>()->Laser = laser;
    laser->LaserBeamObject = beam;
  }
  if (auto* gatling = AddWeapon<BattleCruiserGatlingGun>(bones, "Gatling", BattleCruiserWeaponType::GatlingGun, v,
                                                         "Gatling.", *model)) {
    gatling->FireOnKeyHeld = v.GetBool("Gatling.FireOnKeyHeld", true);
    gatling->MinEnergyToActivate = v.GetFloat("Gatling.MinEnergyToActivate", 0.1f);
    gatling->EnergyDrainPerSecond = v.GetFloat("Gatling.EnergyDrainPerSecond", 0.35f);
    // At 10 projectiles per second one leaves every 0.1 s.
    gatling->ProjectilesPerSecond = v.GetFloat("Gatling.ProjectilesPerSecond", 10.0f);
    gatling->DefaultFireTimeSortOrder = 2;
    gatling->ReticuleTemplate = &BattleCruiserTemplates::LaserReticule();
  }
  for (const char* side : {"LauncherL", "LauncherR"}) {
    auto* launcher = AddWeapon<BattleCruiserMissileLauncher>(bones, side, BattleCruiserWeaponType::MissileLauncher, v,
                                                             "Launcher.", *model);
    if (launcher == nullptr) continue;
    // Set after the shared values, so launchers answer to the secondary attack whatever the file
    // says.
    launcher->FireWithSecondaryAttack = true;
    launcher->FireIndividually = v.GetBool("Launcher.FireIndividually", true);
    launcher->MinEnergyToActivate = v.GetFloat("Launcher.MinEnergyToActivate", 0.8f);
    launcher->ActivationCooldown = v.GetFloat("Launcher.ActivationCooldown", 2.0f);
    // In "LauncherL" and "LauncherR" the side letter is at index 8. Changing the bone names means
    // changing this index here and at the wing below.
    launcher->DefaultFireTimeSortOrder = side[8] == 'L' ? 3 : 4;
    // AddWeapon made the mount a child of the launcher bone, so the parent is that bone. The wing
    // component goes there and not on the mount, so that turning the wing carries the launcher
    // with it.
    if (Transform* wingBone = launcher->transform()->parent()) {
      auto* wing = wingBone->gameObject()->AddComponent<BattleCruiserMissileWing>();
      // The two sides are mirror images: 10 degrees on the left, -10 on the right.
      wing->IdleRotationZ = side[8] == 'L' ? 10.0f : -10.0f;
      launcher->Wing = wing;
    }
  }
  if (auto* turret = AddWeapon<BattleCruiserAntiMissileTurret>(
          bones, "Turret", BattleCruiserWeaponType::AntiMissileTurret, v, "Turret.", *model)) {
    // The turret shares the secondary attack with the launchers but fires while the key is held.
    turret->FireWithSecondaryAttack = true;
    turret->FireOnKeyHeld = true;
    turret->MinEnergyToActivate = v.GetFloat("Turret.MinEnergyToActivate", 0.05f);
    turret->EnergyDrainPerSecond = v.GetFloat("Turret.EnergyDrainPerSecond", 0.1f);
    turret->ProjectilesPerSecond = v.GetFloat("Turret.ProjectilesPerSecond", 12.0f);
    turret->TargetingRange = v.GetFloat("Turret.TargetingRange", 120.0f);
    turret->DefaultFireTimeSortOrder = 5;
  }
  const float shieldRadius = v.GetFloat("Shield.Radius", 13.0f);
  model->Shield = AddShield(root.transform(), "Shield", shieldRadius, false, v);
  // The look merely gives the default: Player and Human ships have a backup unless the values say
  // otherwise, and another look can ask for one.
  if (v.GetBool("HasBackupShield", look == "Player" || look == "Human")) {
    // One unit larger than the primary, 14 against 13 by default, so the two spheres do not
    // coincide.
    BattleCruiserShields* backup = AddShield(root.transform(), "BackupShield", shieldRadius + 1.0f, true, v);
    // The backup is already awake at this point. That does no harm, since the link is first read
    // when the visuals are refreshed, not in Awake.
    backup->PrimaryShields = model->Shield;
    model->BackupShield = backup;
  }
}

// A map inside a function is created at its first use, so it does not depend on the order in which
// globals are set up. Its elements do not move when others are added, which keeps the pointers
// from ModelTemplateFor valid.
std::map<std::string, engine::Template>& ModelTemplates() {
  static std::map<std::string, engine::Template> templates;
  return templates;
}

// Makes and registers the template at the first request for a look and returns the stored one
// afterwards. A look outside kLooks gets a template too; whether it has a body shows when the
// model is built.
const engine::Template* ModelTemplateFor(const std::string& look) {
  auto& templates = ModelTemplates();
  auto found = templates.find(look);
  if (found == templates.end()) {
    // The look is captured by value, because the builder runs long after this call's argument is
    // gone.
    found = templates
                .emplace(look, engine::Template("Space/CruiserModel" + look,
                                                [look](GameObject& root, const engine::TemplateValues& v) {
                                                  BuildModel(root, v, look);
                                                }))
                .first;
    engine::Template::Register(found->second);
  }
  return &found->second;
}

// ---- the cruiser AI and its manoeuvres ------------------------------------------------------

MinMaxRange Range(const engine::TemplateValues& v, const std::string& key, const MinMaxRange& fallback) {
  // The two ends fall back separately: with a fallback of 1 to 5 and just "Min" given as 2, the
  // range becomes 2 to 5.
  return {v.GetFloat(key + ".Min", fallback.Min), v.GetFloat(key + ".Max", fallback.Max)};
}

// The values every dashing manoeuvre reads.
void ReadDashing(DashingBattleCruiserBehaviour& b, const engine::TemplateValues& v) {
  // The keys carry no prefix, since each manoeuvre template has values of its own, apart from the
  // cruiser's "AI." lines.
  b.WaitBetweenDashes = Range(v, "WaitBetweenDashes", b.WaitBetweenDashes);
  b.MaxDashDuration = Range(v, "MaxDashDuration", b.MaxDashDuration);
  b.DistanceToStopDashing = v.GetFloat("DistanceToStopDashing", b.DistanceToStopDashing);
  b.SpeechToTrigger = v.GetString("SpeechToTrigger");
}

template <class T, class Apply>
engine::TemplateBuilder Behaviour(Apply apply) {
  // Turns a function that fills in a T into a template builder: the component is added first, then
  // handed over with the values. This keeps the table of manoeuvres down to what differs between
  // them.
  return [apply](GameObject& root, const engine::TemplateValues& v) { apply(*root.AddComponent<T>(), v); };
}

std::string BehaviourTemplateName(const std::string& name) { return "Space/AIBehaviours/" + name; }

// The builders of the manoeuvres, by name.
const std::map<std::string, engine::TemplateBuilder>& BehaviourBuilders() {
  // Filled once at first use and constant from then on. The keys are the names that
  // "AI.Behaviours" may list, so renaming one breaks the kinds that use it.
  static const std::map<std::string, engine::TemplateBuilder> builders = [] {
    std::map<std::string, engine::TemplateBuilder> made;
    made["Ram"] = Behaviour<RamBattleCruiserBehaviour>(
        [](RamBattleCruiserBehaviour& b, const engine::TemplateValues& v) { ReadDashing(b, v); });
    made["BoostTowards"] =
        Behaviour<BoostTowardsPlayerBehaviour>([](BoostTowardsPlayerBehaviour& b, const engine::TemplateValues& v) {
          ReadDashing(b, v);
          b.DistanceToTrigger = v.GetFloat("DistanceToTrigger", b.DistanceToTrigger);
        });
    made["DashAway"] = Behaviour<DashAwayFromPlayerBattleCruiserBehaviour>(
        [](DashAwayFromPlayerBattleCruiserBehaviour& b, const engine::TemplateValues& v) {
          ReadDashing(b, v);
          b.DistanceToTrigger = v.GetFloat("DistanceToTrigger", b.DistanceToTrigger);
        });
    made["Evasive"] = Behaviour<EvasiveManeuversBattleCruiserBehaviour>(
        [](EvasiveManeuversBattleCruiserBehaviour& b, const engine::TemplateValues& v) {
          b.TimeToEvade = Range(v, "TimeToEvade", b.TimeToEvade);
          b.EvadeCooldown = Range(v, "EvadeCooldown", b.EvadeCooldown);
          b.SpeechSequenceID = v.GetString("SpeechSequenceID");
        });
    made["RollAndStrafe"] = Behaviour<RollAndStrafeRandomlyBattleCruiserBehaviour>(
        [](RollAndStrafeRandomlyBattleCruiserBehaviour& b, const engine::TemplateValues& v) {
          b.TimeToStrafe = Range(v, "TimeToStrafe", b.TimeToStrafe);
          b.WaitBetweenStrafes = Range(v, "WaitBetweenStrafes", b.WaitBetweenStrafes);
        });
    made["Escort"] = Behaviour<EscortAllyBattleCruiserBehaviour>(
        [](EscortAllyBattleCruiserBehaviour& b, const engine::TemplateValues& v) {
          b.WaitBetweenAllyRefreshes = v.GetFloat("WaitBetweenAllyRefreshes", b.WaitBetweenAllyRefreshes);
          b.EscortDistance = v.GetFloat("EscortDistance", b.EscortDistance);
          b.FireSecondaryWeaponConstantly = v.GetBool("FireSecondaryWeaponConstantly", b.FireSecondaryWeaponConstantly);
        });
    made["CommentOnShieldLoss"] = Behaviour<CommentOnPlayerShieldLossBehaviour>(
        [](CommentOnPlayerShieldLossBehaviour& b, const engine::TemplateValues& v) {
          b.SpeechSequenceID = v.GetString("SpeechSequenceID");
        });
    return made;
  }();
  return builders;
}

// The manoeuvres every cruiser kind shares, by name.
const std::map<std::string, engine::Template>& BehaviourTemplates() {
  // Each builder gets one template, under the same name in both maps. A manoeuvre added to
  // BehaviourBuilders therefore appears here without further work.
  static const std::map<std::string, engine::Template> templates = [] {
    std::map<std::string, engine::Template> made;
    for (const auto& [name, builder] : BehaviourBuilders())
      made.emplace(name, engine::Template(BehaviourTemplateName(name), builder));
    return made;
  }();
  return templates;
}

// The manoeuvre `name` as a cruiser kind flies it: the shared template, or,
// when the kind's file gives the manoeuvre its own lines ("AI.<name>.
// SpeechToTrigger" or "AI.<name>.SpeechSequenceID"), a copy speaking those,
// so each captain has a voice of its own.
const engine::Template* BehaviourFor(const std::string& kind, const std::string& name,
                                     const engine::TemplateValues& v) {
  const auto shared = BehaviourTemplates().find(name);
  // Null tells AddAI that the name is unknown; it then logs a warning and goes on with the list.
  if (shared == BehaviourTemplates().end()) return nullptr;
  constexpr const char* kSpeechKeys[] = {"SpeechToTrigger", "SpeechSequenceID"};
  bool ownLines = false;
  // One of the two keys is enough to call for a copy. Without either, cruisers of different kinds
  // share the same template.
  for (const char* key : kSpeechKeys) ownLines = ownLines || v.Has("AI." + name + "." + key);
  if (!ownLines) return &shared->second;
  // The copies are kept per kind and manoeuvre, for example under "BattleCruiserRam/Ram", so they
  // are made once and not for each ship. The first cruiser of a kind supplies the lines; later
  // ones reuse them.
  static std::map<std::string, engine::Template> perKind;
  const std::string id = kind + "/" + name;
  auto found = perKind.find(id);
  if (found == perKind.end()) {
    // The copy has the shared template's name and builder and differs in its values alone. The
    // lookup with at() cannot miss, since BehaviourTemplates was made from the same builders.
    found = perKind.emplace(id, engine::Template(BehaviourTemplateName(name), BehaviourBuilders().at(name))).first;
    // The prefix is dropped on the way: "AI.Ram.SpeechToTrigger" is stored as "SpeechToTrigger",
    // the key the manoeuvre's builder reads.
    for (const char* key : kSpeechKeys)
      if (v.Has("AI." + name + "." + key))
        found->second.mutableValues().Set(key, v.GetString("AI." + name + "." + key));
  }
  return &found->second;
}

// The component's own defaults stand wherever the values have no "AI." line, so a kind needs to
// state only what sets it apart.
void AddAI(GameObject& root, const engine::TemplateValues& v, const std::string& kind) {
  auto* ai = root.AddComponent<BattleCruiserAIController>();
  ai->UseLaser = v.GetBool("AI.UseLaser", ai->UseLaser);
  ai->FireLaserCooldown = Range(v, "AI.FireLaserCooldown", ai->FireLaserCooldown);
  ai->GlobalFireLaserCooldown = Range(v, "AI.GlobalFireLaserCooldown", ai->GlobalFireLaserCooldown);
  ai->UseGatlingGun = v.GetBool("AI.UseGatlingGun", ai->UseGatlingGun);
  ai->GatlingUsesSecondaryAttackKey = v.GetBool("AI.GatlingUsesSecondaryAttackKey", ai->GatlingUsesSecondaryAttackKey);
  ai->FireGatlingDuration = Range(v, "AI.FireGatlingDuration", ai->FireGatlingDuration);
  ai->FireGatlingCooldown = Range(v, "AI.FireGatlingCooldown", ai->FireGatlingCooldown);
  ai->GlobalFireGatlingCooldown = Range(v, "AI.GlobalFireGatlingCooldown", ai->GlobalFireGatlingCooldown);
  ai->UseMissile = v.GetBool("AI.UseMissile", ai->UseMissile);
  ai->MissileWaitTime = Range(v, "AI.MissileWaitTime", ai->MissileWaitTime);
  ai->GlobalMissileCooldown = Range(v, "AI.GlobalMissileCooldown", ai->GlobalMissileCooldown);
  ai->NumMissilesBeforeLongerWait = v.GetInt("AI.NumMissilesBeforeLongerWait", ai->NumMissilesBeforeLongerWait);
  ai->LongerMissileWaitTime = Range(v, "AI.LongerMissileWaitTime", ai->LongerMissileWaitTime);
  ai->ConstantTurnSpeed = v.GetFloat("AI.ConstantTurnSpeed", ai->ConstantTurnSpeed);
  ai->NearTurnSpeed = v.GetFloat("AI.NearTurnSpeed", ai->NearTurnSpeed);
  ai->DistanceToMoveTowardsPlayer = v.GetFloat("AI.DistanceToMoveTowardsPlayer", ai->DistanceToMoveTowardsPlayer);
  ai->AimingYOffset = v.GetFloat("AI.AimingYOffset", ai->AimingYOffset);
  // A comma-separated list. For "Ram,Evasive" the first pass finds the comma at 3 and takes "Ram",
  // then start becomes 4, no further comma is found and the rest, "Evasive", is taken before the
  // loop ends.
  const std::string list = v.GetString("AI.Behaviours");
  std::size_t start = 0;
  // The bound includes the size, so an empty list or a trailing comma yields one empty name, which
  // is passed over without a warning.
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    // Names are taken exactly as written. A space after a comma becomes part of the name, and the
    // lookup then fails with a warning.
    const std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (const engine::Template* behaviour = BehaviourFor(kind, name, v))
      ai->AIBehaviourTemplates.push_back(behaviour);
    else if (!name.empty())
      engine::Debug::LogWarning("{}: no cruiser manoeuvre named \"{}\"", root.name(), name);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

// ---- the cruiser robot ----------------------------------------------------------------

constexpr const char* kRepairRobotBody = "bodies/SpaceRepairRobot";
// Shared by the robot's builder and the early load in BuildCruiser. Both must name the same
// assets, or the early load would not help.
constexpr const char* kRepairRobotRig = "SpaceRepairRobot";

// The captain's portrait at that content path, read once per picture; none
// for no path, and a warning when the picture cannot be read.
std::shared_ptr<engine::Sprite> PortraitFor(const std::string& path) {
  if (path.empty()) return nullptr;
  static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> portraits;
  if (auto found = portraits.find(path); found != portraits.end()) return found->second;
  std::shared_ptr<engine::Sprite> sprite = engine::Sprite::LoadFromResource(path);
  if (!sprite) {
    // A failed read is not remembered, so each cruiser asking for this picture tries again and
    // warns again.
    engine::Debug::LogWarning("The captain's portrait {} cannot be read", path);
    return nullptr;
  }
  portraits.emplace(path, sprite);
  return sprite;
}

// Sets up the object that steers a ship. Hull, weapons and shields are not made here: the
// controller receives a model template and the look's builder makes them.
void BuildCruiser(GameObject& root, const engine::TemplateValues& v, const std::string& kind) {
  auto* body = root.AddComponent<engine::Rigidbody>();
  // A kinematic body is moved by code and not by forces, which suits a ship whose controller has
  // accelerations of its own.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  root.AddComponent<GarbageTarget>();
  auto* energy = root.AddComponent<EnergySource>();
  energy->FillRate = v.GetFloat("EnergyFillRate", 0.6f);
  auto* cruiser = root.AddComponent<BattleCruiserController>();
  RobotTemplates::ApplyCharacterValues(*cruiser, v);
  cruiser->SpeakerName = static_cast<SpeakerNames>(v.GetInt("SpeakerName", 0));
  cruiser->PortraitSprite = PortraitFor(v.GetString("PortraitSprite"));
  // Cleared so that the list holds just what the values name; with no "EquippedWeapons" line it
  // ends up empty.
  cruiser->EquippedWeapons.clear();
  // Numbers arrive as doubles and are cut to whole numbers before they become weapon types. They
  // are not checked against the enum, so the file has to use its values.
  for (const double type : v.GetNumbers("EquippedWeapons"))
    cruiser->EquippedWeapons.push_back(static_cast<BattleCruiserWeaponType>(static_cast<int>(type)));
  // Cruisers of different kinds with the same look share one model template.
  cruiser->CharacterModelTemplate = ModelTemplateFor(v.GetString("Look", "Empire"));
  cruiser->RotationPerCursorMovement = v.GetFloat("RotationPerCursorMovement", cruiser->RotationPerCursorMovement);
  cruiser->RotationPerControllerMovement =
      v.GetFloat("RotationPerControllerMovement", cruiser->RotationPerControllerMovement);
  cruiser->ForwardAcceleration = v.GetFloat("ForwardAcceleration", cruiser->ForwardAcceleration);
  cruiser->SidewaysAcceleration = v.GetFloat("SidewaysAcceleration", cruiser->SidewaysAcceleration);
  cruiser->RollSpeed = v.GetFloat("RollSpeed", cruiser->RollSpeed);
  cruiser->MaxVelocity = v.GetFloat("MaxVelocity", cruiser->MaxVelocity);
  cruiser->MinVelocityForRamDamage = v.GetFloat("MinVelocityForRamDamage", cruiser->MinVelocityForRamDamage);
  cruiser->InsaneMaxVelocityMultiplier =
      v.GetFloat("InsaneMaxVelocityMultiplier", cruiser->InsaneMaxVelocityMultiplier);
  cruiser->DashMaxVelocity = v.GetFloat("DashMaxVelocity", cruiser->DashMaxVelocity);
  cruiser->DashAcceleration = v.GetFloat("DashAcceleration", cruiser->DashAcceleration);
  cruiser->DashEnergyDrain = v.GetFloat("DashEnergyDrain", cruiser->DashEnergyDrain);
  cruiser->MinEnergyToDash = v.GetFloat("MinEnergyToDash", cruiser->MinEnergyToDash);
  cruiser->StartEnergy = v.GetFloat("StartEnergy", cruiser->StartEnergy);
  cruiser->WaitBeforeReplacingRepairRobot =
      v.GetFloat("WaitBeforeReplacingRepairRobot", cruiser->WaitBeforeReplacingRepairRobot);
  // Ships on the player's team get no location marker. The test reads the team as the steps above
  // have left it, so it has to stay after the character values are applied.
  if (!cruiser->IsPlayerTeam) cruiser->LocationUIMarkerTemplate = &BattleCruiserTemplates::LocationMarker();
  // AI is on unless the values switch it off, while player input, on the next line, must be asked
  // for. A kind meant for the player alone has to set both.
  if (v.GetBool("HasAI", true)) AddAI(root, v, kind);
  // The input component is added switched off, so the cruiser does not react to the player's keys
  // as soon as it is built.
  if (v.GetBool("HasPlayerInputController")) root.AddComponent<PlayerInputController>()->SetEnabled(false);
  // Hull contacts with the garbage (and rocks) it ploughs through clatter and flash the shield.
  root.AddComponent<SpaceGarbageCollider>();
  // Made as a child, so it travels with the ship and the controller keeps just its transform.
  GameObject* pusher = engine::Instantiate(EnemyFactory::GarbagePusherTemplate, root.transform());
  if (pusher != nullptr) cruiser->BattlecruiserGarbagePusher = pusher->transform();
  // The repair robot's body and rig are read with the first cruiser, not in
  // the middle of the fight when the first robot launches.
  EnemyBody::GetTemplate(kRepairRobotBody);
  Controller(kRepairRobotRig);
}

// ---- shared pieces ------------------------------------------------------------------------

engine::RectTransform* UIRect(GameObject& root, const Vector2& size) {
  // Anchors at the parent's lower left corner with a centred pivot, so the anchored position is
  // the middle of the element measured from that corner. Pieces that belong elsewhere, such as the
  // tutorial panel, change the anchors afterwards.
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(Vector2(0.0f, 0.0f));
  rect->SetAnchorMax(Vector2(0.0f, 0.0f));
  rect->SetPivot(Vector2(0.5f, 0.5f));
  rect->SetSizeDelta(size);
  return rect;
}

engine::Image* UIImage(const char* name, engine::RectTransform* parent, const Vector2& size, const engine::Color& color,
                       const Vector2& position = Vector2(0.0f, 0.0f)) {
  GameObject* object = GameObject::Create(name, parent);
  engine::RectTransform* rect = UIRect(*object, size);
  // Moves the anchor from the corner to the parent's middle, so positions are offsets from the
  // centre and zero means centred.
  rect->SetAnchorMin(Vector2(0.5f, 0.5f));
  rect->SetAnchorMax(Vector2(0.5f, 0.5f));
  rect->SetAnchoredPosition(position);
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  // These images are for show; with raycasts off they do not catch clicks meant for controls
  // behind them.
  image->SetRaycastTarget(false);
  return image;
}

const engine::Template kMissile("Space/BattleCruiserMissile", [](GameObject& root, const engine::TemplateValues& v) {
  // Missiles share the layer of the shields, so a change to what that layer collides with affects
  // both.
  root.SetLayer(PhysicsManager::GetBattleCruiserShieldLayer());
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* sphere = root.AddComponent<engine::SphereCollider>();
  // The body is kinematic and its collider a trigger, so contact raises events but neither bounces
  // the missile nor shoves what it meets.
  sphere->SetIsTrigger(true);
  sphere->SetRadius(v.GetFloat("ColliderRadius", 0.6f));
  // The missile pool in SpaceCombatManager draws on this template, and the component belongs to
  // that reuse.
  root.AddComponent<PooledObject>();
  auto* missile = root.AddComponent<BattleCruiserMissile>();
  // The flight values fall back to the component's defaults, so the template works without any
  // values.
  missile->ForwardAcceleration = v.GetFloat("ForwardAcceleration", missile->ForwardAcceleration);
  missile->MaxSpeed = v.GetFloat("MaxSpeed", missile->MaxSpeed);
  missile->SeekTargetSpeed = v.GetFloat("SeekTargetSpeed", missile->SeekTargetSpeed);
  missile->SeekTargetSpeedPlayer = v.GetFloat("SeekTargetSpeedPlayer", missile->SeekTargetSpeedPlayer);
  missile->DistanceToDetonate = v.GetFloat("DistanceToDetonate", missile->DistanceToDetonate);
  missile->AutoDetonateAfterSeconds = v.GetFloat("AutoDetonateAfterSeconds", missile->AutoDetonateAfterSeconds);
  missile->StartDownVelocity = v.GetFloat("StartDownVelocity", missile->StartDownVelocity);
  missile->StartForwardVelocity = v.GetFloat("StartForwardVelocity", missile->StartForwardVelocity);
  missile->TimeBeforeAcceleration = v.GetFloat("TimeBeforeAcceleration", missile->TimeBeforeAcceleration);
  AddModel(root.transform(), "models/CruiserMissile");
  // Both trails are made up front, blue for the player and orange for enemies. Each starts
  // switched off, so neither draws until it is activated.
  for (const bool player : {false, true}) {
    // With forward along positive z, -0.8 puts the trail behind the missile's centre.
    GameObject* trailObject = Child(player ? "TrailPlayer" : "TrailEnemy", root.transform(), Vector3(0, 0, -0.8f));
    auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
    trail->SetStartColor(player ? engine::Color(0.4f, 0.8f, 1.0f, 1.0f) : engine::Color(1.0f, 0.45f, 0.2f, 1.0f));
    trail->SetStartWidth(0.5f);
    // The trail narrows from 0.5 at the missile to nothing at its far end.
    trail->SetEndWidth(0.0f);
    // A second of smoke, a point every two metres: at its speed a longer
    // trail spans hundreds of metres and is rebuilt every frame.
    trail->SetTime(1.0f);
    trail->SetMinVertexDistance(2.0f);
    trailObject->SetActive(false);
    (player ? missile->TrailPlayer : missile->TrailEnemy) = trail;
  }
});

const engine::Template kLockIndicator("UI/BattleCruiserMissileLockIndicator", [](GameObject& root,
                                                                                 const engine::TemplateValues&) {
  engine::RectTransform* rect = UIRect(root, Vector2(48.0f, 48.0f));
  root.AddComponent<PooledObject>();  // given back to its pool when the lock ends
  // When the followed point is behind the camera the indicator stays at the edge of the screen, so
  // it still shows that there is a lock.
  root.AddComponent<FollowWorldTransform>()->HugSidesOfScreenWhenBehind = true;
  UIImage("Ring", rect, Vector2(48.0f, 48.0f), engine::Color(1.0f, 0.2f, 0.15f, 0.9f));
});

const engine::Template kRepairRobot("Space/SpaceRepairRobot", [](GameObject& root, const engine::TemplateValues& v) {
  auto* robot = root.AddComponent<SpaceRepairRobot>();
  robot->SecondsPerRepairChunk = v.GetFloat("SecondsPerRepairChunk", robot->SecondsPerRepairChunk);
  robot->VoxelsPerRepairChunk = v.GetInt("VoxelsPerRepairChunk", robot->VoxelsPerRepairChunk);
  // The body hangs under a node of its own, so it can be moved or turned through BodyRoot without
  // touching the robot's root.
  GameObject* bodyRoot = Child("BodyRoot", root.transform());
  robot->BodyRoot = bodyRoot->transform();
  // If the body cannot be added, RepairRobotBody stays as it was and the robot is still completed.
  if (GameObject* body = EnemyBody::AddTo(*bodyRoot, kRepairRobotBody))
    robot->RepairRobotBody = body->GetComponentInChildren<MechBodyPart>(true);  // still waking up here
  // The animator sits on the root, above BodyRoot, so the rig's paths start at the root and not at
  // the body.
  if (auto rig = Controller(kRepairRobotRig)) robot->Animator = root.AddComponent<engine::Animator>(rig);
  robot->RepairParticles = AddEffect(root.transform(), "Effects/HeadSparks");
});

const engine::Template kShieldGauge("UI/BattleCruiserShieldUI", [](GameObject& root, const engine::TemplateValues&) {
  engine::RectTransform* rect = UIRect(root, Vector2(260.0f, 90.0f));
  // The gauge follows a point in the world but keeps one size at any distance, since it is a
  // readout and not an object in the scene.
  auto* follow = root.AddComponent<FollowWorldTransform>();
  follow->AlwaysVisible = true;
  follow->ScaleWithDistance = false;
  auto* gauge = root.AddComponent<BattleCruiserShieldUI>();
  const engine::Color fill(0.35f, 0.8f, 1.0f, 0.85f);
  // Two upright bars, one pass for each side. At 120 from the centre and 14 wide, a bar reaches
  // out to 127 and so stays within the half width of 130.
  for (const bool right : {false, true}) {
    engine::Image* image = UIImage(right ? "RightFill" : "LeftFill", rect, Vector2(14.0f, 80.0f), fill,
                                   Vector2(right ? 120.0f : -120.0f, 0.0f));
    // The filled type lets a bar show a share of its height through its fill amount, with no need
    // to resize it.
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Vertical);
    (right ? gauge->RightFill : gauge->LeftFill) = image;
  }
  // Centred 50 below the middle, at the lower edge of the 90 high rect, whose bottom lies at -45.
  engine::Image* warning = UIImage("MissileLockIndicator", rect, Vector2(60.0f, 14.0f),
                                   engine::Color(1, 0.2f, 0.15f, 1), Vector2(0.0f, -50.0f));
  // Hidden at first; the gauge holds the object itself, so it can be shown by activating it.
  warning->gameObject()->SetActive(false);
  gauge->MissileLockIndicator = warning->gameObject();
});

const engine::Template kReticule("UI/SpaceLaserReticule", [](GameObject& root, const engine::TemplateValues&) {
  UIRect(root, Vector2(28.0f, 28.0f));
  auto* image = root.AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  auto* reticule = root.AddComponent<SpaceLaserReticule>();
  // The colour is read from the reticule, so that component has to be added before this line. The
  // image thus begins in the idle colour without a second copy of it here.
  image->SetColor(reticule->IdleColor);
});

const engine::Template kLocationMarker("UI/BattleCruiserLocationUIMarker", [](GameObject& root,
                                                                              const engine::TemplateValues&) {
  engine::RectTransform* rect = UIRect(root, Vector2(36.0f, 36.0f));
  auto* follow = root.AddComponent<FollowWorldTransform>();
  // Together with the fixed size below, this keeps an enemy's marker readable when the ship is far
  // off or behind the camera.
  follow->HugSidesOfScreenWhenBehind = true;
  follow->ScaleWithDistance = false;
  UIImage("Diamond", rect, Vector2(24.0f, 24.0f), engine::Color(1.0f, 0.3f, 0.2f, 0.9f));
  auto* marker = root.AddComponent<BattleCruiserLocationUIMarker>();
  // The portrait is 72 high and centred 60 up, so it spans 24 to 96 and clears the diamond, which
  // ends at 12. It is made without a sprite, as the template serves every captain.
  marker->CharacterPortrait =
      UIImage("CharacterPortrait", rect, Vector2(72.0f, 72.0f), engine::Color::white(), Vector2(0.0f, 60.0f));
});

const engine::Template kAsteroidMarker("UI/AsteroidLocationMarker", [](GameObject& root,
                                                                       const engine::TemplateValues&) {
  engine::RectTransform* rect = UIRect(root, Vector2(30.0f, 30.0f));
  auto* follow = root.AddComponent<FollowWorldTransform>();
  // Follows the same rules as the cruiser marker but has no portrait, and its yellow sets it apart
  // from the red of enemies.
  follow->HugSidesOfScreenWhenBehind = true;
  follow->ScaleWithDistance = false;
  UIImage("Target", rect, Vector2(22.0f, 22.0f), engine::Color(1.0f, 0.85f, 0.2f, 0.9f));
});

// The lessons' panel: a line of text per lesson; the evasive lesson shows the
// roll and boost keys of the current device, each tracked until pressed once.
const engine::Template kTutorialPanel("UI/Chapter5SpaceTutorial", [](GameObject& root, const engine::TemplateValues&) {
  engine::RectTransform* rect = UIRect(root, Vector2(720.0f, 120.0f));
  // Replaces UIRect's corner anchor with the middle of the lower edge. The panel's centre is 150
  // up, so with a height of 120 it covers 90 to 210.
  rect->SetAnchorMin(Vector2(0.5f, 0.0f));
  rect->SetAnchorMax(Vector2(0.5f, 0.0f));
  rect->SetAnchoredPosition(Vector2(0.0f, 150.0f));
  auto* panel = root.AddComponent<Chapter5SpaceTutorialUI>();
  // Makes one hidden lesson and returns its rect. The English sentence doubles as the localization
  // ID, so rewording it also changes the key under which translations are looked up.
  const auto lesson = [&](const char* name, const char* textKey) {
    engine::RectTransform* lessonRect = UIFactory::Stretched(name, rect);
    engine::Text* text = UIFactory::Label("Text", lessonRect, textKey);
    text->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = textKey;
    lessonRect->gameObject()->SetActive(false);
    return lessonRect;
  };
  panel->TutorialRoot1_Laser = lesson("Laser", "Press the laser button to fire your lasers")->gameObject();
  panel->TutorialRoot2_Missiles = lesson("Missiles", "Press the missile button to fire homing missiles")->gameObject();
  // Kept as a rect and not just as an object, because the key icons below are made as its
  // children.
  engine::RectTransform* evasive = lesson("EvasiveManeuvers", "Roll left, roll right and boost to evade missiles");
  panel->TutorialRoot3_EvasiveManeuvers = evasive->gameObject();
  // The icons sit at -120, 0 and 120. Each is 64 wide, which leaves 56 between neighbours.
  float x = -120.0f;
  // Each string names the icon object and also the input action whose glyph is shown, so it has to
  // match the action's name exactly.
  for (const char* action : {"Ship Roll Left", "Ship Roll Right", "Jetpack"}) {
    engine::Image* icon = UIImage(action, evasive, Vector2(64.0f, 64.0f), engine::Color::white(), Vector2(x, -70.0f));
    x += 120.0f;
    auto* glyph = icon->gameObject()->AddComponent<ControllerActionGlyph>();
    glyph->ActionName = action;
    glyph->ImageToRenderAs = icon;
    auto* tracker = icon->gameObject()->AddComponent<ControllerActionGlyphTutorialPressTracker>();
    // The glyph shows the current device's button, so one set serves every scheme.
    panel->EvasiveManeuversButtonTrackersPC.emplace_back(tracker);
    panel->EvasiveManeuversButtonTrackersTouch.emplace_back(tracker);
    panel->EvasiveManeuversButtonTrackersController.emplace_back(tracker);
  }
  // The finished panel starts hidden and has to be activated to appear; each lesson in it is
  // hidden separately as well.
  root.SetActive(false);
});

}  // namespace

// The view points into a constant array, so it stays valid for the whole run and nobody has to
// free it.
std::span<const char* const> BattleCruiserTemplates::CruiserKinds() { return kCruiserKinds; }

void BattleCruiserTemplates::Register() {
  static std::vector<engine::Template> cruisers;
  // The list is filled on the first call only. Later calls skip to the registration below, so
  // Register can be called repeatedly without making the cruisers twice.
  if (cruisers.empty()) {
    // Makes the model templates before any cruiser is built, so they are registered even for looks
    // that no cruiser has asked for yet.
    for (const char* look : kLooks) ModelTemplateFor(look);
    for (const char* kind : kCruiserKinds)
      cruisers.emplace_back(std::string("Robots/") + kind,
                            [kind = std::string(kind)](GameObject& root, const engine::TemplateValues& v) {
                              BuildCruiser(root, v, kind);
                            });
  }
  // Runs on each call, unlike the filling above, and passes the same stored templates again.
  for (const engine::Template& cruiser : cruisers) engine::Template::Register(cruiser);
  for (const engine::Template* piece :
       {&kMissile, &kLockIndicator, &kRepairRobot, &kShieldGauge, &kReticule, &kLocationMarker, &kAsteroidMarker})
    engine::Template::Register(*piece);
}

const engine::Template& BattleCruiserTemplates::PlayerCruiser() {
  // Registers first, so the lookup works even if nobody has called Register yet. The name is
  // "Robots/" plus an entry of kCruiserKinds and has to change along with it.
  Register();
  return *engine::Template::Find("Robots/BattleCruiserControllerPlayer");
}
// This and the following accessors return references to constants that last as long as the
// program, so callers such as BuildModel can keep their addresses.
const engine::Template& BattleCruiserTemplates::Missile() { return kMissile; }
const engine::Template& BattleCruiserTemplates::MissileLockIndicator() { return kLockIndicator; }
const engine::Template& BattleCruiserTemplates::RepairRobot() { return kRepairRobot; }
const engine::Template& BattleCruiserTemplates::ShieldGauge() { return kShieldGauge; }
const engine::Template& BattleCruiserTemplates::LaserReticule() { return kReticule; }
const engine::Template& BattleCruiserTemplates::LocationMarker() { return kLocationMarker; }
const engine::Template& BattleCruiserTemplates::AsteroidMarker() { return kAsteroidMarker; }
const engine::Template& BattleCruiserTemplates::TutorialPanel() { return kTutorialPanel; }

// ---- the manager of the gameplay scene ---------------------------------------------------------

engine::Template SpaceCombatManager::MakeTemplate() {
  return engine::Template("SpaceCombatManager", [](GameObject& root, const engine::TemplateValues& v) {
    // Switched off while the fields are filled, so the manager does not wake before its templates,
    // pools and multipliers are in place.
    root.SetActive(false);
    auto* manager = root.AddComponent<SpaceCombatManager>();
    // This call also registers the cruiser templates, so building the manager makes the other
    // kinds available by name.
    manager->PlayerTemplate = &BattleCruiserTemplates::PlayerCruiser();
    manager->RepairRobotTemplate = &BattleCruiserTemplates::RepairRobot();
    manager->BattleCruiserMissilePool.Template = BattleCruiserTemplates::Missile();
    manager->BattleCruiserMissilePool.AddPoolReference = true;
    manager->BattleCruiserMissileLockIndicatorPool.Template = BattleCruiserTemplates::MissileLockIndicator();
    manager->BattleCruiserMissileLockIndicatorPool.AddPoolReference = true;
    // DealDamageToShield multiplies hits on the main player's shield by one of these two, chosen
    // by the game mode. A value of 0.5 would turn a ram's 0.5 into 0.25.
    manager->ShieldDamageMultiplierNormalStoryMode =
        v.GetFloat("ShieldDamageMultiplierNormalStoryMode", manager->ShieldDamageMultiplierNormalStoryMode);
    manager->ShieldDamageMultiplierOutsideNormalDifficulty = v.GetFloat(
        "ShieldDamageMultiplierOutsideNormalDifficulty", manager->ShieldDamageMultiplierOutsideNormalDifficulty);
    manager->EnemyRotationMultiplierForNormalStoryMode =
        v.GetFloat("EnemyRotationMultiplierForNormalStoryMode", manager->EnemyRotationMultiplierForNormalStoryMode);
    manager->EnemyRotationMultiplierForInsaneStoryMode =
        v.GetFloat("EnemyRotationMultiplierForInsaneStoryMode", manager->EnemyRotationMultiplierForInsaneStoryMode);
    // The manager wakes here, with everything above set. New settings belong before this line.
    root.SetActive(true);
  });
}
