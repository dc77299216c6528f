#pragma once
// The gameplay scene's interface of UIRootFixture drawn on the OpenGL device
// of the hidden golden-image window: a test compares what it shows with a
// golden image. The test is skipped where the machine has no GL 3.3 context
// or no default font.

#include <gtest/gtest.h>

#include <string>

#include "engine/Device.h"
#include "engine/ui/UIModule.h"
#include "tests/ui/GoldenImage.h"
#include "tests/ui/root/UIRootFixture.h"

class GoldenUIRootFixture : public UIRootFixture {
 protected:
  void SetUp() override {
    std::string error;
    module = uitest::GoldenScreen::Module(error);
    if (module == nullptr) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
    if (!uitest::GoldenScreen::HasFont()) GTEST_SKIP() << "no default font installed";
    engine::Device::SetScreenSize(uitest::GoldenScreen::Width, uitest::GoldenScreen::Height);
    UIRootFixture::SetUp();
    ui.Install(engine, module);
  }
  // Takes the interface off the device before the scene goes.
  void UninstallUI() { ui.Uninstall(); }

  engine::RenderModule* module = nullptr;
  engine::UIModule ui;
};
