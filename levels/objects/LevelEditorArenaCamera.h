#pragma once
// A level's own arena camera: while it is in the level it replaces the
// arena's overview camera, and the arena TVs show its picture (sharper or
// unlit as the level maker chose).

#include "engine/core/Behaviour.h"
#include "levels/objects/LevelEditorFields.h"

class LevelEditorArenaCamera : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool UseHighDefTexture = false;
  bool UseUnlitTexture = false;

  // The level maker changed a value: the TVs follow.
  void OnValuesChanged();

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorArenaCamera)

 protected:
  void Start() override;
  void OnDestroy() override;
};
