#pragma once
// The catalogue picture tool: it photographs every level-object template on
// its stage, one a frame after the last, against a white and a black
// background, recovers a picture with transparency from the pair, writes it
// beside the template's path in the content folder (where the library's rows
// find it), and at the end writes the catalogue the editor reads. While it
// runs, the game's objects behave as in the editor (enemy spawners show and
// count their robots) without the editor running.
//
//   tool->TemplatePaths = catalogue paths;  tool->StartScreenshotting();  // later frames do the rest

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/LevelObjectEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

class LevelEditorScreenshotManager : public Singleton<LevelEditorScreenshotManager> {
 public:
  // The cameras and the container; inactive except while the tool runs.
  engine::Ref<engine::GameObject> ScreenshotStage;
  engine::Ref<engine::Transform> ObjectToShootContainer;
  engine::Ref<engine::Camera> MainCamera;
  // On the main camera's view, over a white and a black background.
  engine::Ref<engine::Camera> WhiteCamera;
  engine::Ref<engine::Camera> BlackCamera;
  int TransparentScreenshotLayer = 0;
  int OutputWidth = 128;
  int OutputHeight = 128;
  engine::Vector3 CameraSourceAngle{-1.0f, 0.8f, -1.0f};
  // When not empty, only this template is photographed.
  std::string DebugTemplateOverride;
  // The templates, by catalogue path in catalogue order (ours are made in
  // code, so their paths stand for the template files).
  std::vector<std::string> TemplatePaths;
  // Where the pictures and the catalogue go: the content folder.
  std::string ProjectDataFolder;

  // The tool is running.
  static inline bool _isScreenshotting = false;
  static constexpr int ImageWidth = 1024;
  static constexpr int ImageHeight = 576;

  static bool IsTakingScreenshots() { return _isScreenshotting; }

  void StartScreenshotting();
  // Photographs one entry, as one step of the run does.
  void takeAndPopulateScreenshot(const std::shared_ptr<LevelObjectEntry>& entry);
  // The scene's main camera at ImageWidth x ImageHeight as a PNG in the
  // temporary folder; its path (empty when nothing could be drawn).
  static std::string takeScreenshotToTempFile();

  // A pixel of the object from its pixels over white and over black: the
  // coverage is what the black rendering lacks of the white one.
  static engine::Color TransparentPixel(const engine::Color& overWhite, const engine::Color& overBlack);
  // The same over two renderings of one size (the shorter decides).
  static std::vector<engine::Color32> TransparentPixels(const std::vector<engine::Color32>& overWhite,
                                                        const std::vector<engine::Color32>& overBlack);

  // The catalogue as built so far, one entry per template in order.
  const std::vector<std::shared_ptr<LevelObjectEntry>>& Entries() const { return _levelObjects; }
  // The box the last photograph was framed on.
  const engine::Bounds& LastBounds() const { return _debugLastBounds; }

 protected:
  void Update() override;

 private:
  engine::Routine photographWhenReady(std::shared_ptr<LevelObjectEntry> entry, engine::Ref<engine::GameObject> object);
  void centerCameraAround();
  void takeTransparentScreenshot(const LevelObjectEntry& entry);
  void onAllScreenshotsCompleted();
  std::string contentFolder() const;

  int _nextScreenshotIndex = -1;
  int _lastScreenshotTakenIndex = -1;
  std::vector<std::string> _filesInDirectory;
  std::vector<std::shared_ptr<LevelObjectEntry>> _levelObjects;
  engine::Bounds _debugLastBounds;
};
