#pragma once
// The base of sampled images (Texture2D, RenderTexture): size, filtering and
// wrapping, and the GPU copy a draw binds.

#include <cstdint>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

enum class FilterMode : std::uint8_t { Point, Bilinear, Trilinear };
enum class TextureWrapMode : std::uint8_t { Repeat, Clamp };

class Texture {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  virtual int width() const = 0;
  virtual int height() const = 0;
  FilterMode filterMode() const { return _filter; }
  void SetFilterMode(FilterMode mode) { _filter = mode; }
  TextureWrapMode wrapMode() const { return _wrap; }
  void SetWrapMode(TextureWrapMode mode) { _wrap = mode; }

  // The GPU copy on `device`, brought up to date; null when there is none.
  virtual const GpuTexture* Bind(RenderDevice& device) = 0;

 protected:
  Texture() = default;
  std::string _name;
  FilterMode _filter = FilterMode::Bilinear;
  TextureWrapMode _wrap = TextureWrapMode::Repeat;
};

}  // namespace engine
