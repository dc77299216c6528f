#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {

Application::State& Application::s() {
  static State state;
  return state;
}

void Application::OpenURL(std::string_view url) {
  State& state = s();
  state.openedURLs.emplace_back(url);
  if (state.handlers.openURL) {
    state.handlers.openURL(state.openedURLs.back());
  } else {
    Debug::Log("[Application] open URL " + state.openedURLs.back());
  }
}

void Application::SetClipboardText(std::string_view text) {
  State& state = s();
  state.clipboard = std::string(text);
  if (state.handlers.setClipboard) state.handlers.setClipboard(state.clipboard);
}

std::string Application::GetClipboardText() {
  const State& state = s();
  return state.handlers.getClipboard ? state.handlers.getClipboard() : state.clipboard;
}

void Application::Quit() {
  s().quitRequested = true;
  Debug::Log("[Application] quit requested");
}

}  // namespace engine
