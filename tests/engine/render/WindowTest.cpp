/*
 * Checks that a window notices a quit event waiting in SDL's queue while a key press queued before
 * it stays there.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace engine;

TEST(WindowTest, CloseRequestIsSeenWithoutTakingOtherEvents) {
  WindowSettings settings;
  settings.width = 32;
  settings.height = 32;
  settings.hidden = true;
  std::string error;
  auto window = Window::Create(settings, error);
  if (!window) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
  // Empties the queue, so the count of one key event below covers only the one pushed here.
  window->DiscardEvents();
  EXPECT_FALSE(window->closeRequested());

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(window->closeRequested());
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);  // left for input
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 32);
}
