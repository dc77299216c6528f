#pragma once
// Robot bodies assembled once per engine and kept as stored templates: every
// robot's model is a copy of its stored body, so the voxel parts are read,
// meshed and their joints authored only once. A stored copy belongs to the
// engine that made it and is dropped when that engine shuts down.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "voxels/CollisionMode.h"
#include "voxels/MechBodyPartType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Cubrix {
class Volume;
}
class MechBodyPart;

class StoredBodies {
 public:
  // Assembles a live body from a layout; throws std::exception naming the
  // layout when it is malformed.
  using Assembler = engine::GameObject* (*)(const std::string& layoutPath, engine::Transform* parent);

  // The stored body of `layoutPath` in this engine, assembled on first use
  // (the source object named `storedName` when one is given). An empty
  // template, with the error logged under `logTag`, when assembling fails.
  static const engine::Template& Get(const std::string& layoutPath, Assembler assemble, const char* logTag,
                                     const std::string& storedName = {});

  // Makes a voxel object a body part of the given type before it wakes, its
  // chunks carrying colliders a blade can touch (triggers while attached, so
  // the body does not push what it stands among), their geometry built now so
  // every copy of the stored body starts with it.
  static MechBodyPart* MakeBodyPart(Cubrix::Volume& volume, MechBodyPartType type, bool collisionTrigger = true,
                                    Cubrix::CollisionMode mode = Cubrix::CollisionMode::MeshColliderConvex);

  // Layout reading: a layout fault as std::runtime_error ("<layout>: <what>"),
  // and a three-number list of a layout entry (zero when absent or malformed).
  [[noreturn]] static void Fail(const std::string& layoutPath, const std::string& what);
  static engine::Vector3 ReadVector(const nlohmann::json& node, const char* key);
};
