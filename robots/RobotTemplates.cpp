/*
 * Turns named value sets into humanoid robot objects. A template's builder adds the walking body,
 * energy and upgrades, then the robot component, then copies the values onto it, and last adds the
 * lava check and either a player's input controller or an AI. The same templates are registered by
 * name for lookup and, for the player's robot, with each network session as it is set up. The
 * model lookup at the end resolves a body name to a stored or registered template, and the value
 * copying uses it to choose the robot's model.
 */
#include "robots/RobotTemplates.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "arena/hazards/CharacterOverLavaChecker.h"
#include "combat/abilities/EnergySource.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "core/PhysicsManager.h"
#include "core/persistence/records/UpgradeType.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkModule.h"
#include "input/PlayerInputController.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/StateSerializerTypeIds.h"
#include "robots/FirstPersonMover.h"
#include "robots/HumanoidModel.h"
#include "robots/StoredBodies.h"

// Unlike most of the humanoid values, these do not fall back to the robot's current fields: an
// entry the template leaves out overwrites the field with the reader's default. A robot class that
// sets one of them itself loses that value here.
void RobotTemplates::ApplyCharacterValues(Character& robot, const engine::TemplateValues& v) {
  // Enum values are stored as plain numbers and cast without a range check, so renumbering the
  // enumerators changes what existing template files mean.
  robot.CharacterType = static_cast<EnemyType>(v.GetInt("CharacterType", 0));
  robot.CharacterCategory = static_cast<EnemyCategory>(v.GetInt("CharacterCategory", 0));
  robot.CharacterName = v.GetString("CharacterName");
  robot.IsPlayerTeam = v.GetBool("IsPlayerTeam");
  robot.IsNeutral = v.GetBool("IsNeutral");
  robot.MaxSpeed = v.GetFloat("MaxSpeed");
  robot.MaxLegsRotation = v.GetFloat("MaxLegsRotation");
  robot.CollisionRadius = v.GetFloat("CollisionRadius");
  robot.SpawnID = v.GetString("SpawnID");
  // A template without a cost gets -1, which keeps it distinct from one that states a cost of 0.
  robot.SpawnCost = v.GetInt("SpawnCost", -1);
  robot.MinTwitchAutoSpawnTier = static_cast<DifficultyTier>(v.GetInt("MinTwitchAutoSpawnTier", 0));
  robot.MaxTwitchAutoSpawnTier = static_cast<DifficultyTier>(v.GetInt("MaxTwitchAutoSpawnTier", 0));
  robot.EliteBitsCost = v.GetInt("EliteBitsCost", 0);
  robot.KickedVelocityMagnitude = v.GetFloat("KickedVelocityMagnitude");
  robot.DisableMindTransfers = v.GetBool("DisableMindTransfers");
  robot.DisableMindTransfersIfInactive = v.GetBool("DisableMindTransfersIfInactive");
  robot.CanBeEscorted = v.GetBool("CanBeEscorted");
  robot.SupportPartialMoveSpeed = v.GetBool("SupportPartialMoveSpeed");
}

// Runs after the robot component exists, so the fields already hold what its class set. Reading
// most values with the field itself as the fallback lets a template state just its differences
// from that class.
void RobotTemplates::ApplyHumanoidValues(FirstPersonMover& robot, const engine::TemplateValues& v) {
  ApplyCharacterValues(robot, v);
  // The body the robot builds when it starts; a robot whose template names
  // none keeps what its builder gives it.
  if (const engine::Template* model = FindModelTemplateNamed(v.GetString("CharacterModelTemplate")))
    robot.CharacterModelTemplate = model;
  // This value and the next two are exceptions to keeping the robot's own: a missing pitch becomes
  // 1, and the two switches take the reader's default.
  robot.WeaponEnvironmentImpactPitch = v.GetFloat("WeaponEnvironmentImpactPitch", 1.0f);
  robot.ScaleKickProbesWithCharacter = v.GetBool("ScaleKickProbesWithCharacter");
  robot.IsUsingMagBoots = v.GetBool("IsUsingMagBoots");
  // Movement, jumps, looking around and the fighting timings; a value the
  // file leaves out keeps the robot's own.
  robot.AttackSpeed = v.GetFloat("AttackSpeed", robot.AttackSpeed);
  robot.KillOnHeadDamage = v.GetBool("KillOnHeadDamage", robot.KillOnHeadDamage);
  robot.IsMindSpaceCharacter = v.GetBool("IsMindSpaceCharacter", robot.IsMindSpaceCharacter);
  robot.HammerIdleRightFractionPerMoveRight =
      v.GetFloat("HammerIdleRightFractionPerMoveRight", robot.HammerIdleRightFractionPerMoveRight);
  robot.HammerIdleRightFractionPerRotation =
      v.GetFloat("HammerIdleRightFractionPerRotation", robot.HammerIdleRightFractionPerRotation);
  robot.BaseAnimatorRunSpeed = v.GetFloat("BaseAnimatorRunSpeed", robot.BaseAnimatorRunSpeed);
  robot.OneLeggedAnimatorRunSpeedMultiplier =
      v.GetFloat("OneLeggedAnimatorRunSpeedMultiplier", robot.OneLeggedAnimatorRunSpeedMultiplier);
  robot.HorizontalMovementRequiredForSideStrike =
      v.GetFloat("HorizontalMovementRequiredForSideStrike", robot.HorizontalMovementRequiredForSideStrike);
  robot.RotationForSideStrike = v.GetFloat("RotationForSideStrike", robot.RotationForSideStrike);
  robot.CrawlingMoveSpeedMultiplier = v.GetFloat("CrawlingMoveSpeedMultiplier", robot.CrawlingMoveSpeedMultiplier);
  robot.KillIfNoLegs = v.GetBool("KillIfNoLegs", robot.KillIfNoLegs);
  robot.FloorColliderOffserMultiplier =
      v.GetFloat("FloorColliderOffserMultiplier", robot.FloorColliderOffserMultiplier);
  // Vector values follow the same rule as the numbers: the whole vector is the fallback, not its
  // single components.
  robot.JumpVelocity = v.GetVector3("JumpVelocity", robot.JumpVelocity);
  robot.NotGroundedTimeToAllowJump = v.GetFloat("NotGroundedTimeToAllowJump", robot.NotGroundedTimeToAllowJump);
  robot.AdditionalGroundedBuffer = v.GetFloat("AdditionalGroundedBuffer", robot.AdditionalGroundedBuffer);
  robot.CenterOfCharacterOffset = v.GetVector3("CenterOfCharacterOffset", robot.CenterOfCharacterOffset);
  robot.GravityMultiplier = v.GetFloat("GravityMultiplier", robot.GravityMultiplier);
  robot.BigTargetJumpAngle = v.GetFloat("BigTargetJumpAngle", robot.BigTargetJumpAngle);
  robot.CrawlingDragJumpVelocity = v.GetVector3("CrawlingDragJumpVelocity", robot.CrawlingDragJumpVelocity);
  robot.CursorRotationSpeedHorizontal =
      v.GetFloat("CursorRotationSpeedHorizontal", robot.CursorRotationSpeedHorizontal);
  robot.CursorRotationSpeedVertical = v.GetFloat("CursorRotationSpeedVertical", robot.CursorRotationSpeedVertical);
  robot.MinCameraTilt = v.GetFloat("MinCameraTilt", robot.MinCameraTilt);
  robot.MinCameraTiltHammer = v.GetFloat("MinCameraTiltHammer", robot.MinCameraTiltHammer);
  robot.MaxCameraTilt = v.GetFloat("MaxCameraTilt", robot.MaxCameraTilt);
  robot.KickAnimationDuration = v.GetFloat("KickAnimationDuration", robot.KickAnimationDuration);
  robot.RidingTorsoAttackOffset = v.GetFloat("RidingTorsoAttackOffset", robot.RidingTorsoAttackOffset);
  robot.KickVelocityMagnitude = v.GetFloat("KickVelocityMagnitude", robot.KickVelocityMagnitude);
  robot.KickedTimeToStayDown = v.GetFloat("KickedTimeToStayDown", robot.KickedTimeToStayDown);
  robot.KickedTimeToStayDownMultiplayer =
      v.GetFloat("KickedTimeToStayDownMultiplayer", robot.KickedTimeToStayDownMultiplayer);
  robot.CannotFallOver = v.GetBool("CannotFallOver", robot.CannotFallOver);
  robot.DisableRidingOthers = v.GetBool("DisableRidingOthers", robot.DisableRidingOthers);
  robot.RidingOffsetY = v.GetFloat("RidingOffsetY", robot.RidingOffsetY);
  robot.DanglingAcceleration = v.GetFloat("DanglingAcceleration", robot.DanglingAcceleration);
  robot.DisableArmorShatterReaction = v.GetBool("DisableArmorShatterReaction", robot.DisableArmorShatterReaction);
  robot.MinHeadVoxelsDamagedForDeath = v.GetInt("MinHeadVoxelsDamagedForDeath", robot.MinHeadVoxelsDamagedForDeath);
  robot.MinSpineVoxelsDamagedForDeath = v.GetInt("MinSpineVoxelsDamagedForDeath", robot.MinSpineVoxelsDamagedForDeath);
  robot.VelocityKnockbackOnImpact = v.GetFloat("VelocityKnockbackOnImpact", robot.VelocityKnockbackOnImpact);
  robot.DistanceToKnockback = v.GetFloat("DistanceToKnockback", robot.DistanceToKnockback);
}

namespace {

// "SwordUnlock:1, KickUnlock:2" into upgrade types and levels; an unknown name
// is left out with a warning naming the template.
std::vector<UpgradeTypeAndLevel> parseUpgradeList(const std::string& text, const std::string& templateName) {
  // Filled in the order of the text. A name listed twice gives two entries, since nothing here
  // merges them.
  std::vector<UpgradeTypeAndLevel> upgrades;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    // The last entry has no comma after it, so it runs to the end of the text.
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(start, end - start);
    // Moved on before the blank check below, so that its continue cannot loop on the same entry.
    // After the last entry this is one past the size, which ends the loop.
    start = end + 1;
    // For an entry of spaces alone the search finds nothing and the erase removes the whole
    // string. The next line then wraps to position 0 on an empty string, which is valid, and the
    // entry is skipped; "A:1, ,B:2" therefore yields two entries.
    entry.erase(0, entry.find_first_not_of(' '));
    entry.erase(entry.find_last_not_of(' ') + 1);
    if (entry.empty()) continue;
    const std::size_t colon = entry.find(':');
    // Without a colon the length is npos and the name is the whole entry. Spaces are trimmed only
    // at the ends of the entry, so one before the colon stays in the name and prevents a match.
    const std::string name = entry.substr(0, colon);
    // "KickUnlock:2" gives level 2 and "KickUnlock" gives 1. Text that is not a number reads as 0
    // and is raised to 1 below.
    const int level = colon == std::string::npos ? 1 : std::atoi(entry.c_str() + colon + 1);
    bool known = false;
    for (const auto& [type, typeName] : JsonEnumNames<UpgradeType>::names) {
      if (typeName != name) continue;
      // Levels start at 1, so 0 and negative numbers are lifted to it.
      upgrades.push_back({type, level < 1 ? 1 : level});
      known = true;
      break;
    }
    if (!known) engine::Debug::LogWarning("{}: no upgrade named \"{}\"; it is left out", templateName, name);
  }
  return upgrades;
}

// What a humanoid robot's object carries besides the robot: its capsule for
// walking and the kinematic body its parts hang on, its energy and its upgrades (the player's table for a robot a human
// steers, the template's own list for every other robot).
void addHumanoidBody(engine::GameObject& root, const engine::TemplateValues& v) {
  auto* controller = root.AddComponent<engine::CharacterController>();
  // The default centre and height belong together: 2.25 - 4.5 / 2 = 0 puts the capsule's lower end
  // at the object's origin. A template that changes the height should change the centre with it to
  // keep the feet there.
  controller->SetCenter(v.GetVector3("ControllerCenter", engine::Vector3(0.0f, 2.25f, 0.0f)));
  controller->SetRadius(v.GetFloat("ControllerRadius", 0.7f));
  controller->SetHeight(v.GetFloat("ControllerHeight", 4.5f));
  controller->SetSkinWidth(v.GetFloat("ControllerSkinWidth", 0.05f));
  controller->SetStepOffset(v.GetFloat("ControllerStepOffset", 0.5f));
  // A kinematic body moved by the capsule: kicks, blasts and hazards find the
  // robot through the body its part colliders belong to.
  auto* body = root.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so the physics step does not move the body against the capsule.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  body->SetContactGroup(PhysicsManager::kRobotContactGroup);
  // The template's fill rate and infinite-energy switch; the store fills
  // itself up when the robot wakes.
  auto* energy = root.AddComponent<EnergySource>();
  // The component's own value is the fallback, so a template without these entries leaves the
  // store as it was constructed.
  energy->FillRate = v.GetFloat("FillRate", energy->FillRate);
  energy->HasInfiniteEnergy = v.GetBool("HasInfiniteEnergy", energy->HasInfiniteEnergy);
  // The same switch later decides between the input controller and the AI. A robot with it set
  // ignores the template's "Upgrades" text.
  if (v.GetBool("HasPlayerInputController")) {
    root.AddComponent<PlayerUpgradeCollection>();
  } else {
    // The object's name goes along so that a warning about an unknown upgrade points at its
    // template.
    root.AddComponent<PreconfiguredUpgradeCollection>()->Upgrades =
        parseUpgradeList(v.GetString("Upgrades"), root.name());
  }
}

}  // namespace

// Nothing is built here: the returned template holds a builder that runs for an object and its
// values. The builder keeps a copy of the function pointer, so the function must stay callable for
// as long as the template is used.
engine::Template RobotTemplates::MakeHumanoid(const std::string& name, RobotMaker makeRobot) {
  // AddAIController is read inside the builder and not captured, so a hook set after the template
  // was defined still counts for later builds.
  return engine::Template("Robots/" + name, [makeRobot](engine::GameObject& root, const engine::TemplateValues& v) {
    addHumanoidBody(root, v);
    // A null maker means a plain FirstPersonMover. A given maker has to add the component to this
    // object and must not return null, since the result is dereferenced next.
    FirstPersonMover* robot = makeRobot != nullptr ? makeRobot(root) : root.AddComponent<FirstPersonMover>();
    // Applied after the maker has run, so a template value wins over one the maker set.
    ApplyHumanoidValues(*robot, v);
    // The server looks under the robot for lava it stands over.
    CharacterOverLavaChecker::AddTo(root, v);
    // A robot a local human may steer carries its input controller, off until
    // the robot gains control.
    if (v.GetBool("HasPlayerInputController")) root.AddComponent<PlayerInputController>()->SetEnabled(false);
    // Such a robot takes the AI its values name only when the human leaves it
    // (FirstPersonMover::EnableAI); until then it carries none.
    if (AddAIController != nullptr && !v.GetBool("HasPlayerInputController")) AddAIController(root, v);
  });
}

// Built during static initialisation. The order between source files is not fixed, so another
// file's static initialiser must not depend on these two.
const engine::Template RobotTemplates::Mech_Player = MakeHumanoid("Mech_Player");
const engine::Template RobotTemplates::Mech_Swordsman1 = MakeHumanoid("Mech_Swordsman1");

void RobotTemplates::Register() {
  engine::Template::Register(Mech_Player);
  engine::Template::Register(Mech_Swordsman1);
}

void RobotTemplates::RegisterPlayerNetworkTemplate() {
  // Without this flag a second call would add the setup step again, and a session would register
  // the same template twice.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The step runs as a session is set up, so the state type is looked up then and not when this
  // function is called. If the type is not found, nothing is registered for that session.
  NetworkInternal_User::AddSetupStep([](engine::net::NetSession& session) {
    if (const engine::net::TypeKey* state = StateSerializerTypeIds::Find("IFirstPersonMoverState"))
      engine::net::RegisterObjectTemplate(session, NetTemplates::Mech_Player, *state, Mech_Player);
  });
}

// Reads the name from the template's values without building a robot.
const engine::Template* RobotTemplates::FindModelTemplate(const engine::Template& robotTemplate) {
  return FindModelTemplateNamed(robotTemplate.values().GetString("CharacterModelTemplate"));
}

// Names are tried in a fixed order: empty, the humanoid body, a "bodies/" path, then the registry.
// A registered template whose name starts with "bodies/" would not be reached. A null result makes
// ApplyHumanoidValues keep the model the robot already has.
const engine::Template* RobotTemplates::FindModelTemplateNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  if (name == HumanoidModel::kTemplateName) {
    const engine::Template& body = HumanoidModel::GetTemplate();
    // A body that could not be made is an invalid template, which is turned into null so that
    // callers have one failure to test for.
    return body.valid() ? &body : nullptr;
  }
  // Another body laid out as the humanoid's is ("bodies/RaptorFire"), stored
  // once per engine like it.
  if (name.rfind("bodies/", 0) == 0) {
    // The whole name, prefix included, serves as layout path and cache key. The address points
    // into the engine's cache, so it must not be kept past that engine's shutdown.
    const engine::Template& body = StoredBodies::Get(name, &HumanoidModel::Assemble, "HumanoidModel");
    return body.valid() ? &body : nullptr;
  }
  return engine::Template::Find(name);
}
