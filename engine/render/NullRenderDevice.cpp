/*
 * Stands in for a GPU by bookkeeping alone: uploads and targets take names from one rising
 * counter, sizes are written back into the caller's structs, and submitted work only raises the
 * counters in _stats. The caller's struct holds all the state of a resource, so releasing one just
 * resets it, and a later upload starts again with new names and no capacity.
 */
#include <algorithm>

#include "engine/Device.h"

#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// The headless device: hands out buffer names and tracks their sizes exactly as
// the GPU device does, counts the work submitted, and draws nothing.
class NullRenderDevice final : public RenderDevice {
 public:
  NullRenderDevice(int width, int height) : _width(width), _height(height) {}

  bool isNull() const override { return true; }
  std::string description() const override { return "null renderer"; }
  bool supportsInstancing() const override { return true; }

  void UploadMesh(GpuMesh& mesh, std::span<const GpuVertex> vertices, std::span<const std::uint32_t> indices) override {
    if (!mesh.vertexArray) {
      mesh.vertexArray = ++_nextName;
      mesh.vertexBuffer = ++_nextName;
      mesh.indexBuffer = ++_nextName;
    }
    // The capacities are in bytes, while the counts below are in elements: 4 vertices of 36 bytes
    // need 144.
    Store(mesh.vertexCapacity, vertices.size_bytes());
    Store(mesh.indexCapacity, indices.size_bytes());
    mesh.vertexCount = static_cast<std::uint32_t>(vertices.size());
    mesh.indexCount = static_cast<std::uint32_t>(indices.size());
  }
  void ReleaseMesh(GpuMesh& mesh) override { mesh = GpuMesh{}; }

  void UploadTexture(GpuTexture& texture, int width, int height, const std::uint8_t*, TextureFilter,
                     TextureWrap) override {
    if (!texture.id) texture.id = ++_nextName;
    // Compared before the new size is stored: a fresh 0 x 0 texture given 64 x 64 counts as an
    // allocation, the same size again as an update.
    if (texture.width == width && texture.height == height)
      ++_stats.bufferUpdates;
    else
      ++_stats.bufferAllocations;
    texture.width = width;
    texture.height = height;
  }
  void ReleaseTexture(GpuTexture& texture) override { texture = GpuTexture{}; }

  bool CreateTarget(GpuTarget& target, int width, int height) override {
    // A refused size also clears the caller's target, so no old names stay in it after a false
    // return.
    if (width <= 0 || height <= 0) {
      target = GpuTarget{};
      return false;
    }
    target.framebuffer = ++_nextName;
    target.color = ++_nextName;
    target.depth = ++_nextName;
    target.width = width;
    target.height = height;
    ++_stats.bufferAllocations;
    return true;
  }
  void ReleaseTarget(GpuTarget& target) override { target = GpuTarget{}; }
  GpuTexture TargetTexture(const GpuTarget& target) const override {
    return GpuTexture{target.color, target.width, target.height};
  }

  void DrawableSize(int& width, int& height) const override {
    // Both sides must be positive to count as fixed; 1280 x 0 follows the screen in both
    // directions.
    const bool fixed = _width > 0 && _height > 0;
    width = fixed ? _width : Device::screenWidth();
    height = fixed ? _height : Device::screenHeight();
  }

  void BeginFrame() override {}
  void RenderPass(const PassData& pass) override {
    ++_stats.passes;
    if (pass.shadows) ++_stats.shadowPasses;
    for (const auto* list : {&pass.opaque, &pass.transparent})
      for (const DrawItem& item : *list) {
        ++_stats.drawCalls;
        if (!item.instances.empty()) ++_stats.instancedDrawCalls;
      }
  }
  void DrawSprites(const GpuTarget*, std::span<const SpriteVertex> vertices,
                   std::span<const SpriteBatchRun> runs) override {
    // One draw call per run, whatever its length: 18 vertices in 2 runs add 2 calls and 3 quads.
    _stats.drawCalls += runs.size();
    _stats.spriteQuads += vertices.size() / 6;
  }
  // Nothing was drawn: the pixels read are black and transparent.
  bool ReadPixels(const GpuTarget*, int width, int height, std::vector<std::uint8_t>& rgba) override {
    if (width <= 0 || height <= 0) return false;
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return true;
  }
  void EndFrame() override {}

 private:
  void Store(std::size_t& capacity, std::size_t bytes) {
    // From an empty buffer, 100 bytes allocate exactly 100. Then 120 do not fit and grow it to
    // max(120, 150) = 150, after which 140 count as an update. Capacity never shrinks here.
    if (bytes <= capacity && (capacity > 0 || bytes == 0)) {
      ++_stats.bufferUpdates;
    } else {
      capacity = GrownCapacity(capacity, bytes);
      ++_stats.bufferAllocations;
    }
  }

  int _width, _height;
  std::uint32_t _nextName = 0;
};

}  // namespace

std::unique_ptr<RenderDevice> CreateNullRenderDevice(int width, int height) {
  return std::make_unique<NullRenderDevice>(width, height);
}

}  // namespace engine
