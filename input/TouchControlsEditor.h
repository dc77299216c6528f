#pragma once
// The editor of the touch layout. What is here so far: showing and hiding it as the UI root does;
// the editor comes with the touch controls.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class TouchControlsEditor : public engine::Behaviour {
 public:
  void Open() { gameObject()->SetActive(true); }
  void Close() { gameObject()->SetActive(false); }
};
