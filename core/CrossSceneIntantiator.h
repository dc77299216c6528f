#pragma once
// Placed in scenes to create, once per program run, an object that outlives
// scene loads: the first one with a unique name creates it from its template;
// every later one (and the first, after creating) removes itself.

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class CrossSceneIntantiator : public engine::Behaviour {
 public:
  std::string UniqueName;
  const engine::Template* TemplateToInstantiate = nullptr;

  // The created objects by unique name; a destroyed one reads as null.
  static std::map<std::string, engine::Ref<engine::GameObject>>& crossSceneObjects();

 protected:
  void Awake() override;
};
