/*
 * Keeps a scene's root objects in order and hands its own routines to the engine's scheduler under
 * an owner of its own.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Scene::Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

Scene::~Scene() = default;

void Scene::AddRoot(GameObject* object) {
  if (std::find(_roots.begin(), _roots.end(), object) == _roots.end()) _roots.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) { std::erase(_roots, object); }

RoutineHandle Scene::StartRoutine(Routine routine) {
  // An unloaded scene runs nothing: `routine` is destroyed on return without having started.
  if (!_loaded) return {};
  return Engine::Current().routines().Start(std::move(routine), _routineOwner);
}

void Scene::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

}  // namespace engine
