/*
 * Keeps one live object per unique name in a static map shared by all scenes.
 */
#include "core/CrossSceneIntantiator.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

std::map<std::string, engine::Ref<engine::GameObject>>& CrossSceneIntantiator::crossSceneObjects() {
  static std::map<std::string, engine::Ref<engine::GameObject>> objects;
  return objects;
}

void CrossSceneIntantiator::Awake() {
  // An unknown name gets a null entry here. A std::map reference stays valid while instantiating
  // adds other names.
  engine::Ref<engine::GameObject>& entry = crossSceneObjects()[UniqueName];
  if (entry.get() == nullptr && TemplateToInstantiate != nullptr) {
    engine::GameObject* made =
        engine::Instantiate(*TemplateToInstantiate, nullptr, engine::Vector3{}, engine::Quaternion::identity());
    entry = made;
    engine::DontDestroyOnLoad(made);
  }
  engine::Destroy(gameObject());
}
