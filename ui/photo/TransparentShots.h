#pragma once
// Pictures with a transparent background, made from a white-backed and a
// black-backed render of the same view: TransparentScreenshotter takes single
// shots in photo mode ("Screenshots/<guid>.png"), and
// TransparentBackgroundShotController records numbered frame sequences at a
// fixed capture frame rate ("Screenshots/<n>/<frame>.png").

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace TransparentImage {
// A shot camera: a switched-off camera that clears to its template's
// "BackgroundColor" and draws what the tool gives it
// (data/templates/Photo/WhiteShotCamera.json and BlackShotCamera.json).
engine::Template ShotCameraTemplate(const std::string& name);
inline const char* const WhiteShotCamera = "Photo/WhiteShotCamera";
inline const char* const BlackShotCamera = "Photo/BlackShotCamera";
// Per pixel: alpha = black.r - white.r + 1; colour = black / alpha (black
// where alpha is under 0.01).
void Compose(const engine::Texture2D& black, const engine::Texture2D& white, engine::Texture2D& out);
// "Screenshots/<new guid>.png", making the folder when it is missing.
std::string NewShotPath();
// The first "<base>/<n>" from 0 up that does not exist yet, made.
std::string NewSequenceFolder(const std::string& base);
}  // namespace TransparentImage

class TransparentScreenshotter : public engine::Behaviour {
 public:
  engine::Template WhiteCameraTemplate = TransparentImage::ShotCameraTemplate(TransparentImage::WhiteShotCamera);
  engine::Template BlackCameraTemplate = TransparentImage::ShotCameraTemplate(TransparentImage::BlackShotCamera);
  engine::Ref<engine::Camera> _whiteCamera;
  engine::Ref<engine::Camera> _blackCamera;

  // Makes the two shot cameras under the flown camera from their templates;
  // only robots' body parts and projectiles are drawn while the tool is on.
  void MatchCamera(engine::Camera* camera);
  void TakeShot();
  // Hides the placed object under the mouse (the main camera's ray, at most
  // 100 units, climbed up to the child of the world root or the level's
  // root) and everything active beneath it from the shot cameras.
  void HideTargetFromCamera();
  // The shot cameras draw layer 0 again, the flown camera what it drew
  // before, and every hidden object gets its own layer back.
  void FinishedWithPhotoMode();
  const std::string& lastShotPath() const { return _lastShotPath; }
  std::size_t HiddenCount() const { return _hidden.size(); }

  // The layer hidden objects go to, outside the shot cameras' mask.
  static constexpr int HiddenLayer = 1;

 private:
  engine::Routine shoot();
  void hide(engine::GameObject& object);

  struct Hidden {
    engine::Ref<engine::GameObject> object;
    int layer = 0;
  };
  engine::Ref<engine::Camera> _flown;
  int _flownCullingMask = -1;
  std::string _lastShotPath;
  std::vector<Hidden> _hidden;
};

class TransparentBackgroundShotController : public engine::Behaviour {
 public:
  std::string FolderBasePath = "Screenshots";
  int FramesPerSecond = 48;
  int CaptureNFrames = 100;
  engine::Ref<engine::Camera> WhiteCamera;
  engine::Ref<engine::Camera> BlackCamera;

  void StartCapture();
  void StopCapture();
  bool IsCapturing() const { return _runningCapture; }
  int FramesRendered() const { return _numFramesRendered; }
  const std::string& OutputFolder() const { return _outputFolderPath; }

 protected:
  void Start() override;
  void Update() override;
  // A capture cut short (photo mode left) stops as if C had been pressed.
  void OnDisable() override;

 private:
  engine::Routine captureFrame();

  std::string _outputFolderPath;
  int _numFramesRendered = 0;
  bool _isDoneCapturing = false;
  bool _runningCapture = false;
  int _previousCaptureFramerate = 0;
  std::shared_ptr<engine::RenderTexture> _blackTarget, _whiteTarget;
};
