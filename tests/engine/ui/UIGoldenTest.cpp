// The sample panel drawn on the OpenGL device through SDL's offscreen driver
// and compared with a golden image. Skipped when no GL 3.3 context can be made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SamplePanel.h"
#include "UITestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIModule.h"
#include "tests/TestPaths.h"

namespace engine::testing {
namespace {

// Shared by the window, the canvas, the frame read back and the golden image; changing it means
// writing the golden image again.
constexpr int kWidth = 128, kHeight = 96;

// One module, and so one window and context, serves the whole suite. The error sits beside it
// because the module is made before any test exists, while the skip message is written later, in
// SetUp.
std::unique_ptr<RenderModule>& SharedModule() {
  static std::unique_ptr<RenderModule> module;
  return module;
}
std::string& OpenError() {
  static std::string error;
  return error;
}

class UIGoldenTest : public UITest {
 protected:
  static void SetUpTestSuite() {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    settings.vsync = false;
    SharedModule() = RenderModule::CreateWindowed(settings, OpenError());
  }
  // Closes the window when the suite ends instead of leaving it to the destruction of statics at
  // exit.
  static void TearDownTestSuite() { SharedModule().reset(); }
  void SetUp() override {
    // The skip returns from SetUp at once and the test body doesn't run, but TearDown still does,
    // so ui.Uninstall() is also reached when Install was never called.
    if (!SharedModule()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << OpenError();
    UITest::SetUp();
  }
  void TearDown() override {
    // Detaches the UI while the engine is still there, before the base class tears it down.
    ui.Uninstall();
    UITest::TearDown();
  }
  UIModule ui;
};

TEST_F(UIGoldenTest, SamplePanelMatchesTheGoldenImage) {
  if (Font::Default(14) == nullptr) GTEST_SKIP() << "no default font installed";
  RenderModule& module = *SharedModule();
  ui.Install(engine, &module);
  // The panel leaves a band of the frame undrawn: a camera clears the frame to
  // transparent black first, so no pixel compared is left undefined.
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color(0, 0, 0, 0));
  RectTransform* root = MakeCanvas(kWidth, kHeight);
  BuildSamplePanel(root);
  std::string error;
  auto layout = UILayout::Load("sample_panel", error);
  ASSERT_TRUE(layout) << error;
  layout->Apply(*root);
  // Brings the canvas up to date with the layout just applied, before the frame is drawn and then
  // read back.
  Canvas::ForceUpdateCanvases();
  module.RenderFrame();
  Texture2D frame(kWidth, kHeight);
  frame.ReadPixels(nullptr, 0, 0, kWidth, kHeight);

  const std::string golden = std::string(VORNAK_TEST_DATA_DIR) + "/golden/sample-panel.png";
  const char* update = std::getenv("VORNAK_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    ASSERT_TRUE(frame.SavePNG(golden, error)) << error;
    // Skips so that a run that wrote the image isn't reported as having compared it.
    GTEST_SKIP() << "golden image written to " << golden;
  }
  auto expected = Texture2D::Load(golden);
  ASSERT_TRUE(expected) << "missing " << golden << " (run with VORNAK_UPDATE_GOLDEN=1 to make it)";
  // The loop below indexes both pixel arrays with one counter, so the sizes must agree first.
  ASSERT_EQ(expected->width(), kWidth);
  ASSERT_EQ(expected->height(), kHeight);
  double mean = 0, farOff = 0;
  const auto& a = frame.GetPixels32();
  const auto& b = expected->GetPixels32();
  for (std::size_t i = 0; i < a.size(); ++i) {
    int worst = 0;
    // Red, green and blue only; alpha isn't compared.
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(static_cast<int>(a[i][c]) - static_cast<int>(b[i][c]));
      mean += d;
      worst = std::max(worst, d);
    }
    if (worst > 32) farOff += 1;
  }
  mean /= static_cast<double>(a.size() * 3);
  farOff /= static_cast<double>(a.size());
  // The mean catches a slight change over the whole frame, the share of far-off pixels a strong
  // change in a small place. With 12288 pixels, 150 of them off by 100 in each channel give a mean
  // of only 1.22, but at 1.22% they are over the second limit.
  if (mean > 2.0 || farOff > 0.01) {
    const std::string actual = (std::filesystem::temp_directory_path() / "sample-panel-actual.png").string();
    frame.SavePNG(actual, error);
    ADD_FAILURE() << "frame differs from " << golden << ": mean " << mean << ", " << farOff * 100
                  << "% of pixels far off; this frame is in " << actual;
  }
  // The panel's background colour shows at a spot no widget covers.
  const Color32 background = frame.GetPixel32(kWidth / 2 - 50, kHeight / 2 + 20);
  // 0x1E is 30, and 94% of it is 28.2, so a red value from 17 to 40 passes.
  EXPECT_NEAR(background.r, 0x1E * 0.94, 12);  // #1E2A38 at 94% over the black clear
}

}  // namespace
}  // namespace engine::testing
