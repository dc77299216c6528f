/*
 * Answers questions about the display and changes its size, full-screen state and idle timeout.
 * Changes go to the current Window when there is one; otherwise they land in Device and in a
 * function-local static, which the getters then read back. SDL is consulted only once its video
 * subsystem is running.
 */
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/render/Window.h"

namespace engine {

Resolution Screen::currentResolution() {
  Resolution r{width(), height(), 60};
  SDL_DisplayMode mode;
  // SDL reports a rate of 0 when the display does not state one, so the 60 set above stays in that
  // case.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    r.refreshRate = mode.refresh_rate;
  return r;
}

std::vector<Resolution> Screen::resolutions() {
  std::vector<Resolution> out;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
      const Resolution r{mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
      // SDL lists a mode once per pixel format, which Resolution does not hold, so such entries
      // compare equal and only the first is kept.
      if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
  }
  if (out.empty()) out.push_back(currentResolution());
  return out;
}

bool& Screen::headlessFullScreen() {
  static bool on = false;
  return on;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) return;
  if (Window* window = Window::current()) {
    window->SetFullScreen(fullScreen);
    // A full-screen window takes no new size: width and height count only when windowed.
    if (!fullScreen) window->SetSize(width, height);
    return;  // the render module passes the new drawable size on
  }
  Device::SetScreenSize(width, height);
  headlessFullScreen() = fullScreen;
}

bool Screen::fullScreen() {
  if (const Window* window = Window::current()) return window->fullScreen();
  return headlessFullScreen();
}

void Screen::SetFullScreen(bool on) {
  if (const Window* window = Window::current())
    window->SetFullScreen(on);
  else
    headlessFullScreen() = on;
}

int& Screen::sleepTimeoutValue() {
  static int seconds = SystemSetting;
  return seconds;
}

void Screen::SetSleepTimeout(int seconds) {
  // Stored before the video check, so sleepTimeout() returns the value in headless runs too.
  sleepTimeoutValue() = seconds;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (seconds == NeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace engine
