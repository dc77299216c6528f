/*
 * Starts the game with its own settings and save folder, steps it frame by frame to the title
 * screen, then builds a camera stage and steps on until the picture tool reports that it is done.
 * Both waits have a frame limit, so a stuck game ends in an error and not in a hang. Failed
 * pictures are known only through the tool's warnings, which a log hook counts; that count decides
 * the exit status. Setup and teardown are strictly ordered, since the engine and the chunks refer
 * to modules and a mesh pool that live on Run's stack.
 */
#include "CataloguePictures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/StartupScenes.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "flow/GameFlowManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "voxels/Chunk.h"
#include "voxels/MeshJobPool.h"

namespace {

// A lens of the stage: orthographic, seeing only the stage's layer, drawing
// only when the tool asks it to.
engine::Camera* stageCamera(engine::GameObject& object, const engine::Color& background) {
  // Everything but the background is the same for the stage's three cameras, so their pictures
  // differ only where the object leaves the background showing.
  auto* camera = object.AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetNearClipPlane(1.0f);
  camera->SetFarClipPlane(300.0f);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(background);
  camera->SetCullingMask(1 << CataloguePictures::StageLayer);
  camera->SetDepth(-100.0f);
  return camera;
}

// The tool and its stage: the object's container at the world's origin, the
// main camera framing it, the white and the black camera on its view.
LevelEditorScreenshotManager* buildStage(const std::string& contentFolder) {
  engine::GameObject* root = engine::GameObject::Create("LevelEditorScreenshotManager");
  auto* tool = root->AddComponent<LevelEditorScreenshotManager>();
  engine::GameObject* stage = engine::GameObject::Create("ScreenshotStage", root->transform());
  // Switched off before its children and cameras are added, so the stage is inactive when Run
  // starts the tool.
  stage->SetActive(false);
  engine::GameObject* container = engine::GameObject::Create("ObjectToShootContainer", stage->transform());
  engine::GameObject* main = engine::GameObject::Create("MainCamera", stage->transform());
  // White and black are children of the main camera, so moving that one to frame an object moves
  // all three.
  engine::GameObject* white = engine::GameObject::Create("WhiteCamera", main->transform());
  engine::GameObject* black = engine::GameObject::Create("BlackCamera", main->transform());
  tool->ScreenshotStage = stage;
  tool->ObjectToShootContainer = container->transform();
  tool->MainCamera = stageCamera(*main, engine::Color::black());
  // Only the main camera's component is disabled here; the white and black ones are left as
  // stageCamera made them.
  tool->MainCamera->SetEnabled(false);
  tool->WhiteCamera = stageCamera(*white, engine::Color::white());
  tool->BlackCamera = stageCamera(*black, engine::Color::black());
  tool->TransparentScreenshotLayer = CataloguePictures::StageLayer;
  tool->OutputWidth = CataloguePictures::PictureSize;
  tool->OutputHeight = CataloguePictures::PictureSize;
  // Run reads the size of this list for its frame limit and its summary, so it has to be filled
  // before buildStage returns.
  tool->TemplatePaths = LevelObjectTemplates::CataloguePaths();
  tool->ProjectDataFolder = contentFolder;
  return tool;
}

}  // namespace

int CataloguePictures::Run(const std::string& contentFolder) {
  // Made absolute because it goes both into the environment and to the tool, so neither use
  // depends on the working directory.
  const std::string content = std::filesystem::absolute(contentFolder).lexically_normal().string();
  // Hidden, on any machine: no display server is needed.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // A last argument of 0 keeps a driver the caller has already chosen; the content and data
  // folders use 1, so this run's paths always win.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("VORNAK_CONTENT_DIR", content.c_str(), 1);
  // A new Guid in the name keeps runs at the same time out of each other's saves.
  const std::filesystem::path saves =
      std::filesystem::temp_directory_path() / ("vornak-catalogue-" + engine::Guid::NewGuid());
  std::filesystem::create_directories(saves);
  setenv("VORNAK_DATA_DIR", saves.string().c_str(), 1);

  int missing = 0;
  // Counts warnings by their message prefix, taking each as one missing picture, so changing that
  // prefix in the tool would hide failures. The hook holds a reference to `missing` and is removed
  // before Run returns.
  const engine::LogHookHandle hook = engine::Debug::AddLogHook([&missing](const engine::LogEntry& entry) {
    if (entry.type == engine::LogType::Warning && entry.message.starts_with("[LevelEditorScreenshotManager]")) {
      std::fprintf(stderr, "vornak-levels: %s\n", entry.message.c_str());
      ++missing;
    }
  });
  // Starts as failure; only a run whose pictures were finished can change it, so each early way
  // out reports 1.
  int status = 1;
  {
    engine::Engine engine;
    std::string error;
    engine::WindowSettings settings;
    settings.title = "vornak-levels";
    settings.width = LevelEditorScreenshotManager::ImageWidth;
    settings.height = LevelEditorScreenshotManager::ImageHeight;
    settings.hidden = true;
    settings.vsync = false;
    // Not a module of the engine: nothing is drawn but what the tool asks for.
    const std::unique_ptr<engine::RenderModule> window = engine::RenderModule::CreateWindowed(settings, error);
    if (!window) {
      std::fprintf(stderr, "vornak-levels: no window to draw the pictures in: %s\n", error.c_str());
    } else {
      const auto input = engine::InputModule::CreateHeadless();
      const auto audio = engine::AudioModule::CreateNull();
      engine.RegisterModule(*input, -100);
      engine.RegisterModule(*audio, 900);
      // The same pictures on every run: the random generator seeded, and the
      // voxel meshes built on this thread before each frame.
      engine::Random::InitState(1);
      Cubrix::MeshJobPool meshJobs(0);
      // The chunks keep a pointer to this local pool, which is why it is reset to null before the
      // pool goes out of scope.
      Cubrix::Chunk::SetThreadPool(&meshJobs);
      // Queued meshes are built first, so the frame that follows finds them ready.
      const auto step = [&meshJobs](engine::HeadlessRunner& runner) {
        meshJobs.RunPending();
        runner.Step(1);
      };
      {
        engine::HeadlessRunner runner(engine);
        RuntimeJsonSettings::ApplyCustomConverters();
        StartupScenes::Register();
        engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
        const auto onTitle = [] {
          // The manager may not exist yet in the first frames; that counts as not being on the
          // title screen.
          const GameFlowManager* flow = GameFlowManager::Instance();
          return flow != nullptr && flow->IsOnTitleScreen();
        };
        // At most 3600 frames, a minute of play at 60 frames a second.
        for (int frame = 0; frame < 60 * 60 && !onTitle(); ++frame) step(runner);
        if (!onTitle()) {
          std::fprintf(stderr, "vornak-levels: the game never reached its title screen\n");
        } else {
          LevelEditorScreenshotManager* tool = buildStage(content);
          const std::size_t templates = tool->TemplatePaths.size();
          tool->StartScreenshotting();
          // A few frames each, half a second more for a robot.
          const long limit = static_cast<long>(templates) * 60 + 600;
          for (long frame = 0; frame < limit && LevelEditorScreenshotManager::IsTakingScreenshots(); ++frame)
            step(runner);
          if (LevelEditorScreenshotManager::IsTakingScreenshots()) {
            std::fprintf(stderr, "vornak-levels: the pictures were not done after %ld frames\n", limit);
            // The flag is static and would outlast this tool, so it is cleared by hand after a
            // timeout.
            LevelEditorScreenshotManager::_isScreenshotting = false;
          } else {
            // With 40 templates and 2 warnings this prints 38 pictures, and the status stays 1.
            std::printf("vornak-levels: %zu pictures of %zu templates in %s, and the catalogue\n",
                        templates - static_cast<std::size_t>(missing), templates, content.c_str());
            status = missing == 0 ? 0 : 1;
          }
        }
        // Runs on success and on both failures, while the modules and the mesh pool still exist.
        engine.Shutdown();
      }
      // Jobs still queued are finished before the chunks lose their pool.
      meshJobs.RunPending();
      Cubrix::Chunk::SetThreadPool(nullptr);
      // The engine was given references to modules owned by the unique_ptrs here, so they are
      // unregistered before those free them.
      engine.UnregisterModule(*audio);
      engine.UnregisterModule(*input);
    }
  }
  engine::Debug::RemoveLogHook(hook);
  // By now the engine has been destroyed, so the folder is removed after its last use.
  std::filesystem::remove_all(saves);
  return status;
}
