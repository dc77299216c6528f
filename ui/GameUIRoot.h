#pragma once
// The root of the in-game user interface: the parent of every screen and the
// owner of the cursor's visibility.
//
// What is here so far: the error window and the cursor rule for it; the
// other screens come with the menus.

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "ui/ErrorWindow.h"

class GameUIRoot : public Singleton<GameUIRoot> {
 public:
  engine::Ref<::ErrorWindow> ErrorWindow;

  // Shows the cursor while a modal screen is open, hides it otherwise
  // (unless the cursor is locked on).
  void RefreshCursorEnabled();
};
