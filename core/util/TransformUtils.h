#pragma once
// Searches and bulk operations over the object hierarchy: depth-first listings,
// recursive layer changes, finding a child by name, breadth-first component
// search, destroying, hiding and showing children, ancestry tests, and listing
// every component of a type in the active scene.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

class TransformUtils {
 public:
  // The root and all its descendants, depth-first pre-order, children in order.
  static std::vector<engine::Transform*> GetAllChildrenRecursive(engine::Transform* root);
  // Sets `layerMask` (a layer number, not a mask) on the root and every descendant.
  static void ChangeLayersRecursively(engine::Transform* transform, int layerMask);
  // The first transform in depth-first pre-order (root included) named exactly `childName`.
  static engine::Transform* FindChildRecursive(engine::Transform* root, std::string_view childName);
  // Lists the direct children first, then destroys each (at the end of the frame).
  static void DestroyAllChildren(engine::Transform* parentTransform);
  static void HideAllChildren(engine::Transform* parentTransform);
  static void ShowAllChildren(engine::Transform* parentTransform);
  // True when `parent` is an ancestor of `child`; a missing parent is the parent
  // of every existing object; a missing child, or child == parent, gives false.
  static bool IsParentOf(const engine::Transform* child, const engine::Transform* parent);

  // The first T breadth-first from the root (root, its children, their children).
  template <class T>
  static T* GetShallowestChildComponent(engine::Transform* rootTransform) {
    if (rootTransform == nullptr) return nullptr;
    std::vector<engine::Transform*> level{rootTransform};
    std::vector<engine::Transform*> next;
    while (!level.empty()) {
      for (engine::Transform* t : level)
        if (T* found = t->gameObject()->template GetComponent<T>()) return found;
      next.clear();
      for (engine::Transform* t : level)
        for (int i = 0; i < t->childCount(); ++i) next.push_back(t->GetChild(i));
      level.swap(next);
    }
    return nullptr;
  }

  // Every T on and below each root object of the active scene, in scene order,
  // inactive ones included, depth-first. Objects outside the active scene are
  // not searched.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll() {
    std::vector<T*> found;
    std::vector<T*> onObject;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
      for (engine::Transform* t : GetAllChildrenRecursive(root->transform())) {
        onObject.clear();
        t->gameObject()->template GetComponents<T>(onObject);
        found.insert(found.end(), onObject.begin(), onObject.end());
      }
    }
    return found;
  }

 private:
  static void addSelfAndChildrenToList(engine::Transform* transform, std::vector<engine::Transform*>& childList);
};
