/*
 * Recovers transparency by rendering one view over black and over white and comparing the two
 * pixel by pixel. For single shots, MatchCamera must come first, as it makes the camera pair
 * TakeShot needs; FinishedWithPhotoMode then undoes the changes to culling masks and layers. For
 * sequences, Update starts one coroutine a frame between StartCapture and StopCapture. Both paths
 * wait for the end of the frame, read the two render targets back, and pass them to Compose before
 * saving a PNG.
 */
#include "ui/photo/TransparentShots.h"

#include <cmath>

#include "core/WorldRoot.h"
#include "engine/Files.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "flow/levels/LevelSpecificWorldRoot.h"

// Something that covers a fraction a of a pixel lets 1 - a of the backdrop through, so white
// exceeds black by 1 - a. A half-covered red of 0.8 gives 0.4 on black and 0.9 on white: alpha is
// 0.4 - 0.9 + 1 = 0.5, and 0.4 / 0.5 restores 0.8. Only red is compared, so the backdrops must be
// pure black and pure white. Both inputs need to cover the size of out.
void TransparentImage::Compose(const engine::Texture2D& black, const engine::Texture2D& white, engine::Texture2D& out) {
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const engine::Color b = black.GetPixel(x, y);
      const engine::Color w = white.GetPixel(x, y);
      const float alpha = b.r - w.r + 1.0f;
      // An empty pixel reads 0 on black and 1 on white, so alpha is 0; the test keeps it out of
      // the division.
      const engine::Color c = std::fabs(alpha) < 0.01f ? engine::Color(0, 0, 0, alpha)
                                                       : engine::Color(b.r / alpha, b.g / alpha, b.b / alpha, alpha);
      out.SetPixel32(x, y, static_cast<engine::Color32>(c));
    }
  }
}

std::string TransparentImage::NewShotPath() {
  engine::Files::CreateDirectory("Screenshots");
  return "Screenshots/" + engine::Guid::NewGuid() + ".png";
}

// Gaps are filled: with folders 0, 1 and 3 present, the result is 2.
std::string TransparentImage::NewSequenceFolder(const std::string& base) {
  engine::Files::CreateDirectory(base);
  for (int n = 0;; ++n) {
    const std::string folder = base + "/" + std::to_string(n);
    if (!engine::Files::DirectoryExists(folder)) {
      engine::Files::CreateDirectory(folder);
      return folder;
    }
  }
}

engine::Template TransparentImage::ShotCameraTemplate(const std::string& name) {
  return engine::Template(name, [](engine::GameObject& root, const engine::TemplateValues& values) {
    auto* camera = root.AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    const std::vector<double> colour = values.GetNumbers("BackgroundColor");
    // A colour without exactly four components is ignored and the camera keeps the background it
    // had.
    if (colour.size() == 4)
      camera->SetBackgroundColor(engine::Color(static_cast<float>(colour[0]), static_cast<float>(colour[1]),
                                               static_cast<float>(colour[2]), static_cast<float>(colour[3])));
    camera->SetFieldOfView(values.GetFloat("FieldOfView", camera->fieldOfView()));
    camera->SetEnabled(false);
  });
}

namespace {

// A shot camera from its template under `parent`, at the parent's own pose
// and cleared to exactly `background`; none when the template makes no camera.
engine::Camera* makeShotCamera(const engine::Template& shape, engine::Camera* parent, const engine::Color& background) {
  if (!shape.valid()) return nullptr;
  engine::GameObject* object = engine::Instantiate(shape, parent->transform());
  object->transform()->SetLocalPosition(engine::Vector3::zero());
  object->transform()->SetLocalRotation(engine::Quaternion::identity());
  auto* camera = object->GetComponent<engine::Camera>();
  if (camera == nullptr) {
    engine::Destroy(object);
    return nullptr;
  }
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(background);
  camera->SetEnabled(false);
  return camera;
}

// Returns false and leaves the texture untouched when there is no camera or no target, so it has
// to run before the targets are taken away.
bool readInto(engine::Camera* camera, engine::Texture2D& texture) {
  engine::RenderTexture* target = camera != nullptr ? camera->targetTexture() : nullptr;
  if (target == nullptr) return false;
  texture.ReadPixels(target, 0, 0, texture.width(), texture.height());
  return true;
}

}  // namespace

void TransparentScreenshotter::MatchCamera(engine::Camera* camera) {
  if (camera == nullptr) return;
  // The earlier pair is destroyed first, so repeated calls don't pile up cameras under the flown
  // one.
  if (_whiteCamera) engine::Destroy(_whiteCamera->gameObject());
  if (_blackCamera) engine::Destroy(_blackCamera->gameObject());
  // Set up again on the same camera, the mask to give back stays the first one.
  if (_flown.get() != camera) _flownCullingMask = camera->cullingMask();
  _flown = camera;
  _whiteCamera = makeShotCamera(WhiteCameraTemplate, camera, engine::Color::white());
  _blackCamera = makeShotCamera(BlackCameraTemplate, camera, engine::Color::black());
  // The flown camera gets the same mask as the shot cameras, so the player sees the same layers
  // that the picture will hold. Its own mask has to be stored before this point.
  const int mask = engine::LayerMask::GetMask({"BodyPart", "Projectile"});
  camera->SetCullingMask(mask);
  if (_whiteCamera) _whiteCamera->SetCullingMask(mask);
  if (_blackCamera) _blackCamera->SetCullingMask(mask);
}

void TransparentScreenshotter::TakeShot() {
  if (!_whiteCamera || !_blackCamera) return;
  StartRoutine(shoot());
}

engine::Routine TransparentScreenshotter::shoot() {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  for (engine::Camera* camera : {_whiteCamera.get(), _blackCamera.get()}) {
    // The flown camera can zoom after MatchCamera, so its field of view is copied again for each
    // shot.
    if (_flown) camera->SetFieldOfView(_flown->fieldOfView());
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(width, height, 24));
    camera->SetEnabled(true);
  }
  // The cameras were only just enabled; their targets hold a picture once this frame has been
  // rendered.
  co_await engine::Wait::EndOfFrame();
  engine::Texture2D white(width, height), black(width, height), out(width, height);
  const bool read = readInto(_whiteCamera.get(), white) && readInto(_blackCamera.get(), black);
  // Runs before the result is checked, so a failed read also leaves the cameras off and their
  // targets released.
  for (engine::Camera* camera : {_whiteCamera.get(), _blackCamera.get()}) {
    camera->SetEnabled(false);
    camera->SetTargetTexture(nullptr);
  }
  if (!read) co_return;
  TransparentImage::Compose(black, white, out);
  _lastShotPath = TransparentImage::NewShotPath();
  std::string error;
  if (out.SavePNG(_lastShotPath, error)) {
    engine::Debug::Log("Saved screenshot as: {}", _lastShotPath);
  } else {
    engine::Debug::LogWarning("Could not save the screenshot: {}", error);
  }
}

void TransparentScreenshotter::HideTargetFromCamera() {
  engine::Camera* main = engine::Camera::main();
  if (main == nullptr) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(main->ScreenPointToRay(engine::Input::mousePosition()), hit, 100.0f)) return;
  engine::Collider* collider = hit.collider();
  if (collider == nullptr) return;
  const WorldRoot* world = WorldRoot::Instance();
  const LevelSpecificWorldRoot* level = LevelSpecificWorldRoot::Instance();
  engine::Transform* target = collider->transform();
  // The climb stops one level below a root. If an arm belongs to a robot placed under the world
  // root, a hit on the arm selects the whole robot. With no root above the hit object, the loop
  // ends at its topmost ancestor.
  while (engine::Transform* parent = target->parent()) {
    if ((world != nullptr && parent == world->transform()) || (level != nullptr && parent == level->transform())) {
      engine::Debug::Log("Found world root!");
      break;
    }
    target = parent;
  }
  engine::Debug::Log("You selected: {}", target->gameObject()->name());
  hide(*target->gameObject());
}

// Works by layer instead of deactivating, so hidden objects stay active. The old layer is noted
// before it is overwritten, since this list is what FinishedWithPhotoMode restores from. An
// inactive object ends the descent, and its children are left alone.
void TransparentScreenshotter::hide(engine::GameObject& object) {
  if (!object.activeInHierarchy()) return;
  _hidden.push_back({&object, object.layer()});
  object.SetLayer(HiddenLayer);
  for (engine::Transform* child : object.transform()->children()) hide(*child->gameObject());
}

void TransparentScreenshotter::FinishedWithPhotoMode() {
  for (engine::Camera* camera : {_whiteCamera.get(), _blackCamera.get()}) {
    // The mask is a set of bits, one a layer, so 1 means layer 0 alone.
    if (camera != nullptr) camera->SetCullingMask(1);
  }
  // The flown camera is the player's own: it draws what it drew before the
  // tool, not the default layer alone (which would leave robots and the
  // level unseen once photo mode is over).
  if (engine::Camera* flown = _flown.get()) flown->SetCullingMask(_flownCullingMask);
  for (const Hidden& hidden : _hidden)
    if (engine::GameObject* object = hidden.object.get(); object != nullptr && object->activeInHierarchy())
      object->SetLayer(hidden.layer);
  _hidden.clear();
}

// Compose needs exact backdrops, whatever colours the cameras were set up with.
void TransparentBackgroundShotController::Start() {
  if (WhiteCamera) WhiteCamera->SetBackgroundColor(engine::Color::white());
  if (BlackCamera) BlackCamera->SetBackgroundColor(engine::Color::black());
}

void TransparentBackgroundShotController::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::C)) {
    if (_runningCapture) {
      StopCapture();
    } else {
      StartCapture();
    }
  }
  // Comes after the key check, so the frame in which C starts a capture is already recorded, and
  // the one in which C stops it is not.
  if (_runningCapture && !_isDoneCapturing) StartRoutine(captureFrame());
}

// Expects no capture to be running, which Update checks, because the present frame rate is saved
// here for StopCapture to restore. At 48 frames a second, game time advances 1/48 s a frame
// however long saving takes, so 100 frames cover about 2.1 s of play.
void TransparentBackgroundShotController::StartCapture() {
  _isDoneCapturing = false;
  _runningCapture = true;
  _numFramesRendered = 0;
  _previousCaptureFramerate = engine::Time::captureFramerate();
  engine::Time::SetCaptureFramerate(FramesPerSecond);
  _outputFolderPath = TransparentImage::NewSequenceFolder(FolderBasePath);
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  _blackTarget = std::make_shared<engine::RenderTexture>(width, height, 24);
  _whiteTarget = std::make_shared<engine::RenderTexture>(width, height, 24);
  for (engine::Camera* camera : {BlackCamera.get(), WhiteCamera.get()}) {
    if (camera == nullptr) continue;
    camera->SetTargetTexture(camera == BlackCamera.get() ? _blackTarget : _whiteTarget);
    camera->SetEnabled(true);
  }
}

// The capture frame rate belongs to the engine's clock, not to this object, and would stay in
// force after it is disabled.
void TransparentBackgroundShotController::OnDisable() {
  if (_runningCapture) StopCapture();
}

void TransparentBackgroundShotController::StopCapture() {
  _isDoneCapturing = true;
  _runningCapture = false;
  for (engine::Camera* camera : {BlackCamera.get(), WhiteCamera.get()}) {
    if (camera == nullptr) continue;
    camera->SetEnabled(false);
    camera->SetTargetTexture(nullptr);
  }
  // A stopped capture gives the clock back to real time.
  engine::Time::SetCaptureFramerate(_previousCaptureFramerate);
  engine::Debug::Log("Finished capturing! {} frames saved. Saved at: {}", _numFramesRendered, _outputFolderPath);
}

engine::Routine TransparentBackgroundShotController::captureFrame() {
  co_await engine::Wait::EndOfFrame();
  // The capture may have been stopped between Update and the end of the frame, and by then the
  // cameras have lost their targets.
  if (!_runningCapture || _isDoneCapturing) co_return;
  if (_numFramesRendered >= CaptureNFrames) {
    StopCapture();
    co_return;
  }
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  engine::Texture2D white(width, height), black(width, height), out(width, height);
  // A failed read leaves the count as it was, so the next frame tries the same number and the
  // sequence has no gap from it.
  if (!readInto(BlackCamera.get(), black) || !readInto(WhiteCamera.get(), white)) co_return;
  TransparentImage::Compose(black, white, out);
  std::string error;
  // Files count from 0 and the log from 1: 0.png is logged as frame #1, and a run of 100 ends with
  // 99.png.
  out.SavePNG(_outputFolderPath + "/" + std::to_string(_numFramesRendered) + ".png", error);
  ++_numFramesRendered;
  engine::Debug::Log("Saved frame #{}", _numFramesRendered);
  if (_numFramesRendered >= CaptureNFrames) StopCapture();
}
