#pragma once
// A level component whose presence keeps the chapter loading screen up a
// little longer after the level has loaded: the screen waits the first found
// object's DelaySeconds before hiding.

#include "engine/core/Behaviour.h"
#include "levels/objects/LevelEditorFields.h"

class DelayLoadingScreenHiding : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float DelaySeconds = 1.0f;
  VORNAK_LEVEL_EDITOR_FIELDS(DelayLoadingScreenHiding)
};
