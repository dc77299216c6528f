/*
 * Photographs a list of templates one at a time, writes a transparent PNG for each one that could
 * be drawn, and ends with a JSON manifest of the entries. StartScreenshotting fills the entry list
 * and resets two indices, which Update compares to decide whether to wait, start the next entry or
 * finish. Each start puts an instance in the container and hands over to a routine that waits,
 * frames the cameras and renders the object over white and over black. The alpha of a pixel comes
 * from the difference between those two renderings. takeScreenshotToTempFile stands apart from the
 * run and needs none of its state.
 */
#include "editor/workspace/LevelEditorScreenshotManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "editor/LevelEditorRenameItem.h"
#include "engine/Files.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "levels/data/LevelJsonText.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "levels/geometry/GridConstructor.h"
#include "robots/ICharacterReference.h"

namespace {

// "a/b/Cube" gives "Cube"; a path without a slash comes back whole.
std::string lastSegment(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isRobot(const engine::GameObject& object) {
  for (engine::Behaviour* behaviour : object.GetComponentsInChildren<engine::Behaviour>(true))
    if (dynamic_cast<const ICharacterReference*>(behaviour) != nullptr) return true;
  return false;
}

void setLayerRecursively(engine::Transform& transform, int layer) {
  transform.gameObject()->SetLayer(layer);
  for (engine::Transform* child : transform.children()) setLayerRecursively(*child, layer);
}

// The camera's picture at the size, read back; empty when nothing could be drawn.
std::vector<engine::Color32> render(engine::Camera& camera, int width, int height) {
  engine::RenderModule* module = engine::RenderModule::Active();
  if (module == nullptr) return {};
  // The stage's cameras draw only when asked, into a picture of their own.
  auto target = std::make_shared<engine::RenderTexture>(width, height, 24);
  camera.SetTargetTexture(target);
  const bool drawn = module->RenderCamera(camera);
  std::vector<engine::Color32> pixels;
  // A failed draw leaves the vector empty, and the callers take that as their sign of failure.
  if (drawn) {
    engine::Texture2D picture(width, height);
    picture.ReadPixels(target.get(), 0, 0, width, height);
    pixels = picture.GetPixels32();
  }
  // Cleared whether or not the draw succeeded, so the camera does not go on pointing at this
  // temporary picture.
  camera.SetTargetTexture(nullptr);
  return pixels;
}

// A byte channel as the float colour holds it.
const std::array<float, 256>& channelValues() {
  static const std::array<float, 256> values = [] {
    std::array<float, 256> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(i) / 255.0f;
    return out;
  }();
  return values;
}

// engine::Color32::ToByte for the values a recovered pixel takes: the clamp,
// then half to even by the float adder (exact below 2^23).
std::uint8_t toByte(float channel) {
  // Written as a negated test so that NaN also ends up as 0, along with zero and negative values.
  if (!(channel > 0.0f)) return 0;
  constexpr float roundingOffset = 8388608.0f;
  const float scaled = std::min(channel, 1.0f) * 255.0f;
  // Floats from 2^23 up to 2^24 are one whole unit apart, so the addition drops the fraction and
  // the subtraction brings the whole number back. A channel of 0.5 scales to 127.5, a tie, and
  // becomes the even 128.
  return static_cast<std::uint8_t>((scaled + roundingOffset) - roundingOffset);
}

}  // namespace

engine::Color LevelEditorScreenshotManager::TransparentPixel(const engine::Color& overWhite,
                                                             const engine::Color& overBlack) {
  // Over black a pixel shows colour * alpha, over white the same plus (1 - alpha), so black minus
  // white plus 1 leaves alpha. Red 0.25 over black and 0.75 over white give alpha 0.5, and 0.25 /
  // 0.5 recovers red 0.5. Red alone decides the alpha.
  const float alpha = overBlack.r - overWhite.r + 1.0f;
  // Dividing by an alpha this close to zero would blow up the colour, so the pixel turns black and
  // keeps its tiny alpha.
  if (std::fabs(alpha) < 0.01f) return {0.0f, 0.0f, 0.0f, alpha};
  return {overBlack.r / alpha, overBlack.g / alpha, overBlack.b / alpha, alpha};
}

std::vector<engine::Color32> LevelEditorScreenshotManager::TransparentPixels(
    const std::vector<engine::Color32>& overWhite, const std::vector<engine::Color32>& overBlack) {
  // Pixel for pixel what TransparentPixel gives, turned into bytes; runs of
  // one pair (the background, a flat face) are worked out once.
  const std::size_t count = std::min(overWhite.size(), overBlack.size());
  std::vector<engine::Color32> out(count);
  const std::array<float, 256>& value = channelValues();
  engine::Color32 lastWhite, lastBlack, last;
  bool hasLast = false;
  for (std::size_t i = 0; i < count; ++i) {
    const engine::Color32 white = overWhite[i], black = overBlack[i];
    // White's green and blue never enter the result, so only its red has to match, while black has
    // to match in full. hasLast keeps the first pixel from matching the initial values.
    if (hasLast && white.r == lastWhite.r && black == lastBlack) {
      out[i] = last;
      continue;
    }
    // Bare background has white 255 and black 0, giving alpha 0 and a fully clear pixel. An opaque
    // one has the same red in both, say 200, giving alpha 1 and the black rendering's colour
    // unchanged. Quotients above 1 are clamped by toByte.
    const float alpha = value[black.r] - value[white.r] + 1.0f;
    engine::Color32 pixel{0, 0, 0, toByte(alpha)};
    if (!(std::fabs(alpha) < 0.01f)) {
      pixel.r = toByte(value[black.r] / alpha);
      pixel.g = toByte(value[black.g] / alpha);
      pixel.b = toByte(value[black.b] / alpha);
    }
    out[i] = pixel;
    lastWhite = white;
    lastBlack = black;
    last = pixel;
    hasLast = true;
  }
  return out;
}

std::string LevelEditorScreenshotManager::contentFolder() const {
  return ProjectDataFolder.empty() ? engine::Paths::contentPath() : ProjectDataFolder;
}

void LevelEditorScreenshotManager::StartScreenshotting() {
  engine::Time::SetTimeScale(1.0f);
  _isScreenshotting = true;
  if (engine::GameObject* stage = ScreenshotStage.get()) stage->SetActive(true);
  _filesInDirectory.clear();
  if (!DebugTemplateOverride.empty()) {
    engine::Debug::Log("{}", DebugTemplateOverride);
    _filesInDirectory.push_back(DebugTemplateOverride);
  } else {
    _filesInDirectory = TemplatePaths;
  }
  _levelObjects.clear();
  for (const std::string& path : _filesInDirectory) {
    auto entry = std::make_shared<LevelObjectEntry>();
    entry->PathUnderResources = path;
    entry->PreviewPathUnderResources = path + ".png";
    entry->DisplayName = lastSegment(path);
    // Entries stay in step with _filesInDirectory: Update checks its index against that list and
    // then uses it on this one.
    _levelObjects.push_back(std::move(entry));
  }
  _nextScreenshotIndex = 0;
  _lastScreenshotTakenIndex = -1;
  // No level stands on the stage.
  if (engine::Transform* level = LevelSpecificWorldRoot::GetTransform()) {
    // A copy, because destroying children while walking the level's own list could change it
    // underfoot.
    const std::vector<engine::Transform*> children = level->children();
    for (engine::Transform* child : children) engine::DestroyImmediate(child->gameObject());
  }
}

void LevelEditorScreenshotManager::Update() {
  if (!_isScreenshotting) return;
  // An empty list gets here on the first Update and still writes a manifest, one without entries.
  if (_nextScreenshotIndex >= static_cast<int>(_filesInDirectory.size())) {
    onAllScreenshotsCompleted();
    return;
  }
  // The indices start at -1 and 0, so the first Update raises the former to 0 and starts entry 0.
  // While they are equal a photograph is in progress and Update does nothing; once the next index
  // moves to 1, entry 1 can start.
  if (_lastScreenshotTakenIndex < _nextScreenshotIndex) {
    ++_lastScreenshotTakenIndex;
    takeAndPopulateScreenshot(_levelObjects[static_cast<std::size_t>(_nextScreenshotIndex)]);
  }
}

void LevelEditorScreenshotManager::takeAndPopulateScreenshot(const std::shared_ptr<LevelObjectEntry>& entry) {
  const engine::Template* found = entry != nullptr ? engine::Template::Find(std::string(entry->Path())) : nullptr;
  engine::Transform* container = ObjectToShootContainer.get();
  if (found == nullptr || container == nullptr) {
    // Nothing to photograph: the entry keeps its name and gets no picture.
    engine::Debug::LogWarning("[LevelEditorScreenshotManager] no template to photograph at {}",
                              entry != nullptr ? std::string(entry->Path()) : std::string("(none)"));
    // No routine will run for this entry, so the index has to advance here or Update would wait on
    // it forever.
    ++_nextScreenshotIndex;
    return;
  }
  engine::GameObject* object = engine::Instantiate(*found);
  // The new object is not in the container yet, so this clears only what was there before;
  // parenting it first would destroy it too. Counting down keeps the remaining indices valid as
  // children go.
  for (int i = container->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(container->GetChild(i)->gameObject());
  object->transform()->SetParent(container);
  object->transform()->SetPosition(engine::Vector3::zero());
  if (GridConstructor* geometry = object->GetComponent<GridConstructor>()) geometry->CreatePlatform();
  // Replaces the name taken from the path, in time for the manifest, which is written after the
  // last entry.
  if (const LevelEditorRenameItem* rename = object->GetComponent<LevelEditorRenameItem>())
    entry->DisplayName = rename->DisplayName;
  StartRoutine(photographWhenReady(entry, engine::Ref<engine::GameObject>(object)));
}

// Both parameters are taken by value so that they live in the coroutine across its waits. The
// object may be destroyed meanwhile, hence the Ref and the null test after the first wait.
engine::Routine LevelEditorScreenshotManager::photographWhenReady(std::shared_ptr<LevelObjectEntry> entry,
                                                                  engine::Ref<engine::GameObject> object) {
  for (int i = 0; i < 4; ++i) co_await engine::Wait::EndOfFrame();
  // A robot stands up first.
  if (const engine::GameObject* shot = object.get(); shot != nullptr && isRobot(*shot))
    co_await engine::Wait::Seconds(0.5f);
  // Framing and layers come after the waits, so that renderers and children the object adds in its
  // first frames are measured and put on the layer too.
  centerCameraAround();
  if (engine::Transform* container = ObjectToShootContainer.get())
    setLayerRecursively(*container, TransparentScreenshotLayer);
  takeTransparentScreenshot(*entry);
  // This lets Update go on to the next entry. It is reached even when no picture could be drawn,
  // so one failure does not stall the run.
  ++_nextScreenshotIndex;
}

void LevelEditorScreenshotManager::centerCameraAround() {
  // The box starts as a point at the origin, where the object was placed, so the origin is always
  // inside: a renderer spanning y 2 to 4 gives a box from 0 to 4.
  engine::Bounds bounds(engine::Vector3::zero(), engine::Vector3::zero());
  if (const engine::Transform* container = ObjectToShootContainer.get()) {
    const engine::Renderer* own = container->gameObject()->GetComponent<engine::Renderer>();
    for (const engine::Renderer* renderer : container->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
      if (renderer == own || dynamic_cast<const engine::ParticleSystem*>(renderer) != nullptr) continue;
      bounds.Encapsulate(renderer->bounds());
    }
  }
  _debugLastBounds = bounds;
  // Half the box's diagonal is the radius of a sphere around it, so the object fits the view's
  // height from whatever angle. A 2 x 2 x 2 box has extents (1, 1, 1) and gets about 1.73. The
  // floor of 0.1 covers a container with nothing to measure.
  const float size = std::max(bounds.extents().magnitude(), 0.1f);
  for (const engine::Ref<engine::Camera>& camera : {MainCamera, WhiteCamera, BlackCamera})
    if (engine::Camera* lens = camera.get()) lens->SetOrthographicSize(size);
  engine::Camera* main = MainCamera.get();
  if (main == nullptr) return;
  // Only the direction of CameraSourceAngle counts: (-1, 0.8, -1) becomes about (-61.5, 49.2,
  // -61.5). The distance does not alter the scale of an orthographic picture. A vector near zero
  // has no direction to normalise, so it gives no offset.
  const engine::Vector3 offset =
      CameraSourceAngle.magnitude() > 0.00001f ? CameraSourceAngle.normalized() * 100.0f : engine::Vector3::zero();
  main->transform()->SetPosition(bounds.center() + offset);
  main->transform()->LookAt(bounds.center());
}

void LevelEditorScreenshotManager::takeTransparentScreenshot(const LevelObjectEntry& entry) {
  engine::Camera* white = WhiteCamera.get();
  engine::Camera* black = BlackCamera.get();
  // Both renderings are made in one call with no wait between them; if the object moved from one
  // to the other, the difference would read as false transparency.
  const std::vector<engine::Color32> overWhite =
      white != nullptr ? render(*white, OutputWidth, OutputHeight) : std::vector<engine::Color32>{};
  const std::vector<engine::Color32> overBlack =
      black != nullptr ? render(*black, OutputWidth, OutputHeight) : std::vector<engine::Color32>{};
  const std::size_t pixels = static_cast<std::size_t>(OutputWidth) * static_cast<std::size_t>(OutputHeight);
  // A missing camera and a failed draw both show up here as an empty vector. At 128 x 128 each
  // rendering must hold 16384 pixels before the two are paired.
  if (overWhite.size() != pixels || overBlack.size() != pixels) {
    engine::Debug::LogWarning("[LevelEditorScreenshotManager] {} could not be drawn; it has no picture",
                              std::string(entry.Path()));
    return;
  }
  engine::Texture2D picture(OutputWidth, OutputHeight);
  picture.SetPixels32(TransparentPixels(overWhite, overBlack));
  const std::string path = contentFolder() + "/" + std::string(entry.Path()) + ".png";
  // The entry's path may itself contain folders, so they are created down to the file's parent
  // before writing.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  engine::Files::WriteAllBytes(path, picture.EncodeToPNG());
  engine::Debug::Log("Saved screenshot as: {}", path);
}

void LevelEditorScreenshotManager::onAllScreenshotsCompleted() {
  const std::string folder = contentFolder() + "/Data/LevelObjects";
  std::filesystem::create_directories(folder);
  engine::Files::WriteAllText(folder + "/LevelObjectManifest.json", LevelJsonText::Serialize(_levelObjects));
  engine::Debug::Log("Manifest generated! {} files!", _levelObjects.size());
  // Ends the run: from here Update returns at once. The entries are kept, so Entries() still
  // answers afterwards.
  _isScreenshotting = false;
}

std::string LevelEditorScreenshotManager::takeScreenshotToTempFile() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return {};
  const std::vector<engine::Color32> pixels = render(*camera, ImageWidth, ImageHeight);
  if (pixels.empty()) return {};
  engine::Texture2D picture(ImageWidth, ImageHeight);
  picture.SetPixels32(pixels);
  // The fresh GUID gives each call a file of its own, so an earlier screenshot is not overwritten.
  const std::string path = engine::Paths::temporaryCachePath() + "/temp-screenshot-" + engine::Guid::NewGuid() + ".png";
  engine::Files::WriteAllBytes(path, picture.EncodeToPNG());
  engine::Debug::Log("{}", path);
  return path;
}
