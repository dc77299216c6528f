#pragma once
// The garbage robots as robot templates ("Robots/GarbageRobotHappy",
// "Robots/GarbageRobotAngry", "Robots/GarbageRobotEscape"): a garbage robot
// on a kinematic body with a contact sphere, its speaker, the AI its values
// name ("AIController": "Garbage" tidies the arena, "Escape" chases the player
// in the story's escape) and a copy of its voxel body ("BodyLayout"), whose
// "GarbageAttachPoint" bone holds what it carries and whose "Propeller" bone
// spins. Values from data/templates/Robots/<name>.json.

namespace engine {
class GameObject;
class TemplateValues;
}  // namespace engine

class GarbageRobotTemplates {
 public:
  static void Register();
  // Builds a garbage robot on `root` from its template's values.
  static void Build(engine::GameObject& root, const engine::TemplateValues& values);
};
