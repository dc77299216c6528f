// The game window: opens it with the demo scene and runs the frame loop until
// the window is closed (or, with --frames N, for N frames).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DemoScene.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"

int main(int argc, char** argv) {
  long frames = -1;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || frames < 0) {
        std::fprintf(stderr, "vornak: --frames needs a whole number, got \"%s\"\n", argv[i]);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "usage: vornak [--frames N] [--screenshot file.png]\n");
      return 2;
    }
  }

  engine::Engine engine;
  std::string error;
  engine::WindowSettings settings;
  settings.title = "Vornak";
  auto renderer = engine::RenderModule::CreateWindowed(settings, error);
  if (!renderer) {
    engine::Debug::LogError(engine::Format("vornak: {}", error));
    return 1;
  }
  engine::Debug::Log(engine::Format("vornak: {}", renderer->device().description()));
  // Input reads the window's events; the window keeps only the quit request.
  auto input = engine::InputModule::CreateForDevice();
  engine.RegisterModule(*input, 0);
  engine.RegisterModule(*renderer, 100);
  demo::BuildDemoScene();

  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (renderer->window()->closeRequested()) break;
    if (!screenshot.empty() && frames > 0 && frame == frames - 1) engine::ScreenCapture::CaptureScreenshot(screenshot);
    engine.RunFrame();
  }
  engine.Shutdown();
  engine.UnregisterModule(*renderer);
  engine.UnregisterModule(*input);
  return 0;
}
