#pragma once
// A loaded scene: its name and its root objects in order (inactive ones
// included). Scenes are built by code registered with SceneManager; loading
// one destroys the objects of the previous one, except those kept alive with
// DontDestroyOnLoad. A scene also runs routines that belong to no object: they
// end when the scene is unloaded.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Engine;

class Scene {
 public:
  const std::string& name() const { return _name; }
  int handle() const { return _handle; }
  bool isLoaded() const { return _loaded; }
  int rootCount() const { return static_cast<int>(_roots.size()); }
  std::vector<GameObject*> GetRootGameObjects() const { return _roots; }
  void GetRootGameObjects(std::vector<GameObject*>& out) const { out = _roots; }

  // Runs a routine owned by the scene itself.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);

  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  Scene(std::string name, int handle);

  // The owner of the scene's own routines.
  class RoutineOwner final : public Object {
   public:
    RoutineOwner() : Object("SceneRoutines") {}
    void Release() { ReleaseSlot(); }
  };

  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);

  std::string _name;
  int _handle = 0;
  bool _loaded = true;
  std::vector<GameObject*> _roots;
  RoutineOwner _routineOwner;
};

}  // namespace engine
