#include "robots/RobotTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "robots/FirstPersonMover.h"
#include "robots/HumanoidModel.h"

void RobotTemplates::ApplyHumanoidValues(FirstPersonMover& robot, const engine::TemplateValues& v) {
  robot.CharacterType = static_cast<EnemyType>(v.GetInt("CharacterType", 0));
  robot.CharacterCategory = static_cast<EnemyCategory>(v.GetInt("CharacterCategory", 0));
  robot.CharacterName = v.GetString("CharacterName");
  robot.IsPlayerTeam = v.GetBool("IsPlayerTeam");
  robot.IsNeutral = v.GetBool("IsNeutral");
  robot.MaxSpeed = v.GetFloat("MaxSpeed");
  robot.MaxLegsRotation = v.GetFloat("MaxLegsRotation");
  robot.CollisionRadius = v.GetFloat("CollisionRadius");
  robot.SpawnID = v.GetString("SpawnID");
  robot.SpawnCost = v.GetInt("SpawnCost", -1);
  robot.MinTwitchAutoSpawnTier = static_cast<DifficultyTier>(v.GetInt("MinTwitchAutoSpawnTier", 0));
  robot.MaxTwitchAutoSpawnTier = static_cast<DifficultyTier>(v.GetInt("MaxTwitchAutoSpawnTier", 0));
  robot.EliteBitsCost = v.GetInt("EliteBitsCost", 0);
  robot.KickedVelocityMagnitude = v.GetFloat("KickedVelocityMagnitude");
  robot.DisableMindTransfers = v.GetBool("DisableMindTransfers");
  robot.DisableMindTransfersIfInactive = v.GetBool("DisableMindTransfersIfInactive");
  robot.CanBeEscorted = v.GetBool("CanBeEscorted");
  robot.SupportPartialMoveSpeed = v.GetBool("SupportPartialMoveSpeed");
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
  robot.DisableArmorShatterReaction = v.GetBool("DisableArmorShatterReaction", robot.DisableArmorShatterReaction);
  robot.MinHeadVoxelsDamagedForDeath = v.GetInt("MinHeadVoxelsDamagedForDeath", robot.MinHeadVoxelsDamagedForDeath);
  robot.MinSpineVoxelsDamagedForDeath = v.GetInt("MinSpineVoxelsDamagedForDeath", robot.MinSpineVoxelsDamagedForDeath);
  robot.VelocityKnockbackOnImpact = v.GetFloat("VelocityKnockbackOnImpact", robot.VelocityKnockbackOnImpact);
  robot.DistanceToKnockback = v.GetFloat("DistanceToKnockback", robot.DistanceToKnockback);
}

engine::Template RobotTemplates::MakeHumanoid(const std::string& name) {
  return engine::Template("Robots/" + name, [](engine::GameObject& root, const engine::TemplateValues& v) {
    ApplyHumanoidValues(*root.AddComponent<FirstPersonMover>(), v);
    if (AddAIController != nullptr) AddAIController(root, v);
  });
}

const engine::Template RobotTemplates::Mech_Player = MakeHumanoid("Mech_Player");
const engine::Template RobotTemplates::Mech_Swordsman1 = MakeHumanoid("Mech_Swordsman1");

void RobotTemplates::Register() {
  engine::Template::Register(Mech_Player);
  engine::Template::Register(Mech_Swordsman1);
}

const engine::Template* RobotTemplates::FindModelTemplate(const engine::Template& robotTemplate) {
  const std::string name = robotTemplate.values().GetString("CharacterModelTemplate");
  if (name.empty()) return nullptr;
  if (name == HumanoidModel::kTemplateName) {
    const engine::Template& body = HumanoidModel::GetTemplate();
    return body.valid() ? &body : nullptr;
  }
  return engine::Template::Find(name);
}
