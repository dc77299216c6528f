/*
 * Builds the objects that a player's robot with scripted input needs and reads single values out
 * of the robot's text dump. A scene calls the manager builder first and spawns the robot after it;
 * watchers then look values up by name each frame. Nothing is kept here between calls.
 */
#include "PlayerRobotScene.h"

#include <cstdlib>
#include <memory>

#include "core/GlobalEventManager.h"
#include "core/TimeManager.h"
#include "engine/Prelude.h"
#include "engine/core/Template.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"

namespace vornak::headless {

void BuildPlayerInputManagers() {
  GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  GameObject::Create("Time")->AddComponent<TimeManager>();
  auto* settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
  // The defaults go in before Initialize, so they are in place when it runs.
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
  settings->Initialize();
  GameObject::Create("Input")->AddComponent<InputManager>()->Initialize();
  GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
}

FirstPersonMover* SpawnPlayerRobotWithInput(std::string_view runName) {
  GameObject* object = engine::Instantiate(RobotTemplates::Mech_Player, Vector3::zero(), Quaternion::identity());
  auto* robot = object->GetComponent<FirstPersonMover>();
  if (robot == nullptr) {
    Debug::LogError("[{}] the player's robot could not be built", runName);
    return nullptr;
  }
  auto* input = robot->GetComponent<PlayerInputController>();
  // Added only if the template brought none, so the robot does not end up with two controllers.
  if (input == nullptr) input = object->AddComponent<PlayerInputController>();
  input->SetEnabled(true);
  return robot;
}

float KeyStateValue(const std::string& variables, std::string_view name) {
  // The line break before and the space after make the whole name match: "_attack" does not find
  // "_attackKeyDown". The text gets a leading break too, so its first line can match.
  const std::string key = "\n" + std::string(name) + " ";
  const std::size_t at = ("\n" + variables).find(key);
  if (at == std::string::npos) return 0.0f;
  // The added break shifts positions by one, hence the minus 1: in "_a 0.5" the key has 4
  // characters and is found at 0, so the value starts at 3.
  const std::string rest = variables.substr(at + key.size() - 1);
  if (rest.rfind("True", 0) == 0) return 1.0f;
  if (rest.rfind("False", 0) == 0) return 0.0f;
  return std::strtof(rest.c_str(), nullptr);
}

}  // namespace vornak::headless
