#pragma once
// Builds one voxel model from simple solids: boxes, rounded boxes, cylinders,
// spheres and capsules, each painted in one colour (later solids paint over
// earlier ones, "carve" empties cells). Coordinates are in voxels.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "voxels/Voxel.h"
#include "voxels/VoxelModel.h"

namespace voxelmodels {

class ModelBuilder {
 public:
  ModelBuilder(std::string name, int xSize, int ySize, int zSize);

  using Inside = std::function<bool(float x, float y, float z)>;

  // Paints every cell whose centre lies inside the solid.
  ModelBuilder& Paint(const Inside& inside, engine::Color32 color);
  ModelBuilder& Carve(const Inside& inside);

  static Inside Box(engine::Vector3 low, engine::Vector3 high);
  // A box with its edges rounded off by `radius`.
  static Inside RoundedBox(engine::Vector3 low, engine::Vector3 high, float radius);
  // Axis 0 x, 1 y, 2 z; the circle is centred on (a, b) of the other two axes.
  static Inside Cylinder(int axis, float a, float b, float radius, float from, float to);
  static Inside Sphere(engine::Vector3 centre, float radius);
  static Inside Capsule(engine::Vector3 from, engine::Vector3 to, float radius);
  // A cone pointing up (+y) from its base circle of `radius` centred at `base`.
  static Inside Cone(engine::Vector3 base, float radius, float height);

  ModelBuilder& SetPivot(engine::Vector3 pivotInVoxels);
  int ActiveCount() const;
  Cubrix::VoxelModel Build(float voxelSize = 0.1f) const;

 private:
  std::string _name;
  int _xs, _ys, _zs;
  engine::Vector3 _pivot = engine::Vector3::zero();
  std::vector<Cubrix::Voxel> _voxels;
};

}  // namespace voxelmodels
