/*
 * Makes the cursor visible exactly while the error window is active in the hierarchy; a locked
 * cursor is left alone.
 */
#include "ui/GameUIRoot.h"

#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"

void GameUIRoot::RefreshCursorEnabled() {
  if (engine::Cursor::lockState() == engine::CursorLockMode::Locked) return;
  const ::ErrorWindow* window = ErrorWindow.get();
  engine::Cursor::SetVisible(window != nullptr && window->gameObject()->activeInHierarchy());
}
