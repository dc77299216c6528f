/*
 * Hands the marked arena piece to the camera manager, if there is one.
 */
#include "editor/workspace/HideFromLevelEditor.h"

#include "editor/workspace/LevelEditorCameraManager.h"

void HideFromLevelEditor::Start() {
  if (LevelEditorCameraManager* cameras = LevelEditorCameraManager::Instance()) cameras->TrackHideableArenaObject(this);
}
