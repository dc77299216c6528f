/*
 * Switches between the arena's own camera and one placed by a level, and tells the arena's screens
 * which texture flags go with it. One level camera is remembered at a time, so a later
 * registration replaces the earlier one.
 */
#include "arena/ArenaCameraManager.h"

#include "arena/ArenaTVManager.h"
#include "levels/objects/ArenaObjects.h"

void ArenaCameraManager::setArenaCameraEnabled(bool enabled) {
  if (engine::Camera* camera = ArenaCamera.get()) camera->SetEnabled(enabled);
}

void ArenaCameraManager::RegisterArenaCamera(LevelEditorArenaCamera* camera) {
  if (camera == nullptr) return;
  _currentArenaCamera = camera;
  setArenaCameraEnabled(false);
  if (ArenaTVManager* screens = ArenaTVManager::Instance())
    screens->OnLevelEditorCameraChanged(camera->UseHighDefTexture, camera->UseUnlitTexture);
}

void ArenaCameraManager::DeRegisterArenaCamera(LevelEditorArenaCamera* camera) {
  // A camera that was already replaced must not turn the arena's own camera back on while its
  // successor is in use.
  if (camera == nullptr || _currentArenaCamera.get() != camera) return;
  _currentArenaCamera = nullptr;
  setArenaCameraEnabled(true);
  if (ArenaTVManager* screens = ArenaTVManager::Instance()) screens->OnLevelEditorCameraChanged(false, false);
}
