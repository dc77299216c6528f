// The level's camera objects: lens options and the level's arena camera.
#include "arena/cameras/ArenaCameraManager.h"
#include "arena/lift/ArenaTVManager.h"
#include "levels/objects/LevelEditorArenaCamera.h"
#include "levels/objects/LevelEditorCameraOptionsTweaker.h"

// With void as base the table has no parent, so a walk up the tables ends here; it is built on the
// first call and kept afterwards.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LevelEditorCameraOptionsTweaker, void,
                                  ({VORNAK_FIELD(LevelEditorCameraOptionsTweaker, FieldOfView,
                                                 IncludeInLevelEditor::Range(0.5f, 180).Animated())}),
                                  ({}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorArenaCamera, void,
    ({VORNAK_FIELD(LevelEditorArenaCamera, UseHighDefTexture, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaCamera, UseUnlitTexture, IncludeInLevelEditor::Plain())}),
    ({}))

void LevelEditorArenaCamera::Start() {
  // The manager is given this raw pointer, so OnDestroy has to withdraw it before the component is
  // gone.
  if (ArenaCameraManager* arena = ArenaCameraManager::Instance()) arena->RegisterArenaCamera(this);
}

void LevelEditorArenaCamera::OnDestroy() {
  if (ArenaCameraManager* arena = ArenaCameraManager::Instance()) arena->DeRegisterArenaCamera(this);
}

// Both flags go out together on every change, so the caller needn't say which one was edited.
void LevelEditorArenaCamera::OnValuesChanged() {
  if (ArenaTVManager* tvs = ArenaTVManager::Instance())
    tvs->OnLevelEditorCameraChanged(UseHighDefTexture, UseUnlitTexture);
}
