#pragma once
// Requests the game makes of the system around it: open a web address in the
// system browser, put text on the clipboard or read it, ask for a frame rate,
// and quit. With a window the platform layer installs handlers that carry
// them out; headless (and until a handler is installed) each request is
// recorded, so tests and the headless runner can see what the game asked for.
//
//   Application::OpenURL("https://example.org/news");
//   if (Application::quitRequested()) ...

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  static void OpenURL(std::string_view url);
  static void SetClipboardText(std::string_view text);
  // The platform's clipboard with a handler, else the last text set here.
  static std::string GetClipboardText();
  // Asks the program to end after the current frame.
  static void Quit();

  static bool quitRequested() { return s().quitRequested; }
  // The frame rate the game asks for; -1 (the start) leaves it to the platform.
  static int targetFrameRate() { return s().targetFrameRate; }
  static void SetTargetFrameRate(int framesPerSecond) { s().targetFrameRate = framesPerSecond; }
  // Every address asked for, in order (headless or not).
  static const std::vector<std::string>& openedURLs() { return s().openedURLs; }

  struct Handlers {
    std::function<void(const std::string&)> openURL;
    std::function<void(const std::string&)> setClipboard;
    std::function<std::string()> getClipboard;
  };
  // Installed by the window layer; empty handlers record only.
  static void SetHandlers(Handlers handlers) { s().handlers = std::move(handlers); }
  // Forgets every recorded request and handler (tests).
  static void Reset() { s() = State{}; }

 private:
  struct State {
    Handlers handlers;
    std::vector<std::string> openedURLs;
    std::string clipboard;
    bool quitRequested = false;
    int targetFrameRate = -1;
  };
  static State& s();
};

}  // namespace engine
