#pragma once
// A hazard's look: the voxel model its template names, built under one of the
// hazard's objects. The look only shows: it has no hit box and no colliders,
// so it never stands in the way of the hazard's own volumes and triggers.
//
//   HazardModel::Add(*blade, values, "Model");  // "Model": "models/SawBlade"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class TemplateValues;
}  // namespace engine
namespace Cubrix {
class Volume;
}

class HazardModel {
 public:
  // The model named under `key` in `values`, built as a child of `parent`
  // on its layer. None when the key is missing; a model that cannot be read
  // is reported (naming the model) and left out.
  static Cubrix::Volume* Add(engine::GameObject& parent, const engine::TemplateValues& values,
                             std::string_view key = "Model");
  // The model under the content folder ("models/JumpPad"), the same way.
  static Cubrix::Volume* Add(engine::GameObject& parent, const std::string& model);
};
