#pragma once
// The voxel body of a robot that is not a humanoid (garbage robots, walkers,
// raptors), as our content lays it out in data/bodies/<Layout>.json: named
// bones (empty transforms placed and turned under each other) and voxel body
// parts on them, each of a part type. A body is assembled and its joints are
// authored once per engine; every robot gets a copy of that stored body, and
// its template finds the bones it wires up by name.
//
//   {"Name": "GarbageRobotHappy",
//    "Bones": [{"Name": "Body", "Parent": "", "Position": [0, 0, 0], "Rotation": [0, 0, 0]}],
//    "Parts": [{"PartType": "Torso", "Model": "models/GarbageBotBodyHappy", "Bone": "Body",
//               "Position": [0, 0, 0]}]}

#include <string>
#include <string_view>

#include "engine/core/Template.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class EnemyBody {
 public:
  // The stored body of a layout ("bodies/GarbageRobotHappy"), assembled on
  // first use in this engine. An empty template, with the error logged, when
  // the layout cannot be read.
  static const engine::Template& GetTemplate(const std::string& layoutPath);

  // Assembles a live body from a layout under `parent`, joints authored;
  // throws std::runtime_error naming the layout when it is malformed.
  static engine::GameObject* Assemble(const std::string& layoutPath, engine::Transform* parent = nullptr);

  // A copy of the stored body under `robot` (its root at the robot's origin),
  // or none when the layout cannot be read. The robot's own collider (its
  // capsule or contact sphere) passes through the body's hit boxes and chunks.
  static engine::GameObject* AddTo(engine::GameObject& robot, const std::string& layoutPath,
                                   engine::Collider* ownCollider = nullptr);

  // The first transform named `name` at or beneath `root`, depth first; none
  // when there is none.
  static engine::Transform* FindBone(engine::Transform& root, std::string_view name);
};
