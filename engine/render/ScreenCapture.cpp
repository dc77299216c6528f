/*
 * Queues screenshot requests for the renderer to collect, and reads the drawn frame back at once
 * as a texture or a PNG file. Requests wait in one static list until TakePending hands them over.
 */
#include "engine/render/ScreenCapture.h"

#include <mutex>

#include "engine/Format.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
std::vector<ScreenCapture::Request>& Pending() {
  static std::vector<ScreenCapture::Request> pending;
  return pending;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path, Written done) {
  Pending().push_back({path, std::move(done)});
}

std::vector<ScreenCapture::Request> ScreenCapture::TakePending() {
  std::vector<Request> out;
  // Swapping empties the queue before the caller handles the requests, so a `done` callback can
  // queue another screenshot without disturbing the list being walked.
  out.swap(Pending());
  return out;
}

bool ScreenCapture::hasPending() { return !Pending().empty(); }

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  RenderDevice& device = Graphics::device();
  int w = 0, h = 0;
  device.DrawableSize(w, h);
  // Texture2D's constructor throws for sizes outside 1..kMaxSize; testing first turns that into a
  // null result.
  if (w <= 0 || h <= 0 || w > Texture2D::kMaxSize || h > Texture2D::kMaxSize) return nullptr;
  auto texture = std::make_shared<Texture2D>(w, h);
  texture->ReadPixels(nullptr, 0, 0, w, h);
  texture->Apply();
  return texture;
}

bool ScreenCapture::WriteLastFrame(const std::string& path, std::string& error) {
  RenderDevice& device = Graphics::device();
  int w = 0, h = 0;
  device.DrawableSize(w, h);
  std::vector<std::uint8_t> rgba;
  // The rows arrive bottom first, the order WritePNG expects and turns round.
  if (!device.ReadPixels(nullptr, w, h, rgba)) {
    error = Format("screenshot \"{}\": the frame cannot be read", path);
    return false;
  }
  return WritePNG(path, w, h, rgba.data(), error);
}

}  // namespace engine
