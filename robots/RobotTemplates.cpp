#include "robots/RobotTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "robots/FirstPersonMover.h"
#include "robots/HumanoidModel.h"

namespace {

// A humanoid robot's designer values (those the robot declares so far; the
// file holds the rest of its tuning too).
void ApplyValues(FirstPersonMover& robot, const engine::TemplateValues& v) {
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
}

}  // namespace

engine::Template RobotTemplates::MakeHumanoid(const std::string& name) {
  return engine::Template("Robots/" + name, [](engine::GameObject& root, const engine::TemplateValues& v) {
    ApplyValues(*root.AddComponent<FirstPersonMover>(), v);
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
