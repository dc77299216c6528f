#pragma once
// Screenshots of the window: a request is written as PNG once the current
// frame has been drawn; Capture reads the last drawn frame at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

class ScreenCapture {
 public:
  // Told whether a queued screenshot was written, and why not when it was not.
  using Written = std::function<void(bool written, const std::string& error)>;
  struct Request {
    std::string path;
    Written done;
  };

  // Queues a PNG of the frame being drawn (written at the end of its render);
  // `done`, when given, learns the outcome then. A failure is logged either way.
  static void CaptureScreenshot(const std::string& path, Written done = {});
  // The last drawn frame of the window as a texture (null when there is none).
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
  // Writes the last drawn frame now; false with a reason naming the file.
  static bool WriteLastFrame(const std::string& path, std::string& error);

  static std::vector<Request> TakePending();
  static bool hasPending();
};

}  // namespace engine
