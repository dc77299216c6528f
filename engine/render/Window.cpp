/*
 * Opens an SDL window with an OpenGL 3.3 core context, publishes it as the current window and
 * tears it down again. Create undoes its earlier steps when a later one fails, so a caller gets
 * either a complete window or null with a reason. On a real display it also routes the
 * Application's URL and clipboard requests to SDL until the window is destroyed. The remaining
 * methods pass straight to SDL and work on the window or context that Create stored.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <set>

#include "engine/Application.h"

namespace engine {
namespace {
// A function-local static returned by reference, so Create and the destructor can assign to it. It
// does not own the window; the unique_ptr from Create does.
Window*& Current() {
  static Window* window = nullptr;
  return window;
}

// The shared objects loaded now, by path.
std::set<std::string> LoadedObjects() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        // The main program is reported with an empty name and is skipped, as there is no path to
        // reopen.
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
        // Zero continues the iteration; another value would end it at this object.
        return 0;
      },
      &names);
  return names;
}

// Keeps what the video driver and the GL context loaded (the GL driver and its
// libraries) for the rest of the process. SDL would unload it with the video
// subsystem, and each later window would load it again; unloaded, its memory
// also shows in leak reports with no name to tell it from ours.
void KeepLoadedSince(const std::set<std::string>& before) {
  // RTLD_NOLOAD makes dlopen find an object that is already resident and never load one, and
  // RTLD_NODELETE pins it. The returned handle is dropped on purpose, since nothing is to be
  // closed later.
  for (const std::string& name : LoadedObjects())
    if (before.count(name) == 0) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
}  // namespace

Window* Window::current() { return Current(); }

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
  // Must be taken before the video driver starts, or the driver's own libraries would count as
  // already present and not be pinned by KeepLoadedSince.
  const std::set<std::string> loaded = LoadedObjects();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video driver: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  if (!window) {
    // The message is copied before the cleanup, because further SDL calls may replace the error
    // text.
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  KeepLoadedSince(loaded);
  // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
  // this one.
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Window> result(new Window());
  result->_window = window;
  result->_context = context;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver name can be null, and a std::string must not be built from a null pointer.
  result->_driver = driver ? driver : "";
  Current() = result.get();
  // A real display carries out the game's requests; the offscreen driver of
  // tests keeps recording them.
  if (result->_driver != "offscreen" && result->_driver != "dummy") {
    Application::Handlers handlers;
    handlers.openURL = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    handlers.setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    handlers.getClipboard = [] {
      // SDL allocates this text, so it is copied and then released with SDL_free, which accepts
      // null.
      char* text = SDL_GetClipboardText();
      std::string copy = text != nullptr ? text : "";
      SDL_free(text);
      return copy;
    };
    Application::SetHandlers(std::move(handlers));
    result->_installedApplicationHandlers = true;
  }
  return result;
}

// The context goes before the window it was made for, and the subsystem last; that final call
// balances the counted SDL_InitSubSystem in Create. The pointer test keeps an older window from
// clearing the entry of a newer one.
Window::~Window() {
  if (Current() == this) Current() = nullptr;
  if (_installedApplicationHandlers) Application::SetHandlers({});
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL pumps the events and peeks for a quit event without removing it, so the answer stays true on
// later calls while that event is queued.
bool Window::closeRequested() const { return SDL_QuitRequested(); }

void Window::DiscardEvents() const {
  SDL_PumpEvents();
  // Two ranges, one on each side of SDL_QUIT, leave a close request queued for closeRequested to
  // find.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_QUIT - 1);
  SDL_FlushEvents(SDL_QUIT + 1, SDL_LASTEVENT);
}

void Window::SetSize(int width, int height) const {
  SDL_SetWindowSize(static_cast<SDL_Window*>(_window), width, height);
}

bool Window::fullScreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
  // recognises the mode that SetFullScreen sets.
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(_window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullScreen(bool on) const {
  SDL_SetWindowFullscreen(static_cast<SDL_Window*>(_window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetSwapInterval(int interval) const { SDL_GL_SetSwapInterval(interval); }

void Window::SwapBuffers() const { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

// Gives pixels, which can exceed the size passed to SetSize on a high-density display, as the
// window is created with SDL_WINDOW_ALLOW_HIGHDPI.
void Window::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &width, &height);
}

void Window::SetTitle(const std::string& title) const {
  SDL_SetWindowTitle(static_cast<SDL_Window*>(_window), title.c_str());
}

// Returns the diagonal density, or 96 when the display is unknown, the query fails or the value is
// not positive.
float Window::dpi() const {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(_window));
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) == 0 && ddpi > 0) return ddpi;
  return 96.0f;
}

}  // namespace engine
