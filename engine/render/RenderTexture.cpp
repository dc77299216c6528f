/*
 * Makes the GPU target on demand: Target and Bind both go through Create, which keeps the current
 * target while the device and size still match and otherwise replaces it.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/Graphics.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : _width(std::max(1, width)), _height(std::max(1, height)), _depth(depth) {}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == _width && height == _height) return;
  Release();
  _width = width;
  _height = height;
}

bool RenderTexture::Create() {
  RenderDevice& device = Graphics::device();
  // The serial is compared as well, because a new device can be allocated at the address of a
  // destroyed one.
  if (IsCreated() && _device == &device && _deviceSerial == device.serial() && _target.width == _width &&
      _target.height == _height)
    return true;
  Release();
  _device = &device;
  _deviceSerial = device.serial();
  if (!device.CreateTarget(_target, _width, _height)) return false;
  _texture = device.TargetTexture(_target);
  return true;
}

void RenderTexture::Release() {
  // If the device is already gone, the handles are just forgotten.
  if (_device && RenderDevice::IsLive(_deviceSerial)) _device->ReleaseTarget(_target);
  _target = GpuTarget{};
  _texture = GpuTexture{};
  _device = nullptr;
}

const GpuTarget* RenderTexture::Target() { return Create() ? &_target : nullptr; }

const GpuTexture* RenderTexture::Bind(RenderDevice& device) {
  // Create works on the active device, so a request for another device gets null.
  if (&device != &Graphics::device() || !Create()) return nullptr;
  return &_texture;
}

}  // namespace engine
