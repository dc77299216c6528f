/*
 * Maps scene names to builder functions and passes load requests to the engine, which does the
 * loading. A name is checked against the registry before any request, so an unregistered one fails
 * here with an error. The active scene and the list of loaded ones come from the engine; the
 * registry and the two events are statics made at first use.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
  static std::map<std::string, SceneBuilder, std::less<>> builders;
  return builders;
}

bool Known(std::string_view name) {
  if (Builders().find(name) != Builders().end()) return true;
  Debug::LogError("Scene '{}' couldn't be loaded because it has not been registered", name);
  return false;
}
}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) { return Builders().find(name) != Builders().end(); }

std::vector<std::string> SceneManager::registeredScenes() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Builders()) names.push_back(name);
  return names;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Known(name)) return false;
  Engine& engine = Engine::Current();
  if (engine.inFrame()) {
    engine.RequestLoad(std::string(name), nullptr);
  } else {
    // The engine gets its own string: ReloadActiveScene passes a view of the active scene's name,
    // which must not be relied on during the load.
    engine.LoadNow(std::string(name));
  }
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!Known(name)) return nullptr;
  auto operation = std::make_shared<AsyncOperation>();
  // Queued even between frames, where LoadScene would load at once. The caller watches the same
  // operation that goes with the request.
  Engine::Current().RequestLoad(std::string(name), operation);
  return operation;
}

bool SceneManager::ReloadActiveScene() { return LoadScene(GetActiveScene().name()); }

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (Scene* scene : Engine::Current().loadedScenes()) {
    if (scene->name() == name) return scene;
  }
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(Engine::Current().loadedScenes().size()); }

Event<Scene&>& SceneManager::sceneLoaded() {
  static Event<Scene&> event;
  return event;
}

Event<Scene&>& SceneManager::sceneUnloaded() {
  static Event<Scene&> event;
  return event;
}

namespace detail {
SceneBuilder* FindSceneBuilder(std::string_view name) {
  // The result points into the map, whose nodes stay put as other scenes are registered;
  // registering the same name replaces the builder behind the pointer.
  const auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}
}  // namespace detail

void DontDestroyOnLoad(Object* object) {
  if (object == nullptr || !object->alive()) return;
  GameObject* gameObject = dynamic_cast<GameObject*>(object);
  if (gameObject == nullptr) {
    if (auto* component = dynamic_cast<Component*>(object)) gameObject = component->gameObject();
  }
  if (gameObject == nullptr) return;
  Engine::Current().MakePersistent(*gameObject);
}

}  // namespace engine
