/*
 * Turns the registered cameras, lights and renderers into device passes, one for each camera that
 * can be drawn. OnRender runs RenderFrame and then Present: the first syncs the screen size, opens
 * the device frame, draws the cameras by depth, then overlays and screenshots, and the second ends
 * the device frame. RenderCamera fills a PassData from the camera and the scene settings and
 * gathers draw items in _list before submitting. Draws queued in Graphics are offered to each
 * camera and cleared only after the last one.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/ProfilerRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"

namespace engine {
namespace {

// Clears the window to black: the background of a frame no camera drew.
void ClearScreen(RenderDevice& device) {
  PassData pass;
  pass.viewport[2] = Device::screenWidth();
  pass.viewport[3] = Device::screenHeight();
  // A window without area has nothing to clear.
  if (pass.viewport[2] <= 0 || pass.viewport[3] <= 0) return;
  device.RenderPass(pass);
}

void Store3(float out[3], const Vector3& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
// Alpha is dropped. The scale folds a light's intensity into its colour: 0.5 at intensity 3 stores
// 1.5, with no clamp.
void Store3(float out[3], const Color& c, float scale = 1.0f) {
  out[0] = c.r * scale;
  out[1] = c.g * scale;
  out[2] = c.b * scale;
}

// World -> light clip space for a directional light covering `casters`.
Matrix4x4 ShadowViewProjection(const Quaternion& lightRotation, const Bounds& casters) {
  const Quaternion inverse = Quaternion::Inverse(lightRotation);
  // Starting from opposite infinities lets the first corner set both limits.
  Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
  const Vector3 c = casters.center(), e = casters.extents();
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the signs: i = 5 (binary 101) gives +x, -y, +z.
    const Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z));
    const Vector3 l = inverse * corner;
    lo = Vector3::Min(lo, l);
    hi = Vector3::Max(hi, l);
  }
  // Keeps casters off the very edge of the map and gives a flat box some thickness, so the
  // projection never divides by zero.
  const float margin = 0.5f;
  // The view only rotates and flips z; the off-centre Ortho limits do the positioning. A corner at
  // light z 3 lands at view z -3, so lo.z and hi.z serve as near and far distances.
  const Matrix4x4 view = Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::Rotate(inverse);
  return Matrix4x4::Ortho(lo.x - margin, hi.x + margin, lo.y - margin, hi.y + margin, lo.z - margin, hi.z + margin) *
         view;
}

}  // namespace

RenderModule::RenderModule(std::unique_ptr<Window> window, std::unique_ptr<RenderDevice> device)
    : _window(std::move(window)), _device(std::move(device)) {
  Install();
  SyncScreen();
}

// Graphics receives a plain pointer while this module keeps ownership, so the destructor has to
// withdraw it. A module built later takes over both globals.
void RenderModule::Install() {
  Graphics::SetDevice(_device.get());
  s_active = this;
}

RenderModule::~RenderModule() {
  // Each global is reset only if it still refers to this module, so destroying an older module
  // leaves a newer one installed.
  if (s_active == this) s_active = nullptr;
  if (&Graphics::device() == _device.get()) Graphics::SetDevice(nullptr);
  // The device was created from the window, so it must go first.
  _device.reset();
  _window.reset();
}

std::unique_ptr<RenderModule> RenderModule::CreateHeadless(int width, int height) {
  // The constructor is private, which rules out std::make_unique here.
  return std::unique_ptr<RenderModule>(new RenderModule(nullptr, CreateNullRenderDevice(width, height)));
}

std::unique_ptr<RenderModule> RenderModule::CreateWindowed(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<Window> window = Window::Create(settings, error);
  if (!window) return nullptr;
  std::unique_ptr<RenderDevice> device = CreateGLRenderDevice(*window, error);
  // Returning here also destroys the window just opened, as the local pointer owns it.
  if (!device) return nullptr;
  return std::unique_ptr<RenderModule>(new RenderModule(std::move(window), std::move(device)));
}

void RenderModule::OnRender() {
  if (!_drawsFrames) return;
  // The counter is read before and after the frame, and only its growth is published.
  const std::uint64_t before = _device != nullptr ? _device->stats().drawCalls : 0;
  RenderFrame();
  Present();
  const std::uint64_t after = _device != nullptr ? _device->stats().drawCalls : 0;
  ProfilerRecorder::Publish(ProfilerRecorder::DrawCallsCount, static_cast<std::int64_t>(after - before));
}

// Needed even though RenderFrame clears the queue: when _drawsFrames is false OnRender returns
// early, and queued draws would pile up frame after frame.
void RenderModule::OnFrameEnd() { Graphics::ClearQueued(); }

void RenderModule::OnShutdown() { Graphics::ClearQueued(); }

int RenderModule::AddOverlay(Overlay overlay, int order) {
  // Ids count up from 1 and are not handed out again after a removal.
  const int id = ++_nextOverlay;
  _overlays.push_back({id, order, std::move(overlay)});
  // The stable sort keeps overlays of equal order in the order they were added: A at 0, B at 5,
  // then C at 0 draw as A, C, B.
  std::stable_sort(_overlays.begin(), _overlays.end(),
                   [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
  return id;
}

void RenderModule::RemoveOverlay(int id) {
  // An unknown id removes nothing.
  std::erase_if(_overlays, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderModule::SyncScreen() {
  if (!_window) return;
  int width = 0, height = 0;
  _window->DrawableSize(width, height);
  // The stored size starts at -1 x -1, so the first call publishes the real size.
  if (width != _screenWidth || height != _screenHeight) {
    Device::SetScreenSize(width, height);
    Device::SetDpi(_window->dpi());
    _screenWidth = width;
    _screenHeight = height;
  }
}

void RenderModule::RenderFrame() {
  SyncScreen();
  _stats = RenderFrameStats{};
  _device->BeginFrame();
  // Sorts a copy, because the registry relies on each camera's stored index matching its place in
  // the list.
  _order.assign(RenderRegistry::cameras().begin(), RenderRegistry::cameras().end());
  // Lower depths draw first, so later cameras land on top. std::sort is not stable, so order()
  // settles equal depths.
  std::sort(_order.begin(), _order.end(), [](const Camera* a, const Camera* b) {
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return a->order() < b->order();
  });
  bool drewScreen = false;
  for (Camera* camera : _order) {
    if (!RenderCamera(*camera)) continue;
    ++_stats.cameras;
    if (camera->targetTexture() == nullptr) drewScreen = true;
  }
  // Without a camera on the screen nothing cleared the window this frame:
  // clear it, so overlays draw on a known background and not on whatever
  // the back buffer last held.
  if (!drewScreen) ClearScreen(*_device);

  if (!_overlays.empty()) {
    _overlayBatch.Clear();
    // All overlays record into one batch that is flushed once. A callback must not add or remove
    // overlays, since this loop is walking _overlays.
    for (const OverlayEntry& entry : _overlays) entry.draw(_overlayBatch);
    _overlayBatch.Flush(*_device, nullptr);
  }
  // Immediate draws are for the frame just drawn.
  Graphics::ClearQueued();
  WriteScreenshots();
}

void RenderModule::Present() { _device->EndFrame(); }

void RenderModule::WriteScreenshots() {
  if (!ScreenCapture::hasPending()) return;
  for (const ScreenCapture::Request& request : ScreenCapture::TakePending()) {
    std::string error;
    const bool written = ScreenCapture::WriteLastFrame(request.path, error);
    // A failed write is logged and reported to its own callback; the remaining requests still run.
    if (!written) Debug::LogError(error);
    if (request.done) request.done(written, error);
  }
}

bool RenderModule::RenderCamera(Camera& camera) {
  RenderTexture* texture = camera.targetTexture();
  const GpuTarget* target = texture ? texture->Target() : nullptr;
  // A null target means the window, so a texture whose target could not be made must stop here or
  // the camera would draw on the screen.
  if (texture && !target) return false;
  const Rect pixels = camera.pixelRect();
  const int vx = static_cast<int>(std::lround(pixels.x())), vy = static_cast<int>(std::lround(pixels.y()));
  const int vw = static_cast<int>(std::lround(pixels.width())), vh = static_cast<int>(std::lround(pixels.height()));
  if (vw <= 0 || vh <= 0) return false;
  camera.PrepareFrame();

  PassData pass;
  pass.target = target;
  pass.viewport[0] = vx;
  pass.viewport[1] = vy;
  pass.viewport[2] = vw;
  pass.viewport[3] = vh;
  const CameraClearFlags flags = camera.clearFlags();
  // Skybox and SolidColor clear colour and depth. Nothing clears neither, and any other flag
  // clears depth alone, which keeps the picture of earlier cameras underneath.
  pass.clearColor = flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
  pass.clearDepth = flags != CameraClearFlags::Nothing;
  const Color clear =
      flags == CameraClearFlags::Skybox ? RenderSettings::effectiveSkyColor() : camera.backgroundColor();
  pass.clear[0] = clear.r;
  pass.clear[1] = clear.g;
  pass.clear[2] = clear.b;
  pass.clear[3] = clear.a;
  pass.view = DrawList::ToGpu(camera.worldToCameraMatrix());
  pass.projection = DrawList::ToGpu(camera.projectionMatrix());
  const Vector3 cameraPosition = camera.transform()->position();
  Store3(pass.cameraPosition, cameraPosition);
  Store3(pass.ambient, RenderSettings::effectiveAmbientLight());
  if (RenderSettings::fog()) {
    switch (RenderSettings::fogMode()) {
      case FogMode::Linear: pass.fogMode = GpuFogMode::Linear; break;
      case FogMode::Exponential: pass.fogMode = GpuFogMode::Exponential; break;
      case FogMode::ExponentialSquared: pass.fogMode = GpuFogMode::ExponentialSquared; break;
    }
    Store3(pass.fogColor, RenderSettings::fogColor());
    pass.fogStart = RenderSettings::fogStartDistance();
    pass.fogEnd = RenderSettings::fogEndDistance();
    pass.fogDensity = RenderSettings::fogDensity();
  }

  // Lights: the shadowed directional light first, so the device finds it.
  _lights.clear();
  const Light* shadowLight = nullptr;
  for (const Light* light : RenderRegistry::lights()) {
    // With shadows switched off shadowLight stays null, and every light is added as an unshadowed
    // one.
    if (!QualitySettings::shadows()) break;
    // The lowest registry index wins. Removing a light moves the last one into its place, so the
    // choice can change when lights are disabled.
    if (light->type() == LightType::Directional && light->shadows() != LightShadows::None &&
        light->shadowStrength() > 0 && (!shadowLight || light->registryIndex() < shadowLight->registryIndex()))
      shadowLight = light;
  }
  auto addLight = [&](const Light& light, bool shadowed) {
    // At most 8 lights reach a pass. The shadowed one is added first so the limit cannot drop it:
    // if it sits at index 9 of 10, it takes slot 0 and indices 0 to 6 fill the rest.
    if (_lights.size() >= 8) return;
    GpuLight& g = _lights.emplace_back();
    const Transform& t = *light.transform();
    g.type = light.type() == LightType::Directional ? GpuLightType::Directional
             : light.type() == LightType::Point     ? GpuLightType::Point
                                                    : GpuLightType::Spot;
    Store3(g.color, light.color(), light.intensity());
    Store3(g.position, t.position());
    Store3(g.direction, t.forward());
    g.range = light.range();
    // spotAngle is the full cone in degrees. An angle of 60 gives an outer half angle of 30
    // (cosine 0.866) and an inner one of 24 (cosine 0.914), so the inner cosine is the larger.
    const float half = light.spotAngle() * 0.5f * Mathf::Deg2Rad;
    g.spotCosOuter = std::cos(half);
    g.spotCosInner = std::cos(half * 0.8f);
    g.shadowStrength = shadowed ? Mathf::Clamp01(light.shadowStrength()) : 0.0f;
  };
  if (shadowLight) addLight(*shadowLight, true);
  for (const Light* light : RenderRegistry::lights())
    if (light != shadowLight) addLight(*light, false);
  pass.lights = _lights;

  // The shadow distance is capped by the far plane: 150 with a far plane at 100 gives 100.
  _list.Begin(*_device, cameraPosition, camera.transform()->forward(), shadowLight != nullptr,
              std::min(QualitySettings::shadowDistance(), camera.farClipPlane()));
  const int mask = camera.cullingMask();
  std::size_t considered = 0;
  // This is the registry's own list and its size is read once, so Collect must not enable or
  // disable renderers.
  const std::vector<Renderer*>& renderers = RenderRegistry::renderers();
  const std::size_t count = renderers.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Large scenes are bound by memory reads: fetch a few renderers ahead.
    if (i + 8 < count) __builtin_prefetch(renderers[i + 8]);
    // Prefetch is a virtual call that reads the object itself, which was requested four steps
    // earlier by the line above.
    if (i + 4 < count) renderers[i + 4]->Prefetch();
    Renderer* renderer = renderers[i];
    // A mask of -1 accepts every layer without touching the game object. Otherwise the layer picks
    // a bit: mask 33 admits layers 0 and 5. The & 31 keeps the shift within an int.
    if (mask != -1 && (mask & (1 << (renderer->gameObject()->layer() & 31))) == 0) continue;
    ++considered;
    renderer->Collect(camera, _list);
  }
  Graphics::CollectQueued(camera, _list);
  _list.Finish();
  pass.opaque = _list.opaque();
  pass.transparent = _list.transparent();
  // The caster bounds are complete only after every item is collected, so the shadow matrix is
  // built here. With no casters the shadow settings stay at their defaults.
  if (shadowLight && _list.hasCasters()) {
    pass.shadows = true;
    pass.shadowViewProjection =
        DrawList::ToGpu(ShadowViewProjection(shadowLight->transform()->rotation(), _list.casterBounds()));
  }
  if (const ColorGrading* grading = camera.gameObject()->GetComponent<ColorGrading>();
      grading && grading->isActiveAndEnabled() && grading->lookupTexture()) {
    pass.gradingLut = grading->lookupTexture()->Bind(*_device);
    pass.gradingContribution = grading->contribution();
    pass.gradingExposure = grading->exposure();
  }
  if (const Bloom* bloom = camera.gameObject()->GetComponent<Bloom>(); bloom && bloom->isActiveAndEnabled()) {
    pass.bloomIntensity = bloom->intensity();
    pass.bloomThreshold = bloom->threshold();
    pass.bloomQuality = bloom->quality();
  }
  _device->RenderPass(pass);
  // Totals add up over the cameras of a frame; RenderFrame resets them.
  _stats.drawItems += pass.opaque.size() + pass.transparent.size();
  // An estimate, since one renderer may add several items and queued draws are not in considered.
  // 100 considered with 70 items gives 30; 10 with 12 gives 0 instead of wrapping the unsigned
  // value.
  _stats.culled += considered > pass.opaque.size() + pass.transparent.size()
                       ? considered - pass.opaque.size() - pass.transparent.size()
                       : 0;
  return true;
}

}  // namespace engine
