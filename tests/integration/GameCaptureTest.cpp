// The real game drawn in a hidden window (SDL's offscreen driver and the
// OpenGL device): the title screen of a first start and a fight in the
// arena, each compared with its golden image within a tolerance. The image
// is the game's own next frame, with everything queued for it. Run with
// VORNAK_UPDATE_GOLDEN=1 to write the images again, on purpose only.

#include <gtest/gtest.h>

#include <string>

#include "app/common/GameRun.h"
#include "engine/Device.h"
#include "flow/GameFlowManager.h"
#include "tests/TestPaths.h"
#include "tests/integration/HeadlessGame.h"
#include "tests/ui/GoldenImage.h"

namespace {

using uitest::GoldenScreen;
using vornak::integration::HeadlessGame;

class GameCaptureTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = GoldenScreen::Module(error);
    if (window == nullptr) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
    if (!GoldenScreen::HasFont()) GTEST_SKIP() << "no default font installed";
    engine::Device::SetScreenSize(GoldenScreen::Width, GoldenScreen::Height);
  }
  static std::string Folder() { return std::string(VORNAK_TEST_DATA_DIR) + "/golden"; }

  engine::RenderModule* window = nullptr;
};

TEST_F(GameCaptureTest, TheTitleScreenOfAFirstStart) {
  HeadlessGame game(1, {}, window);
  vornak::app::StartGame();
  ASSERT_TRUE(
      game.StepUntil([] { return HeadlessGame::Flow() != nullptr && HeadlessGame::Flow()->IsOnTitleScreen(); }, 20.0));
  game.StepUntil([] { return false; }, 1.5);  // the title's opening settles
  GoldenScreen::Expect(*window, "title", Folder(), [&] { game.Frame(); });
}

TEST_F(GameCaptureTest, AFightInTheArena) {
  HeadlessGame game(1, {}, window);
  std::string error;
  ASSERT_TRUE(game.StartArenaFight(15, error)) << error;
  game.StepUntil([] { return false; }, 1.0);
  GoldenScreen::Expect(*window, "fight", Folder(), [&] { game.Frame(); });
}

}  // namespace
