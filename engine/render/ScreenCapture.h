#pragma once
// Screenshots of the window: a request is written as PNG once the current
// frame has been drawn; Capture reads the last drawn frame at once.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

class ScreenCapture {
 public:
  // Queues a PNG of the frame being drawn (written at the end of its render).
  static void CaptureScreenshot(const std::string& path);
  // The last drawn frame of the window as a texture (null when there is none).
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
  // Writes the last drawn frame now; false with a reason naming the file.
  static bool WriteLastFrame(const std::string& path, std::string& error);

  static std::vector<std::string> TakePending();
  static bool hasPending();
};

}  // namespace engine
