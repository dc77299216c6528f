// The player's hands on a robot without any device: the scripted keyboard,
// mouse or gamepad goes through the input manager and the player input
// controller into the key state of the player's robot. The run prints what
// reached the robot and succeeds when it moved, turned and swung.
#include <cstdlib>
#include <string>
#include <string_view>

#include "HeadlessScenario.h"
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
namespace {

bool g_moved = false;
bool g_turned = false;
bool g_swung = false;

float valueOf(const std::string& variables, std::string_view name) {
  const std::string key = "\n" + std::string(name) + " ";
  const std::size_t at = ("\n" + variables).find(key);
  if (at == std::string::npos) return 0.0f;
  const std::string rest = variables.substr(at + key.size() - 1);
  if (rest.rfind("True", 0) == 0) return 1.0f;
  if (rest.rfind("False", 0) == 0) return 0.0f;
  return std::strtof(rest.c_str(), nullptr);
}

// Reads the player's key state after the input has been written each frame.
class KeyStateWatcher : public Behaviour {
 public:
  Ref<FirstPersonMover> robot;

 protected:
  void LateUpdate() override {
    if (!robot) return;
    const std::string v = robot->GetVariablesAsString();
    if (!g_moved && valueOf(v, "_verticalMovement") > 0.5f) {
      g_moved = true;
      Debug::Log("[PlayerInput] the robot moves forward");
    }
    if (!g_turned && valueOf(v, "_horizontalCursorMovement") != 0.0f) {
      g_turned = true;
      Debug::Log("[PlayerInput] the robot turns");
    }
    if (!g_swung && valueOf(v, "_attackKeyDown") > 0.5f) {
      g_swung = true;
      Debug::Log("[PlayerInput] the robot swings");
    }
  }
};

void BuildScene(Scene&) {
  g_moved = g_turned = g_swung = false;
  GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  GameObject::Create("Time")->AddComponent<TimeManager>();
  auto* settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
  settings->Initialize();
  GameObject::Create("Input")->AddComponent<InputManager>()->Initialize();
  GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
  GameObject* object = engine::Instantiate(RobotTemplates::Mech_Player, Vector3::zero(), Quaternion::identity());
  auto* robot = object->GetComponent<FirstPersonMover>();
  if (robot == nullptr) {
    Debug::LogError("[PlayerInput] the player's robot could not be built");
    return;
  }
  // The player's template carries the input controller, off until the robot
  // gains control; this scene has no network to give it, so it is turned on here.
  auto* input = robot->GetComponent<PlayerInputController>();
  if (input == nullptr) input = object->AddComponent<PlayerInputController>();
  input->SetEnabled(true);
  GameObject::Create("Watcher")->AddComponent<KeyStateWatcher>()->robot = robot;
}

const HeadlessScenarioRegistration kScenario({
    "player-input",
    "the player's robot driven by scripted keyboard and mouse (its own script) or any --input script: it moves, "
    "turns and swings (4 seconds)",
    4.0,
    "headless/player_input_keyboard.input",
    [] {
      SceneManager::RegisterScene("PlayerInput", BuildScene);
      SceneManager::LoadScene("PlayerInput");
    },
    [] { return g_moved && g_turned && g_swung; },
    nullptr,
    "the player's robot did not move, turn and swing from the input",
});

}  // namespace
}  // namespace vornak::headless
