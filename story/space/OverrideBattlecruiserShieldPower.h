#pragma once
// Sits beside a level's enemy spawner: once the spawner's cruiser stands with
// its shields up, the cruiser's shield power becomes the level's value
// (-1, the default, changes nothing), and this component goes.

#include "engine/core/Behaviour.h"
#include "levels/objects/LevelEditorFields.h"

class OverrideBattlecruiserShieldPower : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float OverrideShieldPower = -1.0f;

  VORNAK_LEVEL_EDITOR_FIELDS(OverrideBattlecruiserShieldPower)

 protected:
  void Update() override;
};
