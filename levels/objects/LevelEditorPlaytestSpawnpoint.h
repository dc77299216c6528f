#pragma once
// Marks where the player starts in an editor playtest, when switched on.

#include "engine/core/Behaviour.h"
#include "levels/objects/LevelEditorFields.h"

class LevelEditorPlaytestSpawnpoint : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool IsActivated = false;

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorPlaytestSpawnpoint)
};
