/*
 * Holds mesh geometry on the CPU and packs it into device buffers on demand. Edits to vertices,
 * attributes or triangles bump a version through Changed(); Upload() compares it with the uploaded
 * one and calls UploadChanged() when they differ. Vertices come first: the attribute setters
 * demand exactly one value per vertex, and SetTriangles() checks its indices against the current
 * vertex count. Packing relies on the attribute arrays being as long as the vertex array. It also
 * records where each sub-mesh landed in the shared index buffer, which SubMeshRange() reports.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Format.h"

namespace engine {
namespace {
// Gives GetTriangles() something that outlives the call to return by reference when the sub-mesh
// does not exist.
const std::vector<int>& EmptyIndices() {
  static const std::vector<int> empty;
  return empty;
}
}  // namespace

// Starts with one empty sub-mesh. The count never drops below one, which Reserve() and the size()
// - 1 in UploadChanged() depend on.
Mesh::Mesh(std::string name) : _name(std::move(name)), _subMeshes(1) {}

Mesh::~Mesh() {
  // The device may have been destroyed before the mesh, so its serial is checked before the
  // pointer is used.
  if (_device && RenderDevice::IsLive(_deviceSerial)) _device->ReleaseMesh(_gpu);
}

// The copy keeps its own starting version and has no device, so its first Upload() packs
// everything.
std::shared_ptr<Mesh> Mesh::Clone() const {
  auto copy = std::make_shared<Mesh>(_name);
  copy->_vertices = _vertices;
  copy->_normals = _normals;
  copy->_colors = _colors;
  copy->_uv = _uv;
  copy->_subMeshes = _subMeshes;
  copy->_bounds = _bounds;
  copy->_dynamic = _dynamic;
  return copy;
}

std::vector<Color> Mesh::colors() const {
  std::vector<Color> out;
  out.reserve(_colors.size());
  for (const Color32& c : _colors) out.push_back(static_cast<Color>(c));
  return out;
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
  _vertices.assign(vertices.begin(), vertices.end());
  const std::size_t n = _vertices.size();
  // Attributes that already have the right length keep their values. Growing from 4 to 6 vertices
  // keeps the first 4 normals and adds 2 pointing up. Bounds are not touched here; SetTriangles()
  // or RecalculateBounds() updates them.
  if (_normals.size() != n) _normals.resize(n, Vector3::up());
  if (_colors.size() != n) _colors.resize(n, Color32(255, 255, 255, 255));
  if (_uv.size() != n) _uv.resize(n, Vector2::zero());
  Changed();
}

template <class T>
static void AssignPerVertex(std::vector<T>& field, std::span<const T> values, std::size_t count, const char* what,
                            const std::string& mesh) {
  if (values.size() != count)
    throw std::invalid_argument(Format("mesh \"{}\": {} {} for {} vertices", mesh, values.size(), what, count));
  field.assign(values.begin(), values.end());
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
  AssignPerVertex(_normals, normals, _vertices.size(), "normals", _name);
  Changed();
}

void Mesh::SetColors32(std::span<const Color32> colors) {
  AssignPerVertex(_colors, colors, _vertices.size(), "colours", _name);
  Changed();
}

void Mesh::SetColors(std::span<const Color> colors) {
  // Checked before the first write, so a wrong count leaves the old colours intact. Each value
  // needs converting to 8 bits, hence the loop instead of AssignPerVertex().
  if (colors.size() != _vertices.size())
    throw std::invalid_argument(
        Format("mesh \"{}\": {} colours for {} vertices", _name, colors.size(), _vertices.size()));
  for (std::size_t i = 0; i < colors.size(); ++i) _colors[i] = static_cast<Color32>(colors[i]);
  Changed();
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
  AssignPerVertex(_uv, uv, _vertices.size(), "UVs", _name);
  Changed();
}

void Mesh::SetSubMeshCount(int count) {
  // At least one sub-mesh must remain. Shrinking drops the last lists with their triangles;
  // growing adds empty ones.
  if (count < 1) count = 1;
  _subMeshes.resize(static_cast<std::size_t>(count));
  Changed();
}

void Mesh::SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds) {
  if (subMesh < 0 || subMesh >= subMeshCount())
    throw std::out_of_range(Format("mesh \"{}\": no sub-mesh {} (it has {})", _name, subMesh, subMeshCount()));
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument(
        Format("mesh \"{}\": {} indices is not a whole number of triangles", _name, triangles.size()));
  const int n = vertexCount();
  // All indices are checked before the assignment, so a throw leaves the old list in place. With 4
  // vertices, 3 is the highest index accepted.
  for (const int index : triangles)
    if (index < 0 || index >= n)
      throw std::out_of_range(Format("mesh \"{}\": index {} is out of range (vertex count {})", _name, index, n));
  _subMeshes[static_cast<std::size_t>(subMesh)].assign(triangles.begin(), triangles.end());
  if (calculateBounds) RecalculateBounds();
  Changed();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return EmptyIndices();
  return _subMeshes[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (const auto& list : _subMeshes) all.insert(all.end(), list.begin(), list.end());
  return all;
}

void Mesh::RecalculateNormals() {
  // Summed in place: a re-meshed chunk keeps its normals' storage.
  std::vector<Vector3>& sum = _normals;
  sum.assign(_vertices.size(), Vector3::zero());
  for (const auto& list : _subMeshes)
    for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
      const auto a = static_cast<std::size_t>(list[t]), b = static_cast<std::size_t>(list[t + 1]),
                 c = static_cast<std::size_t>(list[t + 2]);
      // Area-weighted face normal; clockwise triangles face the viewer.
      const Vector3 n = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
      // The cross product's length is twice the triangle's area, so larger faces weigh more:
      // perpendicular edges of 2 and 3 add a vector of length 6, edges of 1 and 1 a vector of
      // length 1.
      sum[a] += n;
      sum[b] += n;
      sum[c] += n;
    }
  for (std::size_t i = 0; i < sum.size(); ++i) {
    const float m = sum[i].magnitude();
    // A vertex used by no triangle, or whose faces cancel out, has a sum near zero; dividing by
    // that length would give NaN or noise, so it gets a zero normal.
    sum[i] = m > 1e-12f ? sum[i] / m : Vector3::zero();
  }
  Changed();
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = Bounds(Vector3::zero(), Vector3::zero());
    return;
  }
  Vector3 lo = _vertices[0], hi = _vertices[0];
  for (const Vector3& v : _vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  // Bounds takes centre and full size: corners (0, 0, 0) and (2, 4, 6) give centre (1, 2, 3) and
  // size (2, 4, 6).
  _bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _colors.clear();
  _uv.clear();
  // The lists are emptied, not removed, so the sub-mesh count stays as it was.
  for (auto& list : _subMeshes) list.clear();
  _bounds = Bounds(Vector3::zero(), Vector3::zero());
  Changed();
}

void Mesh::Reserve(std::size_t vertices, std::size_t indices) {
  _vertices.reserve(vertices);
  _normals.reserve(vertices);
  _colors.reserve(vertices);
  _uv.reserve(vertices);
  _subMeshes[0].reserve(indices);
}

void Mesh::OtherSubMeshRange(int subMesh, std::uint32_t& start, std::uint32_t& count) const {
  start = count = 0;
  // Sub-mesh 1 is stored at index 0, because sub-mesh 0 has its own fields. An unknown sub-mesh,
  // or one not yet uploaded, yields an empty range.
  if (subMesh < 1 || static_cast<std::size_t>(subMesh) > _subMeshStart.size()) return;
  start = _subMeshStart[static_cast<std::size_t>(subMesh) - 1];
  count = _subMeshCount[static_cast<std::size_t>(subMesh) - 1];
}

namespace {

// The device-format lists an upload is packed into: the device copies them
// (to its buffers, or keeps only their sizes), so one pair per thread serves
// every mesh instead of each mesh keeping a packed copy of its own.
struct UploadLists {
  std::vector<GpuVertex> vertices;
  std::vector<std::uint32_t> indices;
};

UploadLists& ThreadUploadLists() {
  static thread_local UploadLists lists;
  return lists;
}

}  // namespace

const GpuMesh& Mesh::UploadChanged(RenderDevice& device) {
  // The serial is compared as well as the address, since a new device can be created where a
  // destroyed one stood.
  if (_device != &device || _deviceSerial != device.serial()) {
    // A different device holds none of our buffers: start afresh there.
    if (_device && RenderDevice::IsLive(_deviceSerial)) _device->ReleaseMesh(_gpu);
    _gpu = GpuMesh{};
    _device = &device;
    _deviceSerial = device.serial();
    // _version starts at 1 and only grows, so 0 never matches it and the upload below is forced.
    _uploadedVersion = 0;
  }
  if (_uploadedVersion == _version) return _gpu;
  const std::size_t n = _vertices.size();
  UploadLists& packed = ThreadUploadLists();
  // Leftovers from another mesh need no clearing, as the loop overwrites every element.
  packed.vertices.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    GpuVertex& v = packed.vertices[i];
    v.position[0] = _vertices[i].x;
    v.position[1] = _vertices[i].y;
    v.position[2] = _vertices[i].z;
    v.normal[0] = _normals[i].x;
    v.normal[1] = _normals[i].y;
    v.normal[2] = _normals[i].z;
    v.color[0] = _colors[i].r;
    v.color[1] = _colors[i].g;
    v.color[2] = _colors[i].b;
    v.color[3] = _colors[i].a;
    v.uv[0] = _uv[i].x;
    v.uv[1] = _uv[i].y;
  }
  packed.indices.clear();
  _subMeshStart.resize(_subMeshes.size() - 1);
  _subMeshCount.resize(_subMeshes.size() - 1);
  for (std::size_t s = 0; s < _subMeshes.size(); ++s) {
    // Sub-meshes are packed one after another: lists of 6 and 3 valid indices get the ranges (0,
    // 6) and (6, 3).
    const auto start = static_cast<std::uint32_t>(packed.indices.size());
    // Triangles naming vertices that are gone (vertices shrunk after the
    // indices were set) are left out rather than read past the buffer.
    const auto& list = _subMeshes[s];
    for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
      if (static_cast<std::size_t>(list[t]) >= n || static_cast<std::size_t>(list[t + 1]) >= n ||
          static_cast<std::size_t>(list[t + 2]) >= n)
        continue;
      for (int k = 0; k < 3; ++k) packed.indices.push_back(static_cast<std::uint32_t>(list[t + k]));
    }
    // Counted from what was packed, not from the list's size, because skipped triangles would
    // otherwise shift the range into the next sub-mesh.
    const auto count = static_cast<std::uint32_t>(packed.indices.size()) - start;
    if (s == 0) {
      _firstRangeStart = start;
      _firstRangeCount = count;
    } else {
      _subMeshStart[s - 1] = start;
      _subMeshCount[s - 1] = count;
    }
  }
  device.UploadMesh(_gpu, packed.vertices, packed.indices);
  // Set only after UploadMesh() returns, so if it throws, the mesh still counts as changed and the
  // next Upload() tries again.
  _uploadedVersion = _version;
  return _gpu;
}

}  // namespace engine
