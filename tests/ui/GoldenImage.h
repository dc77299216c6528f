#pragma once
// Interface screens drawn on the OpenGL device through SDL's offscreen driver
// and compared with golden images kept beside the test, within a tolerance.
// A suite skips when no GL 3.3 context or no default font is there; running
// with VORNAK_UPDATE_GOLDEN=1 writes the images instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "tests/TestPaths.h"

namespace uitest {

class GoldenScreen {
 public:
  static constexpr int Width = 480, Height = 270;

  // Opens the hidden window once for the whole test program.
  static engine::RenderModule* Module(std::string& error) {
    static std::unique_ptr<engine::RenderModule> module;
    static std::string openError;
    static bool tried = false;
    if (!tried) {
      tried = true;
      engine::WindowSettings settings;
      settings.width = Width;
      settings.height = Height;
      settings.hidden = true;
      settings.vsync = false;
      module = engine::RenderModule::CreateWindowed(settings, openError);
    }
    error = openError;
    return module.get();
  }
  static bool HasFont() { return engine::Font::Default(14) != nullptr; }

  // Draws a frame and compares it with golden/<name>.png beside the test's
  // folder (or in `folder`): the mean channel difference at most 2 and at
  // most 1% of pixels off by more than 32. The image is the screenshot the
  // frame writes at the end of its own render, so it holds everything queued
  // for that frame (instanced crowds, immediate meshes) as the player sees it.
  // `drawFrame` draws that frame: by default the interface is laid out and the
  // frame rendered at once; a running game passes one step of its loop.
  // `shift` forgives a camera that may stand that many pixels off (see
  // ExpectMatches).
  static void Expect(engine::RenderModule& module, const std::string& name, const std::string& folder = {},
                     const std::function<void()>& drawFrame = {}, int shift = 0) {
    const std::string shot =
        (std::filesystem::temp_directory_path() / ("vornak-golden-" + std::to_string(getpid()) + "-" + name + ".png"))
            .string();
    bool written = false;
    std::string shotError = "the frame wrote no screenshot";
    engine::ScreenCapture::CaptureScreenshot(shot, [&](bool ok, const std::string& why) {
      written = ok;
      shotError = ok ? std::string() : why;
    });
    if (drawFrame) {
      drawFrame();
    } else {
      engine::Canvas::ForceUpdateCanvases();
      module.RenderFrame();
    }
    ASSERT_TRUE(written) << shotError;
    auto captured = engine::Texture2D::Load(shot);
    std::filesystem::remove(shot);
    ASSERT_TRUE(captured) << "the screenshot " << shot << " cannot be read back";
    ASSERT_EQ(captured->width(), Width);
    ASSERT_EQ(captured->height(), Height);
    ExpectMatches(*captured, name, folder.empty() ? std::string(VORNAK_TEST_DATA_DIR) + "/../golden" : folder, shift);
  }

  // Compares an image with golden/<name>.png in `folder` within the
  // tolerance above (the golden's own size), or writes it there with
  // VORNAK_UPDATE_GOLDEN=1. A frame that differs is kept in the temporary
  // folder as <name>-actual.png for a look. With a `shift`, a pixel is far
  // off only when no golden pixel within that many pixels of it is close:
  // a frame whose camera turned a pixel further has every edge a pixel off.
  static void ExpectMatches(const engine::Texture2D& frame, const std::string& name, const std::string& folder,
                            int shift = 0) {
    std::string error;
    const std::string golden = folder + "/" + name + ".png";
    const char* update = std::getenv("VORNAK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
      std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
      ASSERT_TRUE(frame.SavePNG(golden, error)) << error;
      GTEST_SKIP() << "golden image written to " << golden;
    }
    auto expected = engine::Texture2D::Load(golden);
    ASSERT_TRUE(expected) << "missing " << golden << " (run with VORNAK_UPDATE_GOLDEN=1 to make it)";
    ASSERT_EQ(frame.width(), expected->width());
    ASSERT_EQ(frame.height(), expected->height());
    double mean = 0, farOff = 0;
    const auto& a = frame.GetPixels32();
    const auto& b = expected->GetPixels32();
    const int width = frame.width(), height = frame.height();
    const auto worstOf = [&](std::size_t i, std::size_t j) {
      int worst = 0;
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(static_cast<int>(a[i][c]) - static_cast<int>(b[j][c])));
      return worst;
    };
    const auto closeNearby = [&](int x, int y) {
      for (int ny = std::max(0, y - shift); ny <= std::min(height - 1, y + shift); ++ny)
        for (int nx = std::max(0, x - shift); nx <= std::min(width - 1, x + shift); ++nx)
          if (worstOf(static_cast<std::size_t>(y * width + x), static_cast<std::size_t>(ny * width + nx)) <= 32)
            return true;
      return false;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (int c = 0; c < 3; ++c) mean += std::abs(static_cast<int>(a[i][c]) - static_cast<int>(b[i][c]));
      if (worstOf(i, i) > 32 && (shift == 0 || !closeNearby(static_cast<int>(i) % width, static_cast<int>(i) / width)))
        farOff += 1;
    }
    mean /= static_cast<double>(a.size() * 3);
    farOff /= static_cast<double>(a.size());
    if (mean > 2.0 || farOff > 0.01) {
      const std::string actual = (std::filesystem::temp_directory_path() / (name + "-actual.png")).string();
      frame.SavePNG(actual, error);
      ADD_FAILURE() << "frame differs from " << golden << ": mean " << mean << ", " << farOff * 100
                    << "% of pixels far off; this frame is in " << actual;
    }
  }
};

}  // namespace uitest
