#pragma once
// A small cube-shaped body part of solid grey voxels (0.25 units each; 2 a
// side unless told) with its chunk colliders, for benchmarks that need many
// cheap parts in a scene.

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "tests/voxels/bodyparts/SolidPart.h"

inline MechBodyPart* MakeSmallSolidPart(engine::Transform* parent, const engine::Vector3& localPosition,
                                        int voxelsPerSide = 2) {
  engine::GameObject* object = engine::GameObject::Create("Part", parent);
  object->transform()->SetLocalPosition(localPosition);
  return bodypartstest::AddSolidPart(object, voxelsPerSide, voxelsPerSide, voxelsPerSide, 0.25f);
}
