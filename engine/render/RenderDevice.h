#pragma once
// The drawing back end the renderer talks to: GPU buffers for meshes and
// textures, render targets, and one call per camera pass with everything that
// pass draws. Two implementations: the OpenGL 3.3 core device and the null
// device (headless runs and tests), which keeps the same bookkeeping without
// touching a GPU. Nothing here includes a third-party header.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Color32;

// Column-major 4x4 matrix as the GPU takes it.
struct GpuMatrix {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Interleaved vertex as uploaded: position, normal, RGBA8 colour, UV.
struct GpuVertex {
  float position[3];
  float normal[3];
  std::uint8_t color[4];
  float uv[2];
};
static_assert(sizeof(GpuVertex) == 36);

// GPU buffers of one mesh. Capacities are in bytes; an upload that fits reuses
// the buffers in place.
struct GpuMesh {
  std::uint32_t vertexArray = 0;
  std::uint32_t vertexBuffer = 0;
  std::uint32_t indexBuffer = 0;
  std::size_t vertexCapacity = 0;
  std::size_t indexCapacity = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t indexCount = 0;
};

enum class TextureFilter : std::uint8_t { Point, Bilinear };
enum class TextureWrap : std::uint8_t { Repeat, Clamp };

struct GpuTexture {
  std::uint32_t id = 0;
  int width = 0;
  int height = 0;
};

// An off-screen colour + depth target.
struct GpuTarget {
  std::uint32_t framebuffer = 0;
  std::uint32_t color = 0;
  std::uint32_t depth = 0;
  int width = 0;
  int height = 0;
};

// Which program draws an item.
enum class ShaderKind : std::uint8_t { Lit, Unlit, Transparent, UnlitTransparent, Additive };

// Material values of one draw, resolved from the material's named properties.
struct GpuMaterial {
  ShaderKind shader = ShaderKind::Lit;
  float color[4] = {1, 1, 1, 1};
  float tint[4] = {1, 1, 1, 1};
  float emission[4] = {0, 0, 0, 0};
  float glowAmount = 0;
  const GpuTexture* mainTexture = nullptr;
  float mainTextureST[4] = {1, 1, 0, 0};  // scale xy, offset zw
  int renderQueue = 2000;
};

// One mesh (or sub-mesh range) drawn with one material.
struct DrawItem {
  const GpuMesh* mesh = nullptr;
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
  GpuMatrix model;
  GpuMaterial material;
  bool castShadows = true;
  bool receiveShadows = true;
  bool shadowsOnly = false;              // drawn into the shadow map only
  std::span<const GpuMatrix> instances;  // non-empty: instanced draw, model ignored
  float sortDistance = 0;                // view depth, for transparent ordering
};

enum class GpuLightType : std::uint8_t { Directional, Point, Spot };

struct GpuLight {
  GpuLightType type = GpuLightType::Directional;
  float color[3] = {1, 1, 1};  // colour * intensity
  float position[3] = {0, 0, 0};
  float direction[3] = {0, 0, 1};  // the way the light travels
  float range = 10;
  float spotCosOuter = 0.5f;
  float spotCosInner = 0.6f;
  float shadowStrength = 0;
};

enum class GpuFogMode : std::uint8_t { Off, Linear, Exponential, ExponentialSquared };

// Everything one camera pass draws.
struct PassData {
  const GpuTarget* target = nullptr;  // null: the window (back buffer)
  int viewport[4] = {0, 0, 0, 0};     // x, y (from the bottom), width, height in pixels
  bool clearColor = true;
  bool clearDepth = true;
  float clear[4] = {0, 0, 0, 1};
  GpuMatrix view;
  GpuMatrix projection;
  float cameraPosition[3] = {0, 0, 0};
  float ambient[3] = {0.2f, 0.2f, 0.2f};
  GpuFogMode fogMode = GpuFogMode::Off;
  float fogColor[3] = {0.5f, 0.5f, 0.5f};
  float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
  std::span<const GpuLight> lights;  // the first directional with shadowStrength > 0 casts
  bool shadows = false;
  GpuMatrix shadowViewProjection;          // world -> light clip space
  std::span<const DrawItem> opaque;        // drawn front to back as given
  std::span<const DrawItem> transparent;   // drawn as given (back to front)
  const GpuTexture* gradingLut = nullptr;  // strip LUT: size*size wide, size high
  float gradingContribution = 1;
  float gradingExposure = 1;
  // Bloom: the frame's light above `bloomThreshold` bleeds around it, added
  // by `bloomIntensity` (0: no bloom) before the grading; quality 0 blurs
  // once at a quarter of the size, higher qualities twice at half the size.
  float bloomIntensity = 0;
  float bloomThreshold = 0.9f;
  int bloomQuality = 1;
};

// A screen-space textured quad vertex (pixels, top-left origin).
struct SpriteVertex {
  float position[2];
  float uv[2];
  std::uint8_t color[4];
};
static_assert(sizeof(SpriteVertex) == 20);

// A run of quads sharing one texture; alphaTexture: sample red as coverage
// (glyphs). With clip set, only pixels inside clipRect (x, y from the top
// left, width, height) are drawn.
struct SpriteBatchRun {
  const GpuTexture* texture = nullptr;
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;  // 6 per quad
  bool alphaTexture = false;
  bool clip = false;
  int clipRect[4] = {0, 0, 0, 0};
};

// Counters of the device, for tests and the frame statistics.
struct DeviceStats {
  std::uint64_t bufferAllocations = 0;  // buffer storage (re)allocated
  std::uint64_t bufferUpdates = 0;      // uploads that reused storage
  std::uint64_t drawCalls = 0;
  std::uint64_t instancedDrawCalls = 0;
  std::uint64_t passes = 0;
  std::uint64_t shadowPasses = 0;
  std::uint64_t spriteQuads = 0;
};

class RenderDevice {
 public:
  RenderDevice();
  virtual ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Resources remember the serial of the device that holds their GPU copy and
  // release it only while that device still exists.
  std::uint64_t serial() const { return _serial; }
  static bool IsLive(std::uint64_t serial);

  virtual bool isNull() const = 0;
  virtual std::string description() const = 0;
  virtual bool supportsInstancing() const = 0;

  // Uploads interleaved vertices and 32-bit indices; reuses the mesh's buffers
  // when they are large enough, else grows them.
  virtual void UploadMesh(GpuMesh& mesh, std::span<const GpuVertex> vertices,
                          std::span<const std::uint32_t> indices) = 0;
  virtual void ReleaseMesh(GpuMesh& mesh) = 0;

  // RGBA8 pixels, rows from the bottom up.
  virtual void UploadTexture(GpuTexture& texture, int width, int height, const std::uint8_t* rgba, TextureFilter filter,
                             TextureWrap wrap) = 0;
  virtual void ReleaseTexture(GpuTexture& texture) = 0;

  virtual bool CreateTarget(GpuTarget& target, int width, int height) = 0;
  virtual void ReleaseTarget(GpuTarget& target) = 0;
  // The target's colour as a texture for sampling (shares its storage).
  virtual GpuTexture TargetTexture(const GpuTarget& target) const = 0;

  // Size of the window's drawable area in pixels.
  virtual void DrawableSize(int& width, int& height) const = 0;

  virtual void BeginFrame() = 0;
  virtual void RenderPass(const PassData& pass) = 0;
  // Screen-space quads over the whole target (or the window), blended.
  virtual void DrawSprites(const GpuTarget* target, std::span<const SpriteVertex> vertices,
                           std::span<const SpriteBatchRun> runs) = 0;
  // Reads RGBA8 pixels, rows from the bottom up. False when nothing can be read.
  virtual bool ReadPixels(const GpuTarget* target, int width, int height, std::vector<std::uint8_t>& rgba) = 0;
  virtual void EndFrame() = 0;  // presents the back buffer

  const DeviceStats& stats() const { return _stats; }

  // Storage for an upload of `bytes` that does not fit in `capacity`: exact
  // the first time, then at least half as much again, so a mesh that keeps
  // growing a little reallocates rarely.
  static std::size_t GrownCapacity(std::size_t capacity, std::size_t bytes) {
    return capacity == 0 ? bytes : std::max(bytes, capacity + capacity / 2);
  }

 protected:
  DeviceStats _stats;

 private:
  std::uint64_t _serial = 0;
};

// A null device whose drawable is width x height, or follows the screen size of
// engine/Device.h when either is zero.
std::unique_ptr<RenderDevice> CreateNullRenderDevice(int width = 0, int height = 0);

}  // namespace engine
