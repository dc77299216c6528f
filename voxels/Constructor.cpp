/*
 * Hides a volume's voxels at start and gives them back in a growing sphere. Start moves them into
 * originalVoxels and switches its own object off; once that object is active again, Advance counts
 * time and widens the radius, and Construct restores what the radius now covers.
 */
#include "voxels/Constructor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "voxels/Frame.h"
#include "voxels/Helper.h"
#include "voxels/Volume.h"

namespace Cubrix {

using engine::Vector3;

void Constructor::Start() {
  if (!CubrixVolume) return;
  Frame& frame = CubrixVolume->GetCurrentFrame();
  const CubrixPoint size(CubrixVolume->XSize, CubrixVolume->YSize, CubrixVolume->ZSize);
  originalVoxels.assign(
      static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y) * static_cast<std::size_t>(size.Z), Voxel());
  // The copy must come before the blanking below, after which originalVoxels holds what Construct
  // restores from.
  Helper::CopyVoxelsInBox(frame.Voxels, originalVoxels, size, size, true);
  frame.Voxels.assign(originalVoxels.size(), Voxel());
  CubrixVolume->UpdateAllChunks();
  radius = StartRadius;
  gameObject()->SetActive(false);
}

void Constructor::Update() { Advance(engine::Time::deltaTime()); }

void Constructor::Advance(float deltaTime) {
  if (!CubrixVolume) return;
  currentTime += deltaTime;
  if (currentTime >= StepDelay) {
    // Reset to zero, not reduced by StepDelay: with a delay of 0.1, a frame of 0.35 seconds still
    // gives one step.
    currentTime = 0.0f;
    radius += CubrixVolume->VoxelSize;
    Construct();
  }
  if (radius >= StopRadius) gameObject()->SetActive(false);
}

void Constructor::Construct() {
  if (!CubrixVolume) return;
  Volume& volume = *CubrixVolume;
  Frame& frame = volume.GetCurrentFrame();
  const Vector3 origin = volume.transform()->position();
  const engine::Quaternion rotation = volume.transform()->rotation();
  const Vector3 here = transform()->position();
  const float vs = volume.VoxelSize;
  for (int x = 0; x < volume.XSize; ++x)
    for (int y = 0; y < volume.YSize; ++y)
      for (int z = 0; z < volume.ZSize; ++z) {
        const std::size_t i = static_cast<std::size_t>(frame.GetArrayIndex(x, y, z));
        if (i >= frame.Voxels.size() || i >= originalVoxels.size()) continue;
        // Voxels already back, or inactive from the start, cause no re-meshing.
        if (frame.Voxels[i].Active() || !originalVoxels[i].Active()) continue;
        // With VoxelSize 1 and a zero Pivot, cell (2, 0, 0) has its centre at (2.5, 0.5, 0.5)
        // before rotation.
        const Vector3 centre =
            origin + rotation * (Vector3(0.5f, 0.5f, 0.5f) * vs - volume.Pivot +
                                 Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) * vs);
        if (Vector3::Distance(here, centre) > radius) continue;
        frame.Voxels[i] = originalVoxels[i];
        frame.SetChunkAtVoxelPositionDirty(x, y, z);
      }
}

}  // namespace Cubrix
