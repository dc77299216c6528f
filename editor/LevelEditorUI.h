#pragma once
// The level editor's workspace. What is here so far: showing and hiding it as the UI root does;
// the workspace comes with the level editor.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class LevelEditorUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
