#pragma once
// Where a chunk's mesh job stands.

namespace Cubrix {

enum class ChunkStatus : int {
  NoChange = 0,         // idle
  CalculatingMesh = 1,  // a job is building
  Ready = 2,            // a result waits to be applied
};

}  // namespace Cubrix
