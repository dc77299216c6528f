/*
 * Checks where a text label is anchored on screen relative to the object that carries it. The
 * fixture registers a headless 800 by 600 render module with the engine, so the frames a test
 * steps through are drawn without a window. One test asks for the anchor with a main camera in
 * place, the other without.
 */
#include "core/util/TextRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"

namespace {

class TextRendererTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    render = engine::RenderModule::CreateHeadless(800, 600);
    engine.RegisterModule(*render, 1000);
  }
  void TearDown() override {
    // The base teardown runs while the render module is still registered. The module is
    // unregistered before it is freed, so the engine keeps no reference to a destroyed module.
    EngineFixture::TearDown();
    engine.UnregisterModule(*render);
    render.reset();
  }
  std::unique_ptr<engine::RenderModule> render;
};

TEST_F(TextRendererTest, TheLabelHangsBelowTheObjectsScreenPointFromTheTop) {
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 10.0f));
  auto* label = target->AddComponent<TextRenderer>();
  label->TextContent = "Bot 7";
  step(2);  // draws through the render module's overlay pass

  engine::Vector2 anchor;
  ASSERT_TRUE(label->GetLabelAnchor(anchor));
  // The target lies straight ahead of a camera in its default pose, so it projects to the screen
  // centre. With a width of 800 the expected x is 400 - 50 = 350.
  EXPECT_NEAR(anchor.x, 0.5f * static_cast<float>(engine::Screen::width()) - 50.0f, 0.01f);
  EXPECT_NEAR(anchor.y, 0.5f * static_cast<float>(engine::Screen::height()), 0.01f);
  EXPECT_EQ(engine::RenderModule::Active(), render.get());
}

TEST_F(TextRendererTest, WithoutAMainCameraThereIsNoLabel) {
  auto* label = engine::GameObject::Create("Target")->AddComponent<TextRenderer>();
  label->TextContent = "x";
  step();
  engine::Vector2 anchor;
  EXPECT_FALSE(label->GetLabelAnchor(anchor));
}

}  // namespace
