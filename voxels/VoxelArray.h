#pragma once
// The voxel records of a frame, x fastest, then y, then z. It reads like a
// vector; any write through it (an element, an iterator, data(), an
// assignment or a resize) notes that the records changed behind the frame's
// back, so the frame rebuilds its presence bits before they are read next.
// The frame's own voxel setters write around it and keep those bits current.

#include <cstddef>
#include <utility>
#include <vector>

#include "voxels/Voxel.h"

namespace Cubrix {

class VoxelArray {
 public:
  using value_type = Voxel;
  using size_type = std::size_t;
  using iterator = std::vector<Voxel>::iterator;
  using const_iterator = std::vector<Voxel>::const_iterator;

  VoxelArray() = default;
  VoxelArray(const VoxelArray& other) : _v(other._v) {}
  VoxelArray(VoxelArray&& other) noexcept : _v(std::move(other._v)) { other._changed = true; }
  VoxelArray& operator=(const VoxelArray& other) {
    _v = other._v;
    _changed = true;
    return *this;
  }
  VoxelArray& operator=(VoxelArray&& other) noexcept {
    _v = std::move(other._v);
    _changed = other._changed = true;
    return *this;
  }
  VoxelArray& operator=(const std::vector<Voxel>& voxels) {
    _v = voxels;
    _changed = true;
    return *this;
  }
  VoxelArray& operator=(std::vector<Voxel>&& voxels) {
    _v = std::move(voxels);
    _changed = true;
    return *this;
  }

  // Reading.
  std::size_t size() const { return _v.size(); }
  bool empty() const { return _v.empty(); }
  const Voxel* data() const { return _v.data(); }
  const Voxel& operator[](std::size_t i) const { return _v[i]; }
  const_iterator begin() const { return _v.begin(); }
  const_iterator end() const { return _v.end(); }
  const_iterator cbegin() const { return _v.cbegin(); }
  const_iterator cend() const { return _v.cend(); }
  const std::vector<Voxel>& vector() const { return _v; }
  operator const std::vector<Voxel>&() const { return _v; }  // NOLINT: reads as the vector it holds

  // Writing: each of these counts as a change the frame did not see.
  Voxel* data() { return Mutable().data(); }
  Voxel& operator[](std::size_t i) { return Mutable()[i]; }
  iterator begin() { return Mutable().begin(); }
  iterator end() { return Mutable().end(); }
  void assign(std::size_t count, const Voxel& voxel) { Mutable().assign(count, voxel); }
  void resize(std::size_t count) { Mutable().resize(count); }
  void clear() { Mutable().clear(); }
  void swap(std::vector<Voxel>& other) { Mutable().swap(other); }
  std::vector<Voxel>& Mutable() {
    _changed = true;
    return _v;
  }

  friend bool operator==(const VoxelArray& a, const VoxelArray& b) { return a._v == b._v; }
  friend bool operator==(const VoxelArray& a, const std::vector<Voxel>& b) { return a._v == b; }

 private:
  friend class Frame;
  std::vector<Voxel> _v;
  // Written around the frame's setters since the frame last looked.
  mutable bool _changed = true;
};

}  // namespace Cubrix
