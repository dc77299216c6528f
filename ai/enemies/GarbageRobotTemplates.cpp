/*
 * Assembles a flying garbage robot on a root object from named template values, most of the tuning
 * having a fallback. Build adds the physics parts first, because the contact sphere is handed on
 * when the voxel body is added, then the robot and its tuning, then the body whose bones the robot
 * refers to, and last an AI controller picked by a string. Register ties this one builder to the
 * list of kinds, so the kinds differ through their values and not through separate code.
 */
#include "ai/enemies/GarbageRobotTemplates.h"

#include <string>

#include "ai/controllers/AIGarbageRobotController.h"
#include "ai/controllers/AIGarbageRobotEscapeController.h"
#include "ai/enemies/EnemyBody.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/GarbageRobot.h"
#include "core/audio/EnemySpeaker.h"
#include "core/util/Rotator.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "robots/RobotTemplates.h"

namespace {

constexpr const char* kGarbageRobotKinds[] = {"GarbageRobotHappy", "GarbageRobotAngry", "GarbageRobotEscape"};

}  // namespace

void GarbageRobotTemplates::Build(engine::GameObject& root, const engine::TemplateValues& v) {
  // The robot moves its own transform; a kinematic body lets its sphere
  // report the level it bumps into.
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* sphere = root.AddComponent<engine::SphereCollider>();
  sphere->SetRadius(v.GetFloat("ContactRadius", 0.9f));
  sphere->SetCenter(v.GetVector3("ContactCenter", engine::Vector3(0.0f, 0.6f, 0.0f)));

  auto* robot = root.AddComponent<GarbageRobot>();
  // Values common to characters go through the shared helper; the assignments below fill the
  // fields GarbageRobot declares itself.
  RobotTemplates::ApplyCharacterValues(*robot, v);
  robot->CursorRotationSpeedHorizontal = v.GetFloat("CursorRotationSpeedHorizontal");
  robot->CursorRotationSpeedVertical = v.GetFloat("CursorRotationSpeedVertical");
  robot->RadiusToPickUpGarbage = v.GetFloat("RadiusToPickUpGarbage", 3.0f);
  robot->MaxPiecesToPickUp = v.GetInt("MaxPiecesToPickUp", 10);
  robot->MoveStopDistance = v.GetFloat("MoveStopDistance", 0.5f);
  robot->TimeToNavigateAroundObstacle = v.GetFloat("TimeToNavigateAroundObstacle", 0.5f);
  robot->RotationSpeed = v.GetFloat("RotationSpeed", 4.0f);
  root.AddComponent<EnemySpeaker>()->IdleSpeechName = v.GetString("IdleSpeechName");

  // Without a model both bone references stay empty. The attach point is therefore checked after
  // this block, so one warning covers a missing body and a missing bone alike.
  if (engine::GameObject* model = EnemyBody::AddTo(root, v.GetString("BodyLayout"), sphere)) {
    engine::Transform& bones = *model->transform();
    robot->GarbageAttachPoint = EnemyBody::FindBone(bones, "GarbageAttachPoint");
    // A body without a propeller is accepted silently, and PropellerRotator then stays null.
    if (engine::Transform* propeller = EnemyBody::FindBone(bones, "Propeller")) {
      auto* rotor = propeller->gameObject()->AddComponent<Rotator>();
      rotor->RotationSpeed = engine::Vector3(0.0f, v.GetFloat("PropellerSpeed", 720.0f), 0.0f);
      robot->PropellerRotator = rotor;
    }
  }
  // Nothing to hang garbage on is a content fault; the robot still flies.
  if (!robot->GarbageAttachPoint)
    engine::Debug::LogWarning("{}: the body has no \"GarbageAttachPoint\" bone", root.name());

  // The match is exact: "Garbage" and "Escape" add a controller, "escape" would only log the
  // warning, and an empty name means a robot without an AI and no warning.
  const std::string ai = v.GetString("AIController");
  if (ai == "Garbage") {
    auto* controller = root.AddComponent<AIGarbageRobotController>();
    // The controller's own initial value serves as the fallback, so its default is defined in one
    // place and survives when the template names none.
    controller->TargetOffset = v.GetVector3("AI.TargetOffset", controller->TargetOffset);
    controller->WaitAfterPickingUpGarbage =
        v.GetFloat("AI.WaitAfterPickingUpGarbage", controller->WaitAfterPickingUpGarbage);
  } else if (ai == "Escape") {
    auto* controller = root.AddComponent<AIGarbageRobotEscapeController>();
    controller->TargetOffset = v.GetVector3("AI.TargetOffset", controller->TargetOffset);
    controller->MaxMoveSpeed = v.GetFloat("AI.MaxMoveSpeed", controller->MaxMoveSpeed);
    controller->MoveSpeedIncreasePerSecond =
        v.GetFloat("AI.MoveSpeedIncreasePerSecond", controller->MoveSpeedIncreasePerSecond);
  } else if (!ai.empty()) {
    engine::Debug::LogWarning("{}: no garbage robot AI named \"{}\"", root.name(), ai);
  }
}

void GarbageRobotTemplates::Register() { EnemyTemplates::RegisterRobotKinds(kGarbageRobotKinds, &Build); }
