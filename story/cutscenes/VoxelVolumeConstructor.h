#pragma once
// Rebuilds a voxel volume piece by piece (the summon-ally ability's assembly
// of a robot): hides the volume while recording its voxels lowest first,
// reserves them in batches for the flying cubes, gives the world point each
// batch is flown to, and puts the voxels back strictly bottom-up, whichever
// cube arrives first.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "voxels/CubrixPoint.h"
#include "voxels/Voxel.h"

class VoxelVolumeConstructor : public engine::Behaviour {
 public:
  // Records every active voxel of the volume's current frame with its place,
  // orders them by world height (lowest first) and empties the frame.
  void HideVolumeAndSetupSpawnData();
  int GetNumVoxelsToSpawn() const { return static_cast<int>(_originalVoxelsAtPositions.size()); }
  // Voxels remain to be reserved; to be put back.
  bool HasUnclaimedVoxels() const { return _reservedSpawnIndex < GetNumVoxelsToSpawn(); }
  bool HasUnspawnedVoxels() const { return _spawnIndex < GetNumVoxelsToSpawn(); }
  // Reserves the next n voxels.
  void ClaimVoxelsToSpawn(int n);
  // The world position of the mean of the next n unreserved voxels, where the
  // volume stands now; the volume's position before the set-up.
  engine::Vector3 GetUnclaimedSpawnTarget(int n) const;
  // Puts the next n recorded voxels back into the volume (what is left when
  // fewer remain).
  void SpawnVoxels(int n);
  // Puts every voxel not yet back into the volume.
  void SpawnAllRemainingVoxels() { SpawnVoxels(GetNumVoxelsToSpawn() - _spawnIndex); }

 private:
  struct Recorded {
    Cubrix::CubrixPoint Point;
    engine::Vector3 LocalPosition;
    Cubrix::Voxel Voxel;
    float WorldHeight = 0.0f;
  };
  std::vector<Recorded> _originalVoxelsAtPositions;
  int _reservedSpawnIndex = 0;
  int _spawnIndex = 0;
  bool _isSetUp = false;
};
