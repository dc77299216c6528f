#pragma once
// The humanoid robot's model as our content describes it
// (data/models/HumanoidRobot.json): the body parts of data/models/ on their
// bones, the upper-body and legs animators with their relays, the spawn and
// attach points, the weapon models and the pattern colours. The body is
// assembled and its joints authored once per engine; every robot's model is
// a copy of that stored body.
#include <string>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class HumanoidModel {
 public:
  static constexpr const char* kLayoutPath = "models/HumanoidRobot";
  static constexpr const char* kTemplateName = "Robots/HumanoidModel";

  // The stored body of this engine (assembled on first use). An empty
  // template, with the error logged, when the layout cannot be read.
  static const engine::Template& GetTemplate();

  // Assembles a live body from a layout under `parent`, joints authored; throws
  // std::runtime_error naming the layout when it is malformed.
  static engine::GameObject* Assemble(const std::string& layoutPath, engine::Transform* parent = nullptr);
};
