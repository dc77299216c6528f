// The player's hands on a robot without any device: the scripted keyboard,
// mouse or gamepad goes through the input manager and the player input
// controller into the key state of the player's robot. The run prints what
// reached the robot and succeeds when it moved, turned and swung.
#include <string>

#include "HeadlessScenario.h"
#include "PlayerRobotScene.h"
#include "engine/Prelude.h"
#include "robots/FirstPersonMover.h"

namespace vornak::headless {
namespace {

bool g_moved = false;
bool g_turned = false;
bool g_swung = false;

// Reads the player's key state after the input has been written each frame.
class KeyStateWatcher : public Behaviour {
 public:
  Ref<FirstPersonMover> robot;

 protected:
  void LateUpdate() override {
    if (!robot) return;
    const std::string v = robot->GetVariablesAsString();
    if (!g_moved && KeyStateValue(v, "_verticalMovement") > 0.5f) {
      g_moved = true;
      Debug::Log("[PlayerInput] the robot moves forward");
    }
    if (!g_turned && KeyStateValue(v, "_horizontalCursorMovement") != 0.0f) {
      g_turned = true;
      Debug::Log("[PlayerInput] the robot turns");
    }
    if (!g_swung && KeyStateValue(v, "_attackKeyDown") > 0.5f) {
      g_swung = true;
      Debug::Log("[PlayerInput] the robot swings");
    }
  }
};

void BuildScene(Scene&) {
  g_moved = g_turned = g_swung = false;
  BuildPlayerInputManagers();
  FirstPersonMover* robot = SpawnPlayerRobotWithInput("PlayerInput");
  if (robot == nullptr) return;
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
