/*
 * Drives the input module through the fixture's frame loop. One test writes a script file,
 * registers the module made from it and lets a behaviour count what it sees in Update. The other
 * hands over a path that cannot be opened and checks that frames still advance.
 */
#include "engine/input/InputModule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "tests/engine/base/TempFolder.h"

namespace engine {
namespace {

// Counts the frames in which Update saw the jump key pressed, held and released.
class JumpWatcher : public Behaviour {
 public:
  int pressed = 0, held = 0, released = 0;

 protected:
  void Update() override {
    pressed += Input::GetKeyDown(KeyCode::Space) ? 1 : 0;
    held += Input::GetKey(KeyCode::Space) ? 1 : 0;
    released += Input::GetKeyUp(KeyCode::Space) ? 1 : 0;
  }
};

class InputModuleTest : public testing::EngineFixture {
 protected:
  void TearDown() override {
    // The module is unregistered by reference, so that has to happen before reset destroys it. The
    // null check covers a test that stopped before creating one.
    EngineFixture::TearDown();
    if (_module) engine.UnregisterModule(*_module);
    _module.reset();
    Input::Reset();
  }
  std::unique_ptr<InputModule> _module;
};

TEST_F(InputModuleTest, AScriptFileDrivesBehavioursThroughTheFrameLoop) {
  const engine::testing::TempFolder folder;
  const std::string path = folder / "jump.input";
  std::ofstream(path) << "# jump on the third frame, hold for two more\n2 key_down Space\n5 key_up Space\n";
  bool ok = false;
  _module = InputModule::CreateHeadless(path, &ok);
  ASSERT_TRUE(ok);
  engine.RegisterModule(*_module, -100);
  auto* watcher = GameObject::Create("Player")->AddComponent<JumpWatcher>();
  // Eight steps run frames 0 to 7. The key goes down on frame 2 and up on frame 5, so it reads as
  // held on frames 2, 3 and 4.
  step(8);
  EXPECT_EQ(watcher->pressed, 1);
  EXPECT_EQ(watcher->held, 3);
  EXPECT_EQ(watcher->released, 1);
  ASSERT_NE(_module->script(), nullptr);
  EXPECT_EQ(_module->script()->pendingCount(), 0u);
}

TEST_F(InputModuleTest, AnUnreadableScriptIsReportedAndInputStillRuns) {
  // Starts as true so that the false below must have been written by CreateHeadless.
  bool ok = true;
  _module = InputModule::CreateHeadless("/nonexistent/none.input", &ok);
  EXPECT_FALSE(ok);
  engine.RegisterModule(*_module);
  step(2);
  EXPECT_EQ(Input::state().frame(), 2u);
}

}  // namespace
}  // namespace engine
