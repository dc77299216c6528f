#pragma once
// An RGBA8 image kept on the CPU (rows from the bottom up, x to the right) and
// copied to the GPU by Apply(). Loads PNG/JPEG/TGA/BMP bytes and encodes PNG.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture;

class Texture2D : public Texture {
 public:
  // The largest side accepted from a file or a constructor.
  static constexpr int kMaxSize = 8192;

  // Throws std::invalid_argument for a size outside 1..kMaxSize.
  Texture2D(int width, int height);
  ~Texture2D() override;

  int width() const override { return _width; }
  int height() const override { return _height; }

  Color32 GetPixel32(int x, int y) const;  // clamped to the edges
  Color GetPixel(int x, int y) const { return static_cast<Color>(GetPixel32(x, y)); }
  void SetPixel(int x, int y, const Color& color);  // ignored outside the image
  void SetPixel32(int x, int y, Color32 color);
  const std::vector<Color32>& GetPixels32() const { return _pixels; }
  std::vector<Color> GetPixels() const;
  // Throws std::invalid_argument when the count is not width * height.
  void SetPixels32(std::span<const Color32> pixels);
  void SetPixels(std::span<const Color> pixels);
  // Bilinear sample at normalised coordinates (clamped).
  Color GetPixelBilinear(float u, float v) const;

  // Changes the size; the pixels become transparent black.
  void Reinitialize(int width, int height);
  // Sends the pixels to the GPU on the next draw.
  void Apply() { ++_version; }

  // Decodes an image file's bytes, replacing size and pixels. On bad or
  // oversized data the texture is unchanged and `error` names `source`.
  bool LoadImage(std::span<const std::uint8_t> bytes, const std::string& source, std::string& error);
  // Reads a file; logs a warning naming it and returns null when it cannot be used.
  static std::shared_ptr<Texture2D> Load(const std::string& path);

  // The image as PNG bytes (top row first, as image files store it).
  std::vector<std::uint8_t> EncodeToPNG() const;
  // Writes the PNG to a file; false (with `error`) when it cannot be written.
  bool SavePNG(const std::string& path, std::string& error) const;

  // Copies pixels from a render texture (or, when null, the window) into this
  // texture at (destX, destY), as the last rendered frame holds them.
  void ReadPixels(RenderTexture* source, int sourceX, int sourceY, int width, int height, int destX = 0, int destY = 0);

  const GpuTexture* Bind(RenderDevice& device) override;

 private:
  int _width = 0, _height = 0;
  std::vector<Color32> _pixels;
  std::uint64_t _version = 1;
  std::uint64_t _uploadedVersion = 0;
  FilterMode _uploadedFilter = FilterMode::Bilinear;
  TextureWrapMode _uploadedWrap = TextureWrapMode::Repeat;
  GpuTexture _gpu;
  RenderDevice* _device = nullptr;
  std::uint64_t _deviceSerial = 0;
};

// Writes RGBA8 rows (bottom row first) to a PNG file, top row first.
bool WritePNG(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error);
std::vector<std::uint8_t> EncodePNG(int width, int height, const std::uint8_t* rgba);

}  // namespace engine
