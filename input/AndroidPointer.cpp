/*
 * Ties the engine cursor's lock to its visibility on Android builds outside the editor.
 */
#include "input/AndroidPointer.h"

#include "core/GameVersionManager.h"
#include "engine/input/Cursor.h"

namespace GoogleInputSDK {

void AndroidPointer::RefreshPointerState() { SetCapture(!engine::Cursor::visible()); }

void AndroidPointer::SetCapture(bool enable) {
  if (!GameVersionManager::IsAndroidBuild() || GameVersionManager::IsEngineEditor()) return;
  if (enable) {
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  } else if (engine::Cursor::lockState() == engine::CursorLockMode::Locked) {
    // Only a Locked cursor is freed, so any other lock mode stays as it was.
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
  }
}

}  // namespace GoogleInputSDK
