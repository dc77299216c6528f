#pragma once
// Loading scenes by name. A scene is code: a builder registered under the
// scene's name makes its objects. LoadScene called during a frame takes effect
// at the end of that frame (after the deferred destroys); called between
// frames it takes effect at once. LoadSceneAsync spreads the load over frames,
// reporting progress, and completes its operation when the scene is in.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class Object;

using SceneBuilder = std::function<void(Scene& scene)>;

class SceneManager {
 public:
  // Registers (or replaces) the builder of a scene.
  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool HasScene(std::string_view name);
  static std::vector<std::string> registeredScenes();

  // False (with an error) when no scene of that name is registered.
  static bool LoadScene(std::string_view name);
  // Null (with an error) when no scene of that name is registered.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Loads the active scene again (its objects are destroyed and rebuilt).
  static bool ReloadActiveScene();

  static Scene& GetActiveScene();
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();

  // After a scene has been built, and after one has been unloaded.
  static Event<Scene&>& sceneLoaded();
  static Event<Scene&>& sceneUnloaded();
};

// Keeps an object (its whole root) alive across scene loads: it is detached
// from its parent first and moved to the scene that is never unloaded.
void DontDestroyOnLoad(Object* object);

}  // namespace engine
