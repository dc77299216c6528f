#pragma once
// Builds a body part of solid grey voxels on an object: the volume, its chunks
// and the MechBodyPart, woken. Tests and benchmarks that need a plain part
// build it here.
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/render/Material.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace bodypartstest {

inline Cubrix::Voxel Solid() {
  return Cubrix::Voxel(Cubrix::VoxelState::Active, 0, engine::Color32(200, 200, 200, 255));
}

// `object` gets a volume of xs x ys x zs solid voxels of `voxelSize` and a
// MechBodyPart. `beforeWake` runs on the part while its object is still
// inactive (set its type, add a collider), then the object wakes.
inline MechBodyPart* AddSolidPart(engine::GameObject* object, int xs, int ys, int zs, float voxelSize,
                                  const std::function<void(MechBodyPart&)>& beforeWake = {}) {
  auto* volume = object->AddComponent<Cubrix::Volume>();
  volume->XSize = xs;
  volume->YSize = ys;
  volume->ZSize = zs;
  volume->VoxelSize = voxelSize;
  volume->Material = std::make_shared<engine::Material>();
  volume->AddFrame(0);
  volume->SetFrame(0);
  volume->CreateChunks();
  for (auto& v : volume->GetCurrentFrame().Voxels) v = Solid();
  object->SetActive(false);
  auto* part = object->AddComponent<MechBodyPart>();
  if (beforeWake) beforeWake(*part);
  object->SetActive(true);
  return part;
}

}  // namespace bodypartstest
