#pragma once
// The engine with the headless render module (320 x 240, the null device)
// and one camera 10 units back along -z looking down +z; Draws() steps a
// frame and answers how many draw calls it made.

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"

namespace engine::testing {

class HeadlessRenderFixture : public EngineFixture {
 protected:
  void SetUp() override {
    module = RenderModule::CreateHeadless(320, 240);
    engine.RegisterModule(*module, 100);
    camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->SetPosition(Vector3(0, 0, -10));
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine.UnregisterModule(*module);
  }
  std::uint64_t Draws() {
    const std::uint64_t before = module->device().stats().drawCalls;
    step();
    return module->device().stats().drawCalls - before;
  }

  std::unique_ptr<RenderModule> module;
  Camera* camera = nullptr;
};

}  // namespace engine::testing
