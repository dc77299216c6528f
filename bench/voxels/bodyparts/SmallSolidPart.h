#pragma once
// A small cube-shaped body part of solid grey voxels (0.25 units each; 2 a
// side unless told) with its chunk colliders, for benchmarks that need many
// cheap parts in a scene.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

inline MechBodyPart* MakeSmallSolidPart(engine::Transform* parent, const engine::Vector3& localPosition,
                                        int voxelsPerSide = 2) {
  engine::GameObject* object = engine::GameObject::Create("Part", parent);
  object->transform()->SetLocalPosition(localPosition);
  auto* volume = object->AddComponent<Cubrix::Volume>();
  volume->XSize = volume->YSize = volume->ZSize = voxelsPerSide;
  volume->VoxelSize = 0.25f;
  volume->Material = std::make_shared<engine::Material>();
  volume->AddFrame(0);
  volume->SetFrame(0);
  volume->CreateChunks();
  for (auto& v : volume->GetCurrentFrame().Voxels)
    v = Cubrix::Voxel(Cubrix::VoxelState::Active, 0, engine::Color32(200, 200, 200, 255));
  object->SetActive(false);
  auto* part = object->AddComponent<MechBodyPart>();
  object->SetActive(true);
  return part;
}
