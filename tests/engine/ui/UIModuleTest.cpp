/*
 * Runs UIModule without a render module and counts batch builds, to check that a frame rebuilds a
 * canvas after a change to it, leaves it alone otherwise, and does nothing once the module is
 * uninstalled.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPrelude.h"

namespace engine::testing {
namespace {

class UIModuleTest : public UITest {};

TEST_F(UIModuleTest, HeadlessFramesLayOutAndBatchChangedCanvases) {
  UIModule ui;
  ui.Install(engine);
  RectTransform* root = MakeCanvas();
  Image* image = MakeImage("Box", root, {0, 0}, {10, 10});
  step();
  const std::uint64_t builds = canvas->batchBuilds();
  // One image is one quad, drawn as two triangles of three vertices.
  ASSERT_EQ(canvas->vertices().size(), 6u);
  step(3);
  EXPECT_EQ(canvas->batchBuilds(), builds);
  image->rectTransform()->SetSizeDelta({20, 10});
  step();
  EXPECT_EQ(canvas->batchBuilds(), builds + 1);
  EXPECT_NEAR(canvas->vertices()[1].position[0] - canvas->vertices()[0].position[0], 20, 1e-3f);
  ui.Uninstall();
  // A change that would have caused a rebuild while installed.
  image->SetColor(Color::red());
  step();
  EXPECT_EQ(canvas->batchBuilds(), builds + 1);
}

}  // namespace
}  // namespace engine::testing
