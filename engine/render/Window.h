#pragma once
// The game window and its OpenGL 3.3 core context (SDL2). With
// SDL_VIDEODRIVER=offscreen it renders real frames with no display, which the
// image tests use. The window never consumes input events: the input module
// polls them; the window only watches for a close request.

#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
  std::string title = "Vornak";
  int width = 1280;
  int height = 720;
  bool hidden = false;
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its context; null with a reason in `error` when the
  // video driver or the GL context cannot be created.
  static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);

  // True once the user asked to close the window (does not remove other events).
  bool closeRequested() const;
  // Drops pending events when no input module reads them, so the queue never fills.
  void DiscardEvents() const;

  // The window that Screen and QualitySettings act on (the newest open one).
  static Window* current();

  void SwapBuffers() const;
  void SetSize(int width, int height) const;
  bool fullScreen() const;
  // Desktop-sized borderless full screen, or back to a window.
  void SetFullScreen(bool on) const;
  // 0: present at once, 1: wait for the display's vertical blank.
  void SetSwapInterval(int interval) const;
  void DrawableSize(int& width, int& height) const;
  void SetTitle(const std::string& title) const;
  float dpi() const;
  const std::string& videoDriver() const { return _driver; }

 private:
  Window() = default;
  void* _window = nullptr;   // SDL_Window
  void* _context = nullptr;  // SDL_GLContext
  std::string _driver;
  bool _installedApplicationHandlers = false;
};

}  // namespace engine
