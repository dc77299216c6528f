#pragma once
// Joins the meshes of objects that never move: every enabled mesh renderer on
// the given objects and beneath them (active ones) hands its geometry to one
// combined mesh per material (and per group, when a grouping is given), drawn
// by a new child of the batch root and fixed relative to it; the original
// renderers are switched off. Works the same with or without a window.
//
//   auto batches = StaticBatchingUtility::Combine(walls, *levelRoot);

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Material;

struct StaticBatch {
  GameObject* Object = nullptr;  // the combined mesh's object, a child of the root
  std::shared_ptr<engine::Material> Material;
  std::string Group;  // the grouping key of its sources (empty without a grouping)
  int SourceRenderers = 0;
};

class StaticBatchingUtility {
 public:
  // `groupOf`, when given, names the group of each source object (the object
  // handed in, not its children); sources of different groups are never
  // joined.
  static std::vector<StaticBatch> Combine(const std::vector<GameObject*>& objects, GameObject& staticBatchRoot,
                                          const std::function<std::string(const GameObject&)>& groupOf = {});
};

}  // namespace engine
