#pragma once
// Fixed display names of placed objects: LevelEditorRenameItem gives a
// template's objects a name of its own; LevelEditorRenameItemInEditor holds a
// name the level maker typed.

#include <string>

#include "engine/core/Behaviour.h"

class LevelEditorRenameItem : public engine::Behaviour {
 public:
  std::string DisplayName;
};

class LevelEditorRenameItemInEditor : public engine::Behaviour {
 public:
  std::string DisplayName;
};
