#pragma once
// The screen as game code sees it: size in pixels, dots per inch, the safe
// area and the display's resolutions. Answers come from engine/Device.h, which
// the render module keeps in step with the window's drawable size; headless
// runs get its fixed answers.

#include <vector>

#include "engine/Device.h"
#include "engine/math/Rect.h"

namespace engine {

// A display mode: size in pixels and refresh rate in hertz.
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Screen {
 public:
  static int width() { return Device::screenWidth(); }
  static int height() { return Device::screenHeight(); }
  static float dpi() { return Device::dpi(); }
  static Rect safeArea() { return Device::safeArea(); }
  // The current size (and the display's refresh rate when a window is open).
  static Resolution currentResolution();
  // The display's modes, largest first; only the current size when headless.
  static std::vector<Resolution> resolutions();

  // Resizes the window (headless: the screen answers) and sets full screen.
  static void SetResolution(int width, int height, bool fullScreen);
  static bool fullScreen();
  static void SetFullScreen(bool on);

  // How long the display may sit idle before it dims, in seconds; NeverSleep
  // keeps it lit (with a window open, the system's screen saver is held off).
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  static int sleepTimeout() { return sleepTimeoutValue(); }
  static void SetSleepTimeout(int seconds);

 private:
  static bool& headlessFullScreen();
  static int& sleepTimeoutValue();
};

}  // namespace engine
