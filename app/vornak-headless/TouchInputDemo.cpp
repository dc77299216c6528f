// The touch controls on a device without a touch screen: scripted fingers
// go through the UI's event system to the on-screen move and attack sticks,
// and from there through the touch input handler into the key state of the
// player's robot. Run with "-google_play_pc=false" (the edition with a touch
// screen), so that touches switch the interface to the touch controls; the
// run prints what reached the robot and succeeds when it moved and swung.
#include <cstdlib>
#include <string>
#include <string_view>

#include "HeadlessScenario.h"
#include "core/GlobalEventManager.h"
#include "core/TimeManager.h"
#include "engine/Device.h"
#include "engine/Prelude.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "input/TouchControlsUI.h"
#include "input/TouchControlsUIBuilder.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"

namespace vornak::headless {
namespace {

bool g_touchMode = false;
bool g_moved = false;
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
class TouchKeyStateWatcher : public Behaviour {
 public:
  Ref<FirstPersonMover> robot;

 protected:
  void LateUpdate() override {
    if (!robot) return;
    if (!g_touchMode && InputManager::CurrentInterfaceMode() == InterfaceInputMode::TouchControls) {
      g_touchMode = true;
      Debug::Log("[TouchInput] the touch controls are in use");
    }
    const std::string v = robot->GetVariablesAsString();
    if (!g_moved && valueOf(v, "_verticalMovement") > 0.5f) {
      g_moved = true;
      Debug::Log("[TouchInput] the move stick moves the robot forward");
    }
    if (!g_swung && valueOf(v, "_attackKeyDown") > 0.5f) {
      g_swung = true;
      Debug::Log("[TouchInput] the attack stick swings");
    }
  }
};

void BuildScene(Scene&) {
  g_touchMode = g_moved = g_swung = false;
  GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  GameObject::Create("Time")->AddComponent<TimeManager>();
  auto* settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
  settings->Initialize();
  GameObject::Create("Input")->AddComponent<InputManager>()->Initialize();
  GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  // The touch HUD on a screen of the in-game interface's reference size, so
  // that the script's fingers land where the layout puts the sticks.
  engine::Device::SetScreenSize(1280, 720);
  engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<engine::Canvas>();
  auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetMatchWidthOrHeight(0.5f);
  canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
  TouchControlsUI* touch = TouchControlsUIBuilder::Build(canvas);
  touch->Initialize();
  touch->Show();

  GameObject* object = engine::Instantiate(RobotTemplates::Mech_Player, Vector3::zero(), Quaternion::identity());
  auto* robot = object->GetComponent<FirstPersonMover>();
  if (robot == nullptr) {
    Debug::LogError("[TouchInput] the player's robot could not be built");
    return;
  }
  // This scene has no network to give the robot control, so its input is turned on here.
  auto* input = robot->GetComponent<PlayerInputController>();
  if (input == nullptr) input = object->AddComponent<PlayerInputController>();
  input->SetEnabled(true);
  GameObject::Create("Watcher")->AddComponent<TouchKeyStateWatcher>()->robot = robot;
}

const HeadlessScenarioRegistration kScenario({
    "touch-input",
    "the player's robot driven by scripted fingers on the touch controls' move and attack sticks; run it with "
    "-google_play_pc=false (4 seconds)",
    4.0,
    "headless/player_input_touch.input",
    [] {
      SceneManager::RegisterScene("TouchInput", BuildScene);
      SceneManager::LoadScene("TouchInput");
    },
    [] { return g_touchMode && g_moved && g_swung; },
    nullptr,
    "the touch sticks did not move and swing the player's robot (was -google_play_pc=false given?)",
});

}  // namespace
}  // namespace vornak::headless
