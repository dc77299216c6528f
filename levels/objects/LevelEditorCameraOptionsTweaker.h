#pragma once
// The lens a level maker sets on a placed camera object (its field of view).

#include "engine/core/Behaviour.h"
#include "levels/objects/LevelEditorFields.h"

class LevelEditorCameraOptionsTweaker : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float FieldOfView = 60.0f;

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorCameraOptionsTweaker)
};
