/*
 * Shapes a voxel model in a grid of cells that all start inactive. The static functions each
 * return a test saying whether a point lies in a solid; Paint and Carve run that test over the
 * whole grid and overwrite the cells it accepts. Order therefore matters, as the last call to
 * touch a cell decides its state and colour. Build then hands the grid over with its voxel size
 * and pivot, leaving the builder unchanged.
 */
#include "tools/voxelmodels/ModelBuilder.h"

#include <algorithm>
#include <cmath>

namespace voxelmodels {

using engine::Vector3;

ModelBuilder::ModelBuilder(std::string name, int xSize, int ySize, int zSize)
    : _name(std::move(name)),
      _xs(xSize),
      _ys(ySize),
      _zs(zSize),
      _voxels(static_cast<std::size_t>(xSize * ySize * zSize), Cubrix::Voxel(Cubrix::VoxelState::Inactive, 128, {})) {}

ModelBuilder& ModelBuilder::Paint(const Inside& inside, engine::Color32 color) {
  for (int z = 0; z < _zs; ++z)
    for (int y = 0; y < _ys; ++y)
      for (int x = 0; x < _xs; ++x) {
        // Cells are tested at their centres, so a box from 0 to 1 takes just cell 0, whose centre
        // is 0.5.
        if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(z) + 0.5f)) {
          _voxels[static_cast<std::size_t>(x + _xs * (y + _ys * z))] =
              Cubrix::Voxel(Cubrix::VoxelState::Active, 128, color);
        }
      }
  return *this;
}

ModelBuilder& ModelBuilder::Carve(const Inside& inside) {
  for (int z = 0; z < _zs; ++z)
    for (int y = 0; y < _ys; ++y)
      for (int x = 0; x < _xs; ++x) {
        if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(z) + 0.5f)) {
          _voxels[static_cast<std::size_t>(x + _xs * (y + _ys * z))] =
              Cubrix::Voxel(Cubrix::VoxelState::Inactive, 128, {});
        }
      }
  return *this;
}

ModelBuilder::Inside ModelBuilder::Box(Vector3 low, Vector3 high) {
  return [=](float x, float y, float z) {
    return x >= low.x && x <= high.x && y >= low.y && y <= high.y && z >= low.z && z <= high.z;
  };
}

ModelBuilder::Inside ModelBuilder::RoundedBox(Vector3 low, Vector3 high, float radius) {
  return [=](float x, float y, float z) {
    const float p[3] = {x, y, z};
    // The solid is every point within radius of a core box shrunk by radius on each side. With a
    // 10-voxel cube and radius 2.5, the corner cell is 2 from the core on each axis, and 12
    // exceeds 6.25, so it stays out.
    const float lo[3] = {low.x + radius, low.y + radius, low.z + radius};
    const float hi[3] = {high.x - radius, high.y - radius, high.z - radius};
    float d2 = 0;
    for (int i = 0; i < 3; ++i) {
      const float d = p[i] < lo[i] ? lo[i] - p[i] : (p[i] > hi[i] ? p[i] - hi[i] : 0.0f);
      d2 += d * d;
    }
    return d2 <= radius * radius;
  };
}

ModelBuilder::Inside ModelBuilder::Cylinder(int axis, float a, float b, float radius, float from, float to) {
  return [=](float x, float y, float z) {
    const float p[3] = {x, y, z};
    const float along = p[axis];
    // The other two axes follow in cyclic order, so for axis 1 a is z and b is x, not the reverse.
    const float u = p[(axis + 1) % 3] - a, v = p[(axis + 2) % 3] - b;
    return along >= from && along <= to && u * u + v * v <= radius * radius;
  };
}

ModelBuilder::Inside ModelBuilder::Sphere(Vector3 centre, float radius) {
  return [=](float x, float y, float z) { return Vector3::Distance(Vector3(x, y, z), centre) <= radius; };
}

ModelBuilder::Inside ModelBuilder::Capsule(Vector3 from, Vector3 to, float radius) {
  return [=](float x, float y, float z) {
    const Vector3 p(x, y, z);
    const Vector3 d = to - from;
    const float len2 = Vector3::Dot(d, d);
    // Clamping to the segment's ends gives the round caps; equal ends skip the division and leave
    // a sphere.
    const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - from, d) / len2, 0.0f, 1.0f) : 0.0f;
    return Vector3::Distance(p, from + d * t) <= radius;
  };
}

ModelBuilder::Inside ModelBuilder::Cone(Vector3 base, float radius, float height) {
  return [=](float x, float y, float z) {
    if (y < base.y || y > base.y + height) return false;
    // The radius shrinks linearly to 0 at the tip: 2.5 over height 10 is 1.25 halfway up.
    const float r = radius * (base.y + height - y) / height;
    return (x - base.x) * (x - base.x) + (z - base.z) * (z - base.z) <= r * r;
  };
}

ModelBuilder& ModelBuilder::SetPivot(Vector3 pivotInVoxels) {
  _pivot = pivotInVoxels;
  return *this;
}

int ModelBuilder::ActiveCount() const {
  return static_cast<int>(
      std::count_if(_voxels.begin(), _voxels.end(), [](const Cubrix::Voxel& v) { return v.Active(); }));
}

Cubrix::VoxelModel ModelBuilder::Build(float voxelSize) const {
  Cubrix::VoxelModel model = Cubrix::VoxelModel::FromVoxels(_name, _xs, _ys, _zs, _voxels);
  model.VoxelSize = voxelSize;
  // The pivot is held in voxels until here, so it scales with the chosen size: 12 voxels at 0.5
  // become 6 units.
  model.Pivot = _pivot * voxelSize;
  return model;
}

}  // namespace voxelmodels
