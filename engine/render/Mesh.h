#pragma once
// Triangle geometry: positions, normals, 8-bit RGBA colours, UVs and one index
// list per sub-mesh. The CPU copy is the truth; the GPU copy is refreshed on
// the next draw after a change, writing into the existing buffers whenever the
// new data fits (a voxel chunk re-meshes many times a second). Meshes are
// shared through std::shared_ptr; Clone() makes a private copy.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Mesh {
 public:
  explicit Mesh(std::string name = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // A private copy of the geometry (no GPU buffers shared).
  std::shared_ptr<Mesh> Clone() const;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  int vertexCount() const { return static_cast<int>(_vertices.size()); }
  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<Vector3>& normals() const { return _normals; }
  const std::vector<Color32>& colors32() const { return _colors; }
  const std::vector<Vector2>& uv() const { return _uv; }
  std::vector<Color> colors() const;

  // Setting vertices resizes normals, colours and UVs that no longer match to
  // the new count (defaults: up, white, zero) so the mesh stays drawable.
  void SetVertices(std::span<const Vector3> vertices);
  void SetNormals(std::span<const Vector3> normals);
  void SetColors32(std::span<const Color32> colors);
  void SetColors(std::span<const Color> colors);
  void SetUVs(std::span<const Vector2> uv);

  int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
  void SetSubMeshCount(int count);
  // Indices of one sub-mesh, three per triangle. Throws std::out_of_range for an
  // index that names no vertex or a missing sub-mesh, std::invalid_argument for a
  // count that is not a multiple of three; the mesh is left unchanged.
  void SetTriangles(std::span<const int> triangles, int subMesh = 0, bool calculateBounds = true);
  const std::vector<int>& GetTriangles(int subMesh = 0) const;
  // Every sub-mesh's triangles, in order.
  std::vector<int> triangles() const;

  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return _bounds; }
  void SetBounds(const Bounds& bounds) { _bounds = bounds; }

  // Removes all geometry; the GPU buffers are kept for the next upload.
  void Clear();
  // Room for `vertices` vertices and `indices` indices of the first sub-mesh,
  // so that geometry set later up to those sizes keeps its storage.
  void Reserve(std::size_t vertices, std::size_t indices);
  // A hint that the mesh changes often (kept for callers; buffers are always reused).
  void MarkDynamic() { _dynamic = true; }
  bool isDynamic() const { return _dynamic; }

  // Bumped on every change; the GPU copy is refreshed when it differs.
  std::uint64_t version() const { return _version; }

  // Brings the GPU copy up to date on `device` and returns it.
  const GpuMesh& Upload(RenderDevice& device) {
    if (_uploadedVersion == _version && _device == &device && _deviceSerial == device.serial()) return _gpu;
    return UploadChanged(device);
  }
  const GpuMesh& gpu() const { return _gpu; }
  // Index range of a sub-mesh in the uploaded index buffer.
  void SubMeshRange(int subMesh, std::uint32_t& start, std::uint32_t& count) const {
    if (subMesh == 0) {
      start = _firstRangeStart;
      count = _firstRangeCount;
    } else {
      OtherSubMeshRange(subMesh, start, count);
    }
  }

 private:
  void Changed() { ++_version; }
  const GpuMesh& UploadChanged(RenderDevice& device);
  void OtherSubMeshRange(int subMesh, std::uint32_t& start, std::uint32_t& count) const;

  // What a draw reads every frame comes first, to share cache lines.
  std::uint64_t _version = 1;
  std::uint64_t _uploadedVersion = 0;
  RenderDevice* _device = nullptr;
  std::uint64_t _deviceSerial = 0;
  GpuMesh _gpu;
  Bounds _bounds;
  std::uint32_t _firstRangeStart = 0, _firstRangeCount = 0;  // sub-mesh 0 as uploaded (none before)
  bool _dynamic = false;

  std::string _name;
  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Color32> _colors;
  std::vector<Vector2> _uv;
  std::vector<std::vector<int>> _subMeshes;
  // The uploaded ranges of sub-meshes 1 and on (a mesh of one needs no list).
  std::vector<std::uint32_t> _subMeshStart;
  std::vector<std::uint32_t> _subMeshCount;
};

}  // namespace engine
