#pragma once
// The hidden window a capture test draws the real game in: opened once for the
// test program at the golden size, with the game's screen that size too; the
// test skips when the machine has no OpenGL 3.3 context or no default font.

#include <gtest/gtest.h>

#include <string>

#include "engine/Device.h"
#include "engine/render/RenderModule.h"
#include "tests/ui/GoldenImage.h"

namespace vornak::integration {

template <class Base = ::testing::Test>
class CaptureWindow : public Base {
 protected:
  void SetUp() override {
    std::string error;
    window = uitest::GoldenScreen::Module(error);
    if (window == nullptr) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
    if (!uitest::GoldenScreen::HasFont()) GTEST_SKIP() << "no default font installed";
    engine::Device::SetScreenSize(uitest::GoldenScreen::Width, uitest::GoldenScreen::Height);
  }

  engine::RenderModule* window = nullptr;
};

}  // namespace vornak::integration
