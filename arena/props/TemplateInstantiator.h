#pragma once
// A placeholder that creates its template in its own place when play starts
// (in the level editor it stays, editable) and then removes itself. Spawners
// derive from it to copy their settings into the new instance.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

class TemplateInstantiator : public engine::Behaviour {
 public:
  const engine::Template* Template = nullptr;
  bool UseScale = false;

 protected:
  void Start() override;
  virtual void OnTemplateInstantiated(engine::GameObject& /*instance*/) {}
};
