#pragma once
// An off-screen colour + depth target a camera renders into; sampled like any
// texture. Create() makes the GPU target, Release() frees it; a size change
// takes effect on the next Create() (done on first use).

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  // depth is kept for callers; every target has a 24-bit depth buffer.
  RenderTexture(int width, int height, int depth = 24);
  ~RenderTexture() override;

  int width() const override { return _width; }
  int height() const override { return _height; }
  // Resizing releases the target; it is made again on the next use.
  void SetSize(int width, int height);
  int depth() const { return _depth; }

  bool Create();
  void Release();
  bool IsCreated() const { return _target.framebuffer != 0; }

  // The target on the active device, created when needed; null on failure.
  const GpuTarget* Target();
  const GpuTexture* Bind(RenderDevice& device) override;

 private:
  int _width, _height, _depth;
  GpuTarget _target;
  GpuTexture _texture;
  RenderDevice* _device = nullptr;
  std::uint64_t _deviceSerial = 0;
};

}  // namespace engine
