#pragma once
// A voxel model as our content stores it under data/models/: a volume's sizes,
// voxel size, pivot and chunk size, and each frame's voxels in their stored
// form (the gzip record stream), base64-encoded in one JSON file. The content
// tool writes these files; the game builds voxel objects from them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "voxels/Voxel.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Cubrix {

class Volume;

struct VoxelModel {
  std::string Name;
  int XSize = 0, YSize = 0, ZSize = 0;
  float VoxelSize = 0.1f;
  engine::Vector3 Pivot = engine::Vector3::zero();
  int ChunkSize = 16;
  // One stored form per frame.
  std::vector<std::vector<std::uint8_t>> Frames;

  // A model of one frame from voxels in flat-index order.
  static VoxelModel FromVoxels(std::string name, int xSize, int ySize, int zSize, const std::vector<Voxel>& voxels);

  std::string ToJson() const;
  // Throws VoxelDataError naming `source` when the text is not a model.
  static VoxelModel FromJson(const std::string& text, const std::string& source);
  // A model under the content folder ("models/Head").
  static VoxelModel Load(const std::string& resourcePath);

  // The voxels of one frame; throws VoxelDataError when they cannot be read.
  std::vector<Voxel> FrameVoxels(int frame) const;
  // A new voxel object (volume, frames, hit box child, chunk grid) named
  // after the model, under `parent`.
  Volume* Instantiate(engine::Transform* parent = nullptr) const;
  // The same voxel object built on an existing object (its volume on it, the
  // hit box and chunks beneath it), for templates that build their own root.
  Volume* InstantiateOn(engine::GameObject& object) const;
};

}  // namespace Cubrix
