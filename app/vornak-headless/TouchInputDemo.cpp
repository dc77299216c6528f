// The touch controls on a device without a touch screen: scripted fingers
// go through the UI's event system to the on-screen move and attack sticks,
// and from there through the touch input handler into the key state of the
// player's robot. Run with "-google_play_pc=false" (the edition with a touch
// screen), so that touches switch the interface to the touch controls; the
// run prints what reached the robot and succeeds when it moved and swung.
#include <string>

#include "HeadlessScenario.h"
#include "PlayerRobotScene.h"
#include "engine/Device.h"
#include "engine/Prelude.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "input/InputManager.h"
#include "input/TouchControlsUI.h"
#include "input/TouchControlsUIBuilder.h"
#include "robots/FirstPersonMover.h"

namespace vornak::headless {
namespace {

bool g_touchMode = false;
bool g_moved = false;
bool g_swung = false;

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
    if (!g_moved && KeyStateValue(v, "_verticalMovement") > 0.5f) {
      g_moved = true;
      Debug::Log("[TouchInput] the move stick moves the robot forward");
    }
    if (!g_swung && KeyStateValue(v, "_attackKeyDown") > 0.5f) {
      g_swung = true;
      Debug::Log("[TouchInput] the attack stick swings");
    }
  }
};

void BuildScene(Scene&) {
  g_touchMode = g_moved = g_swung = false;
  BuildPlayerInputManagers();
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

  FirstPersonMover* robot = SpawnPlayerRobotWithInput("TouchInput");
  if (robot == nullptr) return;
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
